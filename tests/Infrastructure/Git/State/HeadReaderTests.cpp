/*
 * Checks how HeadReader finds the commit and branch of HEAD, and how it reads commits, messages
 * and root refs. Real repositories show the behaviour with git itself, while small shell scripts
 * in place of git produce outputs and exit codes that are hard to provoke otherwise. Reading asks
 * rev-parse first and falls back to symbolic-ref when that fails, as on an unborn branch. The last
 * part compares HeadReader::fromFiles, which uses only the repository's files, with the answer of
 * git: it must give the same pair or none at all.
 */
#include "Infrastructure/Git/State/HeadReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/State/CommitObject.h"
#include "StateTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::edited;
using Orvo::Tests::TestRepository;

namespace {

// The default is looked up on the PATH; tests with a script pass its full path instead.
HeadReader reader(const QString& gitPath = QStringLiteral("git"))
{
    return HeadReader(Orvo::Tests::plainRunner(gitPath));
}

RepositorySnapshot snapshotOf(const TestRepository& repository)
{
    // The git directory serves as the common directory too, which holds for a main worktree but
    // not for a linked one.
    return RepositorySnapshot {
        .root = repository.root(), .gitDirectory = repository.gitDir(), .commonDirectory = repository.gitDir()
    };
}

// A stand-in for git that prints a fixed output and exits with 0.
struct StandInGit {
    // Owns the script. The folder is deleted with this object, so it has to outlive each reader
    // that uses the path.
    QTemporaryDir folder;
    QString path;

    explicit StandInGit(const QByteArray& output)
    {
        path = folder.filePath(QStringLiteral("git"));
        QByteArray escaped;
        // Writes each byte as an octal escape, so quotes, line feeds and NUL bytes survive the
        // shell: "a" is 97 and becomes \141. The short form \12 for a line feed is unambiguous
        // because the next character is again a backslash. The cast keeps bytes above 127 from
        // turning negative where char is signed.
        for (const char c : output)
            escaped += "\\" + QByteArray::number(static_cast<unsigned char>(c), 8);
        Orvo::Tests::makeExecutable(path, "#!/bin/sh\nprintf '" + escaped + "'\n");
    }
};

TEST(HeadReaderTest, OnABranchReturnsTheCommitAndTheBranch)
{
    TestRepository repository;
    const QString head = repository.commitFile("a.txt", "a\n", "first");
    EXPECT_EQ(reader().read(repository.root(), {}), (HeadPair { head, QStringLiteral("main") }));
}

TEST(HeadReaderTest, AnUnbornBranchHasNoHeadCommitButItsBranch)
{
    TestRepository repository;
    // Points HEAD at a branch without a commit. rev-parse cannot resolve it, so the name has to
    // come from symbolic-ref, and its slash must be kept.
    repository.git({ "symbolic-ref", "HEAD", "refs/heads/feature/new" });
    EXPECT_EQ(reader().read(repository.root(), {}), (HeadPair { std::nullopt, QStringLiteral("feature/new") }));
}

TEST(HeadReaderTest, ADetachedHeadHasTheCommitButNoBranch)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "a\n", "first");
    repository.commitFile("a.txt", "b\n", "second");
    // Detaches at the first commit while "main" is at the second, so an answer taken from the
    // branch would be noticed.
    repository.git({ "checkout", "-q", "--detach", first });
    EXPECT_EQ(reader().read(repository.root(), {}), (HeadPair { first, std::nullopt }));
}

TEST(HeadReaderTest, HeadNamingATagHasNeitherHeadNorBranch)
{
    TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    // The tag does not exist, so there is no commit, and the ref is outside refs/heads/, so there
    // is no branch either. This is an empty pair and not an error.
    repository.git({ "symbolic-ref", "HEAD", "refs/tags/none" });
    EXPECT_EQ(reader().read(repository.root(), {}), HeadPair {});
}

struct SymbolicCase {
    const char* name;
    // Exit code of symbolic-ref; rev-parse ends with 128 in each case.
    int exitCode;
    std::optional<QString> branch;
    bool fails;
};

[[maybe_unused]] void PrintTo(const SymbolicCase& test, std::ostream* out)
{
    *out << test.name << ": exit code " << test.exitCode;
}

class HeadReaderSymbolicRef : public testing::TestWithParam<SymbolicCase> { };

