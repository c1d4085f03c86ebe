#include "cli/CliCommands.h"

#include "document/FileCheck.h"
#include "CorvantaVersion.h"
#include "document/NotesFile.h"
#include "document/SafeFileWriter.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/NoteExport.h"
#include "passes/NoteImport.h"
#include "passes/NoteSearch.h"
#include "passes/TextBackup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace corvanta::cli {
namespace {

// Every message to the error stream starts with the program's name.
const char Prefix[] = "corvanta-cli: ";

// The help text; marked for translation and looked up where it is printed.
const char Usage[] =
    QT_TRANSLATE_NOOP("cli",
                      "Usage: corvanta-cli COMMAND FILE [ARGS]\n"
                      "\n"
                      "Reads Corvanta notes files (.qvn) without starting the program.\n"
                      "\n"
                      "Commands:\n"
                      "  tree FILE          one line per node, in the order the program shows them:\n"
                      "                     depth, kind, expanded byte, body length, name (tab-separated)\n"
                      "  check FILE         say whether FILE reads completely; print a summary\n"
                      "  resave FILE OUT    read FILE and write it to OUT with the program's own writer\n"
                      "  text FILE INDEX    print the plain text of the note page on line INDEX\n"
                      "                     (0-based) of the tree output\n"
                      "  search FILE TEXT [--match-case] [--whole-word]\n"
                      "                     every place where the note pages hold TEXT: tree line,\n"
                      "                     node path, paragraph, offset (tab-separated, 0-based)\n"
                      "  text-backup FILE OUT\n"
                      "                     write the plain-text version of the whole document to OUT\n"
                      "  export FILE INDEX FORMAT OUT\n"
                      "                     write that note page to OUT as FORMAT: rtf, txt (Windows-1252),\n"
                      "                     utf16 (UTF-16 with byte-order mark), html or css-html (HTML with\n"
                      "                     a style sheet); an HTML page's pictures go beside it as img-*.png\n"
                      "  import FORMAT SOURCE OUT\n"
                      "                     write a new notes file OUT holding one notebook with the notes\n"
                      "                     of SOURCE: FORMAT ctd (a CherryTree XML document), markdown\n"
                      "                     (a folder of .md files, or one) or html (a folder of HTML files,\n"
                      "                     or one); what had no counterpart is listed on the output\n"
                      "  --version          print the version and stop\n"
                      "\n"
                      "Exit codes:\n"
                      "  0  success\n"
                      "  1  FILE is a damaged notes file (cut short, or a body past its end)\n"
                      "  2  FILE is missing, unreadable or not a notes file, or there is not\n"
                      "     enough memory to read it\n"
                      "  3  wrong arguments\n"
                      "  4  OUT could not be written\n"
                      "  5  search found nothing\n"
                      "  6  SOURCE could not be imported\n");

// A file operand: the bytes the system knows it by, which reach a file
// whose name is not valid text, and the name as shown.
struct FileArg {
    QByteArray native;
    QString shown;
};

// A file named as text (an option's operand): its bytes as the system spells them.
FileArg fileArg(const QString &path)
{
    return FileArg{QFile::encodeName(path), path};
}

// Loads FILE and reports a bad one; returns the exit code to use, or ExitOk.
int load(const FileArg &file, LoadedNotes &notes, Streams s)
{
    notes = readNotesFileNative(file.native);
    const QString &path = file.shown;
    switch (notes.error.kind) {
    case LoadError::None:
        return ExitOk;
    case LoadError::Damaged:
        s.err << Prefix << path << ": " << notes.error.message << "\n";
        return ExitDamaged;
    case LoadError::NotNotesFile:
        s.err << Prefix << path << ": " << notes.error.message << "\n";
        return ExitNotNotesFile;
    case LoadError::Missing:
    case LoadError::Unreadable:
        s.err << Prefix << notes.error.message << "\n";
        return ExitNotNotesFile;
    }
    return ExitNotNotesFile;
}

int tree(const FileArg &path, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    notes.tree.forEachWithDepth([&s](Node *node, int depth) {
        s.out << depth << '\t' << node->rec.Kind << '\t' << node->rec.Expanded << '\t' << node->Content.size() << '\t'
              << node->rec.name() << '\n';
    });
    return ExitOk;
}

int check(const FileArg &path, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    s.out << QCoreApplication::translate("cli", "%1: good: %2 notebooks, %3 note pages, %4 bytes")
                 .arg(path.shown, QString::number(notes.counts.notebooks), QString::number(notes.counts.notes),
                      QString::number(notes.stamp.size))
          << "\n";
    return ExitOk;
}

int resave(const FileArg &path, const FileArg &outPath, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    // The writer works with names held as text.
    if (!nameIsRepresentable(outPath.native)) {
        s.err << Prefix << unreadableNameMessage(outPath.native) << "\n";
        return ExitWriteFailed;
    }
    SaveOptions options;
    options.nameChosenByUser = true;
    const SaveResult saved = writeNotesFile(outPath.shown, notes.tree, notes.focus, options);
    if (!saved.ok) {
        s.err << Prefix << saved.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// The decoded body of the note page on line INDEX of the tree output.
int loadNote(const FileArg &path, const QString &indexText, DecodedBody &decoded, Streams s)
{
    bool isNumber = false;
    const int index = indexText.toInt(&isNumber);
    if (!isNumber || index < 0) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "INDEX must be a line number of the tree output, not \"%1\"")
                     .arg(indexText)
              << "\n";
        return ExitUsage;
    }
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    Node *node = notes.tree.first();
    for (int i = 0; node && i < index; ++i)
        node = notes.tree.next(node);
    if (!node) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "%1 has no node %2").arg(path.shown, QString::number(index))
              << "\n";
        return ExitUsage;
    }
    if (!node->rec.isNote()) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "node %1 (%2) is a notebook, not a note page")
                     .arg(QString::number(index), node->rec.name())
              << "\n";
        return ExitUsage;
    }
    decoded = decodeBody(node->Content);
    if (!decoded.ok()) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "the note \"%1\" cannot be read: %2")
                     .arg(node->rec.name(), decoded.error)
              << "\n";
        return ExitDamaged;
    }
    return ExitOk;
}

