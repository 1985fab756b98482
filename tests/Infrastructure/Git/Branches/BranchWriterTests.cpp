// Branch switches, creations and renames through the router on real repositories: every refusal is made before git
// runs and leaves HEAD and the refs as they were; every other outcome is the one a fresh read of HEAD and the
// branch refs proves.

#include "Infrastructure/Git/Branches/BranchChange.h"
#include "Infrastructure/Git/Branches/BranchSection.h"
#include "Infrastructure/Git/Branches/BranchWriter.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include "BranchRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// A creation or switch that git carries out, and what the repository shows afterwards.
struct DoneCase {
    std::string name;
    BranchAction action;
    BranchOperation branch;
    // Run on the repository before the request is planned.
    std::function<void(const TestRepository&)> before;
    QString message;
    // The ref HEAD names afterwards ("" when detached).
    QString headAfter;
    // The revision the branch "feature" or the switched-to branch points at afterwards.
    QString tipRevision;
};

void PrintTo(const DoneCase& test, std::ostream* out)
{
    *out << test.name;
}

void nothing(const TestRepository&) { }

class BranchDone : public testing::TestWithParam<DoneCase> { };

TEST_P(BranchDone, SucceedsWithTheSentenceAndTheStateAFreshReadShows)
{
    const DoneCase& test = GetParam();
    const TestRepository repository = branchRepository();
    repository.git({ "remote", "add", "origin", repository.root() });
    repository.git({ "update-ref", "refs/remotes/origin/topic", "topic" });
    test.before(repository);
    const QString expectedTip = repository.git({ "rev-parse", test.tipRevision }).text();

    const GitWriteResult result = execute(branchRequest(repository, test.action, test.branch));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(headRef(repository), test.headAfter);
    const QString branch = test.branch.name.trimmed();
    EXPECT_EQ(tipOf(repository, branch), expectedTip);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BranchDone,
    testing::Values(DoneCase { "CreateAndSwitch", BranchAction::Create, { .name = "feature" }, nothing,
                        "Branch feature created. You are now on it.", "refs/heads/feature", "main" },
        DoneCase { "CreateTrimmedNameFromStartPoint", BranchAction::Create,
            { .name = "  feature \t", .startPoint = " topic " }, nothing, "Branch feature created. You are now on it.",
            "refs/heads/feature", "topic" },
        DoneCase { "CreateTrackingAndSwitch", BranchAction::Create,
            { .name = "feature", .track = "refs/remotes/origin/topic" }, nothing,
            "Branch feature created. You are now on it.", "refs/heads/feature", "topic" },
        DoneCase { "CreateWithoutSwitching", BranchAction::Create, { .name = "feature", .switchTo = false }, nothing,
            "Branch feature created. You are still on main.", "refs/heads/main", "main" },
        DoneCase { "CreateTrackingWithoutSwitching", BranchAction::Create,
            { .name = "feature", .switchTo = false, .track = "refs/remotes/origin/topic" }, nothing,
            "Branch feature created. You are still on main.", "refs/heads/main", "topic" },
        DoneCase { "CreateOnDetachedHeadWithoutSwitching", BranchAction::Create,
            { .name = "feature", .switchTo = false },
            [](const TestRepository& repository) {
                repository.git({ "switch", "--quiet", "--detach", "main~1" });
            },
            "Branch feature created. You are still on the current commit.", "", "main~1" },
        DoneCase { "Switch", BranchAction::Switch, { .name = "topic" }, nothing, "Switched to topic.",
            "refs/heads/topic", "topic" },
        DoneCase { "SwitchToTheCurrentBranch", BranchAction::Switch, { .name = " main " }, nothing,
            "You are already on main.", "refs/heads/main", "main" }),
    CaseName());