TEST_P(HeadReaderSymbolicRef, ExitCodesAfterAFailedRevParse)
{
    // rev-parse fails; symbolic-ref prints a branch and ends with the exit code of the case.
    QTemporaryDir folder;
    const QString git = folder.filePath("git");
    // The script looks for rev-parse among its joined arguments and fails for it. Any other
    // command prints a branch, whatever exit code follows, so the reader must judge by the code
    // and not by the output.
    Orvo::Tests::makeExecutable(git,
        "#!/bin/sh\ncase \"$*\" in\n*rev-parse*) exit 128;;\nesac\n"
        "echo refs/heads/topic\nexit "
            + QByteArray::number(GetParam().exitCode) + "\n");
    // Both outcomes are pinned: a case that should fail but returns trips the EXPECT_FALSE, and
    // one that should return but throws trips the EXPECT_TRUE.
    try {
        EXPECT_EQ(reader(git).read(folder.path(), {}), (HeadPair { std::nullopt, GetParam().branch }));
        EXPECT_FALSE(GetParam().fails);
    } catch (const GitCommandException& error) {
        EXPECT_TRUE(GetParam().fails);
        EXPECT_EQ(error.exitCode(), GetParam().exitCode);
    }
}

// Code 0 yields "topic". Code 1 means HEAD is not a symbolic ref, so the printed branch is ignored
// and the pair is empty. Code 128 is a real failure and is raised with its code.
INSTANTIATE_TEST_SUITE_P(Cases, HeadReaderSymbolicRef,
    testing::Values(SymbolicCase { "Branch", 0, QStringLiteral("topic"), false },
        SymbolicCase { "NotSymbolic", 1, std::nullopt, false }, SymbolicCase { "Failure", 128, std::nullopt, true }),
    Orvo::Tests::CaseName());

TEST(HeadReaderTest, OutsideARepositoryTheSymbolicRefFailureIsRaised)
{
    QTemporaryDir folder;
    // The broken .git file makes git stop here with 128. Without it git would search the parent
    // folders and might find a repository there.
    Orvo::Tests::writeFile(folder.filePath(".git"), "not a repository\n");
    try {
        reader().read(folder.path(), {});
        FAIL() << "expected GitCommandException";
    } catch (const GitCommandException& error) {
        EXPECT_EQ(error.exitCode(), 128);
    }
}

struct MalformedCase {
    const char* name;
    // Printed by the script for whichever command the reader runs, with exit code 0.
    QByteArray output;
    bool valid;
};

