#include "platform/media/gst_engine.h"

#include <gst/gst.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <optional>

#include "platform/addresses.h"
#include "platform/file_names.h"
#include "platform/media/gst_audio_output.h"
#include "platform/media/gst_decoder_threads.h"
#include "platform/media/gst_duration.h"
#include "platform/media/gst_engine_testing.h"
#include "platform/media/gst_level.h"
#include "platform/media/gst_song_pipeline.h"
#include "platform/media/gst_support.h"
#include "platform/media/gst_tags.h"
#include "platform/media/gst_video_output.h"
#include "platform/memory.h"

namespace tarvina {

namespace {

// A local file prerolls in well under 100 ms; a file that neither prerolls nor fails by this
// time is given up, so that a broken file never holds the player. Under the sanitizers the same
// preroll takes several times as long (an MPEG program stream came close to the limit).
#ifdef TARVINA_SANITIZED_BUILD
constexpr int kPrerollTimeoutMs = 2700;
#else
constexpr int kPrerollTimeoutMs = 900;
#endif
constexpr double kDiscoverTimeoutSeconds = 2.0;
// A frame count is done in milliseconds, usually before the pipeline has prerolled; one that is
// not (a long file on a slow disk) is waited for this long, then picked up when it is done.
constexpr int kFrameCountWaitMs = 250;
// An estimated length the position comes near (within the hundredth its text shows), or any
// length it runs past, is shown this far ahead of the position until the end, so that the
// position's text never meets it before the end.
constexpr double kLengthAheadSeconds = 0.5;
constexpr double kTextStepSeconds = 0.01;
// Some demuxers end a stretch played after a seek with the number of the stretch before it, so
// that its end looks like one the seek flushed away. Playing on, the position then stands still
// at the end: standing this long after such an end (or past the length) is the end.
constexpr qint64 kStandingAtEndMs = 700;
constexpr qint64 kSeekPendingMs = 1000;
// An end this close to the length is the end of the file, whatever seek it names.
constexpr double kAtLengthSeconds = 0.1;
// Reads of the position this close together are one reading (the window's tick makes several).
constexpr qint64 kPositionFreshNs = 2'000'000;

// playbin's flags: video, audio and deinterlacing; no subtitles (a text file is no track), no
// soft volume (the audio output has its own) and no converter or scaler before the video output,
// which has its own: one before it would scale to the X sink's window, not keep the shape.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x40 | 0x200;
// From a server the sound only: the picture would have no place on the deck before the window
// knows there is one, and GStreamer's sink would open a window of its own.
constexpr guint kAddressFlags = 0x2 | 0x200;

// A server that sends nothing for this long is given up (the HTTP source's own timeout), and
// an address that has not prerolled a little later.
std::atomic<int> networkTimeoutSeconds{5};
constexpr int kPrerollGraceSeconds = 3;
// How often an address asked to play is looked at (see keepAddressPlaying).
constexpr guint kKeepPlayingMs = 500;

// Until the owner asks, the picture has the style of a plain top-level video window.
constexpr int32_t kDefaultStyle = 0x06CF0000;

GstBusSyncReply keepUseful(GstBus*, GstMessage* message, gpointer levels) {
    static_cast<LevelReadings*>(levels)->take(message);
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR:
        case GST_MESSAGE_EOS:
        case GST_MESSAGE_ASYNC_DONE:
        case GST_MESSAGE_CLOCK_LOST:
        case GST_MESSAGE_DURATION_CHANGED:
        case GST_MESSAGE_BUFFERING:
        case GST_MESSAGE_APPLICATION:  // a song's pipeline found more than a song
            return GST_BUS_PASS;
        case GST_MESSAGE_TAG:
            if (showsTags(message)) return GST_BUS_PASS;
            gst_message_unref(message);
            return GST_BUS_DROP;
        default:
            // Nobody reads the rest: dropping it keeps the bus from filling up while playing.
            // A dropped message is the handler's to release.
            gst_message_unref(message);
            return GST_BUS_DROP;
    }
}

std::string errorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error ? error->message : "ошибка воспроизведения";
    g_clear_error(&error);
    g_free(debug);
    return text;
}

double seconds(gint64 ns) { return static_cast<double>(ns) / GST_SECOND; }

