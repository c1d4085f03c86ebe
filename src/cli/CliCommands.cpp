#include "cli/CliCommands.h"

#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteExport.h"
#include "notebody/PlainText.h"

#include <QFileInfo>

namespace corvanta::cli {
namespace {

const char Usage[] =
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
    "  export FILE INDEX FORMAT OUT\n"
    "                     write that note page to OUT as FORMAT: rtf, txt (Windows-1252),\n"
    "                     utf16 (UTF-16 with byte-order mark), html or css-html (HTML with\n"
    "                     a style sheet); an HTML page's pictures go beside it as img-*.png\n"
    "\n"
    "Exit codes:\n"
    "  0  success\n"
    "  1  FILE is a damaged notes file (cut short, or a body past its end)\n"
    "  2  FILE is missing, unreadable or not a notes file\n"
    "  3  wrong arguments\n"
    "  4  OUT could not be written\n";

// Loads FILE and reports a bad one; returns the exit code to use, or ExitOk.
int load(const QString &path, LoadedNotes &notes, Streams s)
{
    notes = readNotesFile(path);
    switch (notes.error.kind) {
    case LoadError::None:
        return ExitOk;
    case LoadError::Damaged:
        s.err << "corvanta-cli: " << path << ": " << notes.error.message << "\n";
        return ExitDamaged;
    case LoadError::NotNotesFile:
        s.err << "corvanta-cli: " << path << ": " << notes.error.message << "\n";
        return ExitNotNotesFile;
    case LoadError::Missing:
    case LoadError::Unreadable:
        s.err << "corvanta-cli: " << notes.error.message << "\n";
        return ExitNotNotesFile;
    }
    return ExitNotNotesFile;
}

int tree(const QString &path, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    notes.tree.forEachWithDepth([&s](Node *node, int depth) {
        s.out << depth << '\t' << node->rec.Kind << '\t' << node->rec.Expanded << '\t'
              << node->Content.size() << '\t' << node->rec.name() << '\n';
    });
    return ExitOk;
}

int check(const QString &path, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    s.out << path << ": good: " << notes.counts.notebooks << " notebooks, " << notes.counts.notes
          << " note pages, " << QFileInfo(path).size() << " bytes\n";
    return ExitOk;
}

int resave(const QString &path, const QString &outPath, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    const SaveResult saved = writeNotesFile(outPath, notes.tree, notes.focus, SaveOptions{});
    if (!saved.ok) {
        s.err << "corvanta-cli: " << saved.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// The decoded body of the note page on line INDEX of the tree output.
int loadNote(const QString &path, const QString &indexText, DecodedBody &decoded, Streams s)
{
    bool isNumber = false;
    const int index = indexText.toInt(&isNumber);
    if (!isNumber || index < 0) {
        s.err << "corvanta-cli: INDEX must be a line number of the tree output, not \"" << indexText << "\"\n";
        return ExitUsage;
    }
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    Node *node = notes.tree.first();
    for (int i = 0; node && i < index; ++i)
        node = notes.tree.next(node);
    if (!node) {
        s.err << "corvanta-cli: " << path << " has no node " << index << "\n";
        return ExitUsage;
    }
    if (!node->rec.isNote()) {
        s.err << "corvanta-cli: node " << index << " (" << node->rec.name() << ") is a notebook, not a note page\n";
        return ExitUsage;
    }
    decoded = decodeBody(node->Content);
    if (!decoded.ok()) {
        s.err << "corvanta-cli: the note \"" << node->rec.name() << "\" cannot be read: " << decoded.error << "\n";
        return ExitDamaged;
    }
    return ExitOk;
}

int text(const QString &path, const QString &indexText, Streams s)
{
    DecodedBody decoded;
    if (const int code = loadNote(path, indexText, decoded, s))
        return code;
    s.out << bodyToPlainText(decoded.body) << '\n';
    return ExitOk;
}

int exportNote(const QStringList &operands, Streams s)
{
    const std::optional<ExportFormat> format = exportFormatNamed(operands[2]);
    if (!format) {
        s.err << "corvanta-cli: FORMAT must be rtf, txt, utf16, html or css-html, not \"" << operands[2] << "\"\n";
        return ExitUsage;
    }
    DecodedBody decoded;
    if (const int code = loadNote(operands[0], operands[1], decoded, s))
        return code;
    const ExportResult written = corvanta::exportNote(decoded.body, *format, operands[3]);
    if (!written.ok) {
        s.err << "corvanta-cli: " << written.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

} // namespace

int runCli(const QStringList &args, Streams s)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        s.out << Usage;
        return ExitOk;
    }
    const QString command = args.value(0);
    const int operands = int(args.size()) - 1;
    if (command == u"tree" && operands == 1)
        return tree(args[1], s);
    if (command == u"check" && operands == 1)
        return check(args[1], s);
    if (command == u"resave" && operands == 2)
        return resave(args[1], args[2], s);
    if (command == u"text" && operands == 2)
        return text(args[1], args[2], s);
    if (command == u"export" && operands == 4)
        return exportNote(args.mid(1), s);
    s.err << Usage;
    return ExitUsage;
}

} // namespace corvanta::cli
