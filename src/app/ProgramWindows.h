#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace corvanta {

class TMainForm;

// The program's main windows, each with a document of its own: the one place
// that knows them all. File > New window opens another; a file one window
// already has open is brought to the front there instead of being opened a
// second time; the settings are written by the last window closed. A window
// is listed from its construction until it closes.
class ProgramWindows {
public:
    static ProgramWindows &instance();

    void add(TMainForm *window);
    void remove(TMainForm *window);
    const QList<TMainForm *> &windows() const { return m_windows; }
    // True when `window` is the only one still open.
    bool isLast(const TMainForm *window) const;
    // The first window made and still open: the one that shows the
    // program's notification-area icon.
    bool isFirst(const TMainForm *window) const { return !m_windows.isEmpty() && m_windows.front() == window; }

    // The window other than `except` whose document is the file `path`
    // (the same file by any name), or null.
    TMainForm *holding(const QString &path, const TMainForm *except = nullptr) const;
    // Brings the window holding `path` to the front: one of ours other than
    // `except`, else the program's other running instance, when it has the
    // file open. True when one did.
    bool showHolder(const QString &path, const TMainForm *except = nullptr) const;
    // The socket of the program's instance that answers for its windows,
    // when it is another process: asked by showHolder(). Empty: none.
    void setOtherInstance(const QString &socketPath) { m_otherInstance = socketPath; }

    // Opens another window with a new untitled document, shown in front. It
    // deletes itself when closed.
    TMainForm *openNew();
    // Called with each window openNew() makes, before it is shown: the tests
    // give it scripted answers.
    void setPrepareNew(std::function<void(TMainForm &)> prepare) { m_prepareNew = std::move(prepare); }

    // Shown again if it was minimised or behind the tray icon (with any
    // dialog it had open), raised and activated.
    static void bringToFront(TMainForm *window);

private:
    QList<TMainForm *> m_windows;
    QString m_otherInstance;
    std::function<void(TMainForm &)> m_prepareNew;
};

} // namespace corvanta