bool hasProperty(GstElement* element, const char* name) {
    return g_object_class_find_property(G_OBJECT_GET_CLASS(element), name) != nullptr;
}

// The HTTP source as playbin makes it: a server that stops answering fails soon instead of after
// its default 15 s and three retries, so the deck moves on.
void setUpSource(GstElement*, GstElement* source, gpointer) {
    if (hasProperty(source, "timeout")) {
        g_object_set(source, "timeout", static_cast<guint>(networkTimeoutSeconds.load()), nullptr);
    }
    if (hasProperty(source, "retries")) g_object_set(source, "retries", 0, nullptr);
    if (hasProperty(source, "user-agent")) {
        g_object_set(source, "user-agent", "Tarvina-412 ", nullptr);
    }
}

class GstEngine final : public MediaEngine {
  public:
    GstEngine() { ensureGstInit(); }
    ~GstEngine() override { close(); }

    void RenderFile(const QString& path) override;
    // The pipeline for a file made and set on its way to preroll, without waiting for it; a
    // RenderFile of the same path then only waits for what is left.
    // As a song, whatever the file's first bytes say (its pipeline then needs nothing of the
    // display), or as they say.
    enum class Kind { BySniff, Song };
    void startRendering(const QString& path, Kind kind = Kind::BySniff);
    void Run() override;
    void Pause() override;
    void Stop() override;

    double Duration() const override;
    double CurrentPosition() const override;
    void SetCurrentPosition(double position) override;
    void SetRate(double rate) override;

    void SetVolume(int32_t volume) override;
    void SetBalance(int32_t balance) override;

    void SetWindowStyle(int32_t style) override;
    int32_t WindowStyle() const override;
    void SetLeft(int32_t x) override { video().setLeft(x); }
    void SetTop(int32_t y) override { video().setTop(y); }
    void SetWidth(int32_t w) override { video().setWidth(w); }
    void SetHeight(int32_t h) override { video().setHeight(h); }
    void SetOwner(QWidget* owner) override { video().setOwner(owner); }
    void SetHideCursor(bool hide) override { video().setHideCursor(hide); }
    double CurrentLevel() const override { return playing_ ? levels_.now(playbin_) : 0.0; }
    void SetEvents(MediaEvents events) override { events_ = std::move(events); }
    MediaTags Tags() const override { return tags_; }
    bool IsStream() const override { return address_ && duration_ <= 0.0; }

    GstElement* pipeline() const { return playbin_; }
    VideoPicture* picture() const { return video_ ? video_->picture() : nullptr; }

  private:
    void close();
    void requireFile() const;
    VideoOutput& video();
    void renderAddress(const QString& path);
    void watchBus();
    void drainBus();
    void handle(GstMessage* message);
    void prerolledAddress();
    void buffering(int percent);
    void gaveUp();
    static gboolean keepAddressPlaying(gpointer self);
    // Events go out from the main loop one at a time, never from inside an operation.
    void raise(std::function<void()> event) const;
    static gboolean deliverNext(gpointer engine);
    static gboolean busWatch(GstBus*, GstMessage* message, gpointer engine);
    bool beforeLastSeek(GstMessage* message) const;
    bool reachedLength() const;
    void seekTo(double position);
    void refreshPausedFrame();
    [[noreturn]] void fail(const std::string& why);
    void buildPipeline(const char* uri, guint flags);
    void buildSongPipeline(const char* uri);
    bool startFilePipeline(const std::string& uri, bool asSong);
    bool awaitPreroll(QDeadlineTimer deadline, const QString& path);
    [[noreturn]] void startFailed(const QString& path);
    void streamCounts(gint& videos, gint& audios) const;
    void refineLength() const;
    void lengthAtEnd() const;
    void watchForStandingEnd() const;
    void endHere() const;

