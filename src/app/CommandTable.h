#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace corvanta {

class TMainForm;

// The window's commands: one QAction per control that has a state of its own
// (a menu item and a toolbar button of one command may be enabled under
// different conditions), the menus, the toolbars and the popup menus, all
// built from the tables in CommandTable.cpp. Each action names the window's
// handler it reaches by member pointer, so a handler that does not exist
// fails the build, and carries its variant (the Tag) in data().
class CommandTable {
public:
    using Handler = void (TMainForm::*)();

    CommandTable(QWidget *window, QMenuBar *menuBar);

    QAction *action(const QString &name) const;
    const QList<QAction *> &actions() const { return m_all; }

    QToolBar *normalToolBar() const { return m_normal; }
    QToolBar *smallToolBar() const { return m_small; }
    QToolBar *helpToolBar() const { return m_help; }
    QMenu *editorPopup() const { return m_popup1; }
    QMenu *treePopup() const { return m_popup2; }
    QMenu *separatorSubmenu() const { return m_separatorSubmenu; }

    Handler handlerOf(const QAction *action) const;
    static int tagOf(const QAction *action);

private:
    QAction *make(const struct CommandSpec &spec);
    void fill(QMenu *menu, const QList<const char *> &names);
    void fill(QToolBar *bar, const QList<const char *> &names);
    void buildMenus(QMenuBar *menuBar);
    void buildToolBars();
    void buildPopups();

    QWidget *m_window;
    QHash<QString, QAction *> m_byName;
    QHash<const QAction *, Handler> m_handlers;
    QList<QAction *> m_all;
    QToolBar *m_normal = nullptr;
    QToolBar *m_small = nullptr;
    QToolBar *m_help = nullptr;
    QMenu *m_popup1 = nullptr;
    QMenu *m_popup2 = nullptr;
    QMenu *m_popup3 = nullptr;
    QMenu *m_separatorSubmenu = nullptr;
};

} // namespace corvanta
