/*
 * Checks the merge preview against real repositories built commit by commit, and against a
 * scripted git where timing and failure have to be controlled. The histories come mainly from
 * forked() and commitsOn(), are read through preview(), and are then compared by commit counts,
 * listed commits and conflict list. For refused ref names the git path points into an empty
 * folder, so the expected error can only come from a check made ahead of any process. commitsOn()
 * leaves main checked out, so HEAD is then the tip of the branch merged into.
 */
#include "Infrastructure/Git/Branches/MergePreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitPath;
using Orvo::Domain::MergePreview;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// A new reader is built on every call, so nothing carries over between two reads. Exceptions pass
// through to the test, which MissingBranchFailsTheRead relies on.
MergePreview preview(const TestRepository& repository, const QString& into, const QString& from)
{
    return MergePreviewReader(plainRunner()).read(repository.root(), into, from, CancellationToken());
}

// main with one commit, and topic branched from it.
TestRepository forked()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    repository.git({ QStringLiteral("branch"), QStringLiteral("topic") });
    return repository;
}

// Each commit adds a new file named after the branch and index, so commits on main and topic never
// meet in one path and can't conflict. Indexes start at 0: twelve commits on topic end with the
// subject "topic 11". The branch must already exist, and main is checked out at the end whichever
// branch was current before.
void commitsOn(const TestRepository& repository, const QString& branch, int count)
{
    repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), branch });
    for (int index = 0; index < count; ++index)
        repository.commitFile(
            branch + QStringLiteral("-%1.txt").arg(index), "x\n", branch + QStringLiteral(" %1").arg(index));
    repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
}

} // namespace

// In each case exactly one of the two names is unacceptable and the other is a full branch ref, so
// a refusal can be put down to one side.
struct RefusedNames {
    const char* name;
    const char* into;
    const char* from;
};

// GoogleTest finds this overload through the parameter's type and uses it in failure messages;
// without it the struct would be shown as raw bytes.
[[maybe_unused]] static void PrintTo(const RefusedNames& test, std::ostream* out)
{
    *out << test.name << ": " << test.into << " from " << test.from;
}

class MergePreviewNamesTest : public testing::TestWithParam<RefusedNames> { };

TEST_P(MergePreviewNamesTest, RefusedBeforeGitRuns)
{
    QTemporaryDir empty;
    // No program exists at this path, so an attempt to run git could not end in the
    // ArgumentException expected below.
    const MergePreviewReader reader(plainRunner(std::make_shared<GitExecutable>(empty.filePath("git"))));
    // The exception is caught by hand because its message is compared too. An exception of another
    // type leaves the test body and is reported as a failure.
    try {
        reader.read(
            empty.path(), QString::fromUtf8(GetParam().into), QString::fromUtf8(GetParam().from), CancellationToken());
        FAIL() << "no error";
    } catch (const Orvo::Domain::ArgumentException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Expected the full ref names of two branches."));
    }
}

// A remote-tracking name is refused as the branch to merge into, yet
// RemoteIncomingBranchIsAccepted shows it is fine as the incoming one. The bare "refs" covers a
// name shorter than any prefix it could be compared with.
INSTANTIATE_TEST_SUITE_P(Cases, MergePreviewNamesTest,
    testing::Values(RefusedNames { "ShortInto", "main", "refs/heads/topic" },
        RefusedNames { "RemoteInto", "refs/remotes/origin/main", "refs/heads/topic" },
        RefusedNames { "ShortFrom", "refs/heads/main", "topic" },
        RefusedNames { "TooShortFrom", "refs/heads/main", "refs" }),
    Orvo::Tests::CaseName());

TEST(MergePreviewReaderTest, RemoteIncomingBranchIsAccepted)
{
    const TestRepository repository = forked();
    commitsOn(repository, QStringLiteral("topic"), 1);
    // Writing the ref directly gives a remote-tracking branch with no remote set up and nothing
    // fetched.
    repository.git(
        { QStringLiteral("update-ref"), QStringLiteral("refs/remotes/origin/topic"), QStringLiteral("topic") });
    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/remotes/origin/topic"));
    EXPECT_EQ(result.incomingCount, 1);
    EXPECT_TRUE(result.canFastForward());
}

TEST(MergePreviewReaderTest, IncomingAlreadyContainedIsUpToDate)
{
    const TestRepository repository = forked();
    // topic stays at the fork point, so main already contains it: nothing comes in, and main has
    // two commits of its own.
    commitsOn(repository, QStringLiteral("main"), 2);
    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/topic"));
    EXPECT_EQ(result.incomingCount, 0);
    EXPECT_EQ(result.ownCount, 2);
    EXPECT_TRUE(result.isUpToDate());
    EXPECT_TRUE(result.incoming.isEmpty());
    // Being up to date still gives a conflict list, present but empty. Dereferencing it needs the
    // value, hence ASSERT and not EXPECT.
    ASSERT_TRUE(result.conflicts.has_value());
    EXPECT_TRUE(result.conflicts->isEmpty());
    EXPECT_FALSE(result.sharesNoCommit);
    EXPECT_EQ(result.intoHead, repository.head());
}