    GstElement* playbin_ = nullptr;  // playbin, or a song's own pipeline (song_)
    GstBus* bus_ = nullptr;
    QString startedPath_;  // set on its way by startRendering, not yet rendered
    std::string startedUri_;
    std::unique_ptr<VideoOutput> video_;
    AudioOutput audio_;
    LevelReadings levels_;
    SongStreams songStreams_;
    bool song_ = false;  // the pipeline is the song's own, not playbin
    bool rendered_ = false;
    bool hasVideo_ = false;
    // The length: exact for most files; for some an estimate, which the true one replaces when
    // it comes (a frame count done late, the end of the file) and which the position may pass.
    mutable double duration_ = 0.0;
    mutable bool lengthEstimated_ = false;
    mutable bool lengthPassed_ = false;  // the position ran past the estimate
    mutable LengthScan frameCount_;
    mutable bool unclaimedEnd_ = false;  // an end on the bus with an earlier seek's number
    mutable double standingAt_ = -1.0;   // the position last read while playing, and since when
    mutable QElapsedTimer standingSince_;
    double startOffset_ = 0.0;  // stream time of the file's first sample
    double rate_ = 1.0;
    int32_t style_ = kDefaultStyle;
    bool playing_ = false;
    bool address_ = false;     // played from a server: it prerolls while the window goes on
    bool prerolled_ = false;   // (an address) ready to play
    bool playWaited_ = false;  // (an address) a change of state was pending at the last look
    bool buffering_ = false;   // (an address) held paused until enough has come

    MediaEvents events_;
    MediaTags tags_;
    // Events are what the engine tells, also from its const readings (an end found there).
    mutable std::deque<std::function<void()>> pending_;
    mutable guint delivery_ = 0;  // the idle source that delivers pending_
    guint watchdog_ = 0;          // gives up on an address that does not preroll
    guint keepPlaying_ = 0;       // sees that an address asked to play does play

    // Bus state, brought up to date by the bus watch on the main loop.
    mutable bool ended_ = false;
    mutable std::optional<double> seekTarget_;  // reported until the seek has prerolled
    QElapsedTimer seekClock_;
    mutable double lastPosition_ = 0.0;
    // The window reads the position several times in one tick; one query of the pipeline serves
    // them all. Anything that moves the position out of turn drops it.
    mutable QElapsedTimer positionAge_;
    // The last seek's number: the end of what it plays carries it, or a later one.
    guint32 seekSeqnum_ = GST_SEQNUM_INVALID;
};

void GstEngine::close() {
    const bool hadPipeline = playbin_ != nullptr;
    if (watchdog_) g_source_remove(std::exchange(watchdog_, 0));
    if (keepPlaying_) g_source_remove(std::exchange(keepPlaying_, 0));
    if (delivery_) g_source_remove(std::exchange(delivery_, 0));
    pending_.clear();
    if (playbin_) {
        gst_bus_remove_watch(bus_);
        gst_element_set_state(playbin_, GST_STATE_NULL);  // joins the streaming threads
        gst_object_unref(bus_);
        gst_object_unref(playbin_);
    }
    playbin_ = nullptr;
    bus_ = nullptr;
    startedPath_.clear();
    startedUri_.clear();
    song_ = false;
    songStreams_.output = nullptr;
    songStreams_.sounds = 0;
    songStreams_.other = false;
    video_.reset();  // after NULL: no frame is on its way any more
    // The pipeline's buffers, decoders and frames are free now.
    if (hadPipeline) returnFreedMemory();
    audio_ = {};
    rendered_ = false;
    hasVideo_ = false;
    duration_ = 0.0;
    lengthEstimated_ = false;
    lengthPassed_ = false;
    frameCount_ = {};
    unclaimedEnd_ = false;
    standingAt_ = -1.0;
    startOffset_ = 0.0;
    rate_ = 1.0;
    playing_ = false;
    address_ = false;
    prerolled_ = false;
    playWaited_ = false;
    buffering_ = false;
    tags_ = {};
    ended_ = false;
    seekTarget_.reset();
    lastPosition_ = 0.0;
    positionAge_.invalidate();
    seekSeqnum_ = GST_SEQNUM_INVALID;
    levels_.clear();
}

void GstEngine::fail(const std::string& why) {
    close();
    throw MediaError(why);
}

