#pragma once

#include "app/Prompts.h"

#include <QStringList>

namespace testing {

// Answers the main window's messages and questions from a script and keeps
// what it was told, so tests can check what the user would have seen.
class ScriptedPrompts : public corvanta::Prompts {
public:
    explicit ScriptedPrompts(QStringList *messages) : m_messages(messages) {}
    void inform(const QString &, const QString &text) override { m_messages->append(text); }

private:
    QStringList *m_messages;
};

} // namespace testing
