#pragma once

#include "notebody/NoteBody.h"
#include "passes/NoteExport.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;

namespace corvanta {

class Node;
class Prompts;

// Sending the shown note out of the program: the export dialog and the
// printer, with what they keep from one use to the next (the last export's
// type and folder, the printer and its page settings).
class NoteOutput : public QObject {
public:
    explicit NoteOutput(QObject *parent = nullptr);
    ~NoteOutput() override;

    // Export and print the focused node. A notebook (or no node) has no note
    // to send out, and a note whose body cannot be read cannot be sent out:
    // the user is told instead and nothing is written or printed.
    void exportNode(const Node *node, const QString &notesFileName, Prompts &prompts);
    void printNode(const Node *node, Prompts &prompts);

    // "Save note as", then the note written in the chosen type. The dialog
    // starts in the last export's folder, else the notes file's, else (an
    // untitled document) the user's documents folder, with the last type.
    // A failure is told; a cancelled dialog writes nothing.
    void exportNote(const NoteBody &body, const QString &notesFileName, Prompts &prompts);
    // The page setup for the next print.
    void setUpPrinter(Prompts &prompts);
    // The print dialog, then the note on the printer.
    void print(const NoteBody &body, Prompts &prompts);

    // The export dialog's list of types, and the entry of one type.
    static QString exportFilter();
    static QString filterOf(ExportFormat format);

private:
    enum class Purpose { Export, Print };
    static std::optional<NoteBody> bodyToSendOut(const Node *node, Prompts &prompts, Purpose purpose);

    ExportFormat m_lastFormat = ExportFormat::Rtf;
    QString m_lastFolder;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace corvanta
