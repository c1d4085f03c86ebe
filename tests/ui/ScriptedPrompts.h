#pragma once

#include "contracts/Prompts.h"

#include <QColor>
#include <QList>
#include <QPrinter>
#include <QStringList>

#include <optional>
#include <functional>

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
        QStringList otherAnswers; // the fourth answer each question offered, or ""
        QList<corvanta::FileDialogRequest> openDialogs;
        QList<corvanta::FileDialogRequest> saveDialogs;
        QList<corvanta::SettingsChoices> settingsShown; // what each settings dialog was filled with
        QStringList selectedFilters;                    // the type each typed save dialog showed first
        int pageSetups = 0;
        int printDialogs = 0;
        QList<corvanta::FontValues> fontDialogs;      // what each font dialog opened on
        QList<QColor> colourDialogs;                  // what each colour dialog opened on
        QList<corvanta::SearchChoices> searchDialogs; // what each search dialog showed
        QStringList searchHelpTopics;
        QStringList linkDialogs;                     // the address each link dialog opened on
        QList<QStringList> noteChoices;              // the notes each note link dialog offered
        QList<QSize> pictureSizes;                   // the size each picture size dialog opened on
        QStringList passwordPrompts;                 // the text of each password prompt
        QList<bool> passwordChanges;                 // each password dialog: whether it asked for the current one
        QStringList attachmentNames;                 // the name each rename dialog opened on
        QList<corvanta::ImportChoice> importDialogs; // what each import dialog opened on
        QList<std::vector<corvanta::EarlierVersion>> versionLists; // what each versions dialog listed
    };

    // One use of the search dialog: what the user leaves in it, and how it closes.
    struct SearchAnswer {
        corvanta::SearchChoices choices;
        int answer = corvanta::mrYes;
    };

    explicit ScriptedPrompts(Log *log) : m_log(log) {}
    // Legacy form: only the messages are kept.
    explicit ScriptedPrompts(QStringList *messages) : m_messages(messages) {}

    QList<int> answers;      // mrYes / mrNo / mrCancel / mrOther, taken in order
    QStringList openAnswers; // chosen files; "" cancels
    QStringList saveAnswers;
    QList<std::optional<corvanta::FontValues>> fontAnswers; // nothing cancels
    QList<QColor> colourAnswers;                            // invalid cancels
    QList<SearchAnswer> searchAnswers;                      // unscripted: closed with the close box, unchanged
    QStringList saveFilterAnswers; // the type picked with each saveAnswers entry; none: the preselected one
    // The page setup and print dialogs: each entry sets up the printer as the
    // user would and answers whether they accepted; none left cancels.
    QList<std::function<bool(QPrinter &)>> pageSetupAnswers;
    QList<std::function<bool(QPrinter &)>> printAnswers;
    // Each settings dialog: the changes the user makes before Apply, or
    // an empty function for Cancel. An unscripted dialog is cancelled.
    QList<std::function<void(corvanta::SettingsChoices &)>> settingsAnswers;
    // The link dialogs: the address typed, the note picked (by the name the
    // dialog lists), the size set; nothing, or none left, cancels.
    QList<std::optional<QString>> addressAnswers;
    QStringList noteAnswers;
    QList<std::optional<QSize>> sizeAnswers;
    // The password prompts and the password dialog; nothing, or none left,
    // cancels.
    QList<std::optional<QString>> passwordAnswers;
    QList<std::optional<corvanta::PasswordChange>> passwordChangeAnswers;
    QList<std::optional<QString>> nameAnswers; // the attachment rename dialog; nothing cancels
    // The table dialogs: the size (columns by rows) and the widths given;
    // nothing, or none left, cancels.
    QList<std::optional<QSize>> tableSizeAnswers;
    QList<std::optional<std::vector<int>>> columnWidthAnswers;
    QList<std::optional<corvanta::ImportChoice>> importAnswers; // nothing (or none left) cancels
    QList<std::optional<int>> versionAnswers;                   // nothing (or none left) cancels

    // Called with each message as it is shown, to look at what the user
    // would see around it (the files on disk, say).
    std::function<void(const QString &)> onInform;

    void inform(const QString &, const QString &text) override
    {
        if (onInform)
            onInform(text);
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
    int askYesNoCancelOr(corvanta::TMessKind, const QString &text, const QString &topic,
                         const QString &otherAnswer) override
    {
        return ask(text, topic, true, otherAnswer);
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

    std::optional<corvanta::FontValues> chooseFont(const corvanta::FontValues &initial) override
    {
        if (m_log)
            m_log->fontDialogs.append(initial);
        return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
    }
    QColor chooseColour(const QColor &initial) override
    {
        if (m_log)
            m_log->colourDialogs.append(initial);
        return colourAnswers.isEmpty() ? QColor() : colourAnswers.takeFirst();
    }
    std::optional<QString> askLinkAddress(const QString &initial) override
    {
        if (m_log)
            m_log->linkDialogs.append(initial);
        return addressAnswers.isEmpty() ? std::nullopt : addressAnswers.takeFirst();
    }
    std::optional<int> chooseNote(const QStringList &notes) override
    {
        if (m_log)
            m_log->noteChoices.append(notes);
        if (noteAnswers.isEmpty())
            return std::nullopt;
        const qsizetype index = notes.indexOf(noteAnswers.takeFirst());
        return index < 0 ? std::nullopt : std::optional<int>(int(index));
    }
    std::optional<QSize> askTableSize() override
    {
        return tableSizeAnswers.isEmpty() ? std::nullopt : tableSizeAnswers.takeFirst();
    }
    std::optional<std::vector<int>> askColumnWidths(const std::vector<int> &) override
    {
        return columnWidthAnswers.isEmpty() ? std::nullopt : columnWidthAnswers.takeFirst();
    }
    std::optional<QSize> askPictureSize(const QSize &shown, const QSize &) override
    {
        if (m_log)
            m_log->pictureSizes.append(shown);
        return sizeAnswers.isEmpty() ? std::nullopt : sizeAnswers.takeFirst();
    }
    std::optional<QString> askPassword(const QString &text, const QString &) override
    {
        if (m_log)
            m_log->passwordPrompts.append(text);
        return passwordAnswers.isEmpty() ? std::nullopt : passwordAnswers.takeFirst();
    }
    std::optional<corvanta::PasswordChange> askPasswordChange(bool protectedNow, const QString &) override
    {
        if (m_log)
            m_log->passwordChanges.append(protectedNow);
        return passwordChangeAnswers.isEmpty() ? std::nullopt : passwordChangeAnswers.takeFirst();
    }
    std::optional<QString> askAttachmentName(const QString &initial) override
    {
        if (m_log)
            m_log->attachmentNames.append(initial);
        return nameAnswers.isEmpty() ? std::nullopt : nameAnswers.takeFirst();
    }
    std::optional<corvanta::ImportChoice> askImport(const corvanta::ImportChoice &initial) override
    {
        if (m_log)
            m_log->importDialogs.append(initial);
        return importAnswers.isEmpty() ? std::nullopt : importAnswers.takeFirst();
    }
    std::optional<int> chooseEarlierVersion(const std::vector<corvanta::EarlierVersion> &versions) override
    {
        if (m_log)
            m_log->versionLists.append(versions);
        return versionAnswers.isEmpty() ? std::nullopt : versionAnswers.takeFirst();
    }
    int askSearch(corvanta::SearchChoices &choices, const QString &helpTopic) override
    {
        if (m_log) {
            m_log->searchDialogs.append(choices);
            m_log->searchHelpTopics.append(helpTopic);
        }
        if (searchAnswers.isEmpty())
            return corvanta::mrCancel;
        const SearchAnswer scripted = searchAnswers.takeFirst();
        choices = scripted.choices;
        return scripted.answer;
    }
    corvanta::FileChoice saveFileAndType(const corvanta::FileDialogRequest &request,
                                         const QString &selectedFilter) override
    {
        if (m_log)
            m_log->selectedFilters.append(selectedFilter);
        const QString fileName = saveFileName(request);
        QString filter = saveFilterAnswers.isEmpty() ? selectedFilter : saveFilterAnswers.takeFirst();
        if (filter.isEmpty())
            filter = request.filter.section(QStringLiteral(";;"), 0, 0);
        return {fileName, fileName.isEmpty() ? QString() : filter};
    }
    bool setUpPage(QPrinter &printer) override
    {
        if (m_log)
            ++m_log->pageSetups;
        return !pageSetupAnswers.isEmpty() && pageSetupAnswers.takeFirst()(printer);
    }
    bool choosePrinter(QPrinter &printer) override
    {
        if (m_log)
            ++m_log->printDialogs;
        return !printAnswers.isEmpty() && printAnswers.takeFirst()(printer);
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
    int ask(const QString &text, const QString &topic, bool cancel, const QString &otherAnswer = {})
    {
        if (m_log) {
            m_log->questions.append(text);
            m_log->helpTopics.append(topic);
            m_log->withCancel.append(cancel);
            m_log->otherAnswers.append(otherAnswer);
        }
        return answers.isEmpty() ? corvanta::mrCancel : answers.takeFirst();
    }

    Log *m_log = nullptr;
    QStringList *m_messages = nullptr;
};

} // namespace testing
