#include "platform/message_box.h"

#include <QMessageBox>

namespace tarvina {

namespace {
class DesktopMessages final : public MessageService {
  public:
    void show(QWidget* parent, MessageIcon icon, const QString& title,
              const QString& text) override {
        QMessageBox box(parent);
        box.setIcon(icon == MessageIcon::Critical  ? QMessageBox::Critical
                    : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                   : QMessageBox::Information);
        box.setWindowTitle(title);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
};
}  // namespace

MessageService& desktopMessages() {
    static DesktopMessages messages;
    return messages;
}

}  // namespace tarvina
