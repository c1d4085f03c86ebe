// corvanta-killsave: how reliably a save survives being killed part-way.
//
// Two large documents A and B are built in memory. A is written to a notes
// file; then, run after run, a forked child saves the other document over the
// file (with the .bak option on) and is killed with SIGKILL after a random
// delay spread over a save's measured duration. After each run the parent
// checks that
//   - the notes file is byte for byte one complete version: the one before
//     the run, or the one being saved;
//   - a completed save left exactly the new version, with the previous one as
//     the .bak;
//   - the .bak, when there is one, is byte for byte a complete version that
//     the file held earlier;
//   - nothing else was left in the folder but the writer's temporary files
//     (counted and removed).
// It prints the number of runs, how many were killed mid-save and how many
// completed, and the failures, which must be 0.
//
// With --protected every save is sealed with a password's key: a version is
// then a file that opens whole, to the bytes of that version's plain file
// (each save's stream is new, so the sealed bytes never repeat).
//
//   corvanta-killsave [--dir DIR] [--runs N] [--mb M] [--seed S] [--protected]
//
// Defaults: a fresh folder under the system's temporary folder, 200 runs,
// documents of about 40 MiB (A) and 48 MiB (B), seed 1.

#include "document/NotesFile.h"
#include "document/Protection.h"
#include "document/SaveTemporaries.h"
#include "document/SafeFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;

namespace {

constexpr double MiB = 1024.0 * 1024.0;
const QString NotesName = QStringLiteral("notes.qvn");
const QString BakName = QStringLiteral("notes.bak");

// --protected: the key every save is sealed with.
SharedKey g_key;

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "corvanta-killsave: %s\n", qPrintable(message));
    std::exit(2);
}

// A document of notebooks holding note pages whose bodies are random bytes:
// nothing in it compresses or repeats, so two documents never share a run of
// bytes by accident.
NodeTree makeDocument(std::uint64_t seed, qint64 targetBytes, const char *prefix)
{
    std::mt19937_64 random(seed);
    NodeTree tree;
    const qint64 typicalBody = 256 * 1024;
    qint64 total = 0;
    int id = 0;
    for (int book = 1; total < targetBytes; ++book) {
        // Placed first and filled in place: the tree owns each node from the start.
        Node *notebook = tree.root()->appendChild(std::make_unique<Node>());
        notebook->rec.Id = ++id;
        notebook->rec.Reserved2 = 50;
        notebook->rec.Kind = nkNotebook;
        notebook->rec.CreatedKind = nkNotebook;
        notebook->rec.setName(QStringLiteral("%1 notebook %2").arg(QLatin1String(prefix)).arg(book));
        notebook->expanded = book % 2 == 1;
        for (int page = 1; page <= 16 && total < targetBytes; ++page) {
            Node *note = notebook->appendChild(std::make_unique<Node>());
            note->rec.Id = ++id;
            note->rec.Reserved2 = 50;
            note->rec.Kind = nkNote;
            note->rec.CreatedKind = nkNote;
            note->rec.setName(QStringLiteral("%1 note %2.%3").arg(QLatin1String(prefix)).arg(book).arg(page));
            const qint64 size = std::min<qint64>(typicalBody / 2 + qint64(random() % typicalBody), targetBytes - total);
            note->Content = QByteArray(size, Qt::Uninitialized);
            auto *words = reinterpret_cast<unsigned char *>(note->Content.data());
            for (qint64 i = 0; i < size; i += 8) {
                const std::uint64_t word = random();
                for (qint64 b = 0; b < 8 && i + b < size; ++b)
                    words[i + b] = static_cast<unsigned char>(word >> (8 * b));
            }
            total += size;
        }
    }
    tree.sortAll();
    return tree;
}

// The bytes the writer puts in the file for `tree`, made in memory by the
// same container writer.
QByteArray expectedBytes(const NodeTree &tree)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeNotes(buffer, tree, nullptr))
        die(QStringLiteral("the document could not be written to memory"));
    return bytes;
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// The plain bytes a sealed file opens to whole, or empty.
QByteArray payloadOf(const QByteArray &sealed)
{
    QBuffer in;
    in.setData(sealed);
    in.open(QIODevice::ReadOnly);
    EnvelopeHeader header;
    QByteArray plain;
    if (readEnvelopeHeader(in, sealed.size(), header) || !keyOpens(*g_key, header) ||
        openBytes(in, *g_key, header, plain))
        return {};
    return plain;
}

