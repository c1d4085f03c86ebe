/*
 * Shows messages in a warning box and waits until it is closed.
 */
#include "app/Prompts.h"

#include <QMessageBox>

namespace corvanta {

void DialogPrompts::inform(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text);
}

} // namespace corvanta
