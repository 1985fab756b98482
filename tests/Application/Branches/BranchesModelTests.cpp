// The branch catalog, switching, deleting, going to a commit and the question before leaving detached commits, on
// real repositories with real bare remotes through the real writer.

#include "../Live/LiveRig.h"
#include "Application/Branches/BranchesModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Support/CaseNames.h"
#include "Support/LfsPointers.h"
#include "Support/LoaderReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::BranchesModel;
using Application::LoaderBase;
using Domain::BranchAction;
using Domain::BranchInfo;
using Domain::BranchOperation;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using namespace Qt::StringLiterals;

// Waits until the catalog's current load has finished. ASSERT_TRUE returns from this helper alone,
// so a failed load marks the test as failed but the caller runs on. Tests call it again after a
// write, before they look up a branch in the changed catalog.
void settle(BranchesModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.branches().currentLoadAsync()).value);
}

// The branch of that name in the catalog: the current one, a local one or a remote one.
std::optional<BranchInfo> branchNamed(BranchesModel& model, const QString& name)
{
    // The reference is into the model's own value, while the result is a copy, so callers may keep
    // it across a later reload. Remote branches are found under their full name, such as
    // "origin/feature". An unknown name gives nullopt, which must not be dereferenced.
    const Domain::BranchCatalog& catalog = model.branches().value();
    if (catalog.current && catalog.current->name == name)
        return catalog.current;
    for (const BranchInfo& branch : catalog.local + catalog.remote())
        if (branch.name == name)
            return branch;
    return std::nullopt;
}

// The branch HEAD is on; empty when detached.
QString headBranch(const TestRepository& repository)
{
    // With -q, symbolic-ref fails silently on a detached HEAD. That is an expected answer here,
    // hence tryGit; the empty text then compares equal to QString().
    return repository.tryGit({ u"symbolic-ref"_s, u"-q"_s, u"--short"_s, u"HEAD"_s }).text();
}

bool hasBranch(const TestRepository& repository, const QString& name)
{
    // The refs/heads/ prefix keeps a tag or a remote-tracking branch of the same name from
    // counting. A missing ref prints nothing under -q --verify, so empty text means no such
    // branch.
    return !repository.tryGit({ u"rev-parse"_s, u"-q"_s, u"--verify"_s, u"refs/heads/"_s + name }).text().isEmpty();
}

// main at A and "side" at A; HEAD detached at C, a child of A that no branch holds.
struct DetachedAway {
    // The order matters: "side" is created while HEAD is still on main at A, and C is committed
    // after the detach, so it moves neither main nor side. HEAD alone then leads to C, and
    // switching away would leave it on no branch.
    DetachedAway()
    {
        a = local.commitFile(u"a.txt"_s, "a\n", u"A"_s);
        local.git({ u"branch"_s, u"side"_s });
        local.git({ u"switch"_s, u"-q"_s, u"--detach"_s });
        c = local.commitFile(u"c.txt"_s, "c\n", u"C"_s);
    }

    TestRepository local;
    QString a;
    QString c;
};

