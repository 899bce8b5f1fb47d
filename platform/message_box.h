#pragma once
// Message boxes, behind an interface so tests can record them instead of blocking.

#include <QString>
#include <QStringList>

class QWidget;

namespace tarvina {

enum class MessageIcon { Critical, Warning, Information };

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Modal, with one OK button; returns when the user has closed it. Only for the deck's own
    // handlers under the user's hand.
    virtual void show(QWidget* parent, MessageIcon icon, const QString& title,
                      const QString& text) = 0;
    // Returns at once, for what comes from outside (the session bus, a second launch, the
    // command line): no nested event loop, so a caller is answered while the user reads. There
    // is one such box at a time; what comes while it is up is added to it.
    // A service that never blocks (a recorder) may leave this to show.
    virtual void tell(QWidget* parent, MessageIcon icon, const QString& title,
                      const QString& text) {
        show(parent, icon, title, text);
    }
};

// What one box says of the messages gathered into it: each text once, the latest few in full
// and a count of the older ones, so that a flood of them still fits on the screen.
class GatheredMessages {
  public:
    static constexpr int kShown = 8;
    bool add(const QString& text);  // false when the box already says it
    QString text() const;
    void clear();
    bool empty() const { return texts_.isEmpty(); }

  private:
    QStringList texts_;  // distinct, oldest first, at most kShown
    int older_ = 0;      // distinct texts that no longer fit
};

// The desktop's own message boxes.
MessageService& desktopMessages();

}  // namespace tarvina