int text(const FileArg &path, const QString &indexText, Streams s)
{
    DecodedBody decoded;
    if (const int code = loadNote(path, indexText, decoded, s))
        return code;
    s.out << bodyToPlainText(decoded.body) << '\n';
    return ExitOk;
}

int exportNote(const FileArg &path, const QString &indexText, const QString &formatName, const QString &outPath,
               Streams s)
{
    const std::optional<ExportFormat> format = exportFormatNamed(formatName);
    if (!format) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "FORMAT must be rtf, txt, utf16, html or css-html, not \"%1\"")
                     .arg(formatName)
              << "\n";
        return ExitUsage;
    }
    DecodedBody decoded;
    if (const int code = loadNote(path, indexText, decoded, s))
        return code;
    const ExportResult written = corvanta::exportNote(decoded.body, *format, outPath, path.shown);
    if (!written.ok) {
        s.err << Prefix << written.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

int search(const QStringList &operands, Streams s)
{
    QStringList positional;
    SearchOptions options;
    for (const QString &arg : operands) {
        if (arg == u"--match-case")
            options.matchCase = true;
        else if (arg == u"--whole-word")
            options.wholeWord = true;
        else
            positional.append(arg);
    }
    if (positional.size() != 2) {
        s.err << QCoreApplication::translate("cli", Usage);
        return ExitUsage;
    }
    LoadedNotes notes;
    if (const int code = load(fileArg(positional[0]), notes, s))
        return code;
    const NoteSearch search(positional[1], options);
    // Hits come in walk order, so the line numbers are counted on from the last one.
    Node *counted = notes.tree.first();
    int line = 0;
    bool any = false;
    SearchStart start;
    for (SearchHit hit = search.find(notes.tree, start).hit; hit.found(); hit = search.find(notes.tree, start).hit) {
        for (; counted != hit.node; counted = notes.tree.next(counted))
            ++line;
        s.out << line << '\t' << nodePath(hit.node) << '\t' << hit.paragraph << '\t' << hit.offset << '\n';
        any = true;
        start = hit.next();
    }
    return any ? ExitOk : ExitNotFound;
}

int textBackup(const QString &path, const QString &outPath, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(fileArg(path), notes, s))
        return code;
    // The window names the file by its full path in the first line; so does this.
    if (const QString kept = keptFileAt(outPath, QFileInfo(path).absoluteFilePath()); !kept.isEmpty()) {
        s.err << Prefix << outPath << ": "
              << QCoreApplication::translate("cli", "the text version would take the place of %1").arg(kept) << "\n";
        return ExitWriteFailed;
    }
    // OUT is the user's own choice, as a name picked in a save dialog is.
    SafeFileWriter out(outPath, {.followChosenLink = true, .permissionsOf = path});
    bool written = out.open();
    if (written) {
        renderTextBackup(*out.device(), notes.tree, QFileInfo(path).absoluteFilePath());
        written = out.commit();
    }
    if (!written) {
        s.err << Prefix << outPath << ": " << out.errorString() << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

int importNotes(const QString &formatName, const QString &source, const FileArg &outPath, Streams s)
{
    ImportFormat format;
    if (!importFormatFromName(formatName, format)) {
        s.err << QCoreApplication::translate("cli", Usage);
        return ExitUsage;
    }
    ImportResult imported = corvanta::importNotes(format, source);
    if (!imported.ok()) {
        s.err << Prefix << imported.error << "\n";
        return ExitImportFailed;
    }
    for (const QString &line : std::as_const(imported.report))
        s.out << line << "\n";
    NodeTree tree;
    tree.root()->appendChild(std::move(imported.notebook));
    SaveOptions options;
    options.nameChosenByUser = true;
    const SaveResult saved = writeNotesFile(outPath.shown, tree, tree.first(), options);
    if (!saved.ok) {
        s.err << Prefix << saved.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

int runCommand(const QStringList &args, Streams s, const QList<QByteArray> &nativeArgs)
{
    const auto file = [&](int i) {
        return FileArg{i < nativeArgs.size() ? nativeArgs[i] : QFile::encodeName(args[i]), args[i]};
    };
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        s.out << QCoreApplication::translate("cli", Usage);
        return ExitOk;
    }
    if (args.size() == 1 && (args[0] == u"--version" || args[0] == u"-V")) {
        s.out << "corvanta-cli (Corvanta) " << Version << "\n";
        return ExitOk;
    }
    const QString command = args.value(0);
    const int operands = int(args.size()) - 1;
    if (command == u"tree" && operands == 1)
        return tree(file(1), s);
    if (command == u"check" && operands == 1)
        return check(file(1), s);
    if (command == u"resave" && operands == 2)
        return resave(file(1), file(2), s);
    if (command == u"text" && operands == 2)
        return text(file(1), args[2], s);
    if (command == u"search")
        return search(args.mid(1), s);
    if (command == u"text-backup" && operands == 2)
        return textBackup(args[1], args[2], s);
    if (command == u"export" && operands == 4)
        return exportNote(file(1), args[2], args[3], args[4], s);
    if (command == u"import" && operands == 3)
        return importNotes(args[1], args[2], file(3), s);
    s.err << QCoreApplication::translate("cli", Usage);
    return ExitUsage;
}

} // namespace

int runCli(const QStringList &args, Streams s, const QList<QByteArray> &nativeArgs)
{
    // Reading a file reports memory running short itself; this is for the
    // rest of a command (a large note's text, its export), which stops as
    // a file that cannot be read does. No output file is left half written.
    try {
        return runCommand(args, s, nativeArgs);
    } catch (const std::bad_alloc &) {
        s.err << Prefix << QCoreApplication::translate("cli", "There is not enough memory to finish the command.")
              << "\n";
        return ExitNotNotesFile;
    }
}

} // namespace corvanta::cli
