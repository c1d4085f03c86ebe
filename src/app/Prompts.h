#pragma once

#include <QString>

class QWidget;

namespace corvanta {

// Every message and question the main window puts to the user goes through
// this interface, so tests can answer from a script instead of a dialog.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A message that needs no answer: an error the user should know about.
    virtual void inform(const QString &title, const QString &text) = 0;
};

// The real dialogs.
class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QWidget *parent) : m_parent(parent) {}
    void inform(const QString &title, const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace corvanta