TEST(BranchDoneDetails, TrackingCreationRecordsTheUpstream)
{
    const TestRepository repository = branchRepository();
    repository.git({ "update-ref", "refs/remotes/origin/topic", "topic" });
    repository.git({ "remote", "add", "origin", repository.root() });

    const GitWriteResult result = execute(
        branchRequest(repository, BranchAction::Create, { .name = "feature", .track = "refs/remotes/origin/topic" }));

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.git({ "config", "branch.feature.merge" }).text(), "refs/heads/topic");
}

TEST(BranchDoneDetails, SwitchToTheCurrentBranchRunsNoGitWrite)
{
    const TestRepository repository = branchRepository();
    const QString reflog = repository.git({ "reflog", "--format=%H %gs" }).text();

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Switch, { .name = "main" }));

    EXPECT_EQ(result.message, "You are already on main.");
    EXPECT_EQ(repository.git({ "reflog", "--format=%H %gs" }).text(), reflog);
}

// A request refused before git runs.
struct RefusedCase {
    std::string name;
    BranchAction action;
    BranchOperation branch;
    QString message;
};

void PrintTo(const RefusedCase& test, std::ostream* out)
{
    *out << test.name;
}

class BranchRefused : public testing::TestWithParam<RefusedCase> { };

TEST_P(BranchRefused, BeforeGitRunsAndChangesNothing)
{
    const RefusedCase& test = GetParam();
    const TestRepository repository = branchRepository();
    const QString head = repository.head();
    const QString refs = repository.git({ "for-each-ref", "--format=%(refname) %(objectname)" }).text();

    const GitWriteResult result = execute(branchRequest(repository, test.action, test.branch));

    EXPECT_EQ(result, GitWriteResult::rejected(test.message)) << result.toString().toStdString();
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.git({ "for-each-ref", "--format=%(refname) %(objectname)" }).text(), refs);
}

const QString invalidName
    = "Enter a valid branch name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'.";

INSTANTIATE_TEST_SUITE_P(Cases, BranchRefused,
    testing::Values(RefusedCase { "NameWithSpace", BranchAction::Create, { .name = "new feature" }, invalidName },
        RefusedCase { "NameWithDots", BranchAction::Create, { .name = "a..b" }, invalidName },
        RefusedCase { "NameEndingInLock", BranchAction::Switch, { .name = "topic.lock" }, invalidName },
        RefusedCase { "NameEndingInSlash", BranchAction::Create, { .name = "topic/" }, invalidName },
        RefusedCase { "NameStartingWithDash", BranchAction::Delete, { .name = "-topic" }, invalidName },
        RefusedCase { "VanishedBranch", BranchAction::Switch, { .name = "gone" },
            "This branch no longer exists. Refresh the branch list." },
        RefusedCase { "NameTaken", BranchAction::Create, { .name = " topic" },
            "A branch named topic already exists. Choose another name or switch to it." },
        // The start point is checked first.
        RefusedCase { "StartPointGone", BranchAction::Create,
            { .name = "feature", .startPoint = "gone", .track = "refs/remotes/origin/gone" },
            "The start point is no longer available. Refresh and choose the branch or commit again." },
        RefusedCase { "UpstreamGone", BranchAction::Create, { .name = "feature", .track = "refs/remotes/origin/gone" },
            "The remote branch is no longer available. Fetch and refresh the branch list." }),
    CaseName());

TEST(BranchSwitchRefusedByGit, LocalChangesKeepTheBranchAndTheChanges)
{
    const TestRepository repository = branchRepository();
    const QString head = repository.head();
    repository.write(QStringLiteral("b.txt"), "my change\n");

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Switch, { .name = "topic" }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git kept the current branch: your local changes to the listed files would be overwritten. Commit or stash "
        "them, then switch again.\nb.txt");
    EXPECT_TRUE(result.details.contains("b.txt")) << result.details.toStdString();
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "my change\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(BranchSwitchRefusedByGit, UntrackedFileInTheWayIsNamed)
{
    const TestRepository repository = branchRepository();
    repository.write(QStringLiteral("t.txt"), "mine\n");

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Switch, { .name = "topic" }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git kept the current branch: untracked files listed below would be overwritten by the branch's own. Move or "
        "remove them, or stash them with \"Include untracked files\", then switch again.\nt.txt");
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_EQ(repository.read(QStringLiteral("t.txt")), "mine\n");
}

