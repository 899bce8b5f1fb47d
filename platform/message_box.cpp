/*
 * Shows messages in two ways: show blocks until its box is answered, while tell returns at once
 * and gathers texts in a single box that stays open. GatheredMessages keeps the latest distinct
 * texts and counts those pushed out. Callers of desktopMessages share one object, and so one
 * gathering box.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPointer>

namespace tarvina {

bool GatheredMessages::add(const QString& text) {
    // Compares only with the texts still held; one pushed out earlier counts as new.
    if (texts_.contains(text)) return false;
    texts_.append(text);
    // Each call adds at most one text, so dropping the oldest one restores the limit.
    if (texts_.size() > kShown) {
        texts_.removeFirst();
        ++older_;
    }
    return true;
}

QString GatheredMessages::text() const {
    QString shown = texts_.join(QStringLiteral("\n\n"));
    if (older_ > 0) {
        shown = QStringLiteral("(и ещё прежних сообщений: %1)\n\n").arg(older_) + shown;
    }
    return shown;
}

void GatheredMessages::clear() {
    texts_.clear();
    older_ = 0;
}

namespace {
QMessageBox::Icon boxIcon(MessageIcon icon) {
    return icon == MessageIcon::Critical  ? QMessageBox::Critical
           : icon == MessageIcon::Warning ? QMessageBox::Warning
                                          : QMessageBox::Information;
}

class DesktopMessages final : public MessageService {
  public:
    void show(QWidget* parent, MessageIcon icon, const QString& title,
              const QString& text) override {
        QMessageBox box(parent);
        box.setIcon(boxIcon(icon));
        box.setWindowTitle(title);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    void tell(QWidget* parent, MessageIcon icon, const QString& title,
              const QString& text) override {
        // The QPointer turns null once the box is deleted, so the next message starts with an
        // empty list.
        if (!told_) {
            gathered_.clear();
            told_ = new QMessageBox(parent);
            told_->setAttribute(Qt::WA_DeleteOnClose);
            told_->setStandardButtons(QMessageBox::Ok);
        }
        // The same text again changes nothing on a box that is up: a flood costs no layout.
        if (gathered_.add(text) || !told_->isVisible()) {
            told_->setIcon(boxIcon(icon));
            told_->setWindowTitle(title);
            told_->setText(gathered_.text());
            // Unlike exec, open does not wait for an answer.
            if (!told_->isVisible()) told_->open();
        }
        told_->raise();  // over the deck, which a hand-over brings forward
    }

  private:
    QPointer<QMessageBox> told_;
    GatheredMessages gathered_;
};
}  // namespace

MessageService& desktopMessages() {
    static DesktopMessages messages;
    return messages;
}

}  // namespace tarvina