TEST(MergePreviewReaderTest, TwelveIncomingListFiveNewestFirst)
{
    const TestRepository repository = forked();
    commitsOn(repository, QStringLiteral("topic"), 12);
    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/topic"));
    EXPECT_EQ(result.ownCount, 0);
    EXPECT_EQ(result.incomingCount, 12);
    EXPECT_TRUE(result.canFastForward());
    // The list stops at five while the count covers all twelve, which leaves 12 - 5 = 7 for
    // moreCount(). The size is asserted because the lines below index into the list.
    ASSERT_EQ(result.incoming.size(), 5);
    EXPECT_EQ(result.moreCount(), 7);
    EXPECT_EQ(result.incoming[0].id, result.fromHead);
    EXPECT_EQ(result.incoming[0].subject, QStringLiteral("topic 11"));
    EXPECT_EQ(result.incoming[4].subject, QStringLiteral("topic 7"));
    EXPECT_EQ(result.incoming[0].author, QStringLiteral("Test Author"));
    // The history is linear and newest first, so the parent of each listed commit is the next
    // entry.
    EXPECT_EQ(result.incoming[0].parents, QStringList { result.incoming[1].id });
}

TEST(MergePreviewReaderTest, UnrelatedBranchesShareNoCommitAndHaveNoConflictList)
{
    const TestRepository repository = forked();
    // An orphan branch starts without a parent, so its first commit is a second root and no merge
    // base with main exists. Each side then counts its single commit.
    repository.git(
        { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("--orphan"), QStringLiteral("other") });
    repository.commitFile(QStringLiteral("other.txt"), "other\n", QStringLiteral("other"));
    repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/other"));
    EXPECT_TRUE(result.sharesNoCommit);
    EXPECT_FALSE(result.conflicts.has_value());
    // hasConflicts() is false here as well, so on its own it does not tell a clean merge from one
    // that has no conflict list at all.
    EXPECT_FALSE(result.hasConflicts());
    EXPECT_EQ(result.incomingCount, 1);
    EXPECT_EQ(result.ownCount, 1);
}

