/*
 * Runs one command of the command-line program and gives its exit code. runCli sets up the
 * password source and passes the arguments to runCommand, which takes out the shared option and
 * picks a row of the Commands table by name and operand count. The row calls a command function,
 * which reads its notes, mostly through load, and writes results to s.out and messages to s.err.
 * The commands with an output notes file end in writeTree or in the writeOut that takes a fill
 * function. Exit codes pass straight up, with ExitOk as zero, so a nonzero result of a helper ends
 * the command.
 */
#include "cli/CliCommands.h"

#include "cli/PasswordInput.h"

#include "document/FileCheck.h"
#include "CorvantaVersion.h"
#include "document/NotesFile.h"
#include "document/ProtectedNotes.h"
#include "document/SafeFileWriter.h"
#include "merge/TreeDiff.h"
#include "merge/TreeMerge.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"
#include "passes/ExportAll.h"
#include "passes/NoteExport.h"
#include "passes/NoteImport.h"
#include "passes/NoteReplace.h"
#include "passes/NoteSearch.h"
#include "passes/TextBackup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <memory>
#include <functional>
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
                      "  search FILE TEXT [--match-case] [--whole-word] [--regex] [--count]\n"
                      "                     every place where the note pages hold TEXT: tree line,\n"
                      "                     node path, paragraph, offset (tab-separated, 0-based);\n"
                      "                     --regex: TEXT is a regular expression (Perl's kind),\n"
                      "                     matched in each paragraph; --count: only how many\n"
                      "  text-backup FILE OUT\n"
                      "                     write the plain-text version of the whole document to OUT\n"
                      "  export FILE INDEX FORMAT OUT\n"
                      "                     write that note page to OUT as FORMAT: rtf, txt (Windows-1252),\n"
                      "                     utf16 (UTF-16 with byte-order mark), html or css-html (HTML with\n"
                      "                     a style sheet); an HTML page's pictures go beside it as img-*.png\n"
                      "  replace FILE FIND REPLACEMENT [--regex] [--match-case] [--whole-word] OUT\n"
                      "                     write FILE to OUT with every place that holds FIND\n"
                      "                     replaced; with --regex, \\1 to \\9 in REPLACEMENT stand\n"
                      "                     for the groups' text, \\0 for the whole match, \\\\ for \\.\n"
                      "                     Notes that cannot be read are left as they are. OUT may\n"
                      "                     be FILE, which is then replaced as a save does\n"
                      "  protect FILE OUT   write FILE to OUT behind a new password\n"
                      "  unprotect FILE OUT write the protected FILE to OUT as a plain notes file\n"
                      "  export-all FORMAT FILE [INDEX] OUT\n"
                      "                     write the whole document, or the notebook on line INDEX of the\n"
                      "                     tree output, as FORMAT: site (a folder with index.html),\n"
                      "                     markdown (a folder of .md files) or pdf (one file); OUT must\n"
                      "                     not exist yet (an empty folder may)\n"
                      "  merge BASE OURS THEIRS OUT\n"
                      "                     merge the changes from BASE to OURS and from BASE to THEIRS\n"
                      "                     into OUT (a git merge driver: merge %O %A %B %A); a note\n"
                      "                     both changed in the same place keeps OURS and gets THEIRS\n"
                      "                     beside it as \"NAME (changed elsewhere, DATE)\"\n"
                      "  diff A B           the nodes added, removed, renamed and moved from A to B and\n"
                      "                     the notes edited, with their changed paragraphs (also as\n"
                      "                     git's diff command, with its seven arguments)\n"
                      "  outline FILE       every node's path, each note followed by its text: what git\n"
                      "                     compares through textconv\n"
                      "  import FORMAT SOURCE OUT\n"
                      "                     write a new notes file OUT holding one notebook with the notes\n"
                      "                     of SOURCE: FORMAT ctd (a CherryTree XML document), markdown\n"
                      "                     (a folder of .md files, or one), html (a folder of HTML files,\n"
                      "                     or one), ctb (a CherryTree SQLite document) or text (a folder\n"
                      "                     of .txt files and of files without an extension that are\n"
                      "                     UTF-8 text, or one); what had no counterpart is listed on the\n"
                      "                     output\n"
                      "  --version          print the version and stop\n"
                      "\n"
                      "A protected FILE is read by every command after its password is typed (without\n"
                      "echo); with --password-stdin the first line of standard input is the password.\n"
                      "\n"
                      "Exit codes:\n"
                      "  0  success\n"
                      "  1  FILE is a damaged notes file (cut short, or a body past its end)\n"
                      "  2  FILE is missing, unreadable or not a notes file, or there is not\n"
                      "     enough memory to read it\n"
                      "  3  wrong arguments\n"
                      "  4  OUT could not be written\n"
                      "  5  search or replace found nothing\n"
                      "  6  FILE is protected and the password is wrong or was not given\n"
                      "  7  SOURCE could not be imported\n"
                      "merge exits with 1 when notes were kept as copies, and with 2 or more on failure.\n");