TEST(BranchSwitchRefusedByGit, BranchOfAnotherWorktree)
{
    const TestRepository repository = branchRepository();
    QTemporaryDir folder;
    repository.git({ "worktree", "add", "--quiet", folder.filePath("wt"), "topic" });

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Switch, { .name = "topic" }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git kept the current branch: the branch you chose is checked out in another worktree. Switch that worktree "
        "to another branch or remove it, then switch again.");
    EXPECT_EQ(headRef(repository), "refs/heads/main");
}

// A git that waits, once it has started the switch, until the write is cancelled.
TEST(BranchSwitchCancelled, BeforeAnythingChangedIsCancelled)
{
    const TestRepository repository = branchRepository();
    const QString head = repository.head();
    const StandInPrograms programs;
    const QString marker = programs.path("switch-started");
    const auto git = programs.script("git",
        "case \" $* \" in *\" --no-guess \"*) touch '" + marker.toUtf8() + "'; exec sleep 600;; esac\nexec '"
            + realGit().toUtf8() + "' \"$@\"\n");
    const GitWriteRequest request = branchRequest(repository, BranchAction::Switch, { .name = "topic" });

    CancellationSource source;
    GitWriteResult result;
    {
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token(), processRunner(git));
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The branch operation was interrupted before anything changed.");
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(headRef(repository), "refs/heads/main");
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
}

