/*
 * Keeps the open main windows in the order they were added and finds the one that holds a given
 * file. A request to show a file tries this process's windows first and only then the other
 * instance, if its socket is known. The list holds plain pointers and owns nothing, so a window
 * has to be removed before it is destroyed.
 */
#include "app/ProgramWindows.h"

#include "app/MainForm.h"
#include "document/FileStamp.h"
#include "platform/SingleInstance.h"
#include "platform/TrayIcon.h"

namespace corvanta {

ProgramWindows &ProgramWindows::instance()
{
    static ProgramWindows windows;
    return windows;
}

void ProgramWindows::add(TMainForm *window)
{
    // Listed twice, a sole window would give a size of 2 and isLast() would deny that it is the
    // last.
    if (!m_windows.contains(window))
        m_windows.append(window);
}

void ProgramWindows::remove(TMainForm *window)
{
    m_windows.removeAll(window);
}

bool ProgramWindows::isLast(const TMainForm *window) const
{
    return m_windows.size() == 1 && m_windows.front() == window;
}

TMainForm *ProgramWindows::holding(const QString &path, const TMainForm *except) const
{
    for (TMainForm *window : m_windows) {
        if (window == except)
            continue;
        const Document &doc = window->controller().document();
        // An untitled document is passed over, whatever its name.
        if (!doc.isUntitled() && namesSameFile(doc.fileName(), path))
            return window;
    }
    return nullptr;
}

bool ProgramWindows::showHolder(const QString &path, const TMainForm *except) const
{
    if (TMainForm *window = holding(path, except)) {
        bringToFront(window);
        return true;
    }
    return !m_otherInstance.isEmpty() && askInstanceToShow(m_otherInstance, path);
}

TMainForm *ProgramWindows::openNew()
{
    auto *window = new TMainForm({QStringLiteral("nosplash")}, nullptr, TMainForm::Start::NewDocument);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (m_prepareNew)
        m_prepareNew(*window);
    window->show();
    bringToFront(window);
    return window;
}

void ProgramWindows::bringToFront(TMainForm *window)
{
    window->tray().restore();
}

} // namespace corvanta