// A file operand: the bytes the system knows it by, which reach a file
// whose name is not valid text, and the name as shown.
struct FileArg {
    // The bytes open the file and the text goes into messages and to the writers that take a
    // QString. They are kept apart because decoding a name that is not valid text can lose bytes.
    QByteArray native;
    QString shown;
};

// A file named as text (an option's operand): its bytes as the system spells them.
FileArg fileArg(const QString &path)
{
    // This suits a path that is whole as text; bytes already lost in decoding do not come back
    // here.
    return FileArg{QFile::encodeName(path), path};
}

// The exit code of a protected file that could not be opened.
int lockedExit(const EnvelopeProblem &problem)
{
    // Only a wrong password counts as locked. An envelope that is cut short or damaged gets the
    // same code as a damaged plain file, and the remaining kinds, such as Unreadable, share the
    // code of a file that could not be read.
    switch (problem.kind) {
    case EnvelopeProblem::WrongPassword:
        return ExitLocked;
    case EnvelopeProblem::CutShort:
    case EnvelopeProblem::Damaged:
        return ExitDamaged;
    default:
        return ExitNotNotesFile;
    }
}

// Asks the password of the protected FILE and derives its key.
int unlock(const FileArg &file, SharedKey &key, Streams s)
{
    // The prompt goes to s.err, so s.out holds nothing but the command's own output even when it
    // is sent to a file. The result is null both when there is no password source and when asking
    // gave none.
    auto password = s.passwords
        ? s.passwords->ask(QCoreApplication::translate("cli", "Password for %1: ").arg(file.shown), s.err)
        : nullptr;
    if (!password)
        return ExitLocked;
    const EnvelopeProblem problem = unlockProtectedFile(QFile::decodeName(file.native), *password, key);
    // A problem tests as true when there is one. The caller may use the key only after ExitOk.
    if (problem)
        s.err << Prefix << file.shown << ": " << problem.message << "\n";
    return problem ? lockedExit(problem) : ExitOk;
}

// Loads FILE and reports a bad one; returns the exit code to use, or ExitOk.
int load(const FileArg &file, LoadedNotes &notes, Streams s)
{
    // The first read has no key and is how protection is found out. A plain file is thus read once
    // and no password is asked; a protected one is read again with its key, and that second result
    // replaces the first, so the switch below judges the final read.
    notes = readNotesFileNative(file.native);
    if (notes.error.kind == LoadError::Protected) {
        SharedKey key;
        if (const int code = unlock(file, key, s))
            return code;
        notes = readNotesFileNative(file.native, key);
    }
    const QString &path = file.shown;
    // Protected can still turn up here if the second read was refused too; it is then told as a
    // file that cannot be read, and the password is not asked again.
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
    case LoadError::Protected:
        s.err << Prefix << notes.error.message << "\n";
        return ExitNotNotesFile;
    }
    // A kind that none of the cases names ends here, so an unknown error is not taken for a good
    // file.
    return ExitNotNotesFile;
}

// The line numbers that other commands take as INDEX are counted with first() and next() in
// nodeAtLine. That order and the one of forEachWithDepth must agree, or INDEX would name another
// node than the line shown. The length column is the size of the stored body before decoding, not
// the length of what the text command prints.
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

// The verdict is that of load: a file that it accepts is good. The counts and the size come from
// the same read, and this function decodes no note body itself.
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