TEST(BranchRename, RenamesAndMovesTheSection)
{
    const TestRepository repository = branchRepository();
    repository.git({ "config", "branch.topic.description", "work in progress" });
    const QString tip = tipOf(repository, "topic");

    const GitWriteResult result = execute(renameRequest(repository, "topic", "work"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Branch topic renamed to work.");
    EXPECT_EQ(tipOf(repository, "work"), tip);
    EXPECT_EQ(tipOf(repository, "topic"), QString());
    EXPECT_EQ(sectionKeys(repository, "topic"), QString());
    EXPECT_EQ(repository.git({ "config", "branch.work.description" }).text(), "work in progress");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(BranchRename, CurrentBranchWithoutConfigurationKeepsHeadOnIt)
{
    const TestRepository repository = branchRepository();
    const QString config = QString::fromUtf8(bytesOf(gitFile(repository, "config")));

    const GitWriteResult result = execute(renameRequest(repository, "main", "trunk"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Branch main renamed to trunk.");
    EXPECT_EQ(headRef(repository), "refs/heads/trunk");
    EXPECT_EQ(QString::fromUtf8(bytesOf(gitFile(repository, "config"))), config);
}

TEST(BranchRename, BranchOfALinkedWorktreeMovesThatWorktreesHead)
{
    const TestRepository repository = branchRepository();
    QTemporaryDir folder;
    const QString worktree = folder.filePath("wt");
    repository.git({ "worktree", "add", "--quiet", worktree, "topic" });

    const GitWriteResult result = execute(renameRequest(repository, "topic", "work"));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Branch topic renamed to work.");
    EXPECT_EQ(TestRepository::runGit(worktree, { "symbolic-ref", "HEAD" }).text(), "refs/heads/work");
    EXPECT_EQ(headRef(repository), "refs/heads/main");
}

TEST(BranchRename, HeadsOnFindsEveryGitDirectoryNamingTheBranch)
{
    const TestRepository repository = branchRepository();
    QTemporaryDir folder;
    repository.git({ "worktree", "add", "--quiet", folder.filePath("one"), "topic" });
    repository.git({ "worktree", "add", "--quiet", "--detach", folder.filePath("two"), "topic" });
    const RepositorySnapshot state = fullRead(repository);
    const PresetGitRunner runner(processRunner(), LocalGitPreset::fsmonitorOff());
    const WriteCommandRunner writes(runner);
    const BranchWriter writer { writes, HeadReader(runner), GitRefNameValidator(processRunner()),
        BranchDeleteWriter(writes), DetachedCheckoutWriter(writes, HeadReader(runner)) };

    EXPECT_EQ(writer.headsOn(state, "refs/heads/main", {}), QStringList { repository.gitDir() });
    EXPECT_EQ(writer.headsOn(state, "refs/heads/topic", {}),
        QStringList { QDir(repository.gitDir()).filePath("worktrees/one") });
}

struct RenameRefusal {
    std::string name;
    QString from;
    QString to;
    QString message;
};

void PrintTo(const RenameRefusal& test, std::ostream* out)
{
    *out << test.name;
}

class BranchRenameRefused : public testing::TestWithParam<RenameRefusal> { };

TEST_P(BranchRenameRefused, BeforeGitRuns)
{
    const RenameRefusal& test = GetParam();
    const TestRepository repository = branchRepository();
    const QString refs = repository.git({ "for-each-ref", "--format=%(refname) %(objectname)" }).text();

    const GitWriteResult result = execute(renameRequest(repository, test.from, test.to));

    EXPECT_EQ(result, GitWriteResult::rejected(test.message)) << result.toString().toStdString();
    EXPECT_EQ(repository.git({ "for-each-ref", "--format=%(refname) %(objectname)" }).text(), refs);
}

INSTANTIATE_TEST_SUITE_P(Cases, BranchRenameRefused,
    testing::Values(RenameRefusal { "InvalidNewName", "topic", "new name", invalidName },
        // The names of a rename are used as given, not trimmed.
        RenameRefusal { "NewNameWithBlanks", "topic", " work", invalidName },
        RenameRefusal { "OldBranchGone", "gone", "work", "This branch no longer exists. Refresh the branch list." },
        RenameRefusal { "NewNameTaken", "topic", "main",
            "A branch named main already exists. Choose another name or switch to it." }),
    CaseName());

TEST(BranchSectionPattern, EscapesEverySpecialCharacter)
{
    EXPECT_EQ(BranchSection::keyPattern("branch.a.b+c*(d)[e]{f}|g?h^i$j#k l\\m"),
        "^branch\\.a\\.b\\+c\\*\\(d\\)\\[e]\\{f}\\|g\\?h\\^i\\$j\\#k\\ l\\\\m\\.");
}

TEST(BranchSectionFollow, LeavesTheSectionOfAnotherBranchWithACommonPrefix)
{
    const TestRepository repository = branchRepository();
    repository.git({ "config", "branch.top.description", "other" });
    repository.git({ "config", "branch.topic.description", "mine" });
    const WriteCommandRunner runner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));

    EXPECT_TRUE(BranchSection::follow(runner, repository.root(), "top", std::nullopt, {}));

    EXPECT_EQ(sectionKeys(repository, "top"), QString());
    EXPECT_EQ(repository.git({ "config", "branch.topic.description" }).text(), "mine");
}

TEST(BranchChangeRecord, TextFormListsTheComputedMembers)
{
    const BranchChange change = BranchChange::from(BranchRequest {
        .branch = { .name = " feature ", .startPoint = " main ", .switchTo = false }, .action = BranchAction::Create });

    EXPECT_EQ(change.toString(),
        "BranchChange { Action = Create, Name = feature, Start = main, Track = null, Switch = False, IsSwitching = "
        "False, LocalRef = refs/heads/feature }");
    EXPECT_EQ(change.arguments(), (QStringList { "branch", "feature", "main" }));
}

} // namespace

namespace {

// A git that, asked to rename, deletes the old ref as git's own rename does first, and is then stopped before it
// writes the new one.
TEST(BranchRenameStopped, BetweenItsRefStepsGivesTheBranchItsOldNameBack)
{
    const TestRepository repository = branchRepository();
    const QString tip = tipOf(repository, "topic");
    const StandInPrograms programs;
    const QString marker = programs.path("rename-started");
    const QByteArray git = realGit().toUtf8();
    const auto standIn = programs.script("git",
        "case \" $* \" in *\" -m \"*) '" + git + "' update-ref -d refs/heads/topic; touch '" + marker.toUtf8()
            + "'; exec sleep 600;; esac\nexec '" + git + "' \"$@\"\n");
    const GitWriteRequest request = renameRequest(repository, "topic", "work");

    CancellationSource source;
    GitWriteResult result;
    {
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token(), processRunner(standIn));
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The branch operation ended in an unexpected state. Review the current branch and working files before "
        "continuing.");
    EXPECT_EQ(tipOf(repository, "topic"), tip);
    EXPECT_EQ(tipOf(repository, "work"), QString());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// What a switch to topic leaves when git is stopped while writing files: one of topic's files written over main's, one
// of main's removed and topic's new file cut short; the user's own change stays.
TEST(WorkingFilesPutBack, UndoesWhatAStoppedSwitchWroteAndKeepsTheUsersChange)
{
    const TestRepository repository = branchRepository();
    repository.write(QStringLiteral("a.txt"), "my change\n");
    const RepositorySnapshot state = fullRead(repository);
    const QString topic = tipOf(repository, "topic");
    repository.write(QStringLiteral("b.txt"), "topic b\n");
    repository.remove(QStringLiteral("m.txt"));
    repository.write(QStringLiteral("t.txt"), "top");
    const WriteCommandRunner runner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));
    ASSERT_FALSE(WorkingFiles::asFound(runner, state, {}));

    const WorkingFiles::PutBack putBack = WorkingFiles::putBack(runner, state, topic, true, {});

    EXPECT_TRUE(putBack.asFound());
    EXPECT_EQ(WorkingFiles::describe(putBack, QStringLiteral("Working files left as they are:")),
        "Working files put back as they were:\nb.txt\nm.txt\nt.txt");
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(), "M a.txt");
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "my change\n");
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "b\n");
    EXPECT_EQ(repository.read(QStringLiteral("m.txt")), "main\n");
    EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("t.txt"))));
}