SaveOptions saveOptions(bool makeBackup)
{
    SaveOptions options{makeBackup};
    options.protection = g_key;
    return options;
}

struct Child {
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
};

// The save runs in a child so that it can be killed at any point, as a
// crash or a power cut would stop the program.
Child startSave(const QString &path, const NodeTree &tree)
{
    std::fflush(nullptr);
    Child child;
    child.started = std::chrono::steady_clock::now();
    child.pid = ::fork();
    if (child.pid < 0)
        die(QStringLiteral("fork failed"));
    if (child.pid == 0) {
        const SaveResult result = writeNotesFile(path, tree, nullptr, saveOptions(true));
        ::_exit(result.ok ? 0 : 1);
    }
    return child;
}

struct Ending {
    bool completed = false; // exited by itself with success
    bool failed = false;    // exited by itself reporting a failed save
    bool killed = false;
};

Ending wait(const Child &child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0) {
    }
    Ending ending;
    if (WIFSIGNALED(status))
        ending.killed = true;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        ending.completed = true;
    else
        ending.failed = true;
    return ending;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The writer's own temporary files beside the target: the new version being
// written and the backup being put in place, all under the target's prefix.
bool isWriterTemporary(const QString &name)
{
    return name.startsWith(temporaryPrefixFor(NotesName));
}

struct Options {
    QString dir;
    int runs = 200;
    double mb = 40.0;
    std::uint64_t seed = 1;
    bool protectedSaves = false;
};