[[maybe_unused]] void PrintTo(const MalformedCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

class HeadReaderRecords : public testing::TestWithParam<MalformedCase> { };

TEST_P(HeadReaderRecords, OnlyTwoLinesMakeAHeadRecord)
{
    StandInGit git(GetParam().output);
    QTemporaryDir folder;
    // Both valid cases lead to the same pair, commit "abc" without a branch, so the expectation
    // needs no field of its own.
    if (GetParam().valid) {
        const HeadPair pair = reader(git.path).read(folder.path(), {});
        EXPECT_EQ(pair.head, QStringLiteral("abc"));
        EXPECT_EQ(pair.branch, std::nullopt);
        return;
    }
    try {
        reader(git.path).read(folder.path(), {});
        FAIL() << "expected FormatException";
    } catch (const Orvo::Domain::FormatException& error) {
        EXPECT_STREQ(error.what(), "Invalid HEAD record.");
    }
}

// An empty line in the middle counts as a line, so "InnerEmptyLine" has three and is refused. In
// "CarriageReturnsTrimmed" the lines become "abc" and "HEAD", and "HEAD" is no local branch.
// "ShortRefName" is a well-formed record, but nothing follows the prefix, so its branch is absent
// instead of empty.
INSTANTIATE_TEST_SUITE_P(Cases, HeadReaderRecords,
    testing::Values(MalformedCase { "OneLine", "abc\n", false },
        MalformedCase { "ThreeLines", "abc\nrefs/heads/main\nextra\n", false }, MalformedCase { "Empty", "", false },
        MalformedCase { "InnerEmptyLine", "abc\n\nrefs/heads/main\n", false },
        MalformedCase { "CarriageReturnsTrimmed", "\rabc\r\r\nHEAD\r\n", true },
        MalformedCase { "ShortRefName", "abc\nrefs/heads/\n", true }),
    Orvo::Tests::CaseName());

TEST(HeadReaderTest, LocalBranchNamesNeedTheFullPrefixAndAName)
{
    EXPECT_EQ(HeadReader::localBranchName(u"refs/heads/main"), QStringLiteral("main"));
    // One character after the prefix is the shortest name that counts; the bare prefix below gives
    // none.
    EXPECT_EQ(HeadReader::localBranchName(u"refs/heads/a"), QStringLiteral("a"));
    EXPECT_EQ(HeadReader::localBranchName(u"refs/heads/"), std::nullopt);
    EXPECT_EQ(HeadReader::localBranchName(u"HEAD"), std::nullopt);
    EXPECT_EQ(HeadReader::localBranchName(u"refs/remotes/origin/main"), std::nullopt);
    // The prefix is compared with case, as ref names are case-sensitive in git.
    EXPECT_EQ(HeadReader::localBranchName(u"Refs/Heads/main"), std::nullopt);
}

TEST(HeadReaderTest, ReadCommitGivesParentsAndTree)
{
    TestRepository repository;
    const QString root = repository.commitFile("a.txt", "a\n", "root");
    repository.git({ "checkout", "-q", "-b", "side" });
    const QString side = repository.commitFile("b.txt", "b\n", "side");
    repository.git({ "checkout", "-q", "main" });
    // A commit on each side makes the histories diverge. Without this one the merge would be a
    // fast-forward, and no commit with two parents would exist.
    const QString main = repository.commitFile("c.txt", "c\n", "main");
    repository.git({ "merge", "-q", "--no-edit", "side" });
    const QString merge = repository.head();

    const CommitPair rootPair = reader().readCommit(repository.root(), root, {});
    // A root commit gives an empty parent text, not an error.
    EXPECT_EQ(rootPair.parents, QString());
    EXPECT_EQ(rootPair.tree, repository.git({ "rev-parse", root + "^{tree}" }).text());
    // Parents are separated by one space and keep git's order: first the branch merged into, then
    // the merged one. A name such as HEAD works as well as a full id.
    EXPECT_EQ(reader().readCommit(repository.root(), QStringLiteral("HEAD"), {}),
        (CommitPair { main + " " + side, repository.git({ "rev-parse", "HEAD^{tree}" }).text() }));
    EXPECT_EQ(reader().readCommit(repository.root(), merge, {}).parents, main + " " + side);
}

TEST(HeadReaderTest, ReadCommitOfAnUnknownCommitFails)
{
    TestRepository repository;
    repository.commitFile("a.txt", "a\n", "root");
    // A well-formed id of an object that is not there: only git can tell, so the failure is a
    // GitCommandException.
    EXPECT_THROW(reader().readCommit(repository.root(), QStringLiteral("0123456789abcdef0123456789abcdef01234567"), {}),
        GitCommandException);
    // Text starting with a dash would be read by git as an option, and an empty text names no
    // commit. Both are errors of the caller and raise an ArgumentException instead of a git
    // failure.
    EXPECT_THROW(reader().readCommit(repository.root(), QStringLiteral("--all"), {}), Orvo::Domain::ArgumentException);
    EXPECT_THROW(reader().namesParent(repository.root(), QString(), {}), Orvo::Domain::ArgumentException);
}

TEST(HeadReaderTest, ReadCommitRejectsMalformedMetadata)
{
    // The first output has no NUL byte and the second has two; both are refused. The explicit size
    // 6 is needed because the QByteArray constructor would otherwise stop at the first NUL.
    for (const QByteArray& output : { QByteArray("p t\n"), QByteArray("p\0t\0x\n", 6) }) {
        StandInGit git(output);
        QTemporaryDir folder;
        try {
            reader(git.path).readCommit(folder.path(), QStringLiteral("HEAD"), {});
            FAIL() << "expected FormatException";
        } catch (const Orvo::Domain::FormatException& error) {
            EXPECT_STREQ(error.what(), "Invalid commit metadata.");
        }
    }
}

TEST(HeadReaderTest, NamesParentReadsTheRawCommitObject)
{
    TestRepository repository;
    const QString root = repository.commitFile("a.txt", "a\n", "root");
    const QString child = repository.commitFile("a.txt", "b\n", "child");
    // A root commit is a plain false, whereas the unknown commit below throws. A caller can thus
    // tell "no parent" from "could not look".
    EXPECT_FALSE(reader().namesParent(repository.root(), root, {}));
    EXPECT_TRUE(reader().namesParent(repository.root(), child, {}));
    EXPECT_THROW(
        reader().namesParent(repository.root(), QStringLiteral("0123456789abcdef0123456789abcdef01234567"), {}),
        GitCommandException);
}

struct CommitObjectCase {
    const char* name;
    QByteArray object;
    bool namesParent;
};

[[maybe_unused]] void PrintTo(const CommitObjectCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.object);
}

class CommitObjectNamesParent : public testing::TestWithParam<CommitObjectCase> { };

// Git writes parent lines directly after the tree line, so the second line is enough to decide.
TEST_P(CommitObjectNamesParent, LooksOnlyAtTheSecondLine)
{
    EXPECT_EQ(CommitObject::namesParent(GetParam().object), GetParam().namesParent);
}