void GstEngine::buildPipeline(const char* uri, guint flags) {
    playbin_ = gst_element_factory_make("playbin", "engine");
    if (!playbin_) throw MediaError("GStreamer: нет элемента playbin");
    gst_object_ref_sink(playbin_);
    bus_ = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus_, keepUseful, &levels_, nullptr);
    limitDecoderThreads(playbin_);
    video_ = std::make_unique<VideoOutput>();
    video_->onStaleFrame([this] { refreshPausedFrame(); });
    audio_ = makeAudioOutput();
    g_object_set(playbin_, "uri", uri, "flags", flags, "audio-sink", audio_.bin, "video-sink",
                 video_->takeSink(), nullptr);
}

void GstEngine::buildSongPipeline(const char* uri) {
    audio_ = makeAudioOutput();
    songStreams_.output = audio_.bin;
    playbin_ = makeSongPipeline(uri, songStreams_);
    if (!playbin_) {
        gst_object_unref(gst_object_ref_sink(audio_.bin));
        audio_ = {};
        songStreams_.output = nullptr;
        throw MediaError("GStreamer: файл не открывается");
    }
    gst_object_ref_sink(playbin_);
    bus_ = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus_, keepUseful, &levels_, nullptr);
    song_ = true;
}

// A file of sound alone gets its own pipeline, any other playbin; false when it cannot start.
bool GstEngine::startFilePipeline(const std::string& uri, bool asSong) {
    if (asSong) {
        buildSongPipeline(uri.c_str());
    } else {
        buildPipeline(uri.c_str(), kPlayFlags);
    }
    return gst_element_set_state(playbin_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
}

void GstEngine::streamCounts(gint& videos, gint& audios) const {
    if (song_) {
        videos = 0;
        audios = songStreams_.sounds.load();
        return;
    }
    g_object_get(playbin_, "n-video", &videos, "n-audio", &audios, nullptr);
}

void GstEngine::watchBus() { gst_bus_add_watch(bus_, busWatch, this); }

void GstEngine::startRendering(const QString& path, Kind kind) {
    close();
    std::string uri;
    try {
        uri = localFileUri(path);
        if (!startFilePipeline(uri, kind == Kind::Song || soundOnlyFile(path))) {
            close();
            return;
        }
    } catch (const MediaError&) {
        close();
        return;  // RenderFile says why
    }
    startedPath_ = path;
    startedUri_ = uri;
}

// Waits for the file's pipeline to preroll, taking its tags meanwhile; MediaError when it fails
// or takes too long. False when a song's pipeline found more than a song.
bool GstEngine::awaitPreroll(QDeadlineTimer deadline, const QString& path) {
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) fail("Файл не готов к воспроизведению: " + path.toStdString());
        GstMessage* m = gst_bus_timed_pop_filtered(
            bus_, static_cast<GstClockTime>(left) * GST_MSECOND,
            static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR |
                                        GST_MESSAGE_TAG | GST_MESSAGE_APPLICATION));
        if (!m) continue;
        if (isNotASongMessage(m)) {
            gst_message_unref(m);
            return false;
        }
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_TAG) {
            // The file's own tags come as it prerolls: they are known once it is rendered.
            GstTagList* list = nullptr;
            gst_message_parse_tag(m, &list);
            if (list) mergeTags(list, tags_);
            if (list) gst_tag_list_unref(list);
            gst_message_unref(m);
            continue;
        }
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
            const std::string why = errorText(m);
            gst_message_unref(m);
            fail(why + ": " + path.toStdString());
        }
        const bool prerolled = GST_MESSAGE_SRC(m) == GST_OBJECT(playbin_);
        gst_message_unref(m);
        if (prerolled) return !(song_ && songStreams_.other.load());
    }
}

void GstEngine::startFailed(const QString& path) {
    GstMessage* m = bus_ ? gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR) : nullptr;
    const std::string why = m ? errorText(m) : "файл не открывается";
    if (m) gst_message_unref(m);
    fail(why + ": " + path.toStdString());
}