// Follows the whole path: the switch is held back, a question appears, and the answer first
// creates a branch at C and then carries out the switch that was asked for at the start.
TEST(BranchesModelTest, KeepsTheDetachedCommitsOnANewBranchThenSwitches)
{
    LiveRig rig;
    DetachedAway repository;
    rig.open(repository.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    EXPECT_EQ(model.keptName(), QString());
    const std::optional<BranchInfo> main = branchNamed(model, u"main"_s);
    ASSERT_TRUE(main);

    const std::optional<GitWriteResult> asked = valueOf(model.switchToAsync(*main));

    // No result together with an untouched writer means that the switch was put off, not that it
    // ran or failed.
    EXPECT_EQ(asked, std::nullopt);
    EXPECT_EQ(rig.writer->entered, 0);
    ASSERT_TRUE(model.asking());
    EXPECT_EQ(model.asking()->head, repository.c);
    // The suggested name is "kept-from-" and the first seven digits of the detached commit's id.
    // It exists only while the question is open: it is empty before the question and again after
    // the answer.
    EXPECT_EQ(model.keptName(), u"kept-from-"_s + repository.c.left(7));
    EXPECT_EQ(headBranch(repository.local), QString());

    // The answer need not use the suggested name. An empty optional means that there is no
    // sentence to show in the dialog, so both the keeping and the switch went through.
    EXPECT_EQ(valueOf(model.keepThenLeaveAsync(u"keep"_s)), std::nullopt);

    EXPECT_EQ(repository.local.git({ u"rev-parse"_s, u"keep"_s }).text(), repository.c);
    EXPECT_EQ(headBranch(repository.local), u"main"_s);
    // Only the opening sentence is fixed here; the status goes on after it with text this test
    // leaves open.
    EXPECT_TRUE(rig.statusBar->status().startsWith(u"The commits are kept on keep. "_s))
        << rig.statusBar->status().toStdString();
    EXPECT_EQ(model.asking(), std::nullopt);
    EXPECT_EQ(model.keptName(), QString());
}

TEST(BranchesModelTest, LeavingTheCommitsBehindSwitchesWithoutANewBranch)
{
    LiveRig rig;
    DetachedAway repository;
    rig.open(repository.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    // Counts from before the question is raised, so the expected total is 2: one notification when
    // the question appears and one when it is cleared.
    int notified = 0;
    QObject::connect(&model, &BranchesModel::askingChanged, [&notified] { ++notified; });
    valueOf(model.switchToAsync(*branchNamed(model, u"main"_s)));
    ASSERT_TRUE(model.asking());

    EXPECT_EQ(valueOf(model.leaveBehindAsync()), std::nullopt);

    EXPECT_EQ(headBranch(repository.local), u"main"_s);
    // The exact list shows that no branch was made for C; main and side are the two the fixture
    // began with.
    EXPECT_EQ(repository.local.git({ u"branch"_s, u"--format=%(refname:short)"_s }).text(), u"main\nside"_s);
    EXPECT_EQ(model.asking(), std::nullopt);
    EXPECT_EQ(notified, 2);
}

struct StaleCase {
    std::string name;
    // Chooses the answer given to the outdated question: true calls keepThenLeaveAsync, false
    // calls leaveBehindAsync. Both must refuse alike.
    bool keep = true;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures. It must therefore stay in the same namespace as StaleCase; without it the parameter
// would be shown as raw bytes.
void PrintTo(const StaleCase& staleCase, std::ostream* out)
{
    *out << staleCase.name;
}

class StaleAnswers : public testing::TestWithParam<StaleCase> { };

// An answer holds only for the commit the question was asked about. Here HEAD goes from C to D in
// between, so neither answer may create a branch or switch.
TEST_P(StaleAnswers, WriteNothingOnceHeadMoved)
{
    LiveRig rig;
    DetachedAway repository;
    rig.open(repository.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    valueOf(model.switchToAsync(*branchNamed(model, u"main"_s)));
    ASSERT_TRUE(model.asking());
    // Committing on the detached HEAD moves it without touching a branch. D is a child of C, so C
    // is not lost, yet the question still names C and the answer no longer fits.
    const QString moved = repository.local.commitFile(u"d.txt"_s, "d\n", u"D"_s);
    rig.refresh();

    const std::optional<QString> sentence
        = valueOf(GetParam().keep ? model.keepThenLeaveAsync(u"keep"_s) : model.leaveBehindAsync());

    EXPECT_EQ(sentence, u"Repository changed. Cancel and choose the branch again."_s);
    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_FALSE(hasBranch(repository.local, u"keep"_s));
    EXPECT_EQ(headBranch(repository.local), QString());
    EXPECT_EQ(repository.local.head(), moved);
    // The question stays open after the refusal, which leaves the user able to cancel it as the
    // sentence says.
    EXPECT_TRUE(model.asking());
}

INSTANTIATE_TEST_SUITE_P(Answers, StaleAnswers,
    testing::Values(StaleCase { .name = "keep", .keep = true }, StaleCase { .name = "leave behind", .keep = false }),
    CaseName());

// Pairs a position of HEAD with a move. A question is due when HEAD stands on a commit that no
// branch holds and the move takes it elsewhere without putting a branch there.
struct AskCase {
    std::string name;
    // Where HEAD is before the move: on main, detached at A (which main holds), or detached at C (held by none).
    enum class Head { OnBranch, DetachedHeld, DetachedAway } head = Head::OnBranch;
    // What is done: switch to side, create "new" at A and switch, create at HEAD and switch, create at A without
    // switching.
    enum class Move { SwitchToSide, CreateAtAAndSwitch, CreateHereAndSwitch, CreateAtAOnly } move = Move::SwitchToSide;
    bool asks = false;
};

void PrintTo(const AskCase& askCase, std::ostream* out)
{
    *out << askCase.name;
}

class LeavingDetached : public testing::TestWithParam<AskCase> { };

TEST_P(LeavingDetached, AsksOnlyWhenCommitsNoBranchHoldsWouldBeLeft)
{
    const AskCase& askCase = GetParam();
    LiveRig rig;
    DetachedAway repository;
    // The fixture starts detached at C, so DetachedAway needs no step. The other positions are set
    // with plain git before the rig opens the repository, so this first move away from C does not
    // go through the model.
    if (askCase.head == AskCase::Head::OnBranch)
        repository.local.git({ u"switch"_s, u"-q"_s, u"main"_s });
    else if (askCase.head == AskCase::Head::DetachedHeld)
        repository.local.git({ u"switch"_s, u"-q"_s, u"--detach"_s, repository.a });
    const QString before = repository.local.head();
    const QString beforeBranch = headBranch(repository.local);
    rig.open(repository.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);

    std::optional<GitWriteResult> result;
    if (askCase.move == AskCase::Move::SwitchToSide) {
        result = valueOf(model.switchToAsync(*branchNamed(model, u"side"_s)));
    } else {
        // Without a start point the branch is created at HEAD, which is C in the row that uses it.
        // The new branch then holds C, so switching to it leaves nothing behind.
        BranchOperation operation { .name = u"new"_s };
        if (askCase.move != AskCase::Move::CreateHereAndSwitch)
            operation.startPoint = repository.a;
        operation.switchTo = askCase.move != AskCase::Move::CreateAtAOnly;
        // The operation is captured by value, so the run carries its own copy. createAsync gets
        // both the operation, to judge whether a question is needed, and the run, to carry it out;
        // the writer count below shows that asking does not start the run.
        BranchesModel::MoveRun run = [&model, operation] { return model.writeAsync(BranchAction::Create, operation); };
        result = valueOf(model.createAsync(operation, run));
    }

    EXPECT_EQ(model.asking().has_value(), askCase.asks);
    // In an asking case nothing may have happened yet: no result, no write, and the same commit
    // and branch as before. The return skips the checks that need a result.
    if (askCase.asks) {
        EXPECT_EQ(result, std::nullopt);
        EXPECT_EQ(rig.writer->entered, 0);
        EXPECT_EQ(repository.local.head(), before);
        EXPECT_EQ(headBranch(repository.local), beforeBranch);
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    // Creating without switching must leave HEAD as it was. In that row it is detached, so the
    // expected branch is the empty beforeBranch, not "new".
    const QString expectedBranch = askCase.move == AskCase::Move::SwitchToSide ? u"side"_s
        : askCase.move == AskCase::Move::CreateAtAOnly                         ? beforeBranch
                                                                               : u"new"_s;
    EXPECT_EQ(headBranch(repository.local), expectedBranch);
}

// The two rows that ask both take HEAD from C to A, once through "side" and once through a "new"
// created at A. Being detached is not enough: at A, main and side hold the commit, so the second
// row switches at once.
INSTANTIATE_TEST_SUITE_P(Moves, LeavingDetached,
    testing::Values(AskCase { .name = "on a branch switching",
                        .head = AskCase::Head::OnBranch,
                        .move = AskCase::Move::SwitchToSide,
                        .asks = false },
        AskCase { .name = "detached at a held commit switching",
            .head = AskCase::Head::DetachedHeld,
            .move = AskCase::Move::SwitchToSide,
            .asks = false },
        AskCase { .name = "detached away switching",
            .head = AskCase::Head::DetachedAway,
            .move = AskCase::Move::SwitchToSide,
            .asks = true },
        AskCase { .name = "detached away creating elsewhere and switching",
            .head = AskCase::Head::DetachedAway,
            .move = AskCase::Move::CreateAtAAndSwitch,
            .asks = true },
        AskCase { .name = "detached away creating here",
            .head = AskCase::Head::DetachedAway,
            .move = AskCase::Move::CreateHereAndSwitch,
            .asks = false },
        AskCase { .name = "detached away creating without switching",
            .head = AskCase::Head::DetachedAway,
            .move = AskCase::Move::CreateAtAOnly,
            .asks = false }),
    CaseName());

// A local repository whose origin (a bare repository) has main and "feature"; fetched, on main.
struct WithRemote {
    // The local "feature" is deleted after its push, so F is reachable through origin/feature
    // alone. That takes -D, because F is not merged into main and the push set no upstream; -d
    // would refuse.
    WithRemote()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"A"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
        local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
        feature = local.commitFile(u"f.txt"_s, "f\n", u"F"_s);
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"feature"_s });
        local.git({ u"switch"_s, u"-q"_s, u"main"_s });
        local.git({ u"branch"_s, u"-q"_s, u"-D"_s, u"feature"_s });
        local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
    }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
    // The id of F, the tip of "feature" on the remote.
    QString feature;
};

// The local branch takes the remote name without "origin/". It has to be created at F and follow
// origin/feature, since the fixture left no local branch of that name.
TEST(BranchesModelTest, SwitchingToARemoteBranchCreatesItsTrackingBranch)
{
    LiveRig rig;
    WithRemote repositories;
    rig.open(repositories.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    const std::optional<BranchInfo> feature = branchNamed(model, u"origin/feature"_s);
    ASSERT_TRUE(feature);

    const std::optional<GitWriteResult> switched = valueOf(model.switchToAsync(*feature));

    ASSERT_TRUE(switched);
    EXPECT_EQ(switched->outcome, GitWriteOutcome::Succeeded) << switched->message.toStdString();
    // The download that comes first, then the creation.
    EXPECT_EQ(rig.writer->entered, 2);
    EXPECT_EQ(headBranch(repositories.local), u"feature"_s);
    EXPECT_EQ(repositories.local.head(), repositories.feature);
    EXPECT_EQ(repositories.local.git({ u"rev-parse"_s, u"--abbrev-ref"_s, u"feature@{upstream}"_s }).text(),
        u"origin/feature"_s);
}

// main is renamed to "Feature", which differs from the remote's "feature" in case alone. The match
// goes by name and not by commit: the current branch is at A while origin/feature is at F, and
// still nothing is written. The status uses the remote branch's spelling.
TEST(BranchesModelTest, SwitchingToTheRemoteBranchOfTheCurrentOneWritesNothing)
{
    LiveRig rig;
    WithRemote repositories;
    repositories.local.git({ u"branch"_s, u"-q"_s, u"-m"_s, u"Feature"_s });
    rig.open(repositories.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    const std::optional<BranchInfo> feature = branchNamed(model, u"origin/feature"_s);
    ASSERT_TRUE(feature);

    EXPECT_EQ(valueOf(model.switchToAsync(*feature)), std::nullopt);

    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_EQ(rig.statusBar->status(), u"You are already on feature."_s);
    EXPECT_EQ(headBranch(repositories.local), u"Feature"_s);
}

TEST(BranchesModelTest, AFailedLfsDownloadLeavesHeadWhereItWas)
{
    LiveRig rig;
    WithRemote repositories;
    // "lfs" on the remote holds a pointer whose content the remote does not have.
    repositories.local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"lfs"_s });
    // Sends every .bin file through the LFS filter, so checking out this branch needs the content
    // behind the pointer.
    repositories.local.write(u".gitattributes"_s, "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    repositories.local.write(u"big.bin"_s, pointerToMissingLfsContent());
    repositories.local.commitAll(u"Pointer"_s);
    repositories.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"lfs"_s });
    repositories.local.git({ u"switch"_s, u"-q"_s, u"main"_s });
    repositories.local.git({ u"branch"_s, u"-q"_s, u"-D"_s, u"lfs"_s });
    // Installed after the pushes and switches above, because git lfs install also adds a pre-push
    // hook, which would look for the content that is missing on purpose. From here on a checkout
    // in this repository runs the LFS filter.
    repositories.local.git({ u"lfs"_s, u"install"_s, u"--local"_s });
    const QString before = repositories.local.head();
    rig.open(repositories.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    const std::optional<BranchInfo> lfs = branchNamed(model, u"origin/lfs"_s);
    ASSERT_TRUE(lfs);

    const std::optional<GitWriteResult> switched = valueOf(model.switchToAsync(*lfs));

    ASSERT_TRUE(switched);
    EXPECT_EQ(switched->outcome, GitWriteOutcome::Rejected) << switched->message.toStdString();
    EXPECT_EQ(switched->message,
        u"Git LFS could not download the content of the branch's files, so you stay on the current branch. Git "
        u"LFS's details are below."_s);
    // One write, the download, where a successful switch to a remote branch takes two. Its failure
    // stops the sequence before the creation, so no local "lfs" is left half made.
    EXPECT_EQ(rig.writer->entered, 1);
    EXPECT_EQ(headBranch(repositories.local), u"main"_s);
    EXPECT_EQ(repositories.local.head(), before);
    EXPECT_FALSE(hasBranch(repositories.local, u"lfs"_s));
}

// requestDeleteAsync returns true when the user has to be asked first and false when the branch
// could be deleted straight away. deleteAsync with true then forces what the request held back.
TEST(BranchesModelTest, DeletesOnRequestAndAsksOnlyWhenNeeded)
{
    LiveRig rig;
    WithRemote repositories;
    repositories.local.git({ u"branch"_s, u"merged"_s });
    // Without --no-track the branch would have origin/feature as its upstream. git branch -d
    // compares with the upstream when there is one, so it would count as merged and the question
    // would not come up.
    repositories.local.git({ u"branch"_s, u"--no-track"_s, u"unmerged"_s, u"origin/feature"_s });
    rig.open(repositories.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);

    // A remote branch always asks and writes nothing.
    EXPECT_TRUE(valueOf(model.requestDeleteAsync(*branchNamed(model, u"origin/feature"_s))));
    EXPECT_EQ(rig.writer->entered, 0);
    EXPECT_FALSE(repositories.bare.git({ u"rev-parse"_s, u"feature"_s }).text().isEmpty());

    // A merged branch goes at once.
    EXPECT_FALSE(valueOf(model.requestDeleteAsync(*branchNamed(model, u"merged"_s))));
    EXPECT_FALSE(hasBranch(repositories.local, u"merged"_s));

    // An unmerged one stays and asks; forced, it goes.
    settle(model);
    // Looked up after the catalog was settled again, because deleting "merged" has changed the
    // branches since the first load.
    const std::optional<BranchInfo> unmerged = branchNamed(model, u"unmerged"_s);
    ASSERT_TRUE(unmerged);
    EXPECT_TRUE(valueOf(model.requestDeleteAsync(*unmerged)));
    EXPECT_TRUE(hasBranch(repositories.local, u"unmerged"_s));
    const std::optional<GitWriteResult> forced = valueOf(model.deleteAsync(*unmerged, true));
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->outcome, GitWriteOutcome::Succeeded) << forced->message.toStdString();
    EXPECT_FALSE(hasBranch(repositories.local, u"unmerged"_s));

    // Renaming trims the new name.
    settle(model);
    // Renames the branch HEAD is on, so HEAD must follow it: " trunk " is given and the current
    // branch ends up as "trunk" without the spaces.
    const std::optional<GitWriteResult> renamed
        = valueOf(model.renameAsync(*branchNamed(model, u"main"_s), u" trunk "_s));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->outcome, GitWriteOutcome::Succeeded) << renamed->message.toStdString();
    EXPECT_EQ(headBranch(repositories.local), u"trunk"_s);
}