// Stopped after it had written the index too, just before it would have moved HEAD.
TEST(WorkingFilesPutBack, UndoesTheIndexAStoppedSwitchWrote)
{
    const TestRepository repository = branchRepository();
    repository.write(QStringLiteral("a.txt"), "my change\n");
    const RepositorySnapshot state = fullRead(repository);
    const QString topic = tipOf(repository, "topic");
    repository.git({ "read-tree", "-m", "-u", "HEAD", topic });
    const WriteCommandRunner runner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));
    ASSERT_EQ(repository.read(QStringLiteral("t.txt")), "topic\n");

    EXPECT_TRUE(WorkingFiles::putBack(runner, state, topic, false, {}).asFound());

    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "M a.txt");
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "my change\n");
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "b\n");
    EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("t.txt"))));
}

TEST(WorkingFilesPutBack, LeavesAFileItDidNotWrite)
{
    const TestRepository repository = branchRepository();
    const RepositorySnapshot state = fullRead(repository);
    // Not a beginning of topic's t.txt: not written by git.
    repository.write(QStringLiteral("t.txt"), "someone else's\n");
    const WriteCommandRunner runner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));

    const WorkingFiles::PutBack putBack = WorkingFiles::putBack(runner, state, tipOf(repository, "topic"), true, {});

    EXPECT_EQ(WorkingFiles::describe(putBack, QStringLiteral("Working files left as they are:")),
        "Working files left as they are:\nt.txt");
    EXPECT_EQ(repository.read(QStringLiteral("t.txt")), "someone else's\n");
}

} // namespace