void GstEngine::RenderFile(const QString& path) {
    if (isNetworkAddress(path)) {
        close();
        renderAddress(path);
        return;
    }
    QDeadlineTimer deadline(kPrerollTimeoutMs);
    std::string uri;
    if (playbin_ && !rendered_ && !startedPath_.isEmpty() && path == startedPath_) {
        uri = startedUri_;
        startedPath_.clear();
    } else {
        close();
        uri = localFileUri(path);
        if (!startFilePipeline(uri, soundOnlyFile(path))) startFailed(path);
    }
    // Counted while the pipeline prerolls; used when the pipeline plays the file as bare frames.
    LengthScan frameCount(fileNameBytes(path).toStdString());
    if (!awaitPreroll(deadline, path)) {
        // More than a song after all: playbin picks the streams.
        close();
        if (!startFilePipeline(uri, false)) startFailed(path);
        awaitPreroll(deadline, path);
    }

    gint videos = 0;
    gint audios = 0;
    streamCounts(videos, audios);
    if (videos + audios == 0) fail("В файле нет ни звука, ни видео: " + path.toStdString());
    hasVideo_ = videos > 0;

    const bool frameStream = playsFrameStream(playbin_);
    if (auto counted = frameStream ? frameCount.result(kFrameCountWaitMs) : std::nullopt) {
        duration_ = *counted;
    } else if (frameStream && frameCount.running()) {
        frameCount_ = frameCount;  // the estimate below stands until the count is done
    }
    if (duration_ > 0.0) {
        // counted
    } else if (auto found = pipelineDuration(playbin_)) {
        duration_ = *found;
        lengthEstimated_ = frameCount_.running() || pipelineEstimatesLength(playbin_);
    } else if (auto discovered = discoverDuration(uri, kDiscoverTimeoutSeconds)) {
        duration_ = *discovered;
    } else {
        fail("Длительность файла неизвестна: " + path.toStdString());
    }
    gint64 ns = 0;
    // MPEG program streams count from their first clock reference, which leads the first
    // sample by a fraction of a second: the file's own start is position 0, so that Stop and
    // a rewind to the start read 0.
    if (gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) && ns > 0 &&
        seconds(ns) < duration_) {
        startOffset_ = seconds(ns);
    }
    rendered_ = true;
    watchBus();
}

