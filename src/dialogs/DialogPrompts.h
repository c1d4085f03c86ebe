/*
 * Answers the program's questions by running modal dialogs over one parent window. A call returns
 * once the user has answered; a dismissed dialog gives an empty optional, an empty file name, an
 * invalid colour or false, depending on the question.
 */
#pragma once

#include "contracts/Prompts.h"

class QWidget;

namespace corvanta {

// The real dialogs.
class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QWidget *parent) : m_parent(parent) {}
    void inform(const QString &title, const QString &text) override;
    int askYesNo(TMessKind kind, const QString &text, const QString &helpTopic) override;
    int askYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic) override;
    int askYesNoCancelOr(TMessKind kind, const QString &text, const QString &helpTopic,
                         const QString &otherAnswer) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    // Values the user leaves as shown come back from `initial`, even if another font stood in for
    // a missing one. The returned colour is invalid, meaning no change.
    std::optional<FontValues> chooseFont(const FontValues &initial) override;
    QColor chooseColour(const QColor &initial) override;
    int askSearch(SearchChoices &choices, const QString &helpTopic) override;
    // The suffix follows the chosen filter: "Text (*.txt)" gives "txt".
    FileChoice saveFileAndType(const FileDialogRequest &request, const QString &selectedFilter) override;
    bool setUpPage(QPrinter &printer) override;
    bool choosePrinter(QPrinter &printer) override;
    // Writes to `choices` only when the dialog is accepted.
    bool editSettings(SettingsChoices &choices) override;
    std::optional<QString> askLinkAddress(const QString &initial) override;
    std::optional<int> chooseNote(const QStringList &notes) override;
    std::optional<QSize> askPictureSize(const QSize &shown, const QSize &natural) override;
    std::optional<QString> askPassword(const QString &text, const QString &helpTopic) override;
    // The help topic is not used.
    std::optional<PasswordChange> askPasswordChange(bool protectedNow, const QString &helpTopic) override;
    std::optional<QString> askAttachmentName(const QString &initial) override;
    std::optional<QSize> askTableSize() override;
    std::optional<std::vector<int>> askColumnWidths(const std::vector<int> &widths) override;
    std::optional<ImportChoice> askImport(const ImportChoice &initial) override;
    std::optional<int> chooseEarlierVersion(const std::vector<EarlierVersion> &versions) override;

private:
    // Not owned; it must outlive this object.
    QWidget *m_parent;
};

} // namespace corvanta
