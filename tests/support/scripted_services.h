#pragma once
// The desktop services of the player window, scripted for tests: the dialog answers from a list,
// the launcher knows a given set of programs, the screen has a fixed size, messages are recorded.

#include <QStringList>
#include <deque>
#include <vector>

#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/question_box.h"
#include "player/frmdshow.h"

namespace tarvina::testing {

struct ScriptedDialog : FileDialogService {
    // The user's answers in turn; an empty selection stands for cancel.
    std::deque<OpenFileSelection> answers;
    std::vector<OpenFileRequest> requests;
    std::optional<OpenFileSelection> openFiles(const OpenFileRequest& r) override {
        requests.push_back(r);
        if (answers.empty()) return std::nullopt;
        OpenFileSelection a = answers.front();
        answers.pop_front();
        if (a.names.isEmpty()) return std::nullopt;
        return a;
    }
    // The files the save dialog answers with in turn; an empty one stands for cancel.
    std::deque<QString> saveAnswers;
    std::vector<SaveFileRequest> saveRequests;
    std::optional<QString> saveFile(const SaveFileRequest& r) override {
        saveRequests.push_back(r);
        if (saveAnswers.empty()) return std::nullopt;
        const QString a = saveAnswers.front();
        saveAnswers.pop_front();
        if (a.isEmpty()) return std::nullopt;
        return a;
    }
};

struct ScriptedLauncher : ProgramLauncher {
    QStringList available;
    QStringList started;
    QStringList tried;
    bool start(const QString& program) override {
        tried.append(program);
        if (!available.contains(program)) return false;
        started.append(program);
        return true;
    }
};

struct FixedScreen : ScreenMetrics {
    int w = 1024, h = 768;
    QRect available;  // what a maximized window gets; empty: the whole screen
    int widthTwips() const override { return w * 15; }
    int heightTwips() const override { return h * 15; }
    QRect availablePixels() const override {
        return available.isEmpty() ? ScreenMetrics::availablePixels() : available;
    }
};

struct RecordedMessage {
    MessageIcon icon;
    QString title;
    QString text;
};
struct RecordingMessages : MessageService {
    std::vector<RecordedMessage> shown;  // modal
    std::vector<RecordedMessage> told;   // without waiting
    void show(QWidget*, MessageIcon icon, const QString& title, const QString& text) override {
        shown.push_back({icon, title, text});
    }
    void tell(QWidget*, MessageIcon icon, const QString& title, const QString& text) override {
        told.push_back({icon, title, text});
    }
};

// The user's answers in turn; with none left, "Нет", so that a window closes as it always did.
struct ScriptedQuestions : QuestionService {
    std::deque<Answer> answers;
    QStringList asked;
    Answer ask(QWidget*, const QString&, const QString& text) override {
        asked.append(text);
        if (answers.empty()) return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// All five, and the services of a window that uses them.
struct ScriptedDesktop {
    RecordingMessages messages;
    ScriptedQuestions questions;
    ScriptedDialog dialog;
    ScriptedLauncher launcher;
    FixedScreen screen;
    PlayerServices services(MediaEngineFactory newEngine, const QString& programFolder) {
        PlayerServices s;
        s.newEngine = std::move(newEngine);
        s.fileDialog = &dialog;
        s.launcher = &launcher;
        s.screen = &screen;
        s.messages = &messages;
        s.questions = &questions;
        s.programFolder = programFolder;
        return s;
    }
};

}  // namespace tarvina::testing