// Describes where HEAD is, which commit is gone to and which branches end there. From these the
// model either says that HEAD is already there or returns a question; it does not move HEAD by
// itself.
struct GoToCase {
    std::string name;
    // HEAD detached at A instead of on main.
    bool detached = false;
    // The commit gone to: A (HEAD's), or B (the tip of "later").
    bool toHead = true;
    // Another local branch ends at A.
    bool twinAtA = false;
    // Whether the catalog is read again. On a branch, going to HEAD's own commit is settled
    // without it; a detached HEAD needs it even for its own commit, to learn which branches end
    // there.
    bool readsBranches = true;
    bool asks = false;
    // The name of the branch the question offers because it ends at the commit; nullopt when no
    // question is expected.
    std::optional<QString> tip;
};

void PrintTo(const GoToCase& goToCase, std::ostream* out)
{
    *out << goToCase.name;
}

class GoingToACommit : public testing::TestWithParam<GoToCase> { };

TEST_P(GoingToACommit, AsksOnlyWhenHeadWouldMove)
{
    const GoToCase& goToCase = GetParam();
    LiveRig rig;
    TestRepository local;
    const QString a = local.commitFile(u"a.txt"_s, "a\n", u"A"_s);
    local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"later"_s });
    const QString b = local.commitFile(u"b.txt"_s, "b\n", u"Add the parser"_s);
    local.git({ u"switch"_s, u"-q"_s, u"main"_s });
    // Made while main is checked out, so main and "twin" both end at A.
    if (goToCase.twinAtA)
        local.git({ u"branch"_s, u"twin"_s });
    if (goToCase.detached)
        local.git({ u"switch"_s, u"-q"_s, u"--detach"_s });
    rig.open(local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    ASSERT_TRUE(model.canGoTo());
    // Set up after the opening load has settled, so the count covers the read made by goToAsync
    // and not the first one.
    LoaderReads reads(model.branches());
    // Cleared so that a status found afterwards can only come from goToAsync, and so that the
    // asking cases can check that it stays empty.
    rig.statusBar->setStatus(QString());
    const Domain::HistoryCommit commit { .id = goToCase.toHead ? a : b,
        .subject = goToCase.toHead ? u"A"_s : u"Add the parser"_s };

    const std::optional<Domain::GoToQuestion> question = valueOf(model.goToAsync(commit));

    EXPECT_EQ(reads.count, goToCase.readsBranches ? 1 : 0);
    ASSERT_EQ(question.has_value(), goToCase.asks);
    if (question) {
        // Reduces the offered branch to its name, so that "no branch offered" and a wrong branch
        // both show up in one comparison.
        EXPECT_EQ(question->tip ? std::optional(question->tip->name) : std::nullopt, goToCase.tip);
        EXPECT_TRUE(question->suggestedName.has_value());
        EXPECT_EQ(rig.statusBar->status(), QString());
    } else {
        EXPECT_EQ(rig.statusBar->status(), u"You are already on this commit."_s);
    }
    EXPECT_EQ(rig.writer->entered, 0);
}