void GstEngine::renderAddress(const QString& path) {
    const QByteArray uri = encodedAddress(path);
    const std::string shown = path.toStdString();
    if (uri.isEmpty()) throw MediaError("Неверный адрес: " + shown);
    buildPipeline(uri.constData(), kAddressFlags);
    g_signal_connect(playbin_, "source-setup", G_CALLBACK(setUpSource), nullptr);
    address_ = true;
    // The window goes on at once; the network is waited for on the streaming threads.
    if (gst_element_set_state(playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        fail("Адрес не открывается: " + shown);
    }
    rendered_ = true;
    watchBus();
    keepPlaying_ = g_timeout_add(kKeepPlayingMs, keepAddressPlaying, this);
    watchdog_ = g_timeout_add_seconds(
        static_cast<guint>(networkTimeoutSeconds.load() + kPrerollGraceSeconds),
        [](gpointer self) -> gboolean {
            auto* engine = static_cast<GstEngine*>(self);
            engine->watchdog_ = 0;
            if (!engine->prerolled_) engine->gaveUp();
            return G_SOURCE_REMOVE;
        },
        this);
}

// Buffering messages can be missed around the preroll (posted before it, or a last one never
// posted once the queue is full), which left a station paused for good after the play key. What
// the pipeline says now decides: while asked to play, it plays once its queue is not filling.
gboolean GstEngine::keepAddressPlaying(gpointer self) {
    auto* engine = static_cast<GstEngine*>(self);
    if (!engine->playing_ || !engine->prerolled_ || engine->ended_) return G_SOURCE_CONTINUE;
    GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
    gboolean busy = FALSE;
    if (gst_element_query(engine->playbin_, query)) {
        gst_query_parse_buffering_percent(query, &busy, nullptr);
    }
    gst_query_unref(query);
    if (busy) return G_SOURCE_CONTINUE;
    engine->buffering_ = false;
    askToPlay(engine->playbin_, engine->playWaited_);
    return G_SOURCE_CONTINUE;
}

void GstEngine::gaveUp() {
    if (ended_) return;
    ended_ = true;
    raise([error = events_.error] {
        if (error) error(QStringLiteral("Сервер не отвечает"));
    });
}

void GstEngine::requireFile() const {
    if (!rendered_) throw MediaError("Файл не загружен");
}

VideoOutput& GstEngine::video() {
    requireFile();
    if (!hasVideo_) throw MediaError("В файле нет видео");
    return *video_;
}

// A message that carries the number of a seek made before the last one.
bool GstEngine::beforeLastSeek(GstMessage* message) const {
    return seekSeqnum_ != GST_SEQNUM_INVALID &&
           gst_util_seqnum_compare(gst_message_get_seqnum(message), seekSeqnum_) < 0;
}

gboolean GstEngine::busWatch(GstBus*, GstMessage* message, gpointer engine) {
    static_cast<GstEngine*>(engine)->handle(message);
    return G_SOURCE_CONTINUE;
}

// Before a seek: what is still on the bus belongs to the stretch before it.
void GstEngine::drainBus() {
    while (GstMessage* m = gst_bus_pop(bus_)) {
        handle(m);
        gst_message_unref(m);
    }
}

void GstEngine::handle(GstMessage* m) {
    switch (GST_MESSAGE_TYPE(m)) {
        case GST_MESSAGE_EOS:
            // Until the last seek has prerolled, an end on the bus belongs to the stretch
            // that seek flushed away; so does one that carries an earlier seek's number
            // (the pipeline may post the old end again as it starts playing after the seek).
            // A demuxer that does not carry the seek's number on (MPEG program streams) ends with
            // an older one: at the length, that end is this one.
            if (ended_) break;
            if (!seekTarget_ && (!beforeLastSeek(m) || reachedLength())) {
                endHere();
            } else if (!IsStream()) {
                // Taken once the position stands still at the end (see watchForStandingEnd).
                unclaimedEnd_ = true;
            }
            break;
        case GST_MESSAGE_ERROR: {
            // A file that breaks while playing ends there: the player moves on.
            const std::string why = errorText(m);
            g_printerr("%s\n", why.c_str());
            if (!ended_) {
                ended_ = true;
                raise([error = events_.error, text = QString::fromStdString(why)] {
                    if (error) error(text);
                });
            }
            break;
        }
        case GST_MESSAGE_ASYNC_DONE:
            // The pipeline has prerolled at the place sought (the bus was read before the
            // seek, so this is not an older one).
            if (GST_MESSAGE_SRC(m) != GST_OBJECT(playbin_)) break;
            seekTarget_.reset();
            if (address_ && !prerolled_) prerolledAddress();
            break;
        case GST_MESSAGE_CLOCK_LOST:
            if (playing_) {
                gst_element_set_state(playbin_, GST_STATE_PAUSED);
                gst_element_set_state(playbin_, GST_STATE_PLAYING);
            }
            break;
        case GST_MESSAGE_TAG: {
            GstTagList* list = nullptr;
            gst_message_parse_tag(m, &list);
            if (list && mergeTags(list, tags_)) {
                raise([tags = events_.tags, now = tags_] {
                    if (tags) tags(now);
                });
            }
            if (list) gst_tag_list_unref(list);
            break;
        }
        case GST_MESSAGE_DURATION_CHANGED:
            // A file on a server tells its length once its source knows the size.
            if (address_ && prerolled_ && duration_ <= 0.0) {
                if (auto found = pipelineDuration(playbin_); found && *found > 0.0) {
                    duration_ = *found;
                    raise([changed = events_.durationChanged, d = duration_] {
                        if (changed) changed(d);
                    });
                }
            }
            break;
        case GST_MESSAGE_BUFFERING: {
            gint percent = 100;
            gst_message_parse_buffering(m, &percent);
            if (address_) buffering(percent);
            break;
        }
        default:
            break;
    }
}

void GstEngine::prerolledAddress() {
    prerolled_ = true;
    gint videos = 0;
    gint audios = 0;
    g_object_get(playbin_, "n-video", &videos, "n-audio", &audios, nullptr);
    if (audios == 0) {
        ended_ = true;
        raise([error = events_.error] {
            if (error) error(QStringLiteral("В потоке нет звука"));
        });
        return;
    }
    if (auto found = pipelineDuration(playbin_); found && *found > 0.0) {
        duration_ = *found;
        raise([changed = events_.durationChanged, d = duration_] {
            if (changed) changed(d);
        });
    }
    if (!buffering_) {
        raise([buffered = events_.buffering] {
            if (buffered) buffered(100);
        });
    }
}

// An address plays only once enough has come; while it fills up again the deck waits paused,
// as a player on a slow network does.
void GstEngine::buffering(int percent) {
    if (ended_) return;
    if (percent < 100 && !buffering_ && prerolled_) {
        buffering_ = true;
        if (playing_) gst_element_set_state(playbin_, GST_STATE_PAUSED);
    } else if (percent >= 100 && buffering_) {
        buffering_ = false;
        if (playing_) gst_element_set_state(playbin_, GST_STATE_PLAYING);
    }
    raise([buffered = events_.buffering, percent] {
        if (buffered) buffered(percent);
    });
}

void GstEngine::raise(std::function<void()> event) const {
    pending_.push_back(std::move(event));
    if (!delivery_) delivery_ = g_idle_add(deliverNext, const_cast<GstEngine*>(this));
}

gboolean GstEngine::deliverNext(gpointer engine) {
    auto* self = static_cast<GstEngine*>(engine);
    std::function<void()> next = std::move(self->pending_.front());
    self->pending_.pop_front();
    const bool more = !self->pending_.empty();
    if (!more) self->delivery_ = 0;
    // The handler may drop the engine: nothing of it is touched after this.
    next();
    return more ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

bool GstEngine::reachedLength() const {
    gint64 ns = 0;
    return duration_ > 0.0 && gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) &&
           seconds(ns) - startOffset_ >= duration_ - kAtLengthSeconds;
}

void GstEngine::Run() {
    if (!rendered_) return;
    positionAge_.invalidate();
    // At the end (or past the length a program stream gives): play again from the start.
    if (duration_ > 0.0 && CurrentPosition() >= duration_) seekTo(0.0);
    playing_ = true;
    if (!buffering_) gst_element_set_state(playbin_, GST_STATE_PLAYING);
}

void GstEngine::Pause() {
    if (!rendered_) return;
    positionAge_.invalidate();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    playing_ = false;
}

void GstEngine::Stop() {
    // Like a tape deck's stop, the place stays where it is; the window rewinds itself when it
    // wants the start.
    if (!rendered_) return;
    positionAge_.invalidate();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    playing_ = false;
}

double GstEngine::Duration() const {
    requireFile();
    refineLength();
    return duration_;
}

// A frame count that was not done at the load replaces the estimate once it is.
void GstEngine::refineLength() const {
    if (frameCount_.running()) return;
    if (auto counted = frameCount_.result(0)) {
        duration_ = *counted;
        lengthEstimated_ = false;
        lengthPassed_ = false;
    }
    frameCount_ = {};
}

void GstEngine::watchForStandingEnd() const {
    if (!playing_ || lastPosition_ != standingAt_) {
        standingAt_ = lastPosition_;
        standingSince_.start();
        return;
    }
    if ((unclaimedEnd_ || lengthPassed_) && standingSince_.hasExpired(kStandingAtEndMs)) endHere();
}

// The end of what plays: a file's length becomes its true end, and the window is told.
void GstEngine::endHere() const {
    ended_ = true;
    if (!IsStream()) lengthAtEnd();
    raise([ended = events_.ended] {
        if (ended) ended();
    });
}

// At the end the position is the file's true end; an estimate the position passed gives way to
// it, and so does one that was short by a little (the last frame's length).
void GstEngine::lengthAtEnd() const {
    gint64 ns = 0;
    if (!gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) || ns < 0) return;
    const double end = std::max(0.0, seconds(ns) - startOffset_);
    if (lengthPassed_ || end > duration_) duration_ = end;
    lengthPassed_ = false;
}

