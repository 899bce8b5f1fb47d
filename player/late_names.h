#pragma once
// The display names of a long playlist, found on a thread of their own. The name list gets
// every entry at once, so that both lists have the same entries from the start, and each name
// is put in as it is found, a share at a time, while the window goes on answering.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <thread>
#include <vector>

class QListWidget;

namespace tarvina {

class LateNames : public QObject {
  public:
    explicit LateNames(QObject* parent = nullptr);
    ~LateNames() override;  // the search stops and its thread is waited for
    LateNames(const LateNames&) = delete;
    LateNames& operator=(const LateNames&) = delete;

    // Appends one entry per path to names at once; the names follow. A fill still going on is
    // finished first.
    void fill(const QStringList& paths, QListWidget* names);
    // The same for entries already in names, one per path from firstRow on.
    void fillPlaces(const QStringList& paths, QListWidget* names, int firstRow);
    // Every name not yet put in is put in now.
    void finish();
    bool filling() const { return search_ != nullptr; }

  private:
    struct Search;
    void putIn(int upTo);
    void putInFound();
    void stopSearch();
    void watch(QListWidget* names);
    void entriesAboutToMove(int first);

    std::shared_ptr<Search> search_;
    std::thread thread_;
    QListWidget* names_ = nullptr;
    int firstRow_ = 0;  // the row of the first path's entry
    int putIn_ = 0;     // names put in so far, in order
    QTimer tick_;
    std::vector<QMetaObject::Connection> watching_;
};

}  // namespace tarvina
