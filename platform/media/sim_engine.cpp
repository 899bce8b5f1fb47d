/*
 * Simulates playback as plain numbers that move only when SimWorld::advance is called. The engines
 * share the world's tables of files, tags, streams and loudness, while the world holds them
 * weakly, so they live only as long as their outside holders. RenderFile has to succeed first:
 * before that Run, Pause and Stop do nothing, and the position, rate, volume and video calls
 * throw. The raise methods that change state do so before they call the handler.
 */
#include "platform/media/sim_engine.h"

#include <algorithm>
#include <cmath>

namespace tarvina {

MediaEngineFactory SimWorld::factory() {
    // The returned factory keeps the world alive; the world must already be owned by a shared_ptr,
    // or this throws.
    auto self = shared_from_this();
    return [self]() -> std::shared_ptr<MediaEngine> {
        auto engine = std::make_shared<SimEngine>(self);
        // Instances long gone need no record: a long run would otherwise walk them all.
        std::erase_if(self->made_, [](const auto& w) { return w.expired(); });
        self->made_.push_back(engine);
        // Not lowered when made_ is pruned, so created() gives the total ever made.
        ++self->count_;
        return engine;
    };
}

void SimWorld::advance(double seconds) {
    for (auto& weak : made_) {
        if (auto engine = weak.lock()) engine->advance(seconds);
    }
}

int SimWorld::created() const { return count_; }

int SimWorld::alive() const {
    return static_cast<int>(
        std::count_if(made_.begin(), made_.end(), [](const auto& w) { return !w.expired(); }));
}

std::shared_ptr<SimEngine> SimWorld::newest() const {
    // New engines are appended, so the search runs from the back.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (auto engine = it->lock()) return engine;
    }
    return nullptr;
}

void SimEngine::needFile() const {
    if (!loaded_) throw MediaError("no file rendered");
}

void SimEngine::needVideo() const {
    needFile();
    if (!media_.hasVideo) throw MediaError("no video");
}

void SimEngine::RenderFile(const QString& path) {
    auto it = world_->files.find(path);
    // Throws before anything is changed, so a failed render leaves the previous file and position
    // in place.
    if (path.isEmpty() || it == world_->files.end()) throw MediaError("cannot render");
    file = path;
    media_ = it->second;
    loaded_ = true;
    ended_ = false;
    stream_ = world_->streams.contains(path);
    const auto tags = world_->tags.find(path);
    tags_ = tags == world_->tags.end() ? MediaTags{} : tags->second;
    position = 0.0;
    // Rate, volume, balance and the video settings carry over from the file before.
    state = State::Stopped;
}

void SimEngine::Run() {
    if (loaded_) state = State::Running;
}
void SimEngine::Pause() {
    if (loaded_) state = State::Paused;
}
void SimEngine::Stop() {
    if (loaded_) state = State::Stopped;
}

double SimEngine::Duration() const {
    needFile();
    return media_.duration;
}

double SimEngine::CurrentPosition() const {
    needFile();
    return position;
}

void SimEngine::SetCurrentPosition(double seconds) {
    needFile();
    if (stream_) throw MediaError("a stream cannot seek");
    // Lets advance move the position again after an end or an error.
    ended_ = false;
    // With a duration of 10, -3 becomes 0 and 12 becomes 10.
    position = std::clamp(seconds, 0.0, media_.duration);
}

void SimEngine::SetRate(double r) {
    needFile();
    // Zero would hold the position still in advance, and a negative rate would run it backwards.
    if (r <= 0.0) throw MediaError("bad rate");
    rate = r;
}

void SimEngine::SetVolume(int32_t v) {
    needFile();
    if (v < -10000 || v > 0) throw MediaError("bad volume");
    volume = v;
}

void SimEngine::SetBalance(int32_t b) {
    needFile();
    if (b < -10000 || b > 10000) throw MediaError("bad balance");
    balance = b;
}

void SimEngine::SetWindowStyle(int32_t s) {
    needVideo();
    style = s;
}
int32_t SimEngine::WindowStyle() const {
    needVideo();
    return style;
}
void SimEngine::SetLeft(int32_t x) {
    needVideo();
    videoRect.moveLeft(x);
}
void SimEngine::SetTop(int32_t y) {
    needVideo();
    videoRect.moveTop(y);
}
void SimEngine::SetWidth(int32_t w) {
    needVideo();
    videoRect.setWidth(w);
}
void SimEngine::SetHeight(int32_t h) {
    needVideo();
    videoRect.setHeight(h);
}
void SimEngine::SetOwner(QWidget* w) {
    needVideo();
    owner = w;
}
void SimEngine::SetHideCursor(bool hide) {
    needVideo();
    cursorHidden = hide;
}

double SimEngine::CurrentLevel() const {
    if (!loaded_ || state != State::Running) return 0.0;
    const auto it = world_->loudness.find(file);
    // A listed file may still hold an empty function, and calling that would throw.
    if (it == world_->loudness.end() || !it->second) return 0.0;
    // Volume and balance as the real engine applies them: the louder channel is the one the
    // balance leaves whole.
    const double gain = volume <= -10000 ? 0.0 : std::pow(10.0, volume / 2000.0);
    // A volume of -2000 is -20 dB, a gain of 0.1, so a loudness of 0.5 is heard as 0.05.
    return it->second(position) * gain;
}

void SimEngine::advance(double seconds) {
    if (!loaded_ || state != State::Running || ended_) return;
    position = position + seconds * rate;
    // From 8 of 10 seconds, 3 seconds at rate 1 stop at 10. Getting there calls no handler; that
    // takes raiseEnded.
    if (!stream_) position = std::min(media_.duration, position);
}

void SimEngine::finish() {
    // This flag alone halts advance; state stays as it was, Running included.
    ended_ = true;
    if (!stream_) position = media_.duration;
}

void SimEngine::raiseEnded() {
    finish();
    if (events.ended) events.ended();
}

void SimEngine::raiseError(const QString& why) {
    finish();
    if (events.error) events.error(why);
}

void SimEngine::raiseTags(const MediaTags& tags) {
    tags_ = tags;
    if (events.tags) events.tags(tags);
}

void SimEngine::raiseDurationChanged(double seconds) {
    media_.duration = seconds;
    // With a length known, seeking is allowed and advance stops at the end, already so when the
    // handler runs.
    stream_ = false;
    if (events.durationChanged) events.durationChanged(seconds);
}

void SimEngine::raiseBuffering(int percent) {
    if (events.buffering) events.buffering(percent);
}

}  // namespace tarvina