double GstEngine::CurrentPosition() const {
    requireFile();
    refineLength();
    if (address_ && !prerolled_) return 0.0;
    // A stream has no end to stand at: it stays where it broke off.
    if (ended_) return IsStream() ? lastPosition_ : duration_;
    // A seek that somehow never completes must not freeze the readout.
    if (seekTarget_ && seekClock_.hasExpired(kSeekPendingMs)) seekTarget_.reset();
    if (seekTarget_) return *seekTarget_;
    if (positionAge_.isValid() && positionAge_.nsecsElapsed() < kPositionFreshNs) {
        return lastPosition_;
    }
    gint64 ns = 0;
    if (gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) && ns >= 0) {
        lastPosition_ = std::max(0.0, seconds(ns) - startOffset_);
        positionAge_.start();
        if (IsStream()) return lastPosition_;
        // Sound still comes past the length: it was an estimate, and the song goes on.
        if (lastPosition_ >= duration_ - (lengthEstimated_ ? kTextStepSeconds : 0.0)) {
            duration_ = lastPosition_ + kLengthAheadSeconds;
            lengthPassed_ = true;
        }
        watchForStandingEnd();
        if (ended_) return duration_;
    }
    return lastPosition_;
}

void GstEngine::SetCurrentPosition(double position) {
    requireFile();
    if (!std::isfinite(position)) throw MediaError("Неверная позиция");
    if (IsStream() || (address_ && !prerolled_)) throw MediaError("Поток не перематывается");
    seekTo(position);
}