// A detached HEAD at A shows the difference a count makes. If main alone ends there, the question
// offers main, since HEAD could be put back on it; with "twin" there as well there is no single
// branch to offer, and the status says that HEAD is already there.
INSTANTIATE_TEST_SUITE_P(Commits, GoingToACommit,
    testing::Values(GoToCase { .name = "HEAD's commit on a branch",
                        .detached = false,
                        .toHead = true,
                        .readsBranches = false,
                        .asks = false },
        GoToCase { .name = "another commit", .toHead = false, .asks = true, .tip = u"later"_s },
        GoToCase { .name = "detached HEAD's commit that several branches end at",
            .detached = true,
            .toHead = true,
            .twinAtA = true,
            .asks = false },
        GoToCase { .name = "detached HEAD's commit that one branch ends at",
            .detached = true,
            .toHead = true,
            .asks = true,
            .tip = u"main"_s }),
    CaseName());

TEST(BranchesModelTest, GoingToACommitWhileTheBranchesChangeAsksToTryAgain)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"A"_s);
    local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"later"_s });
    const QString b = local.commitFile(u"b.txt"_s, "b\n", u"B"_s);
    local.git({ u"switch"_s, u"-q"_s, u"main"_s });
    rig.open(local);
    BranchesModel& model = rig.repository->branches();
    // Settled before the handler below is connected, so that the opening load does not set it off
    // and the change falls into the read made by goToAsync.
    settle(model);
    // While the catalog is read, a new branch appears and the repository is read again.
    QObject::connect(&model.branches(), &LoaderBase::isBusyChanged, &model, [&] {
        // The hasBranch check lets this act once. The branch is created before the refresh, so
        // busy signals raised by that refresh find "fresh" and do nothing; otherwise git would be
        // asked to create it a second time.
        if (model.branches().isBusy() && !hasBranch(local, u"fresh"_s)) {
            local.git({ u"branch"_s, u"fresh"_s });
            rig.refresh();
        }
    });

    // The catalog that was being read is out of date, so no question is built from it. The result
    // is empty, as it is for a commit HEAD is already on, and only the status tells the two apart.
    EXPECT_EQ(valueOf(model.goToAsync({ .id = b, .subject = u"B"_s })), std::nullopt);

    EXPECT_EQ(rig.statusBar->status(),
        u"The repository changed while its branches were read. Double-click the commit again."_s);
}

