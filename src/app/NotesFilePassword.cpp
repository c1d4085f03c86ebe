// Protection with a password: the password dialog, the password asked at
// opening, the lock, and the questions before a protected document's notes
// leave it unprotected.

#include "app/NotesFileController.h"

#include "app/FindAll.h"
#include "app/IdleWatch.h"

#include "CorvantaVersion.h"
#include "app/Options.h"
#include "app/RecoveryKeeper.h"
#include "contracts/HelpTopics.h"
#include "document/ProtectedNotes.h"
#include "editor/NotePane.h"
#include "passes/TextBackup.h"
#include "tree/TreePane.h"

#include <QApplication>
#include <QDir>

namespace corvanta {
namespace {

const QString Heading = QString::fromLatin1(Caption);

// Deriving a key takes about half a second: the wait cursor says so.
template <typename Work> auto withWaitCursor(Work work)
{
    // The override cursors form a stack, so each one set must be taken off once. The guard does
    // this after work() has produced its result, and also if work() throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return work();
}

} // namespace

// Asks until a password opens the file, the user cancels or another problem turns up. A null key
// means the file stays closed; the user has then been told why, unless they cancelled.
SharedKey NotesFileController::askForKey(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString topic = m_options.HelpFile + QString::fromLatin1(helptopic::Password);
    QString text = tr("%1 is protected with a password.\n\nType its password to open it.").arg(shown);
    for (;;) {
        std::optional<QString> typed = m_prompts->askPassword(text, topic);
        if (!typed)
            return nullptr;
        const auto password = SecretBytes::fromPassword(*typed);
        SharedKey key;
        // A password that could not be held becomes a NoMemory problem without touching the file,
        // so both kinds of failure go through the same checks below.
        const EnvelopeProblem problem = password
            ? withWaitCursor([&] { return unlockProtectedFile(path, *password, key); })
            : EnvelopeProblem{EnvelopeProblem::NoMemory, -1, tr("There is not enough memory for the password.")};
        if (!problem)
            return key;
        // Only a wrong password is worth another try. Any other problem would meet the next
        // password too, so it is reported and ends the loop.
        if (problem.kind != EnvelopeProblem::WrongPassword) {
            m_prompts->inform(Heading, tr("%1 cannot be opened: %2").arg(shown, problem.message));
            return nullptr;
        }
        text = tr("The password is wrong.\n\n%1 is protected with a password. Type its password to open it, or "
                  "Cancel to leave it closed.")
                   .arg(shown);
    }
}

// Changes only the key the document holds in memory; the file on disk keeps its old state until
// the next save, as both reports say. A cancelled dialog changes nothing.
void NotesFileController::changePassword()
{
    const bool protectedNow = m_doc.isProtected();
    std::optional<PasswordChange> change =
        m_prompts->askPasswordChange(protectedNow, m_options.HelpFile + QString::fromLatin1(helptopic::Password));
    if (!change)
        return;
    // The current password is checked before either branch below, so a protected document neither
    // loses its protection nor gets a new key without it. An unprotected one has nothing to check.
    if (protectedNow) {
        const auto current = SecretBytes::fromPassword(change->current);
        if (!current || !withWaitCursor([&] { return m_doc.protection()->isDerivedFrom(*current); })) {
            m_prompts->inform(Heading, tr("The current password is wrong. The password was not changed."));
            return;
        }
    }
    if (change->remove) {
        // A document without a key is an unprotected one, so clearing the key is all that removal
        // takes.
        m_doc.setProtection(nullptr);
        announce();
        emit reported(tr(" The password is removed: the file is saved unprotected from the next save on."));
        return;
    }
    const auto fresh = SecretBytes::fromPassword(change->fresh);
    // The new key is complete before the document is touched: if the password cannot be held or no
    // key comes back, the old protection is still in place.
    SharedKey key = fresh ? withWaitCursor([&] { return ProtectionKey::create(*fresh, defaultKeyCost()); }) : nullptr;
    if (!key) {
        m_prompts->inform(Heading, tr("There is not enough memory to protect the file. Nothing was changed."));
        return;
    }
    m_doc.setProtection(std::move(key));
    announce();
    emit reported(tr(" The file is protected with the new password from the next save on."));
}

bool NotesFileController::plainOutputAllowed()
{
    return agreedOnce(m_plainOutputFiles,
                      tr("This notes file is protected with a password, but what is exported or printed is not: "
                         "anyone who finds it can read it.\n\nDo you want to export and print from this file "
                         "anyway? You will not be asked again until Corvanta is closed."));
}

bool NotesFileController::textVersionAllowed()
{
    return agreedOnce(m_textVersionFiles,
                      tr("This notes file is protected with a password, but its text version is a plain text file "
                         "that anyone who finds it can read.\n\nDo you want to write text versions of this file "
                         "anyway? You will be told each time where it went."));
}

// True when the notes may leave the document in plain form. Each caller passes its own list, so
// agreeing to export and print does not also agree to text versions. Agreement is kept by file
// name, so a document saved under another name is asked about again.
bool NotesFileController::agreedOnce(QStringList &agreedFiles, const QString &question)
{
    // Nothing goes out of a locked window before the password.
    if (!unlock())
        return false;
    // An unprotected document passes without being added to the list, so the question still comes
    // if it is given a password later.
    if (!m_doc.isProtected() || agreedFiles.contains(m_doc.fileName()))
        return true;
    // A refusal is not remembered: the next attempt asks again.
    if (m_prompts->askYesNo(mkWarning, question, m_options.HelpFile + QString::fromLatin1(helptopic::Password)) !=
        mrYes)
        return false;
    agreedFiles.append(m_doc.fileName());
    return true;
}

void NotesFileController::tellWhereTextVersionWent(const TextBackupResult &result)
{
    // Only a text version that was really written is worth telling: a failed or cancelled pass, or
    // one without a path, stays silent here.
    if (m_doc.isProtected() && result.error.isEmpty() && !result.cancelled && !result.path.isEmpty())
        m_prompts->inform(
            Heading,
            tr("The unprotected text version of your notes is %1.").arg(QDir::toNativeSeparators(result.path)));
}

void NotesFileController::setIdleLockInterval(int ms)
{
    // The watch is made and connected once. Later calls only change its interval; a second
    // connection would run the handler twice for one idle signal.
    if (!m_idle) {
        m_idle = new IdleWatch(this);
        connect(m_idle, &IdleWatch::idle, this, [this] {
            // Never over a dialog the user left open: it has the window's
            // keys and would be left under the password prompt.
            if (m_doc.isProtected() && !QApplication::activeModalWidget())
                lock();
        });
    }
    m_idle->setInterval(ms);
}

void NotesFileController::showLocked(bool locked)
{
    m_locked = locked;
    m_treePane->setVisible(!locked);
    m_notePane->setVisible(!locked);
    // The hits' lines would show the notes; they are found again after.
    if (m_findAll)
        m_findAll->search();
    announce();
}

// Hides the notes and asks for the password straight away. If that prompt is cancelled the window
// stays locked, and the next unlock(), for instance from a search or an export, asks again.
void NotesFileController::lock()
{
    if (m_locked)
        return;
    if (!m_doc.isProtected()) {
        m_prompts->inform(Heading,
                          tr("Only notes protected with a password can be locked. Set a password with "
                             "File > Protect with a password first."));
        return;
    }
    // Must come before the recovery copy is written, or the copy would lack what was last typed in
    // the editor.
    storeCurrentNote();
    // The changes are kept: in memory, and in the recovery copy, which is
    // protected with the document's key.
    m_recovery->writeNow();
    showLocked(true);
    unlock();
}

// Callers use this as a gate: it is true at once when nothing is locked, and false only when the
// user cancels the prompt. A wrong password just asks again.
bool NotesFileController::unlock()
{
    if (!m_locked)
        return true;
    const QString topic = m_options.HelpFile + QString::fromLatin1(helptopic::Password);
    QString text = tr("The notes are locked.\n\nType the password of %1 to show them again.")
                       .arg(QDir::toNativeSeparators(m_doc.fileName()));
    for (;;) {
        std::optional<QString> typed = m_prompts->askPassword(text, topic);
        if (!typed)
            return false;
        const auto password = SecretBytes::fromPassword(*typed);
        // The password is tested against the key the document still holds, so nothing is read from
        // disk and unsaved changes survive the lock.
        if (password && withWaitCursor([&] { return m_doc.protection()->isDerivedFrom(*password); })) {
            showLocked(false);
            focusShownNode();
            return true;
        }
        text = tr("The password is wrong.\n\nThe notes are locked. Type the password of %1 to show them again.")
                   .arg(QDir::toNativeSeparators(m_doc.fileName()));
    }
}

} // namespace corvanta
