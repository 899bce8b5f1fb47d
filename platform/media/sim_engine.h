#pragma once
// A simulated media engine with a manual clock, for deterministic window tests. It behaves like
// the real one towards the window (same failures, same units) and records what it was told.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/media/media_engine.h"

namespace tarvina {

struct SimMedia {
    double duration = 0.0;
    bool hasVideo = false;
};

class SimEngine;

// The files the simulated engines know, the clock they share and every instance made.
class SimWorld : public std::enable_shared_from_this<SimWorld> {
  public:
    std::map<QString, SimMedia> files;
    // A file's loudness at a position (linear RMS, 1 full scale); a file not named is silent.
    std::map<QString, std::function<double(double position)>> loudness;
    // A file's tags, known once it is rendered.
    std::map<QString, MediaTags> tags;
    // Addresses with no length: they count up from 0 and never end by themselves.
    std::set<QString> streams;

    MediaEngineFactory factory();
    // Moves the clock on; running instances advance by dt × rate and stop at their end.
    void advance(double seconds);

    int created() const;
    int alive() const;
    // The newest instance still alive, or null.
    std::shared_ptr<SimEngine> newest() const;

  private:
    std::vector<std::weak_ptr<SimEngine>> made_;
    int count_ = 0;
};

class SimEngine final : public MediaEngine {
  public:
    enum class State { Stopped, Paused, Running };

    explicit SimEngine(std::shared_ptr<SimWorld> world) : world_(std::move(world)) {}

    void RenderFile(const QString& path) override;
    void Run() override;
    void Pause() override;
    void Stop() override;
    double Duration() const override;
    double CurrentPosition() const override;
    void SetCurrentPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetVolume(int32_t volume) override;
    void SetBalance(int32_t balance) override;
    void SetWindowStyle(int32_t style) override;
    int32_t WindowStyle() const override;
    void SetLeft(int32_t x) override;
    void SetTop(int32_t y) override;
    void SetWidth(int32_t w) override;
    void SetHeight(int32_t h) override;
    void SetOwner(QWidget* owner) override;
    void SetHideCursor(bool hide) override;
    double CurrentLevel() const override;  // the file's loudness, after volume and balance
    void SetEvents(MediaEvents e) override { events = std::move(e); }
    MediaTags Tags() const override { return tags_; }
    bool IsStream() const override { return loaded_ && stream_; }

    // What the real engine reports from its main loop, raised by a test (which stands in for
    // that loop). An end or an error leaves the position where it is, as a stream's does, or at
    // the end for a file.
    void raiseEnded();
    void raiseError(const QString& why);
    void raiseTags(const MediaTags& tags);
    void raiseDurationChanged(double seconds);
    void raiseBuffering(int percent);
    MediaEvents events;

    void advance(double seconds);

    // What the window told it.
    QString file;
    State state = State::Stopped;
    double position = 0.0;
    double rate = 1.0;
    int32_t volume = 0;
    int32_t balance = 0;
    int32_t style = 0;
    QRect videoRect;
    QPointer<QWidget> owner;
    bool cursorHidden = false;

  private:
    void needFile() const;
    void needVideo() const;
    void finish();
    std::shared_ptr<SimWorld> world_;
    bool loaded_ = false;
    bool ended_ = false;
    bool stream_ = false;
    MediaTags tags_;
    SimMedia media_;
};

}  // namespace tarvina