// Writes a tree to OUT with the program's own writer, as a save does: with
// `protection`, sealed with that key.
int writeTree(const FileArg &outPath, const NodeTree &tree, const Node *focus, Streams s,
              const SharedKey &protection = {})
{
    // The writer works with names held as text.
    if (!nameIsRepresentable(outPath.native)) {
        // The writer is given the text form. For bytes that do not survive the way to text and
        // back, that form would name a different file, so the command stops before anything is
        // written.
        s.err << Prefix << unreadableNameMessage(outPath.native) << "\n";
        return ExitWriteFailed;
    }
    SaveOptions options;
    options.nameChosenByUser = true;
    // An empty key, the default, writes a plain notes file.
    options.protection = protection;
    const SaveResult saved = writeNotesFile(outPath.shown, tree, focus, options);
    if (!saved.ok) {
        s.err << Prefix << saved.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// A file as it was read, written to OUT; a protected one stays protected,
// as Save as keeps it in the window.
int writeOut(const LoadedNotes &notes, const FileArg &outPath, Streams s)
{
    // Handing on notes.protection is what keeps the output sealed with the key the input was
    // opened with. Notes that were not read from a protected file carry an empty key and come out
    // plain.
    return writeTree(outPath, notes.tree, notes.focus, s, notes.protection);
}

// The file is read completely before the writer starts. The bodies are not decoded on the way, so
// a note whose text cannot be read does not stop the command.
int resave(const FileArg &path, const FileArg &outPath, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    return writeOut(notes, outPath, s);
}

// INDEX as a number, or -1 (with the message written) when it is none.
int lineIndex(const QString &indexText, Streams s)
{
    // toInt also refuses an empty text and a number past the range of int: "3000000000" leaves
    // isNumber false and gives -1. Since negative numbers are refused as well, -1 cannot be
    // mistaken for a real line.
    bool isNumber = false;
    const int index = indexText.toInt(&isNumber);
    if (isNumber && index >= 0)
        return index;
    s.err << Prefix
          << QCoreApplication::translate("cli", "INDEX must be a line number of the tree output, not \"%1\"")
                 .arg(indexText)
          << "\n";
    return -1;
}

// The node on line `index` of the tree output; null (with the message
// written) when there is no such line.
Node *nodeAtLine(const LoadedNotes &notes, const FileArg &path, int index, Streams s)
{
    // With three nodes, index 2 takes two steps and gives the last one, while index 3 steps past
    // it and gives null. The node belongs to the tree in `notes`, so the caller must keep that
    // alive while it uses the node.
    Node *node = notes.tree.first();
    for (int i = 0; node && i < index; ++i)
        node = notes.tree.next(node);
    if (!node) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "%1 has no node %2").arg(path.shown, QString::number(index))
              << "\n";
    }
    return node;
}

// The decoded body of the note page on line INDEX of the tree output.
int loadNote(const FileArg &path, const QString &indexText, DecodedBody &decoded, Streams s)
{
    // INDEX is looked at before the file is loaded, so a mistyped one is told without a password
    // being asked first.
    const int index = lineIndex(indexText, s);
    if (index < 0)
        return ExitUsage;
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    Node *node = nodeAtLine(notes, path, index, s);
    if (!node)
        return ExitUsage;
    if (!node->rec.isNote()) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "node %1 (%2) is a notebook, not a note page")
                     .arg(QString::number(index), node->rec.name())
              << "\n";
        return ExitUsage;
    }
    // The tree ends with this function, so nothing that points into it may be handed to the
    // caller; what goes out is the decoded body.
    decoded = decodeBody(node->Content);
    if (!decoded.ok()) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "the note \"%1\" cannot be read: %2")
                     .arg(node->rec.name(), decoded.error)
              << "\n";
        // The file itself loaded well here. The code for damage stands for this one body, and the
        // other notes may still be readable.
        return ExitDamaged;
    }
    return ExitOk;
}

int text(const FileArg &path, const QString &indexText, Streams s)
{
    DecodedBody decoded;
    if (const int code = loadNote(path, indexText, decoded, s))
        return code;
    // The added newline ends the last line, so an empty note prints one empty line and not nothing
    // at all.
    s.out << bodyToPlainText(decoded.body) << '\n';
    return ExitOk;
}

