#include "assets/artwork.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tarvina {
namespace {

QString resourcePath(const QString& name) { return QStringLiteral(":/art/%1.png").arg(name); }

// Pictures being decoded by the preload, by name and ratio.
using PendingKey = std::pair<QString, double>;
struct PendingPicture {
    const void* preload;  // the preload decoding it
    std::shared_future<Picture> picture;
};
struct Pending {
    std::mutex mutex;
    std::map<PendingKey, PendingPicture> pictures;
};
Pending& pending() {
    static Pending p;
    return p;
}

// The preloaded picture for the path, waited for; nothing when it was not preloaded.
std::optional<Picture> collect(const PendingKey& path) {
    std::shared_future<Picture> picture;
    {
        std::lock_guard lock(pending().mutex);
        auto it = pending().pictures.find(path);
        if (it == pending().pictures.end()) return std::nullopt;
        picture = std::move(it->second.picture);
        pending().pictures.erase(it);
    }
    return picture.get();
}

}  // namespace

Picture loadArtwork(const QString& name, double devicePixelRatio) {
    if (std::optional<Picture> preloaded = collect({name, devicePixelRatio})) return *preloaded;
    return loadPicture(resourcePath(name), devicePixelRatio);
}

ArtworkPreload::ArtworkPreload(const QStringList& names, double devicePixelRatio) {
    struct Job {
        QString name;
        std::promise<Picture> result;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    {
        std::lock_guard lock(pending().mutex);
        // A picture another preload is decoding already is left to it.
        for (const QString& name : names) {
            if (!pending().pictures.count({name, devicePixelRatio})) jobs->push_back({name, {}});
        }
        for (Job& job : *jobs) {
            pending().pictures[{job.name, devicePixelRatio}] = {this,
                                                                job.result.get_future().share()};
            keys_.emplace_back(job.name, devicePixelRatio);
        }
    }
    if (jobs->empty()) return;
    // Workers take the jobs in turn; the largest picture comes first in the list the window asks
    // for, so it starts at once.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (unsigned w = 0; w < count; ++w) {
        workers_.push_back(std::async(std::launch::async, [jobs, next, devicePixelRatio] {
            for (size_t i; (i = (*next)++) < jobs->size();) {
                Job& job = (*jobs)[i];
                job.result.set_value(loadPicture(resourcePath(job.name), devicePixelRatio));
            }
        }));
    }
}

ArtworkPreload::~ArtworkPreload() {
    for (auto& w : workers_) w.wait();
    std::lock_guard lock(pending().mutex);
    for (const auto& key : keys_) {
        auto it = pending().pictures.find(key);
        if (it != pending().pictures.end() && it->second.preload == this) {
            pending().pictures.erase(it);
        }
    }
}

}  // namespace tarvina