TEST(MergePreviewReaderTest, ConflictingMergeListsEachPathOnceAndTouchesNothing)
{
    const TestRepository repository;
    repository.write(QStringLiteral("both.txt"), "one\ntwo\nthree\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ QStringLiteral("branch"), QStringLiteral("topic") });
    // Both branches rewrite the second line of the same base file, which git can't merge by
    // itself.
    repository.write(QStringLiteral("both.txt"), "one\nmain\nthree\n");
    repository.commitAll(QStringLiteral("main side"));
    repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("topic") });
    repository.write(QStringLiteral("both.txt"), "one\ntopic\nthree\n");
    repository.commitAll(QStringLiteral("topic side"));
    repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
    // A non-UTF-8 path added differently on both sides conflicts too.
    const QByteArray rawName("caf\xE9.txt");
    // The blobs go straight into the object database, so the path can later be handed to git as
    // raw bytes on standard input instead of as a QString argument.
    const QString blobMain
        = repository.git({ QStringLiteral("hash-object"), QStringLiteral("-w"), QStringLiteral("--stdin") }, "main\n")
              .text();
    const QString blobTopic
        = repository.git({ QStringLiteral("hash-object"), QStringLiteral("-w"), QStringLiteral("--stdin") }, "topic\n")
              .text();
    for (const auto& [branch, blob] :
        { std::pair { QStringLiteral("main"), blobMain }, std::pair { QStringLiteral("topic"), blobTopic } }) {
        // Loading the branch's own tree comes first, so the new entry is added to that branch's
        // files. Without it the second pass would build topic's tree on top of main's index.
        repository.git({ QStringLiteral("read-tree"), branch });
        // With -z the record ends in a NUL and the path is taken byte for byte, without quoting.
        repository.git({ QStringLiteral("update-index"), QStringLiteral("--add"), QStringLiteral("-z"),
                           QStringLiteral("--index-info") },
            "100644 " + blob.toLatin1() + "\t" + rawName + '\0');
        const QString tree = repository.git({ QStringLiteral("write-tree") }).text();
        const QString commit = repository
                                   .git({ QStringLiteral("commit-tree"), tree, QStringLiteral("-p"), branch,
                                       QStringLiteral("-m"), QStringLiteral("odd") })
                                   .text();
        // Only the ref moves; the index and working tree are left as they were.
        repository.git({ QStringLiteral("update-ref"), QStringLiteral("refs/heads/") + branch, commit });
    }
    // The loop ends with topic's tree in the index and without the new file on disk. The reset
    // brings both in line with main's tip before the state is recorded.
    repository.git({ QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard") });
    const QString statusBefore
        = repository.git({ QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("--branch") })
              .text();
    // The -s listing includes stage numbers, so conflict entries left in the index by the preview
    // would change this text.
    const QString indexBefore
        = QString::fromLatin1(repository.git({ QStringLiteral("ls-files"), QStringLiteral("-s") }).standardOutput);

    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/topic"));
    ASSERT_TRUE(result.conflicts.has_value());
    // git keeps several stages for a conflicted path, here three for both.txt and two for the path
    // without a base version, yet each path must appear once.
    EXPECT_EQ(*result.conflicts, (QList<GitPath> { GitPath(QByteArray("both.txt")), GitPath(rawName) }));
    EXPECT_TRUE(result.hasConflicts());
    EXPECT_FALSE(result.sharesNoCommit);
    // Each side has its text change plus the "odd" commit made in the loop.
    EXPECT_EQ(result.incomingCount, 2);
    EXPECT_EQ(result.ownCount, 2);
    EXPECT_FALSE(result.canFastForward());

    EXPECT_EQ(repository.git({ QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("--branch") })
                  .text(),
        statusBefore);
    EXPECT_EQ(QString::fromLatin1(repository.git({ QStringLiteral("ls-files"), QStringLiteral("-s") }).standardOutput),
        indexBefore);
    // git keeps MERGE_HEAD while a merge is in progress, so its absence shows that none was
    // started in this repository.
    EXPECT_FALSE(QFile::exists(repository.gitDir() + QStringLiteral("/MERGE_HEAD")));
}

TEST(MergePreviewReaderTest, CleanMergeHasAnEmptyConflictList)
{
    const TestRepository repository = forked();
    commitsOn(repository, QStringLiteral("main"), 1);
    commitsOn(repository, QStringLiteral("topic"), 2);
    const MergePreview result
        = preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/topic"));
    ASSERT_TRUE(result.conflicts.has_value());
    EXPECT_TRUE(result.conflicts->isEmpty());
    EXPECT_EQ(result.incomingCount, 2);
    EXPECT_EQ(result.ownCount, 1);
}

TEST(MergePreviewReaderTest, MissingBranchFailsTheRead)
{
    const TestRepository repository = forked();
    // The missing branch has a well-formed full name, so it passes the name check and the failure
    // comes from git itself.
    EXPECT_THROW(preview(repository, QStringLiteral("refs/heads/main"), QStringLiteral("refs/heads/missing")),
        GitCommandException);
}

TEST(MergePreviewReaderTest, TheReadsAfterTheHeadsRunSideBySideAndAFailureEndsTheOthers)
{
    // The count fails only once the commit listing and the in-memory merge are both running; one after another,
    // it would find neither and answer a count that is no number.
    Orvo::Tests::StandInPrograms programs;
    const QByteArray first(40, 'a');
    const QByteArray second(40, 'b');
    // The arguments are searched for a known subcommand because options may stand before it.
    // rev-list waits for both marker files, for about 500 rounds of 0.01 seconds, and then fails
    // with 128. The other two write their process id and exec sleep, which keeps that id, so each
    // file names the process that is really running.
    const auto git = programs.script("git",
        "dir=\"$(dirname \"$0\")\"\n"
        "for word in \"$@\"; do case \"$word\" in\n"
        "rev-parse) echo "
            + first + "; echo " + second
            + "; exit 0 ;;\n"
              "rev-list) tries=0; while [ ! -s \"$dir/log\" ] || [ ! -s \"$dir/merge-tree\" ]; do\n"
              "  tries=$((tries + 1)); [ $tries -gt 500 ] && { echo none; exit 0; }; sleep 0.01; done\n"
              "  echo 'fatal: counted nothing' >&2; exit 128 ;;\n"
              "log|merge-tree) echo $$ > \"$dir/$word\"; exec sleep 600 ;;\n"
              "esac; done\n");
    const MergePreviewReader reader(PresetGitRunner(Orvo::Tests::processRunner(git), LocalGitPreset::fsmonitorOff()));
    try {
        reader.read(programs.folder(), "refs/heads/main", "refs/heads/topic", CancellationToken());
        FAIL() << "expected GitCommandException";
    } catch (const GitCommandException& error) {
        // The error has to be that of the command which failed first, not of the two that were
        // ended because of it.
        EXPECT_EQ(error.subcommand(), "rev-list");
    }
    // Left alone, both processes would sleep for 600 seconds, so their end shows that the failed
    // count stopped them.
    EXPECT_TRUE(Orvo::Tests::groupEnds(programs.waitForNumber("log")));
    EXPECT_TRUE(Orvo::Tests::groupEnds(programs.waitForNumber("merge-tree")));
}
