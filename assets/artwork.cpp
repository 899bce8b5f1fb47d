#include "assets/artwork.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace tarvina {
namespace {

QString resourcePath(const QString& name, bool big) {
    return big ? QStringLiteral(":/art/%1@2x.png").arg(name)
               : QStringLiteral(":/art/%1.png").arg(name);
}

Picture decode(const QString& path, bool big) {
    if (!big) return loadPicture(path);
    QImage image(path);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(2.0);
    return makePicture(std::move(image));
}

// Pictures being decoded by the preload, by resource path.
struct Pending {
    std::mutex mutex;
    std::map<QString, std::shared_future<Picture>> pictures;
};
Pending& pending() {
    static Pending p;
    return p;
}

// The preloaded picture for the path, waited for; nothing when it was not preloaded.
std::optional<Picture> collect(const QString& path) {
    std::shared_future<Picture> picture;
    {
        std::lock_guard lock(pending().mutex);
        auto it = pending().pictures.find(path);
        if (it == pending().pictures.end()) return std::nullopt;
        picture = std::move(it->second);
        pending().pictures.erase(it);
    }
    return picture.get();
}

Picture obtain(const QString& path, bool big) {
    if (std::optional<Picture> preloaded = collect(path)) return *preloaded;
    return decode(path, big);
}

}  // namespace

Picture loadArtwork(const QString& name, double devicePixelRatio) {
    if (devicePixelRatio > 1.0) {
        if (Picture big = obtain(resourcePath(name, true), true)) return big;
    }
    return obtain(resourcePath(name, false), false);
}

ArtworkPreload::ArtworkPreload(const QStringList& names, double devicePixelRatio) {
    struct Job {
        QString path;
        bool big;
        std::promise<Picture> result;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    const bool big = devicePixelRatio > 1.0;
    for (const QString& name : names) jobs->push_back({resourcePath(name, big), big, {}});
    {
        std::lock_guard lock(pending().mutex);
        for (Job& job : *jobs) pending().pictures[job.path] = job.result.get_future().share();
    }
    // Workers take the jobs in turn; the largest picture comes first in the list the window asks
    // for, so it starts at once.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (unsigned w = 0; w < count; ++w) {
        workers_.push_back(std::async(std::launch::async, [jobs, next] {
            for (size_t i; (i = (*next)++) < jobs->size();) {
                Job& job = (*jobs)[i];
                job.result.set_value(decode(job.path, job.big));
            }
        }));
    }
}

ArtworkPreload::~ArtworkPreload() {
    for (auto& w : workers_) w.wait();
    std::lock_guard lock(pending().mutex);
    pending().pictures.clear();
}

}  // namespace tarvina