// "ShortSecondLine" has the word but no id after it and does not count. A missing final line feed
// does not matter. The byte 0xff is not valid UTF-8, so the object has to be handled as bytes and
// not as decoded text.
INSTANTIATE_TEST_SUITE_P(Cases, CommitObjectNamesParent,
    testing::Values(CommitObjectCase { "WithParent", "tree abc\nparent def\nauthor x\n", true },
        CommitObjectCase { "Root", "tree abc\nauthor x\n", false }, CommitObjectCase { "OneLine", "tree abc", false },
        CommitObjectCase { "Empty", "", false }, CommitObjectCase { "ShortSecondLine", "tree abc\nparent", false },
        CommitObjectCase { "SecondLineIsLast", "tree abc\nparent def", true },
        CommitObjectCase { "ParentOnThirdLine", "tree abc\nauthor x\nparent def\n", false },
        CommitObjectCase { "InvalidBytesElsewhere", "tree \xff\nparent d\n", true }),
    Orvo::Tests::CaseName());

struct CommitMessageCase {
    const char* name;
    QByteArray object;
    // No value means that no empty line ends the headers; an empty value means that the line is
    // there but nothing follows it.
    std::optional<QByteArray> message;
};

[[maybe_unused]] void PrintTo(const CommitMessageCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.object);
}

class CommitObjectMessage : public testing::TestWithParam<CommitMessageCase> { };

TEST_P(CommitObjectMessage, IsEveryByteAfterTheHeaders)
{
    EXPECT_EQ(CommitObject::message(GetParam().object), GetParam().message);
}

// The first empty line ends the headers and is dropped, and later ones belong to the message:
// "tree abc\n\n\nSubject" gives "\nSubject". In the signature case the middle line holds a single
// space, which marks a continuation, so it must not be taken for the end of the headers.
INSTANTIATE_TEST_SUITE_P(Cases, CommitObjectMessage,
    testing::Values(CommitMessageCase { "Plain", "tree abc\nauthor x\n\nSubject\n", QByteArray("Subject\n") },
        CommitMessageCase { "NoFinalLineFeed", "tree abc\n\nSubject", QByteArray("Subject") },
        CommitMessageCase { "EmptyLinesKept", "tree abc\n\n\nSubject\n\n\n", QByteArray("\nSubject\n\n\n") },
        CommitMessageCase { "Empty", "tree abc\n\n", QByteArray("") },
        CommitMessageCase { "SignatureContinuationLines",
            "tree abc\ngpgsig -----BEGIN-----\n \n -----END-----\n\nSigned\n", QByteArray("Signed\n") },
        CommitMessageCase { "HeadersOnly", "tree abc\nauthor x\n", std::nullopt },
        CommitMessageCase { "Nothing", "", std::nullopt }),
    Orvo::Tests::CaseName());

TEST(HeadReaderTest, ReadMessageGivesTheStoredBytes)
{
    TestRepository repository;
    repository.write("a.txt", "a\n");
    repository.git({ "add", "a.txt" });
    // The message goes in through standard input. With git's usual cleanup the trailing empty line
    // would be removed before storing, and the test could not show that the bytes come back
    // unchanged.
    repository.git({ "commit", "--quiet", "--cleanup=verbatim", "--file=-" }, "Subject\n\n# kept\n\n");
    EXPECT_EQ(reader().readMessage(repository.root(), repository.head(), {}), QByteArray("Subject\n\n# kept\n\n"));
    EXPECT_THROW(reader().readMessage(repository.root(), QStringLiteral("--all"), {}), Orvo::Domain::ArgumentException);
}

TEST(HeadReaderTest, RootRefsOfASnapshot)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "a\n", "first");
    repository.commitFile("a.txt", "b\n", "second");
    // The reset makes git store the previous tip in ORIG_HEAD, the one root ref expected below.
    // HEAD itself is not among the keys.
    repository.git({ "reset", "-q", "--hard", first });
    const RootRefs refs = reader().readRootRefs(snapshotOf(repository), {});
    EXPECT_EQ(refs.values.keys(), QStringList { "ORIG_HEAD" });
    EXPECT_EQ(refs.value("ORIG_HEAD"), repository.git({ "rev-parse", "ORIG_HEAD" }).text());
    // Without a git directory there is nothing to read; without a common directory the git
    // directory stands in.
    EXPECT_TRUE(
        reader()
            .readRootRefs(edited(snapshotOf(repository), [&](auto& copy) { copy.gitDirectory = std::nullopt; }), {})
            .isEmpty());
    EXPECT_EQ(reader().readRootRefs(
                  edited(snapshotOf(repository), [&](auto& copy) { copy.commonDirectory = std::nullopt; }), {}),
        refs);
}

} // namespace

