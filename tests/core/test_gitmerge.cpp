// corvanta-cli as git's merge driver and textconv, in a real repository.

#include "MergeFixtures.h"

#include "document/NotesFile.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace testing;

namespace {

// Runs git in a temporary repository where corvanta-cli merges *.qvn files and turns them into
// text for diffs. makeRepository comes first in each test: it registers both commands and commits
// this outline; commit() then writes further outlines as notes files, and git() runs single
// commands. Outlines become trees through treeOf, and the merged file is read back and compared
// through outlineOf. The number after "#" stays with a note across versions, as when #2 is renamed
// from Plan to Goals.
const QString Base = QStringLiteral("B#1:Work\n  N#2:Plan = a/b/c\n  N#3:Todo = x\n  N#4:Ideas = i\n");

} // namespace

class TestGitMerge : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the other slots, which all depend on git.
    void initTestCase() { REQUIRE_TOOL("git"); }
    void mergeOfTwoBranches_data();
    void mergeOfTwoBranches();
    void diffShowsTheChangedNotes();

private:
    // A repository with the driver set up as the README shows, the base committed.
    bool makeRepository(const QTemporaryDir &dir);
    ProgramRun git(const QTemporaryDir &dir, const QStringList &arguments);
    void commit(const QTemporaryDir &dir, const QString &outline, const QString &message);
};

ProgramRun TestGitMerge::git(const QTemporaryDir &dir, const QStringList &arguments)
{
    // "-C" makes git work in the temporary folder without changing this program's own. The exit
    // code is left to the caller to check.
    return runProgram(QStringLiteral("git"), QStringList{"-C", dir.path()} + arguments);
}

void TestGitMerge::commit(const QTemporaryDir &dir, const QString &outline, const QString &message)
{
    // A failing check returns from commit() alone, not from its caller; makeRepository therefore
    // asks currentTestFailed() afterwards.
    QVERIFY(writeNotesFile(dir.filePath("notes.qvn"), treeOf(outline), nullptr, {}).ok);
    QCOMPARE(git(dir, {"add", "notes.qvn"}).code, 0);
    QCOMPARE(git(dir, {"commit", "-q", "-m", message}).code, 0);
}

bool TestGitMerge::makeRepository(const QTemporaryDir &dir)
{
    QFile attributes(dir.filePath(".gitattributes"));
    // "corvanta" here is what ties the files to the merge.corvanta and diff.corvanta settings
    // below.
    if (!attributes.open(QIODevice::WriteOnly) || attributes.write("*.qvn merge=corvanta diff=corvanta\n") < 0)
        return false;
    attributes.close();
    const QString cli = QStringLiteral(CORVANTA_CLI);
    // The identity is set in the repository so that commits do not depend on the user's own
    // settings, and "-b main" fixes the name checked out later. Git fills in the ancestor for %O,
    // ours for %A and theirs for %B; %A comes again as the output because git takes the result
    // from that file.
    const QList<QStringList> setup{
        {"init", "-q", "-b", "main"},
        {"config", "user.name", "Tester"},
        {"config", "user.email", "tester@example.invalid"},
        {"config", "merge.corvanta.name", "Corvanta notes files"},
        {"config", "merge.corvanta.driver", cli + " merge %O %A %B %A"},
        {"config", "diff.corvanta.textconv", cli + " outline"},
        {"add", ".gitattributes"},
    };
    for (const QStringList &arguments : setup) {
        if (git(dir, arguments).code != 0)
            return false;
    }
    commit(dir, Base, "base");
    return !QTest::currentTestFailed();
}

void TestGitMerge::mergeOfTwoBranches_data()
{
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("merged");
    QTest::newRow("different notes") << "B#1:Work\n  N#2:Plan = a2/b/c\n  N#3:Todo = x\n  N#4:Ideas = i\n"
                                     << "B#1:Work\n  N#2:Plan = a/b/c\n  N#3:Todo = x2\n  N#4:Ideas = i\n"
                                     << "B#1:Work\n  N#4:Ideas = i\n  N#2:Plan = a2/b/c\n  N#3:Todo = x2\n";
    // Each side changes another line of one note, first and last, so the merge has to work line by
    // line: a2/b/c and a/b/c2 give a2/b/c2.
    QTest::newRow("the same note") << "B#1:Work\n  N#2:Plan = a2/b/c\n  N#3:Todo = x\n  N#4:Ideas = i\n"
                                   << "B#1:Work\n  N#2:Plan = a/b/c2\n  N#3:Todo = x\n  N#4:Ideas = i\n"
                                   << "B#1:Work\n  N#4:Ideas = i\n  N#2:Plan = a2/b/c2\n  N#3:Todo = x\n";
    QTest::newRow("renamed on one branch, edited on the other")
        << "B#1:Work\n  N#2:Goals = a/b/c\n  N#3:Todo = x\n  N#4:Ideas = i\n"
        << "B#1:Work\n  N#2:Plan = a/b2/c\n  N#3:Todo = x\n  N#4:Ideas = i\n"
        << "B#1:Work\n  N#2:Goals = a/b2/c\n  N#4:Ideas = i\n  N#3:Todo = x\n";
}

void TestGitMerge::mergeOfTwoBranches()
{
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, merged);
    QTemporaryDir dir;
    QVERIFY(makeRepository(dir));
    // "other" leaves from the base before main moves on. With a commit on each side git cannot
    // fast-forward and has to call the driver.
    QCOMPARE(git(dir, {"checkout", "-q", "-b", "other"}).code, 0);
    commit(dir, theirs, "theirs");
    QCOMPARE(git(dir, {"checkout", "-q", "main"}).code, 0);
    commit(dir, ours, "ours");
    // "--no-edit" keeps git from waiting for an editor.
    const ProgramRun merge = git(dir, {"merge", "--no-edit", "other"});
    QVERIFY2(merge.code == 0, qPrintable(merge.out + merge.err));
    const LoadedNotes result = readNotesFile(dir.filePath("notes.qvn"));
    QVERIFY(!result.error);
    QCOMPARE(outlineOf(result.tree), outlineOf(treeOf(merged)));
    // Empty output means that the merge was committed and no stray file was left beside the notes.
    QCOMPARE(git(dir, {"status", "--porcelain"}).out, QString());
}

void TestGitMerge::diffShowsTheChangedNotes()
{
    QTemporaryDir dir;
    QVERIFY(makeRepository(dir));
    commit(dir, "B#1:Work\n  N#2:Plan = a/b2/c\n  N#3:Todo = x\n  N#5:New = n\n", "edit");
    const ProgramRun diff = git(dir, {"diff", "HEAD^", "HEAD"});
    // Without "--exit-code", git diff ends with 0 although there are differences.
    QCOMPARE(diff.code, 0);
    // The binary file shows as outline text, so one changed line of a note is one line out and one
    // in; notes removed or added show by their path.
    QVERIFY2(diff.out.contains("-    | b\n+    | b2\n"), qPrintable(diff.out));
    QVERIFY2(diff.out.contains("-  Work\\Ideas\\\n"), qPrintable(diff.out));
    QVERIFY2(diff.out.contains("+  Work\\New\\\n"), qPrintable(diff.out));
}

QTEST_GUILESS_MAIN(TestGitMerge)
#include "test_gitmerge.moc"
