// The writers whose git works on the live index, with a git killed by a signal from elsewhere while it holds
// index.lock, and a write started while another program holds it: a lock the write's own dead git left is removed
// once its process group is gone, and a lock that stays is what the answer names.

#include "Infrastructure/Git/Merge/PickRepositories.h"

#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const QString indexLocked = QStringLiteral(
    "The Git index is locked. If a Git program is still running, wait for it to finish; if none is, an interrupted "
    "one left index.lock in the repository's Git folder: remove that file, then try again. Orvo never removes it on "
    "its own.");

// main: "base" (a.txt, b.txt), then "main work" (a.txt); "topic" from base adds c.txt; one stash entry of b.txt.
TestRepository liveIndexRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "topic" });
    repository.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("topic work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "a2\n", QStringLiteral("main work"));
    repository.write(QStringLiteral("b.txt"), "stashed\n");
    repository.git({ "stash", "push", "--quiet", "-m", "kept" });
    return repository;
}

struct KilledCase {
    std::string name;
    // The words of the command the stand-in kills, as they stand in git's arguments.
    QByteArray pattern;
    std::function<GitWriteRequest(const TestRepository&)> request;
};

void PrintTo(const KilledCase& test, std::ostream* out)
{
    *out << test.name;
}

class LiveIndexKilledGitFault : public testing::TestWithParam<KilledCase> { };

TEST_P(LiveIndexKilledGitFault, LeavesNoLockOfItsOwnOrNamesIt)
{
    const KilledCase& test = GetParam();
    const TestRepository repository = liveIndexRepository();
    const QString head = repository.head();
    const StandInPrograms programs;
    // Takes index.lock as git does, and dies there.
    const auto git = programs.script(QStringLiteral("git"),
        "real='" + QFile::encodeName(realGit()) + "'\ncase \" $* \" in *" + test.pattern
            + "*) : > \"$(\"$real\" rev-parse --git-dir)/index.lock\"; kill -9 0;; esac\nexec \"$real\" \"$@\"\n");

    const GitWriteResult result = execute(test.request(repository), {}, processRunner(git));

    EXPECT_NE(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_NE(result.message, indexLocked);
    EXPECT_EQ(repository.head(), head);
    EXPECT_EQ(repository.git({ "stash", "list", "--format=%s" }).text(), "On main: kept");
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Writers, LiveIndexKilledGitFault,
    testing::Values(KilledCase { "StashPush", "\" stash push \"",
                        [](const TestRepository& repository) {
                            repository.write(QStringLiteral("b.txt"), "changed\n");
                            return GitWriteRequest(StashRequest { .common = { .expected = plannedOn(repository) },
                                .stash = { .message = QStringLiteral("pushed") },
                                .action = StashAction::Push });
                        } },
        KilledCase { "StashApply", "\" stash apply \"",
            [](const TestRepository& repository) {
                return GitWriteRequest(StashRequest { .common = { .expected = plannedOn(repository) },
                    .stash = { .id = repository.git({ "rev-parse", "stash@{0}" }).text() },
                    .action = StashAction::Apply });
            } },
        KilledCase { "CherryPick", "\" cherry-pick \"",
            [](const TestRepository& repository) {
                return GitWriteRequest(cherryPickOf(repository, repository.git({ "rev-parse", "topic" }).text()));
            } },
        KilledCase { "Revert", "\" revert \"",
            [](const TestRepository& repository) { return GitWriteRequest(revertOf(repository, repository.head())); } },
        KilledCase { "Rebase", "\" rebase \"",
            [](const TestRepository& repository) {
                return GitWriteRequest(RebaseRequest { .common = { .expected = plannedOn(repository) },
                    .ontoName = QStringLiteral("topic"),
                    .ontoHead = repository.git({ "rev-parse", "topic" }).text() });
            } }),
    [](const testing::TestParamInfo<KilledCase>& info) { return info.param.name; });

// Another program's lock is never taken away, and the answer says what stops the write.
TEST(LiveIndexLock, ADiscardWhileAnotherGitHoldsTheIndexNamesTheLock)
{
    const TestRepository repository = liveIndexRepository();
    repository.write(QStringLiteral("a.txt"), "edited\n");
    const GitWriteRequest request = DiscardRequest { .common = { .expected = plannedOn(repository) },
        .paths = { GitPath::fromText(QStringLiteral("a.txt")) } };
    QFile lock(gitFile(repository, QStringLiteral("index.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, indexLocked);
    EXPECT_TRUE(lock.exists());
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "edited\n");
}

} // namespace