struct FilesCase {
    const char* name;
    // Brings a repository with one commit on "main" into the state of the case; returns the folder
    // whose HEAD is read.
    std::function<QString(const TestRepository&)> arrange;
    // Whether the files alone answer.
    bool answered;
};

[[maybe_unused]] void PrintTo(const FilesCase& test, std::ostream* out)
{
    *out << test.name;
}

class HeadReaderFiles : public testing::TestWithParam<FilesCase> { };

// Checks two things: whether the files suffice for the case, and, if they do, that the pair equals
// what git reports. Giving no answer is acceptable where expected; a different answer never is.
TEST_P(HeadReaderFiles, FilesAnswerAsGitDoesOrNotAtAll)
{
    TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    const QString folder = GetParam().arrange(repository);
    // The folders are asked of git because they differ in a linked worktree: HEAD lies in the
    // worktree's own git directory, the branches in the common one.
    const QString gitDirectory = TestRepository::runGit(folder, { "rev-parse", "--absolute-git-dir" }).text();
    const QString commonDirectory
        = TestRepository::runGit(folder, { "rev-parse", "--path-format=absolute", "--git-common-dir" }).text();

    const std::optional<HeadPair> fromFiles = HeadReader::fromFiles(gitDirectory, commonDirectory);

    EXPECT_EQ(fromFiles.has_value(), GetParam().answered);
    if (fromFiles) {
        EXPECT_EQ(*fromFiles, reader().read(folder, {}));
    }
}

// Runs git in the repository and returns its root.
std::function<QString(const TestRepository&)> after(std::vector<QStringList> commands)
{
    // Captures the commands by value, because the returned function runs later in the test, long
    // after the parameter is gone.
    return [commands](const TestRepository& repository) {
        for (const QStringList& command : commands)
            repository.git(command);
        return repository.root();
    };
}

// In "LooseBeforePacked" the packed file still names the first commit while the loose file has the
// second, so the loose one must win. An unborn branch is answered, with no commit.
// "BranchThatIsASymbolicRef" is left to git because the branch holds the name of another ref
// instead of a commit id.
INSTANTIATE_TEST_SUITE_P(Cases, HeadReaderFiles,
    testing::Values(FilesCase { "LooseBranch", after({}), true },
        FilesCase { "PackedBranch", after({ { "pack-refs", "--all" } }), true },
        FilesCase { "LooseBeforePacked",
            after({ { "pack-refs", "--all" }, { "commit", "-q", "--allow-empty", "-m", "second" } }), true },
        FilesCase { "UnbornBranch", after({ { "checkout", "-q", "--orphan", "fresh" } }), true },
        FilesCase { "NestedBranchName", after({ { "checkout", "-q", "-b", "team/x" } }), true },
        FilesCase { "Detached", after({ { "checkout", "-q", "--detach" } }), true },
        FilesCase { "HeadNamingATag", after({ { "symbolic-ref", "HEAD", "refs/tags/none" } }), false },
        FilesCase { "BranchThatIsASymbolicRef",
            after({ { "symbolic-ref", "refs/heads/alias", "refs/heads/main" },
                { "symbolic-ref", "HEAD", "refs/heads/alias" } }),
            false },
        FilesCase {
            "NonAsciiBranchName", after({ { "checkout", "-q", "-b", QStringLiteral("zweig-\u00e4") } }), false },
        FilesCase { "LinkedWorktree",
            [](const TestRepository& r) {
                r.git({ "worktree", "add", "-q", "-b", "side", r.path("wt") });
                // The extra commit puts "side" ahead of "main", so reading HEAD of the main
                // worktree by mistake would give a different commit.
                TestRepository::runGit(r.path("wt"), { "commit", "-q", "--allow-empty", "-m", "side" });
                return r.path("wt");
            },
            true }),
    Orvo::Tests::CaseName());

TEST(HeadReaderTest, ReftableRepositoryIsLeftToGit)
{
    // Reftable keeps refs in binary tables instead of one file per ref, so the files give no
    // answer here and git has to. Needs a git that supports this format.
    TestRepository repository({ QStringLiteral("--ref-format=reftable") });
    repository.commitFile("a.txt", "a\n", "first");
    EXPECT_EQ(HeadReader::fromFiles(repository.gitDir(), repository.gitDir()), std::nullopt);
    EXPECT_EQ(reader().read(repository.root(), {}).branch, QStringLiteral("main"));
}
