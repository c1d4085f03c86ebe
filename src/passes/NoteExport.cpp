/*
 * Hands a note to the writer for the requested format, which builds the whole output in memory,
 * then puts the bytes on disk through SafeFileWriter in two steps, staging and commit. The
 * single-file formats go through writeAtomically(), which does both at once. HTML goes through
 * writeHtml(), which stages the page, writes the files it refers to, and commits the page at the
 * end. A failed write comes back as an ExportResult whose text failed() puts together from the
 * path and reasonOf().
 */
#include "passes/NoteExport.h"

#include "document/SafeFileWriter.h"
#include "notebody/PlainText.h"
#include "passes/HtmlWriter.h"
#include "passes/RtfWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace corvanta {
namespace {

ExportResult failed(const QString &path, const QString &reason)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a place
    // marker.
    return ExportResult{false,
                        QCoreApplication::translate("NoteExport", "Could not write %1: %2")
                            .arg(QDir::toNativeSeparators(path), reason)};
}

// Everything but the rename: the caller commits when all else is in place.
bool writeStaged(SafeFileWriter &writer, const QByteArray &bytes)
{
    // write() returns how many bytes were taken, or -1, so a short write counts as a failure too.
    // The device is touched only after open() succeeded.
    return writer.open() && writer.device()->write(bytes) == bytes.size();
}

QString reasonOf(const SafeFileWriter &writer)
{
    // When the writer has no message of its own, the device's is used, provided there is a device.
    return writer.errorString().isEmpty() && writer.device() ? writer.device()->errorString() : writer.errorString();
}

// The name the user picked is followed through a link to their own file; the
// pictures' names are the program's, where a link is replaced.
SafeWriteOptions chosenName(const QString &notesFile)
{
    return {.followChosenLink = true, .permissionsOf = notesFile};
}

ExportResult writeAtomically(const QString &path, const QByteArray &bytes, const SafeWriteOptions &options)
{
    SafeFileWriter writer(path, options);
    if (!writeStaged(writer, bytes) || !writer.commit())
        return failed(path, reasonOf(writer));
    return ExportResult{true, QString()};
}

// The page is staged first, so that a page that cannot be written leaves no
// pictures behind, and put in place last, so that it never shows a picture
// that is not there.
ExportResult writeHtml(const NoteBody &body, bool styleSheet, const QString &path, const QString &notesFile)
{
    const QFileInfo page(path);
    HtmlOptions options;
    options.styleSheet = styleSheet;
    // For a page "trip.v2.html" completeBaseName() is "trip.v2", which gives the stem "-trip.v2-"
    // and the prefix "trip.v2-". Pages with different base names in one folder thus keep their
    // files apart.
    options.pictureStem = QStringLiteral("-%1-").arg(page.completeBaseName());
    options.attachmentPrefix = page.completeBaseName() + u'-';
    const HtmlPage html = bodyToHtml(body, options);
    SafeFileWriter pageWriter(path, chosenName(notesFile));
    if (!writeStaged(pageWriter, html.html))
        return failed(path, reasonOf(pageWriter));
    for (const HtmlPicture &picture : html.pictures) {
        // Each picture is committed on its own, so those written before a failure stay in the
        // folder; the page's commit is then not reached.
        ExportResult written =
            writeAtomically(page.absoluteDir().filePath(picture.fileName), picture.png, {.permissionsOf = notesFile});
        if (!written.ok)
            return written;
    }
    for (const HtmlFile &file : html.files) {
        ExportResult written =
            writeAtomically(page.absoluteDir().filePath(file.fileName), file.bytes, {.permissionsOf = notesFile});
        if (!written.ok)
            return written;
    }
    if (!pageWriter.commit())
        return failed(path, reasonOf(pageWriter));
    return ExportResult{true, QString()};
}

} // namespace

const std::vector<ExportFormatInfo> &exportFormats()
{
    // Built on the first call and then kept, so the labels stay in the language installed at that
    // moment. Patterns repeat ("*.txt" for both text formats), so a pattern alone does not tell
    // the format.
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Rtf,
         QStringLiteral("rtf"),
         QCoreApplication::translate("NoteExport", "RTF Files"),
         {QStringLiteral("*.rtf")}},
        {ExportFormat::Text,
         QStringLiteral("txt"),
         QCoreApplication::translate("NoteExport", "Text"),
         {QStringLiteral("*.txt")}},
        {ExportFormat::UnicodeText,
         QStringLiteral("utf16"),
         QCoreApplication::translate("NoteExport", "Unicode Text"),
         {QStringLiteral("*.txt")}},
        {ExportFormat::Html,
         QStringLiteral("html"),
         QCoreApplication::translate("NoteExport", "Plain HTML"),
         {QStringLiteral("*.htm"), QStringLiteral("*.html")}},
        {ExportFormat::StyledHtml,
         QStringLiteral("css-html"),
         QCoreApplication::translate("NoteExport", "HTML with stylesheet"),
         {QStringLiteral("*.htm"), QStringLiteral("*.html")}},
    };
    return formats;
}

std::optional<ExportFormat> exportFormatNamed(QStringView name)
{
    for (const ExportFormatInfo &info : exportFormats()) {
        // The comparison is exact: "css-html" gives StyledHtml, "RTF" gives nothing.
        if (info.name == name)
            return info.format;
    }
    return std::nullopt;
}

ExportResult exportNote(const NoteBody &body, ExportFormat format, const QString &path, const QString &notesFile)
{
    switch (format) {
    case ExportFormat::Rtf:
        return writeAtomically(path, bodyToRtf(body), chosenName(notesFile));
    case ExportFormat::Text:
        return writeAtomically(path, bodyToText8(body), chosenName(notesFile));
    case ExportFormat::UnicodeText:
        return writeAtomically(path, bodyToUnicodeText(body), chosenName(notesFile));
    case ExportFormat::Html:
        return writeHtml(body, false, path, notesFile);
    case ExportFormat::StyledHtml:
        return writeHtml(body, true, path, notesFile);
    }
    // Reached only by a value outside the enumerators; the result is then not ok and has an empty
    // error.
    return {};
}

} // namespace corvanta