Options parse(const QStringList &args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                die(QStringLiteral("%1 needs a value").arg(arg));
            return args[++i];
        };
        if (arg == u"--dir")
            options.dir = value();
        else if (arg == u"--runs")
            options.runs = value().toInt();
        else if (arg == u"--mb")
            options.mb = value().toDouble();
        else if (arg == u"--seed")
            options.seed = value().toULongLong();
        else if (arg == u"--protected")
            options.protectedSaves = true;
        else
            die(QStringLiteral("usage: corvanta-killsave [--dir DIR] [--runs N] [--mb M] [--seed S] [--protected]"));
    }
    if (options.runs < 1 || options.mb <= 0)
        die(QStringLiteral("--runs and --mb must be positive"));
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());

    std::unique_ptr<QTemporaryDir> scratch;
    QString folder = options.dir;
    if (folder.isEmpty()) {
        scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid())
            die(QStringLiteral("no temporary folder"));
        folder = scratch->path();
    } else if (!QDir().mkpath(folder)) {
        die(QStringLiteral("cannot make %1").arg(folder));
    }
    const QString path = QDir(folder).filePath(NotesName);
    const QString bakPath = QDir(folder).filePath(BakName);
    QFile::remove(path);
    QFile::remove(bakPath);

    const NodeTree documents[2] = {makeDocument(options.seed * 2 + 1, qint64(options.mb * MiB), "A"),
                                   makeDocument(options.seed * 2 + 2, qint64(options.mb * 1.2 * MiB), "B")};
    const QByteArray versions[2] = {expectedBytes(documents[0]), expectedBytes(documents[1])};
    if (options.protectedSaves) {
        QString password = QStringLiteral("killsave");
        g_key = ProtectionKey::create(*SecretBytes::fromPassword(password), defaultKeyCost());
        if (!g_key)
            die(QStringLiteral("no key could be derived"));
    }
    const auto versionOf = [&versions](const QByteArray &bytes) {
        const QByteArray plain = g_key ? payloadOf(bytes) : bytes;
        return plain == versions[0] ? 0 : plain == versions[1] ? 1 : -1;
    };

    if (!writeNotesFile(path, documents[0], nullptr, saveOptions(false)).ok)
        die(QStringLiteral("the first save of A failed"));
    if (versionOf(readWhole(path).value_or(QByteArray())) != 0)
        die(QStringLiteral("the first save of A did not give A's bytes"));

    // A save's duration, fork to exit, alternating B and A so the file ends
    // as A again.
    std::vector<double> durations;
    for (int i = 0; i < 4; ++i) {
        const Child child = startSave(path, documents[i % 2 == 0 ? 1 : 0]);
        if (!wait(child).completed)
            die(QStringLiteral("a timing save failed"));
        durations.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - child.started).count());
    }
    const double saveSeconds = median(durations);
    QFile::remove(bakPath);
    std::printf("folder %s\nA %.1f MiB, B %.1f MiB; a save takes %.3f s (median of %zu)\n", qPrintable(folder),
                versions[0].size() / MiB, versions[1].size() / MiB, saveSeconds, durations.size());
    std::fflush(stdout);

    std::mt19937_64 random(options.seed);
    // Delays reach a little past the measured duration so that some saves
    // also finish before the kill.
    std::uniform_real_distribution<double> delay(0.0, saveSeconds * 1.15);
    int current = 0; // the version the file holds
    bool everHeld[2] = {true, false};
    int killedMidSave = 0;
    int killedKeptOld = 0;
    int killedHadNew = 0;
    int completed = 0;
    int litter = 0;
    int failures = 0;      // versions, the .bak, unknown files
    int strayFailures = 0; // temporary files left by saves that were not killed
    const auto fail = [&failures](int run, const QString &what) {
        ++failures;
        std::printf("run %d: FAILURE: %s\n", run, qPrintable(what));
    };

    for (int run = 1; run <= options.runs; ++run) {
        const int next = 1 - current;
        const std::optional<QByteArray> bakBefore = readWhole(bakPath);
        const Child child = startSave(path, documents[next]);
        std::this_thread::sleep_until(child.started + std::chrono::duration<double>(delay(random)));
        ::kill(child.pid, SIGKILL);
        const Ending ending = wait(child);

        const std::optional<QByteArray> file = readWhole(path);
        const int held = file ? versionOf(*file) : -1;
        if (held == -1) {
            fail(run,
                 file ? QStringLiteral("the notes file is neither complete version (%1 bytes)").arg(file->size())
                      : QStringLiteral("the notes file is gone"));
        } else if (held != current && held != next) {
            fail(run, QStringLiteral("the notes file holds an unexpected version"));
        }
        if (ending.failed)
            fail(run, QStringLiteral("the save reported a failure without being killed"));
        if (ending.completed && held != next)
            fail(run, QStringLiteral("a completed save did not leave the new version"));

        const std::optional<QByteArray> bak = readWhole(bakPath);
        if (bak) {
            const int bakVersion = versionOf(*bak);
            if (bakVersion == -1 || !everHeld[bakVersion])
                fail(run, QStringLiteral("the .bak is not a complete earlier version (%1 bytes)").arg(bak->size()));
            // Once the new version is in place, the one it replaced is the .bak.
            if (held == next && bakVersion != current)
                fail(run, QStringLiteral("the new version is in place but the .bak is not the previous one"));
        } else if (held == next || bakBefore) {
            fail(run, QStringLiteral("the .bak is missing"));
        }

        for (const QString &name :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (name == NotesName || name == BakName)
                continue;
            if (!isWriterTemporary(name))
                fail(run, QStringLiteral("unexpected file %1").arg(name));
            else if (!ending.killed) {
                ++strayFailures;
                std::printf("run %d: FAILURE: a save that ran to its end left %s\n", run, qPrintable(name));
            }
            ++litter;
            QFile::remove(QDir(folder).filePath(name));
        }

        if (ending.killed) {
            ++killedMidSave;
            held == next ? ++killedHadNew : ++killedKeptOld;
        } else if (ending.completed) {
            ++completed;
        }
        if (held == next) {
            current = next;
            everHeld[next] = true;
        }
    }

    std::printf("runs %d: killed mid-save %d (file kept the previous version %d, had the new one %d), "
                "completed %d\n",
                options.runs, killedMidSave, killedKeptOld, killedHadNew, completed);
    std::printf("temporary files found after the runs and removed: %d\n", litter);
    std::printf("failures: %d (notes file, .bak or unknown files: %d; temporary files left by completed "
                "saves: %d)\n",
                failures + strayFailures, failures, strayFailures);
    return failures + strayFailures == 0 ? 0 : 1;
}
