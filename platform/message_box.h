#pragma once
// Modal message boxes, behind an interface so tests can record them instead of blocking.

#include <QString>

class QWidget;

namespace tarvina {

enum class MessageIcon { Critical, Warning, Information };

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Modal, with one OK button; returns when the user has closed it.
    virtual void show(QWidget* parent, MessageIcon icon, const QString& title,
                      const QString& text) = 0;
};

// The desktop's own message boxes.
MessageService& desktopMessages();

}  // namespace tarvina