// The keep-then-leave sequence meeting a write that does not go as planned: whatever happens, the detached commits
// stay reachable and nothing is switched unless the repository is still where the question was asked.
struct KeepFaultCase {
    std::string name;
    // A hook of the keeping write moves HEAD to another detached commit once the branch is created.
    bool headMovesDuringKeep = false;
    // The keeping write is cancelled before git runs.
    bool cancelled = false;
    // Another keep is asked for while the first runs.
    bool askedTwice = false;
    // Has three meanings: nullopt expects no sentence, an empty string expects some sentence
    // without checking its words, and any other text must match exactly.
    std::optional<QString> sentence;
    // Whether "keep" exists at the end; if so it must point at C.
    bool kept = false;
    // Whether HEAD ends up on main. The question is expected to be gone in just this case.
    bool switched = false;
};

void PrintTo(const KeepFaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

class KeepFault : public testing::TestWithParam<KeepFaultCase> { };

TEST_P(KeepFault, KeepsTheCommitsReachable)
{
    const KeepFaultCase& faultCase = GetParam();
    LiveRig rig;
    DetachedAway repository;
    rig.open(repository.local);
    BranchesModel& model = rig.repository->branches();
    settle(model);
    valueOf(model.switchToAsync(*branchNamed(model, u"main"_s)));
    ASSERT_TRUE(model.asking());
    // The hook runs after the keeping write, between the two steps of the answer. "keep" already
    // points at C by then, but HEAD has gone on to a new commit, so the switch must not follow.
    if (faultCase.headMovesDuringKeep)
        rig.writer->afterWrite = [&](const Domain::GitWriteRequest&) {
            repository.local.commitFile(u"elsewhere.txt"_s, "e\n", u"Elsewhere"_s);
        };
    // Must come before the keep is started; otherwise the write could finish before the test
    // cancels it or asks a second time.
    if (faultCase.cancelled || faultCase.askedTwice)
        rig.writer->hold();

    // Started but not awaited, so the test can act while the write is held. Its sentence is
    // collected further down.
    QCoro::Task<std::optional<QString>> keeping = model.keepThenLeaveAsync(u"keep"_s);
    if (faultCase.cancelled || faultCase.askedTwice) {
        // Runs the event loop until the writer has the request. From that point the model must
        // report busy, and a cancellation meets a write that is under way.
        runEventsUntil([&] { return rig.writer->entered == 1; });
        EXPECT_TRUE(model.busy().isBusy());
        if (faultCase.askedTwice) {
            // Comes back while the first write is still held, so the second request is dropped and
            // not queued. The later check for "other" confirms that it does not run afterwards
            // either.
            EXPECT_EQ(valueOf(model.keepThenLeaveAsync(u"other"_s)), std::nullopt);
        }
        // Cancelled before the release, while the write is still held, so git does not run and
        // "keep" is not created.
        if (faultCase.cancelled)
            rig.repository->writer().cancel();
        rig.writer->release();
    }
    // The task is moved in, as it can be awaited by one owner only.
    const std::optional<QString> sentence = valueOf(std::move(keeping));

    EXPECT_EQ(sentence.has_value(), faultCase.sentence.has_value()) << sentence.value_or(QString()).toStdString();
    if (faultCase.sentence && sentence && !faultCase.sentence->isEmpty()) {
        EXPECT_EQ(*sentence, *faultCase.sentence);
    }
    EXPECT_FALSE(model.busy().isBusy());
    EXPECT_EQ(hasBranch(repository.local, u"keep"_s), faultCase.kept);
    if (faultCase.kept) {
        // C and not HEAD is the commit to keep: in the hook case HEAD has moved past it by now.
        EXPECT_EQ(repository.local.git({ u"rev-parse"_s, u"keep"_s }).text(), repository.c);
    }
    EXPECT_FALSE(hasBranch(repository.local, u"other"_s));
    EXPECT_EQ(headBranch(repository.local), faultCase.switched ? u"main"_s : QString());
    // C is reachable: from "keep", or from the detached HEAD.
    EXPECT_TRUE(
        repository.local
            .tryGit({ u"merge-base"_s, u"--is-ancestor"_s, repository.c, faultCase.kept ? u"keep"_s : u"HEAD"_s })
            .exitCode
        == 0);
    // The question goes away only with a completed switch. After a refusal or a cancellation it
    // stays, so the user can answer again or cancel.
    EXPECT_EQ(model.asking().has_value(), !faultCase.switched);
}

// In the first row the branch is kept although the switch is refused: the new branch is not taken
// back when the second step fails. In the last row the first keep runs to its end, undisturbed by
// the second.
INSTANTIATE_TEST_SUITE_P(Faults, KeepFault,
    testing::Values(KeepFaultCase { .name = "HEAD moves while the branch is created",
                        .headMovesDuringKeep = true,
                        .sentence = u"Repository changed. Cancel and choose the branch again."_s,
                        .kept = true,
                        .switched = false },
        // The writer words the cancellation; its sentence comes back for the dialog.
        KeepFaultCase { .name = "the keeping write is cancelled",
            .cancelled = true,
            .sentence = QString(),
            .kept = false,
            .switched = false },
        KeepFaultCase { .name = "a second keep while the first runs is dropped",
            .askedTwice = true,
            .sentence = std::nullopt,
            .kept = true,
            .switched = true }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
