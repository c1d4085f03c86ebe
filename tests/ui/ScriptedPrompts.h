#pragma once

#include "widgets/Prompts.h"

#include <QList>
#include <functional>
#include <QStringList>

namespace testing {

// Answers the main window's messages, questions and file dialogs from a
// script and keeps what it was told, so tests can check what the user would
// have seen. An unscripted question answers Cancel and an unscripted file
// dialog is cancelled, and both are recorded, so a test notices them.
class ScriptedPrompts : public corvanta::Prompts {
public:
    struct Log {
        QStringList messages;     // inform()
        QStringList questions;    // askYesNo / askYesNoCancel texts
        QStringList helpTopics;   // their help topics
        QList<bool> withCancel;   // whether each question offered Cancel
        QList<corvanta::FileDialogRequest> openDialogs;
        QList<corvanta::FileDialogRequest> saveDialogs;
        QList<corvanta::SettingsChoices> settingsShown; // what each settings dialog was filled with
    };

    explicit ScriptedPrompts(Log *log) : m_log(log) {}
    // Legacy form: only the messages are kept.
    explicit ScriptedPrompts(QStringList *messages) : m_messages(messages) {}

    QList<int> answers;        // mrYes / mrNo / mrCancel, taken in order
    QStringList openAnswers;   // chosen files; "" cancels
    QStringList saveAnswers;
    // Each settings dialog: the changes the user makes before Apply, or
    // an empty function for Cancel. An unscripted dialog is cancelled.
    QList<std::function<void(corvanta::SettingsChoices &)>> settingsAnswers;

    void inform(const QString &, const QString &text) override
    {
        if (m_messages)
            m_messages->append(text);
        if (m_log)
            m_log->messages.append(text);
    }
    int askYesNo(corvanta::TMessKind, const QString &text, const QString &topic) override
    {
        return ask(text, topic, false);
    }
    int askYesNoCancel(corvanta::TMessKind, const QString &text, const QString &topic) override
    {
        return ask(text, topic, true);
    }
    QString openFileName(const corvanta::FileDialogRequest &request) override
    {
        if (m_log)
            m_log->openDialogs.append(request);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(const corvanta::FileDialogRequest &request) override
    {
        if (m_log)
            m_log->saveDialogs.append(request);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    bool editSettings(corvanta::SettingsChoices &choices) override
    {
        if (m_log)
            m_log->settingsShown.append(choices);
        if (settingsAnswers.isEmpty())
            return false;
        const auto change = settingsAnswers.takeFirst();
        if (!change)
            return false;
        change(choices);
        return true;
    }

private:
    int ask(const QString &text, const QString &topic, bool cancel)
    {
        if (m_log) {
            m_log->questions.append(text);
            m_log->helpTopics.append(topic);
            m_log->withCancel.append(cancel);
        }
        return answers.isEmpty() ? corvanta::mrCancel : answers.takeFirst();
    }

    Log *m_log = nullptr;
    QStringList *m_messages = nullptr;
};

} // namespace testing
