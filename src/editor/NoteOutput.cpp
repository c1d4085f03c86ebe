/*
 * Takes a stored note out of the program, to a file or to a printer. A node first goes through
 * bodyToSendOut, which either yields a decoded body or tells the user why there is none; the body
 * then goes on to exportNote or print, which ask for the target, do the work under a busy cursor
 * and report a failure. The last export type and folder and one printer are kept, so a later
 * dialog starts from the earlier choices.
 */
#include "editor/NoteOutput.h"

#include "contracts/Prompts.h"
#include "document/NodeTree.h"
#include "editor/NotePrinter.h"
#include "notebody/BodyCodec.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QCoreApplication>

namespace corvanta {
namespace {

// The busy cursor for as long as the note is written or printed.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy of this
    // object would restore a second time.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

NoteOutput::NoteOutput(QObject *parent) : QObject(parent) {}
// Defined here, where QPrinter is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
NoteOutput::~NoteOutput() = default;

std::optional<NoteBody> NoteOutput::bodyToSendOut(const Node *node, Prompts &prompts, Purpose purpose)
{
    const QString title = purpose == Purpose::Export ? QCoreApplication::translate("NoteOutput", "Export")
                                                     : QCoreApplication::translate("NoteOutput", "Print note");
    const QString verb = purpose == Purpose::Export ? QStringLiteral("export") : QStringLiteral("print");
    if (!node || !node->rec.isNote()) {
        prompts.inform(title,
                       QCoreApplication::translate(
                           "NoteOutput", "Please choose a note page to %1 first: a notebook holds no text of its own.")
                           .arg(verb));
        return std::nullopt;
    }
    // What goes out is the node's stored bytes, so changes still held in an editor are included
    // only once they are stored in the node.
    DecodedBody decoded = decodeBody(node->Content);
    if (!decoded.ok()) {
        prompts.inform(
            title,
            QCoreApplication::translate("NoteOutput", "The note \"%1\" cannot be read, so it cannot be %2ed: %3")
                .arg(node->rec.name(), verb, decoded.error));
        return std::nullopt;
    }
    return std::move(decoded.body);
}

void NoteOutput::exportNode(const Node *node, const QString &notesFileName, Prompts &prompts)
{
    if (const std::optional<NoteBody> body = bodyToSendOut(node, prompts, Purpose::Export))
        exportNote(*body, notesFileName, prompts);
}

void NoteOutput::printNode(const Node *node, Prompts &prompts)
{
    if (const std::optional<NoteBody> body = bodyToSendOut(node, prompts, Purpose::Print))
        print(*body, prompts);
}

// A label Text with the patterns *.txt and *.log becomes "Text (*.txt *.log)". exportNote compares
// this very string with the dialog's answer, so the list and the lookup must both build it here.
QString NoteOutput::filterOf(ExportFormat format)
{
    for (const ExportFormatInfo &info : exportFormats()) {
        if (info.format == format)
            return QStringLiteral("%1 (%2)").arg(info.label, info.patterns.join(u' '));
    }
    return {};
}

QString NoteOutput::exportFilter()
{
    QStringList filters;
    for (const ExportFormatInfo &info : exportFormats())
        filters << filterOf(info.format);
    return filters.join(QStringLiteral(";;"));
}

void NoteOutput::exportNote(const NoteBody &body, const QString &notesFileName, Prompts &prompts)
{
    FileDialogRequest request;
    request.folder = startFolder(m_lastFolder, notesFileName);
    request.filter = exportFilter();
    request.defaultSuffix = QStringLiteral("rtf");
    request.title = QCoreApplication::translate("NoteOutput", "Save note as");
    const FileChoice choice = prompts.saveFileAndType(request, filterOf(m_lastFormat));
    if (choice.fileName.isEmpty())
        return;
    const ExportFormatInfo *chosen = nullptr;
    for (const ExportFormatInfo &info : exportFormats()) {
        if (filterOf(info.format) == choice.filter)
            chosen = &info;
    }
    if (!chosen)
        return;
    // Remembered before writing, so a cancelled dialog changes nothing, while a failed write still
    // leaves its type and folder for the next time.
    m_lastFormat = chosen->format;
    m_lastFolder = QFileInfo(choice.fileName).absolutePath();
    ExportResult result;
    {
        // The inner block ends the busy cursor before a failure message opens.
        const BusyCursor busy;
        // A document never saved ("untitled.qvn") has no file to take the permissions of.
        const QString notesFile = QFileInfo(notesFileName).isAbsolute() ? notesFileName : QString();
        result = corvanta::exportNote(body, chosen->format, choice.fileName, notesFile);
    }
    if (!result.ok)
        prompts.inform(QCoreApplication::translate("NoteOutput", "Export"), result.error);
}

void NoteOutput::setUpPrinter(Prompts &prompts)
{
    // Made on first use and then kept; print works on the same printer object.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    NotePrinter::prepare(*m_printer);
    prompts.setUpPage(*m_printer);
}

void NoteOutput::print(const NoteBody &body, Prompts &prompts)
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    NotePrinter::prepare(*m_printer);
    if (!prompts.choosePrinter(*m_printer))
        return;
    NotePrinter::Result result;
    {
        const BusyCursor busy;
        result = NotePrinter::print(body, *m_printer);
    }
    if (!result.ok)
        prompts.inform(QCoreApplication::translate("NoteOutput", "Print note"), result.error);
}

} // namespace corvanta
