// Merges whose merge commit git made but whose merge state cannot be settled afterwards, through the router on real
// repositories: a post-merge hook starts another operation, or another program changes the merge state while Orvo
// verifies it or right after Orvo cleaned it up. The merge commit is never lost, the live index stays as it was,
// and what git merged is kept for review.

#include "MergeRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// @GIT@ is the real git, @GITDIR@ the git directory, @MARKER@ a file in the stand-in's folder.
struct UnsettledCase {
    std::string name;
    // The post-merge hook.
    QByteArray hook;
    // The stand-in git's script.
    QByteArray git;
    // Whether the user stops the merge once the hook has started.
    bool cancelled;
    // What the road leaves in the git directory: git's merge state (Orvo did not clear it), and a bisection.
    bool mergeStateLeft;
    bool bisecting;
    // Why the merge could not be settled, the first line of the details.
    QString reason;
};

void PrintTo(const UnsettledCase& test, std::ostream* out)
{
    *out << test.name;
}

class UnsettledMergeState : public testing::TestWithParam<UnsettledCase> { };

TEST_P(UnsettledMergeState, KeepsTheMergedIndexForReview)
{
    const UnsettledCase& test = GetParam();
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    const StandInPrograms programs;
    const auto fill = [&](QByteArray text) {
        return text.replace("@GIT@", QFile::encodeName(realGit()))
            .replace("@GITDIR@", QFile::encodeName(repository.gitDir()))
            .replace("@MARKER@", QFile::encodeName(programs.path(QStringLiteral("merged"))));
    };
    hook(repository, QStringLiteral("post-merge"), "#!/bin/sh\n" + fill(test.hook));
    const auto git = programs.script(QStringLiteral("git"), fill(test.git));
    const QString before = repository.head();
    const QString incoming = featureHead(repository);
    const QString mergedTree = repository.git({ "merge-tree", "--write-tree", before, incoming }).text();
    const QByteArray index = liveIndex(repository);
    const MergeRequest request = mergeFeature(repository, true);
    CancellationSource source;

    GitWriteResult result;
    {
        const CancelOnMarker stopper(
            test.cancelled ? programs.path(QStringLiteral("merged")) : programs.path(QStringLiteral("never")), source);
        result = execute(request, source.token(), processRunner(git));
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The merge outcome or index could not be synchronized. Review HEAD and the working tree before continuing.");
    EXPECT_FALSE(result.commitId.has_value());
    const QStringList kept = privateIndexes(repository);
    ASSERT_EQ(kept.size(), 1);
    const QString recovery = QDir(repository.gitDir()).filePath(kept.first());
    EXPECT_EQ(result.details, test.reason + "\nRecovery index: " + recovery);
    EXPECT_EQ(treeOfIndexFile(repository, recovery), mergedTree);
    // Git's merge commit is there, of both parents and the merged tree; the live index is untouched.
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%P%n%T", "HEAD" }).text(),
        before + u' ' + incoming + u'\n' + mergedTree);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))), test.mergeStateLeft);
    EXPECT_EQ(QFile::exists(gitFile(repository, QStringLiteral("BISECT_START"))), test.bisecting);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_TRUE(readsBackWhole(repository));
}

const QByteArray plainGit = "exec '@GIT@' \"$@\"\n";

INSTANTIATE_TEST_SUITE_P(Roads, UnsettledMergeState,
    testing::Values(
        // The hook starts a bisection right after git committed the merge.
        UnsettledCase { "AnotherOperationStartedByTheHook", "git bisect start >/dev/null 2>&1\n", plainGit, false,
            false, true, QStringLiteral("Another repository operation is active.") },
        // The hook hangs before git could clear its merge state, and the user stops it; another program then edits
        // the merge message while Orvo reads the merge state the second time, the first time with the working
        // tree's status (the first read, the proof's, reads the write state alone).
        UnsettledCase { "MergeMessageEditedDuringTheVerification", "touch '@MARKER@'\nexec sleep 60\n",
            "case \" $* \" in *' status --porcelain=v2 '*)\n"
            "  if [ -e '@MARKER@' ]; then\n"
            "    count=$(cat '@MARKER@.count' 2>/dev/null || echo 0); count=$((count + 1)); echo $count > "
            "'@MARKER@.count'\n"
            "    [ $count = 1 ] && echo 'edited meanwhile' >> '@GITDIR@/MERGE_MSG'\n"
            "  fi;;\nesac\nexec '@GIT@' \"$@\"\n",
            true, true, false, QStringLiteral("Merge state changed during verification.") },
        // As above, and another program starts a bisection right after Orvo cleared git's merge state.
        UnsettledCase { "AnotherOperationStartedAfterTheCleanUp", "touch '@MARKER@'\nexec sleep 60\n",
            "case \" $* \" in *' merge --quit '*) '@GIT@' \"$@\"; code=$?; '@GIT@' bisect start >/dev/null 2>&1; exit "
            "$code;; esac\nexec '@GIT@' \"$@\"\n",
            true, false, true, QStringLiteral("Merge metadata cleanup could not be verified.") }),
    CaseName());

} // namespace