void GstEngine::seekTo(double position) {
    drainBus();
    position = std::clamp(position, 0.0, duration_);
    GstEvent* seek = gst_event_new_seek(
        rate_, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET,
        static_cast<gint64>(std::llround((position + startOffset_) * GST_SECOND)),
        GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    ended_ = false;
    unclaimedEnd_ = false;
    standingAt_ = -1.0;
    levels_.clear();  // a flushing seek starts the running time anew
    seekClock_.start();
    seekTarget_ = position;
    lastPosition_ = position;
    positionAge_.invalidate();
    seekSeqnum_ = gst_event_get_seqnum(seek);
    if (video_) video_->seeking();
    if (!gst_element_send_event(playbin_, seek)) seekTarget_.reset();
}

// A paused picture prerolls again where it is, now at the size of its new place; not at the end,
// where a seek would lose the end.
void GstEngine::refreshPausedFrame() {
    if (!rendered_ || playing_) return;
    const double position = CurrentPosition();
    if (!ended_) seekTo(position);
}

void GstEngine::SetRate(double rate) {
    requireFile();
    if (!std::isfinite(rate) || rate <= 0.0) throw MediaError("Неверная скорость");
    if (rate == rate_) return;
    if (IsStream() || (address_ && !prerolled_)) throw MediaError("Поток идёт со своей скоростью");
    const double position = CurrentPosition();
    const bool ended = ended_;
    rate_ = rate;
    // A seek with the new rate from where playback is; at the end it waits for the next seek.
    if (!ended) seekTo(position);
}

void GstEngine::SetVolume(int32_t volume) {
    requireFile();
    if (volume > 0) throw MediaError("Неверная громкость");
    g_object_set(audio_.volume, "volume", volumeFactor(volume), "mute", volume <= -10000, nullptr);
}

void GstEngine::SetBalance(int32_t balance) {
    requireFile();
    if (balance < -10000 || balance > 10000) throw MediaError("Неверный баланс");
    setBalancePosition(audio_.balance, panoramaPosition(balance));
}

void GstEngine::SetWindowStyle(int32_t style) {
    video();
    style_ = style;
}

int32_t GstEngine::WindowStyle() const {
    requireFile();
    if (!hasVideo_) throw MediaError("В файле нет видео");
    return style_;
}

}  // namespace

std::shared_ptr<MediaEngine> makeGstEngine() { return std::make_shared<GstEngine>(); }

std::shared_ptr<MediaEngine> makeGstEngineRendering(const QString& path) {
    auto engine = std::make_shared<GstEngine>();
    engine->startRendering(path);
    return engine;
}

std::shared_ptr<MediaEngine> makeGstSongEngineRendering(const QString& path) {
    auto engine = std::make_shared<GstEngine>();
    engine->startRendering(path, GstEngine::Kind::Song);
    return engine;
}

void setNetworkTimeoutForTests(int seconds) { networkTimeoutSeconds = seconds; }

GstElement* gstEnginePipeline(MediaEngine& engine) {
    auto* gst = dynamic_cast<GstEngine*>(&engine);
    return gst ? gst->pipeline() : nullptr;
}

VideoPicture* gstEnginePicture(MediaEngine& engine) {
    auto* gst = dynamic_cast<GstEngine*>(&engine);
    return gst ? gst->picture() : nullptr;
}

}  // namespace tarvina
