/*
 * Shows a modal question box and turns the clicked button into an Answer. Each ask() builds its
 * own box and blocks in exec() until it closes, while desktopQuestions() hands out one shared,
 * stateless service.
 */
#include "platform/question_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarvina {

namespace {
class DesktopQuestions final : public QuestionService {
  public:
    Answer ask(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(title);
        box.setText(text);
        // The texts are the deck's own, whatever translations Qt has found.
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape and the window's close button count as a click on this one, so they reach the
        // last return.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes) return Answer::Yes;
        if (box.clickedButton() == no) return Answer::No;
        return Answer::Cancel;
    }
};
}  // namespace

QuestionService& desktopQuestions() {
    static DesktopQuestions questions;
    return questions;
}

}  // namespace tarvina
