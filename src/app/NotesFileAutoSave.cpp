// Saving automatically and the earlier versions of the open file: the
// saver's questions answered from the controller, its ends told, and File ›
// Restore an earlier version.

#include "app/AutoSaver.h"
#include "app/FileFollower.h"
#include "app/NotesFileController.h"
#include "app/Options.h"
#include "app/RecoveryKeeper.h"
#include "CorvantaVersion.h"
#include "contracts/Prompts.h"

#include "document/ProtectedNotes.h"

#include <QApplication>
#include <QWindow>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace corvanta {

void NotesFileController::startAutoSaving()
{
    AutoSaver::Window window;
    window.focusedNode = [this] { return focusedNode(); };
    window.storeEditedNote = [this](Node *copy) { storeEditedNoteInto(copy); };
    window.mayStart = [this] { return mayAutoSave(); };
    window.saveOptions = [this] { return saveOptionsFor(m_doc.fileName()); };
    window.versionLimits = [this] { return versionLimits(); };
    m_autoSaver = std::make_unique<AutoSaver>(m_doc, std::move(window));
    connect(m_autoSaver.get(), &AutoSaver::saved, this, &NotesFileController::autoSaved);
    // Told once, in the status bar; the saver tries again at each interval.
    connect(m_autoSaver.get(), &AutoSaver::failed, this, [this](const QString &error) {
        emit reported(tr(" The notes could not be saved automatically; Corvanta tries again: ") + error);
        announce();
    });
    connect(m_autoSaver.get(), &AutoSaver::fileChanged, this, &NotesFileController::checkFileOnDisk);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused != m_window->window()->windowHandle())
            m_autoSaver->windowLostFocus();
    });
}

bool NotesFileController::mayAutoSave()
{
    if (!m_vst || m_inTreeWalk || m_follower->isReading() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;
    // Another program's version is merged first, never written over.
    if (stampOf(m_doc.fileName()) != m_doc.stamp()) {
        QTimer::singleShot(0, this, &NotesFileController::checkFileOnDisk);
        return false;
    }
    return true;
}

SaveOptions NotesFileController::saveOptionsFor(const QString &fileName) const
{
    SaveOptions options{m_options.AlwaysMakeBak};
    // The first protected save of a file that was plain keeps no plain copy
    // beside it: the .bak would be that plain file.
    if (leavesPlainFile(fileName))
        options.makeBackup = false;
    return options;
}

bool NotesFileController::leavesPlainFile(const QString &fileName) const
{
    return m_doc.isProtected() && QFileInfo::exists(fileName) && !isProtectedFile(fileName);
}

VersionLimits NotesFileController::versionLimits() const
{
    VersionLimits limits;
    limits.count = m_options.EarlierVersions;
    return limits;
}

void NotesFileController::autoSaved(const QString &fileName)
{
    // As after the Save command: no plain copy stays beside a protected file.
    if (m_doc.isProtected())
        removePlainBackup(fileName);
    m_follower->adoptBase(m_autoSaver->takeWritten());
    if (!m_doc.isModified())
        m_recovery->discard(fileName);
    announce();
}

void NotesFileController::keepEarlierVersion(const QString &fileName)
{
    const VersionLimits limits = versionLimits();
    if (limits.count <= 0)
        return;
    // A copy of a large file takes a while: the window does not wait for it.
    const NodeTree::Counts counts{m_doc.notebookCount(), m_doc.noteCount()};
    QThreadPool::globalInstance()->start([fileName, limits, counts, self = QPointer(this)] {
        QString error;
        if (EarlierVersions().keep(fileName, counts, limits, &error))
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, error] {
                if (self)
                    emit self->reported(QLatin1Char(' ') + error);
            },
            Qt::QueuedConnection);
    });
}

void NotesFileController::restoreEarlierVersion()
{
    storeCurrentNote();
    const QString heading = QString::fromLatin1(Caption);
    if (m_doc.isUntitled()) {
        m_prompts->inform(heading,
                          tr("Earlier versions are kept of a notes file as it is saved; this document has "
                             "never been saved."));
        return;
    }
    const std::vector<EarlierVersion> versions = EarlierVersions().list(m_doc.fileName());
    if (versions.empty()) {
        m_prompts->inform(heading,
                          tr("No earlier version of %1 has been kept yet. A version is kept each time the "
                             "file is saved, as many as the settings say.")
                              .arg(QDir::toNativeSeparators(m_doc.fileName())));
        return;
    }
    const std::optional<int> chosen = m_prompts->chooseEarlierVersion(versions);
    if (!chosen || *chosen < 0 || *chosen >= int(versions.size()))
        return;
    const EarlierVersion &version = versions[size_t(*chosen)];
    const SharedKey key = m_doc.protection();
    if (!askToSaveChanges())
        return;
    // A version of a protected file is sealed as the file was: with the key
    // held, or with the password it had then.
    LoadedNotes notes = readNotesFile(version.path, key, readOrder());
    if (notes.error.kind == LoadError::Protected) {
        const SharedKey asked = askForKey(version.path);
        if (!asked)
            return;
        notes = readNotesFile(version.path, asked, readOrder());
    }
    if (notes.error) {
        m_prompts->inform(heading, tr("The earlier version could not be read: %1").arg(notes.error.message));
        return;
    }
    const QString previous = m_doc.fileName();
    showOpenedDocument(inTreeWalk([&] { return m_doc.openReadablePart(std::move(notes)); }), previous);
    emit reported(tr(" The version of %1 saved %2 is open as a new untitled document.")
                      .arg(QFileInfo(previous).fileName(),
                           QLocale().toString(version.saved.toLocalTime(), QLocale::ShortFormat)));
}

} // namespace corvanta
