#include "cli/CliCommands.h"

#include "CorvantaVersion.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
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
    "  --version          print the version and stop\n"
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

int text(const QString &path, const QString &indexText, Streams s)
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
    const DecodedBody decoded = decodeBody(node->Content);
    if (!decoded.ok()) {
        s.err << "corvanta-cli: the note \"" << node->rec.name() << "\" cannot be read: " << decoded.error << "\n";
        return ExitDamaged;
    }
    s.out << bodyToPlainText(decoded.body) << '\n';
    return ExitOk;
}

} // namespace

int runCli(const QStringList &args, Streams s)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        s.out << Usage;
        return ExitOk;
    }
    if (args.size() == 1 && (args[0] == u"--version" || args[0] == u"-V")) {
        s.out << "corvanta-cli (Corvanta) " << Version << "\n";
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
    s.err << Usage;
    return ExitUsage;
}

} // namespace corvanta::cli
