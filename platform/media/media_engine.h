#pragma once
// The media engine as the window sees it: one instance plays one file. The window holds up to four
// shared references to an instance (control, audio, video window, position); dropping the last one
// ends that instance's playback and frees everything it holds.
//
// Every operation may fail with MediaError: no file rendered, a file without video (the video
// window operations), a file the engine cannot play. Callers treat each call as a step of its own.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace tarvina {

struct MediaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the tags of the file (or a station's stream) say of what plays; empty is unknown.
struct MediaTags {
    QString title, artist, album;
    int trackNumber = 0;  // 0: none
    QByteArray picture;   // an embedded cover picture's bytes, or empty
    bool operator==(const MediaTags&) const = default;
};

// What an instance reports while it plays. Each is called on the main loop, never from inside
// one of the instance's own operations, so a handler may call the instance (or drop it).
struct MediaEvents {
    std::function<void()> ended;                          // the end of the file or stream
    std::function<void(const QString& why)> error;        // playing broke off; it has ended
    std::function<void(const MediaTags& now)> tags;       // the tags changed (a station's title)
    std::function<void(double seconds)> durationChanged;  // a length became known or changed
    std::function<void(int percent)> buffering;           // an address filling up; 100: it plays
};

class MediaEngine {
  public:
    virtual ~MediaEngine() = default;

    // Control. RenderFile blocks until the file is ready to play (duration known, seekable) and
    // leaves it stopped at the start; it fails for a missing, empty, unsupported or broken file.
    // An address (http://, https://) never waits on the network: it returns at once and what
    // happens then comes as events (buffering 100 once it can play, an error when it cannot).
    // Run, Pause and Stop are harmless on an instance with no file.
    virtual void RenderFile(const QString& path) = 0;
    virtual void Run() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    // Position, in seconds. CurrentPosition lies within [0, Duration] and equals Duration exactly
    // once the end has been reached. Rate 1.0 is normal speed (0.1 to 2.2 are used); pitch follows.
    virtual double Duration() const = 0;
    virtual double CurrentPosition() const = 0;
    virtual void SetCurrentPosition(double seconds) = 0;
    virtual void SetRate(double rate) = 0;

    // Audio, in hundredths of a decibel: volume 0 is full, -10000 silence; balance -10000 (left
    // only) to 10000 (right only) attenuates the other channel by that amount.
    virtual void SetVolume(int32_t volume) = 0;
    virtual void SetBalance(int32_t balance) = 0;

    // Video window; every call fails for a file without video. WindowStyle reads back non-zero
    // only for a file with video. Placement is in pixels of the owner widget, on which the
    // engine shows its picture.
    virtual void SetWindowStyle(int32_t style) = 0;
    virtual int32_t WindowStyle() const = 0;
    virtual void SetLeft(int32_t x) = 0;
    virtual void SetTop(int32_t y) = 0;
    virtual void SetWidth(int32_t w) = 0;
    virtual void SetHeight(int32_t h) = 0;
    virtual void SetOwner(QWidget* owner) = 0;
    virtual void SetHideCursor(bool hide) = 0;

    // The loudness of what is being heard now, after volume and balance: the louder channel's
    // RMS as a linear amplitude (0 silence, 1 full scale). 0 while nothing plays; never fails.
    virtual double CurrentLevel() const { return 0.0; }

    // Events from now on replace the ones given before; never fails.
    virtual void SetEvents(MediaEvents events) { (void)events; }
    // The tags known so far (a file's are known once it is rendered); never fails.
    virtual MediaTags Tags() const { return {}; }
    // An address (http, https) whose length is not known, such as a radio station: its
    // Duration is 0, its position counts up from 0, it cannot seek. A file on a server whose
    // length becomes known stops being one (durationChanged). Never fails.
    virtual bool IsStream() const { return false; }
};

using MediaEngineFactory = std::function<std::shared_ptr<MediaEngine>()>;

}  // namespace tarvina
