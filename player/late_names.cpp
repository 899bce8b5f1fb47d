#include "player/late_names.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <algorithm>
#include <atomic>
#include <utility>

#include "player/playlist_file.h"

namespace tarvina {

namespace {
// About a frame's worth of names a tick, so that a click between two ticks is answered at once.
constexpr int kNamesPerTick = 4000;
constexpr int kTickMs = 10;
}  // namespace

struct LateNames::Search {
    QStringList paths;
    std::vector<QString> names;  // names[i] is written by the thread before found passes i
    std::atomic<int> found{0};
    std::atomic<bool> stop{false};
};

LateNames::LateNames(QObject* parent) : QObject(parent) {
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { putInFound(); });
}

LateNames::~LateNames() { stopSearch(); }

void LateNames::fill(const QStringList& paths, QListWidget* names) {
    finish();
    const int firstRow = names->count();
    names->addItems(QStringList(paths.size(), QString()));
    fillPlaces(paths, names, firstRow);
}

void LateNames::fillPlaces(const QStringList& paths, QListWidget* names, int firstRow) {
    finish();
    auto search = std::make_shared<Search>();
    search->paths = paths;
    search->names.resize(paths.size());
    firstRow_ = firstRow;
    putIn_ = 0;
    names_ = names;
    search_ = search;
    thread_ = std::thread([search] {
        const int n = static_cast<int>(search->paths.size());
        for (int i = 0; i < n && !search->stop.load(std::memory_order_relaxed); ++i) {
            search->names[i] = displayName(std::as_const(search->paths)[i]);
            search->found.store(i + 1, std::memory_order_release);
        }
    });
    watch(names);
    tick_.start();
}

// Entries taken out, moved or put in between would move the rows the names belong to: the
// names are all put in before that happens. Entries appended after them move nothing.
void LateNames::watch(QListWidget* names) {
    QAbstractItemModel* model = names->model();
    watching_ = {
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int) { entriesAboutToMove(first); }),
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int first, int) { entriesAboutToMove(first); }),
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                    entriesAboutToMove(std::min(first, to));
                }),
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { finish(); }),
        // Cleared: nothing is left to name.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { stopSearch(); }),
    };
}

void LateNames::entriesAboutToMove(int first) {
    if (search_ && first < firstRow_ + static_cast<int>(search_->paths.size())) finish();
}

void LateNames::putIn(int upTo) {
    for (; putIn_ < upTo; ++putIn_) {
        if (QListWidgetItem* item = names_->item(firstRow_ + putIn_)) {
            item->setText(std::as_const(search_->names)[putIn_]);
        }
    }
}

void LateNames::putInFound() {
    if (!search_) return;
    const int found = search_->found.load(std::memory_order_acquire);
    putIn(std::min(found, putIn_ + kNamesPerTick));
    if (putIn_ == static_cast<int>(search_->paths.size())) stopSearch();
}

void LateNames::finish() {
    if (!search_) return;
    search_->stop.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    // What the thread had not reached yet is looked up here.
    const int n = static_cast<int>(search_->paths.size());
    for (int i = search_->found.load(std::memory_order_acquire); i < n; ++i) {
        search_->names[i] = displayName(search_->paths[i]);
    }
    search_->found.store(n, std::memory_order_release);
    putIn(n);
    stopSearch();
}

void LateNames::stopSearch() {
    tick_.stop();
    for (const auto& c : watching_) disconnect(c);
    watching_.clear();
    if (search_) search_->stop.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    search_.reset();
    names_ = nullptr;
}

}  // namespace tarvina