int exportNote(const FileArg &path, const QString &indexText, const QString &formatName, const QString &outPath,
               Streams s)
{
    // The format is settled before the note is loaded, so a wrong name costs neither a read nor a
    // password prompt.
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
    // The qualified name picks the exporter of the outer namespace rather than this function,
    // which has the same name.
    const ExportResult written = corvanta::exportNote(decoded.body, *format, outPath, path.shown);
    if (!written.ok) {
        s.err << Prefix << written.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// The operands come without the command's name: FORMAT, FILE, an optional INDEX, OUT. Three of
// them mean the whole document and four mean one notebook, so OUT is taken as the last one and not
// by a fixed position. `path` is the same FILE as operands[1], with its native bytes.
int exportAll(const QStringList &operands, const FileArg &path, Streams s)
{
    const std::optional<WholeExportFormat> format = wholeExportFormatNamed(operands.value(0));
    if (!format) {
        s.err << Prefix
              << QCoreApplication::translate("cli", "FORMAT must be site, markdown or pdf, not \"%1\"")
                     .arg(operands.value(0))
              << "\n";
        return ExitUsage;
    }
    // Without INDEX the 0 merely passes the test below; no node is looked up with it.
    const int index = operands.size() == 4 ? lineIndex(operands[2], s) : 0;
    if (index < 0)
        return ExitUsage;
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    const Node *top = notes.tree.root();
    if (operands.size() == 4) {
        top = nodeAtLine(notes, path, index, s);
        if (!top)
            return ExitUsage;
        // A single note page is turned away here, as the export command is the one that writes
        // those.
        if (top->rec.isNote()) {
            s.err << Prefix
                  << QCoreApplication::translate("cli", "node %1 (%2) is a note page, not a notebook")
                         .arg(operands[2], top->rec.name())
                  << "\n";
            return ExitUsage;
        }
    }
    WholeExportOptions options;
    // completeBaseName cuts off just the last suffix, so "work.2.qvn" gives the title "work.2". A
    // notebook exported by INDEX uses its own name.
    options.title = top->isRoot() ? QFileInfo(path.shown).completeBaseName() : top->rec.name();
    options.notesFile = path.shown;
    const WholeExportResult written = exportWhole(top, *format, operands.last(), options);
    if (!written.ok) {
        s.err << Prefix << written.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// What search and replace are given: the options, the rest in order, and the search.
struct SearchArguments {
    // For search this holds FILE and TEXT, for replace FILE, FIND, REPLACEMENT and OUT. The text
    // to find is therefore at position 1 in both, which readSearchArguments relies on.
    QStringList positional;
    SearchOptions options;
    bool count = false;
    // Null until the operands were counted, and fit for use only when readSearchArguments returned
    // ExitOk.
    std::unique_ptr<NoteSearch> search;
};

// Reads the operands of search (`countAllowed`) or replace; ExitOk, or the
// exit code for wrong ones, said. A text to find that can never be found (a
// regular expression that does not compile, a text too long) is told as
// wrong arguments, before any file is read.
int readSearchArguments(const QStringList &operands, bool countAllowed, qsizetype positionals, SearchArguments &out,
                        Streams s)
{
    // Options may stand anywhere between the operands. A word that begins with two dashes is taken
    // as an option wherever it stands, so an unknown one ends in the help text and does not become
    // a text to search for.
    for (const QString &arg : operands) {
        if (arg == u"--match-case") {
            out.options.matchCase = true;
        } else if (arg == u"--whole-word") {
            out.options.wholeWord = true;
        } else if (arg == u"--regex") {
            out.options.regularExpression = true;
        } else if (countAllowed && arg == u"--count") {
            // For replace, countAllowed is false, so this word falls through to the branch for
            // unknown options.
            out.count = true;
        } else if (arg.startsWith(u"--")) {
            s.err << QCoreApplication::translate("cli", Usage);
            return ExitUsage;
        } else {
            out.positional.append(arg);
        }
    }
    // This test must come before positional[1] is read below, as the list may be empty at this
    // point.
    if (out.positional.size() != positionals) {
        s.err << QCoreApplication::translate("cli", Usage);
        return ExitUsage;
    }
    out.search = std::make_unique<NoteSearch>(out.positional[1], out.options);
    if (!out.search->error().isEmpty()) {
        s.err << Prefix << out.search->error() << "\n";
        return ExitUsage;
    }
    return ExitOk;
}

void reportTooLong(Streams s)
{
    s.err << Prefix
          << QCoreApplication::translate("cli", "the regular expression takes too long: it was stopped part way")
          << "\n";
}

int search(const QStringList &operands, Streams s)
{
    // The search is built before the file is loaded, so an expression that does not compile is
    // told before a password is asked.
    SearchArguments args;
    if (const int code = readSearchArguments(operands, true, 2, args, s))
        return code;
    const QStringList &positional = args.positional;
    const NoteSearch &search = *args.search;
    const bool count = args.count;
    LoadedNotes notes;
    if (const int code = load(fileArg(positional[0]), notes, s))
        return code;
    // Hits come in walk order, so the line numbers are counted on from the last one.
    Node *counted = notes.tree.first();
    int line = 0;
    QString path; // the counted node's, made once for all its hits
    const WalkResult walked = search.walk(notes.tree, WalkRange::whole(notes.tree), [&](const SearchHit &hit) {
        // Nothing is printed for a single hit then; the total comes from the result of the walk,
        // so line numbers and paths need not be made.
        if (count)
            return true;
        if (counted != hit.node || path.isEmpty()) {
            for (; counted != hit.node; counted = notes.tree.next(counted))
                ++line;
            path = nodePath(hit.node);
        }
        s.out << line << '\t' << path << '\t' << hit.paragraph << '\t' << hit.offset << '\n';
        return true;
    });
    if (count)
        s.out << walked.hits << '\n';
    // Hits found before the stop are already on the output, or in the printed count. The exit code
    // still tells a failure, so a script does not take a partial list for the full one.
    if (walked.end == WalkEnd::TooLong) {
        reportTooLong(s);
        return ExitUsage;
    }
    return walked.hits > 0 ? ExitOk : ExitNotFound;
}

// The steps are reading the arguments, loading, replacing in memory, reporting, and writing last.
// Each way out before the last step leaves OUT untouched, which is why OUT may be the same file as
// FILE.
int replace(const QStringList &operands, const QList<QByteArray> &nativeOperands, Streams s)
{
    SearchArguments args;
    if (const int code = readSearchArguments(operands, false, 4, args, s))
        return code;
    const QStringList &positional = args.positional;
    const NoteSearch &search = *args.search;
    // The files by the system's bytes where they were given.
    const auto file = [&](const QString &operand) {
        // The place is looked up in `operands`, options included, because the native list runs
        // parallel to that one and not to `positional`. For a.qvn --regex x y b.qvn, OUT is
        // positional[3] but stands at 4 in both operand lists.
        const qsizetype at = operands.indexOf(operand);
        return at >= 0 && at < nativeOperands.size() ? FileArg{nativeOperands[at], operand} : fileArg(operand);
    };
    LoadedNotes notes;
    if (const int code = load(file(positional[0]), notes, s))
        return code;
    // This changes the loaded tree and no file. When the expression takes too long, the partly
    // changed tree is simply dropped.
    const ReplaceAllResult replaced =
        replaceAll(notes.tree, WalkRange::whole(notes.tree), search, Replacement(search, positional[2]));
    if (replaced.tooLong) {
        reportTooLong(s);
        return ExitUsage;
    }
    s.out << QCoreApplication::translate("cli", "%1 replaced in %2")
                 .arg(hitCountText(replaced.hits), noteCountText(qint64(replaced.changed.size())))
          << "\n";
    // The number given to translate fills %n and lets a translation choose its plural form.
    if (replaced.undecodable > 0)
        s.out << QCoreApplication::translate("cli", "%n notes could not be read (left unchanged)", nullptr,
                                             int(replaced.undecodable))
              << "\n";
    // With no hit OUT is not written, not even as an unchanged copy, so a script must look at the
    // exit code before it uses OUT.
    if (replaced.hits == 0)
        return ExitNotFound;
    return writeOut(notes, file(positional[3]), s);
}

int textBackup(const QString &path, const QString &outPath, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(fileArg(path), notes, s))
        return code;
    // The window names the file by its full path in the first line; so does this.
    if (const QString kept = keptFileAt(outPath, QFileInfo(path).absoluteFilePath()); !kept.isEmpty()) {
        // `kept` names the file that OUT would overwrite. This is tested before the writer is
        // opened, so that file is not touched.
        s.err << Prefix << outPath << ": "
              << QCoreApplication::translate("cli", "the text version would take the place of %1").arg(kept) << "\n";
        return ExitWriteFailed;
    }
    // OUT is the user's own choice, as a name picked in a save dialog is.
    SafeFileWriter out(outPath, {.followChosenLink = true, .permissionsOf = path});
    // `written` holds the result of open and then that of commit, so a failure of either ends in
    // the one message below. The text is not rendered when the writer could not be opened.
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

// Git hands a merge driver and a diff command temporary files; a side that
// has no file (a file added or removed) is /dev/null, an empty document.
int loadVersion(const FileArg &file, LoadedNotes &notes, Streams s)
{
    // The name is compared as bytes and nothing is opened. Against the empty tree set here, a diff
    // finds the nodes of the other side all added or all removed.
    if (file.native == "/dev/null") {
        notes = LoadedNotes{};
        return ExitOk;
    }
    const int code = load(file, notes, s);
    // A merge driver's 1 means "merged with conflicts": a damaged input is a failure.
    return code == ExitDamaged ? ExitNotNotesFile : code;
}

int merge(const FileArg &basePath, const FileArg &oursPath, const FileArg &theirsPath, const FileArg &outPath,
          Streams s)
{
    LoadedNotes base, ours, theirs;
    // The pairs hold addresses, so each pass fills one of the three locals above. The first file
    // that cannot be read ends the command. All three are in memory before OUT is written, which
    // lets git name the same file as OURS and as OUT.
    for (auto [file, notes] : {std::pair{&basePath, &base}, {&oursPath, &ours}, {&theirsPath, &theirs}}) {
        if (const int code = loadVersion(*file, *notes, s))
            return code;
    }
    MergeOptions options;
    options.copyDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); // not a text
    const MergedNotes merged = mergeNotes(base.tree, ours.tree, ours.focus, theirs.tree, options);
    // The summary is printed after the write, so a failed write is not preceded by a report of a
    // merge that is nowhere to be found.
    if (const int code = writeTree(outPath, merged.tree, merged.focus, s))
        return code;
    s.out << merged.summary.text() << "\n";
    for (const QString &copy : merged.summary.copyNames)
        s.out << QCoreApplication::translate("cli", "kept as a copy: %1").arg(copy) << "\n";
    // ExitDamaged is used for its number here: 1 tells git that conflicts remain. Nothing is
    // damaged, and OUT has been written with the copies in it.
    return merged.summary.clean() ? ExitOk : ExitDamaged;
}

// Keywords a script reads, as the tree command's columns are: not translated.
void printChange(const NodeChange &change, Streams s)
{
    // An added or edited node is shown by its path in the new tree and a removed one by its path
    // in the old. A rename gives the old path and just the new name, while a move gives both
    // paths, so the columns differ by keyword.
    switch (change.kind) {
    case NodeChange::Added:
        s.out << "added\t" << nodePath(change.after) << "\n"; // not a text
        return;
    case NodeChange::Removed:
        s.out << "removed\t" << nodePath(change.before) << "\n"; // not a text
        return;
    case NodeChange::Renamed:
        s.out << "renamed\t" << nodePath(change.before) << "\t" << change.after->rec.name() << "\n"; // not a text
        return;
    case NodeChange::Moved:
        s.out << "moved\t" << nodePath(change.before) << "\t" << nodePath(change.after) << "\n"; // not a text
        return;
    case NodeChange::Edited:
        s.out << "edited\t" << nodePath(change.after) << "\n"; // not a text
        // The paragraph lines start with a tab, which sets them apart from the lines that start
        // with a keyword. The removed ones all come before the added ones.
        for (const QString &text : change.removedParagraphs)
            s.out << "\t- " << text << "\n";
        for (const QString &text : change.addedParagraphs)
            s.out << "\t+ " << text << "\n";
        return;
    }
}

int diff(const FileArg &beforePath, const FileArg &afterPath, Streams s)
{
    // The changes point at nodes of these two trees, so both must live until the last change is
    // printed.
    LoadedNotes before, after;
    if (const int code = loadVersion(beforePath, before, s))
        return code;
    if (const int code = loadVersion(afterPath, after, s))
        return code;
    for (const NodeChange &change : diffNotes(before.tree, after.tree))
        printChange(change, s);
    // The code is the same whether or not anything differs; a script has to look at the output to
    // know.
    return ExitOk;
}

int outline(const FileArg &path, Streams s)
{
    LoadedNotes notes;
    if (const int code = load(path, notes, s))
        return code;
    notes.tree.forEachWithDepth([&s](Node *node, int depth) {
        // Two spaces for each level: a node at depth 3 is set in by six, and its text lines by the
        // same six before their bar.
        const QString indent(depth * 2, u' ');
        s.out << indent << nodePath(node) << "\n";
        if (!node->rec.isNote())
            return;
        const DecodedBody decoded = decodeBody(node->Content);
        // A body that cannot be decoded becomes a line of the output instead of ending the
        // command, so the remaining notes can still be compared.
        const QString text = decoded.ok()
            ? bodyToPlainText(decoded.body)
            : QCoreApplication::translate("cli", "(a body that cannot be read: %1)").arg(decoded.error);
        // split keeps empty parts, so blank lines in a note are shown, and a note without text
        // still gets one line with a bar.
        for (const QString &line : text.split(u'\n'))
            s.out << indent << "  | " << line << "\n";
    });
    return ExitOk;
}

// Writes OUT through the safe save with what `fill` puts on its device.
int writeOut(const FileArg &path, const FileArg &outPath, const std::function<bool(QIODevice &)> &fill, Streams s)
{
    // This form serves contents that are ready as bytes, where writeTree serves a tree. The name
    // is tested first for the same reason as there: the writer gets the text form.
    if (!nameIsRepresentable(outPath.native)) {
        s.err << Prefix << unreadableNameMessage(outPath.native) << "\n";
        return ExitWriteFailed;
    }
    SafeFileWriter out(outPath.shown, {.followChosenLink = true, .permissionsOf = path.shown});
    bool written = out.open();
    // A failed fill returns before commit, so incomplete contents are not put in place. Its
    // message comes from the device, where the write went wrong, while failures of open and commit
    // are told by the writer.
    if (written && !fill(*out.device())) {
        s.err << Prefix << outPath.shown << ": " << out.device()->errorString() << "\n";
        return ExitWriteFailed;
    }
    if (!written || !out.commit()) {
        s.err << Prefix << outPath.shown << ": " << out.errorString() << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

int protect(const FileArg &path, const FileArg &outPath, Streams s)
{
    // The file is read directly first, because load would ask for the password of a protected file
    // and open it. Here such a file has to be turned away instead.
    LoadedNotes notes = readNotesFileNative(path.native);
    if (notes.error.kind == LoadError::Protected) {
        s.err << Prefix << path.shown << ": "
              << QCoreApplication::translate("cli", "the file is already protected with a password") << "\n";
        return ExitUsage;
    }
    // The second read, now of a file known to be plain, gives the usual messages and exit codes. A
    // damaged file ends here and is not sealed behind a password.
    if (const int code = load(path, notes, s))
        return code;
    // The plain file's own bytes go into the envelope, exactly as they are.
    QFile in(QFile::decodeName(path.native));
    if (!in.open(QIODevice::ReadOnly)) {
        s.err << Prefix << path.shown << ": " << in.errorString() << "\n";
        return ExitNotNotesFile;
    }
    const QByteArray plain = in.readAll();
    // The new password is asked once FILE has been read without trouble, so nobody types one for a
    // command that cannot go on.
    const auto password = s.passwords ? s.passwords->askNew(s.err) : nullptr;
    if (!password)
        return ExitLocked;
    // A null key is taken as memory running short and gives the same message and code as the
    // handler in runCli.
    const SharedKey key = ProtectionKey::create(*password, defaultKeyCost());
    if (!key) {
        s.err << Prefix << QCoreApplication::translate("cli", "There is not enough memory to finish the command.")
              << "\n";
        return ExitNotNotesFile;
    }
    // The lambda borrows the locals by reference; that holds because writeOut calls it before it
    // returns.
    return writeOut(
        path, outPath, [&](QIODevice &out) { return sealBytes(plain, *key, out); }, s);
}

int unprotect(const FileArg &path, const FileArg &outPath, Streams s)
{
    // Tested before unlock, so that no password is asked for a plain file.
    if (!isProtectedFile(QFile::decodeName(path.native))) {
        s.err << Prefix << path.shown << ": "
              << QCoreApplication::translate("cli", "the file is not protected with a password") << "\n";
        return ExitUsage;
    }
    SharedKey key;
    if (const int code = unlock(path, key, s))
        return code;
    QFile in(QFile::decodeName(path.native));
    // The file is opened again here to get at the bytes inside the envelope; unlock gives back
    // just the key. The header is read first because openBytes needs it, and a problem in either
    // step leaves by the same message below.
    EnvelopeHeader header;
    QByteArray plain;
    EnvelopeProblem problem = in.open(QIODevice::ReadOnly)
        ? readEnvelopeHeader(in, in.size(), header)
        : EnvelopeProblem{EnvelopeProblem::Unreadable, -1, in.errorString()};
    if (!problem)
        problem = openBytes(in, *key, header, plain);
    if (problem) {
        s.err << Prefix << path.shown << ": " << problem.message << "\n";
        return lockedExit(problem);
    }
    // The opened bytes are written as they are and not read as notes first. A short write counts
    // as failed, because the number written must equal the full size.
    return writeOut(
        path, outPath, [&plain](QIODevice &out) { return out.write(plain) == plain.size(); }, s);
}

int importNotes(const QString &formatName, const QString &source, const FileArg &outPath, Streams s)
{
    ImportFormat format;
    // An unknown format name ends in the help text before SOURCE or OUT is looked at.
    if (!importFormatFromName(formatName, format)) {
        s.err << QCoreApplication::translate("cli", Usage);
        return ExitUsage;
    }
    // An import makes a new notes file; one already there holds notes of
    // its own, which a mistyped OUT must never replace.
    if (const QFileInfo out(QFile::decodeName(outPath.native)); out.exists() || out.isSymLink()) {
        // exists() follows a link and is false when its target is missing, so isSymLink is asked
        // as well: a link that leads nowhere also counts as a file already there.
        s.err << Prefix
              << QCoreApplication::translate("cli", "%1 is already there: an import writes a new notes file")
                     .arg(QDir::toNativeSeparators(outPath.shown))
              << "\n";
        return ExitWriteFailed;
    }
    // The qualified name calls the importer of the outer namespace, not this function of the same
    // name.
    ImportResult imported = corvanta::importNotes(format, source);
    if (!imported.ok()) {
        s.err << Prefix << imported.error << "\n";
        return ExitImportFailed;
    }
    // These lines go out before OUT is written, so they also appear when the write then fails.
    // as_const keeps the loop from detaching the list.
    for (const QString &line : std::as_const(imported.report))
        s.out << line << "\n";
    LoadedNotes notes;
    // The notebook moves into the new tree, so imported.notebook must not be used after this. The
    // focus is set afterwards, since the tree has no first node before it. The fresh notes have no
    // key, so OUT is a plain file.
    notes.tree.root()->appendChild(std::move(imported.notebook));
    notes.focus = notes.tree.first();
    return writeOut(notes, outPath, s);
}

// One command line, with the option every command takes taken out.
struct Call {
    // The command's name is args[0] and the operands start at 1. nativeArgs keeps the same
    // positions, but may be shorter or empty when the caller had no raw bytes.
    QStringList args;
    QList<QByteArray> nativeArgs;
    Streams s;

    // "tree a.qvn" gives 1. An empty command line gives -1, which is below the fewest operands of
    // any row, so no row is run for it.
    int operands() const { return int(args.size()) - 1; }
    FileArg file(int i) const
    {
        // Counts from 1 like args. The caller must have checked that the operand exists; the range
        // in the command's row does this.
        return FileArg{i < nativeArgs.size() ? nativeArgs[i] : QFile::encodeName(args[i]), args[i]};
    }
};

// A row is chosen by name and operand count together, so one name can have several rows: diff
// takes 2 or 7 operands, and 3 fit neither and end in the help text. The functions index args
// without a test of their own, so `fewest` must cover the highest index they use. Search and
// replace accept any number here because their options are mixed in; readSearchArguments counts
// what is left.
struct CommandRow {
    const char16_t *name;
    int fewest; // operands
    int most;
    int (*run)(const Call &);
};

// clang-format off
const CommandRow Commands[] = {
    {u"tree", 1, 1, [](const Call &c) { return tree(c.file(1), c.s); }},
    {u"check", 1, 1, [](const Call &c) { return check(c.file(1), c.s); }},
    {u"resave", 2, 2, [](const Call &c) { return resave(c.file(1), c.file(2), c.s); }},
    {u"text", 2, 2, [](const Call &c) { return text(c.file(1), c.args[2], c.s); }},
    {u"search", 0, INT_MAX, [](const Call &c) { return search(c.args.mid(1), c.s); }},
    {u"replace", 0, INT_MAX, [](const Call &c) { return replace(c.args.mid(1), c.nativeArgs.mid(1), c.s); }},
    {u"text-backup", 2, 2, [](const Call &c) { return textBackup(c.args[1], c.args[2], c.s); }},
    {u"export", 4, 4, [](const Call &c) { return exportNote(c.file(1), c.args[2], c.args[3], c.args[4], c.s); }},
    {u"protect", 2, 2, [](const Call &c) { return protect(c.file(1), c.file(2), c.s); }},
    {u"unprotect", 2, 2, [](const Call &c) { return unprotect(c.file(1), c.file(2), c.s); }},
    {u"export-all", 3, 4, [](const Call &c) { return exportAll(c.args.mid(1), c.file(2), c.s); }},
    {u"merge", 4, 4, [](const Call &c) { return merge(c.file(1), c.file(2), c.file(3), c.file(4), c.s); }},
    {u"diff", 2, 2, [](const Call &c) { return diff(c.file(1), c.file(2), c.s); }},
    // As git's diff command: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE.
    {u"diff", 7, 7, [](const Call &c) { return diff(c.file(2), c.file(5), c.s); }},
    {u"outline", 1, 1, [](const Call &c) { return outline(c.file(1), c.s); }},
    {u"import", 3, 3, [](const Call &c) { return importNotes(c.args[1], c.args[2], c.file(3), c.s); }},
};
// clang-format on

int runCommand(QStringList args, Streams s, QList<QByteArray> nativeArgs)
{
    // The one option every command takes; it goes before the operands are
    // counted.
    if (const qsizetype at = args.indexOf(QStringLiteral("--password-stdin")); at >= 0) {
        // Both lists lose the same position, or each later operand would be paired with the bytes
        // of its neighbour. The first occurrence alone is taken out.
        args.removeAt(at);
        if (at < nativeArgs.size())
            nativeArgs.removeAt(at);
    }
    // Help and version are answered when they are the sole argument. In "tree --help" the second
    // word is an operand and would be read as a file name.
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        s.out << QCoreApplication::translate("cli", Usage);
        return ExitOk;
    }
    if (args.size() == 1 && (args[0] == u"--version" || args[0] == u"-V")) {
        s.out << "corvanta-cli (Corvanta) " << Version << "\n";
        return ExitOk;
    }
    // Both lists are moved into the call, so `args` and `nativeArgs` must not be read below this
    // line. value(0) gives an empty name instead of failing when there are no arguments.
    const Call call{std::move(args), std::move(nativeArgs), s};
    const QString command = call.args.value(0);
    for (const CommandRow &row : Commands) {
        if (command == QStringView(row.name) && call.operands() >= row.fewest && call.operands() <= row.most)
            return row.run(call);
    }
    // Reached by an unknown command, by a known one with a wrong number of operands, and by an
    // empty command line.
    s.err << QCoreApplication::translate("cli", Usage);
    return ExitUsage;
}

} // namespace

// The arguments are searched for the password option here, before runCommand removes it from its
// own copy. The password source is made outside the try block, so memory running short while it is
// made is not caught here.
int runCli(const QStringList &args, Streams s, const QList<QByteArray> &nativeArgs)
{
    // Reading a file reports memory running short itself; this is for the
    // rest of a command (a large note's text, its export), which stops as
    // a file that cannot be read does. No output file is left half written.
    PasswordInput passwords(args.contains(QStringLiteral("--password-stdin")));
    // `s` is this function's own copy, so the pointer to a local does not reach the caller's
    // Streams, and the local outlives the command that uses it.
    s.passwords = &passwords;
    try {
        return runCommand(args, s, nativeArgs);
    } catch (const std::bad_alloc &) {
        // Just memory running short is turned into an exit code; another exception would pass on
        // to the caller.
        s.err << Prefix << QCoreApplication::translate("cli", "There is not enough memory to finish the command.")
              << "\n";
        return ExitNotNotesFile;
    }
}

} // namespace corvanta::cli
