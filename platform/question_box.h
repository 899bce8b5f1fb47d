#pragma once
// A question with the answers yes, no and cancel, behind an interface so tests can script it.

#include <QString>

class QWidget;

namespace tarvina {

enum class Answer { Yes, No, Cancel };

class QuestionService {
  public:
    virtual ~QuestionService() = default;
    // Modal, with "Да", "Нет" and "Отмена"; closing the box is "Отмена".
    virtual Answer ask(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The desktop's own message box.
QuestionService& desktopQuestions();

}  // namespace tarvina
