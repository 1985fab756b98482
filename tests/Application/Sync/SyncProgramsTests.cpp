// How many git programs a pull and a commit start, from the press to the answer and the sync overview read after
// it, counted by a git on the shell's path that logs each run and then runs the real one. A count is exact: the same
// repository asks the same programs every time, so a program more (or a walk of the working tree more) fails here.

#include "Application/Branches/BranchesModel.h"
#include "Support/LoggingGit.h"
#include "SyncRig.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;

struct ProgramsRig {
    // The logging git runs from the opening on, so what the process learns once about a git program (the answers
    // about ref names) is learnt before a step is counted, as in a session that has run for a while.
    ProgramsRig()
    {
        sync.rig.shell.gitExecutable->setPath(logging.path());
        sync.open();
        logging.clear();
    }

    // Reads the repository again as a watcher would, so the next write is planned on what is there, and forgets the
    // runs so far.
    void reread()
    {
        sync.rig.refresh();
        settle();
        logging.clear();
    }

    // Waits until neither the sync overview nor the branch list is being read, also a read that one that ended
    // started: every program a step starts has then been started and has ended.
    void settle() const
    {
        Application::Loader<Domain::BranchCatalog>& branches = sync.rig.repository->branches().branches();
        for (int round = 0; round < 100; ++round) {
            sync.settle();
            awaitCompletion(branches.currentLoadAsync());
            sync.rig.runDispatched();
            if (!sync.model().isReading() && !branches.isBusy())
                return;
        }
    }

    LoggingGit logging;
    SyncRig sync;
};

struct ProgramsCase {
    const char* name;
    // Makes the repository ready and runs the write through the model, as a press does.
    std::optional<Domain::GitWriteResult> (*write)(ProgramsRig&);
    GitWriteOutcome outcome;
    // Every program the write and the overview after it start.
    int programs;
    // The full status reads among them: each walks the whole working tree.
    int walks;
};

void PrintTo(const ProgramsCase& value, std::ostream* out)
{
    *out << value.name;
}

std::optional<Domain::GitWriteResult> pulled(ProgramsRig& rig)
{
    std::optional<Domain::GitWriteResult> result = rig.sync.synchronize(SyncAction::Pull, rig.sync.model().canPull());
    rig.settle();
    return result;
}

std::optional<Domain::GitWriteResult> fastForwardPull(ProgramsRig& rig)
{
    rig.sync.pushFromElsewhere();
    rig.reread();
    return pulled(rig);
}

std::optional<Domain::GitWriteResult> conflictingPull(ProgramsRig& rig)
{
    rig.sync.pushFromElsewhere(u"a.txt"_s);
    rig.sync.local.commitFile(u"a.txt"_s, "mine\n", u"Mine"_s);
    rig.reread();
    return pulled(rig);
}

std::optional<Domain::GitWriteResult> commit(ProgramsRig& rig)
{
    rig.sync.local.write(u"c.txt"_s, "c\n");
    rig.sync.local.git({ u"add"_s, u"c.txt"_s });
    rig.reread();
    std::optional<Domain::GitWriteResult> result
        = rig.sync.rig.write(commitRequest(rig.sync.rig.repository->snapshot(), u"Add c"_s));
    rig.settle();
    return result;
}

class SyncProgramsTest : public testing::TestWithParam<ProgramsCase> { };

TEST_P(SyncProgramsTest, TheWriteAndTheOverviewAfterItStartExactlyTheseGitPrograms)
{
    const ProgramsCase& given = GetParam();
    ProgramsRig rig;

    const std::optional<Domain::GitWriteResult> result = given.write(rig);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, given.outcome) << result->message.toStdString();
    const QStringList runs = rig.logging.takeRuns();
    const std::string listed = runs.join(u'\n').toStdString();
    EXPECT_EQ(runs.size(), given.programs) << listed;
    EXPECT_EQ(runs.filter(u" status --porcelain"_s).size(), given.walks) << listed;
}

INSTANTIATE_TEST_SUITE_P(Writes, SyncProgramsTest,
    testing::Values(ProgramsCase { .name = "AFastForwardPull",
                        .write = &fastForwardPull,
                        .outcome = GitWriteOutcome::Succeeded,
                        .programs = 15,
                        .walks = 2 },
        ProgramsCase { .name = "APullThatStopsOnAConflict",
            .write = &conflictingPull,
            .outcome = GitWriteOutcome::NeedsResolution,
            .programs = 20,
            .walks = 2 },
        ProgramsCase {
            .name = "ACommit", .write = &commit, .outcome = GitWriteOutcome::Succeeded, .programs = 7, .walks = 1 }),
    [](const testing::TestParamInfo<ProgramsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
