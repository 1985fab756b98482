// Clones from the repository list stopped at random moments, by the user's cancel or by git being killed with
// SIGKILL: after every stop the target folder is taken back, the list is as it was and the remote is untouched;
// a clone that finished first is whole and listed. A git killed while the finished clone is checked for the list
// never lets the clone pass for listed.

#include "Application/Catalog/CatalogShelf.h"
#include "Application/Catalog/CloneWorkflow.h"
#include "Support/Files.h"
#include "Support/KillMoments.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::CloneWorkflow;
using Domain::CatalogAdditionOutcome;
using Domain::CloneRequest;
using Domain::CloneResult;
using namespace Qt::StringLiterals;

// A bare remote with enough files that its clone takes a while.
TestRepository busyRemote()
{
    TestRepository remote = TestRepository::bare();
    const TestRepository work;
    for (int file = 0; file < 150; ++file)
        work.write(u"f%1.txt"_s.arg(file), QByteArray(8192, 'x') + QByteArray::number(file));
    work.commitAll(u"many"_s);
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    return remote;
}

// Everything a clone could touch in the remote: its refs, objects and configuration.
QString remoteState(const TestRepository& remote)
{
    return remote.git({ u"for-each-ref"_s }).text() + remote.git({ u"count-objects"_s, u"-v"_s }).text()
        + QString::fromUtf8(bytesOf(remote.gitDir() + u"/config"_s));
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

TEST(CloneWorkflowFaultTest, ACloneStoppedAtRandomMomentsLeavesNothingBehind)
{
    const unsigned seed = 20261218;
    std::mt19937 random(seed);
    const int runs = 16;
    const TestRepository remote = busyRemote();
    const QString before = remoteState(remote);
    // The stand-in kills the clone's git after the delay its file names; every other run is the real git's.
    const StandInPrograms programs;
    const QString delayFile = programs.path(u"delay"_s);
    const QByteArray git = realGit().toUtf8();
    programs.script(u"git"_s,
        "case \" $* \" in\n*\" clone \"*)\n  delay=$(cat '" + QFile::encodeName(delayFile) + "')\n  '" + git
            + "' \"$@\" &\n  child=$!\n  ( sleep \"$delay\"; kill -KILL \"$child\" 2>/dev/null ) &\n"
              "  wait \"$child\"\n  exit $?\n  ;;\nesac\nexec '"
            + git + "' \"$@\"\n");

    qint64 cloneTime = 1;
    std::map<std::string, int> found;
    for (int run = 0; run <= runs; ++run) {
        const bool measuring = run == 0;
        const bool killing = run % 2 == 1;
        // The kills and the cancels each spread over the window by themselves, a slice each.
        const qint64 delay = measuring ? 0 : momentInSlice(random, (run - 1) / 2, runs / 2, cloneTime / 2);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", run " << run << (killing ? ", git killed" : ", cancel")
                                        << " after " << delay << " ms of " << cloneTime
                                        << " (the clone and its listing)");
        writeFile(delayFile, killing ? QByteArray::number(static_cast<double>(delay) / 1000.0, 'f', 3) : "600");
        const Shelf shelf(killing ? programs.path(u"git"_s) : u"git"_s);
        CloneWorkflow workflow(shelf.port(), shelf.shared());
        const QString target = shelf.scratch(u"shop"_s);
        Domain::CancellationSource source;
        if (!measuring && !killing)
            source.cancelAfter(std::chrono::milliseconds(delay));

        QElapsedTimer clock;
        clock.start();
        const Settled<CloneResult> settled = awaitOnThisThread(
            workflow.runAsync(CloneRequest { .cloneUrl = remote.root(), .targetFolder = target }, source.token()));
        if (measuring)
            cloneTime = std::max<qint64>(clock.elapsed(), 1);
        ASSERT_EQ(failureText(settled.failure), "none");
        const CloneResult& result = *settled.value;

        if (result.succeeded) {
            found["cloned"]++;
            EXPECT_EQ(result.message, u"Repository cloned."_s);
            ASSERT_TRUE(result.addition);
            EXPECT_EQ(result.addition->outcome, CatalogAdditionOutcome::Added);
            EXPECT_EQ(shelf.stored().size(), 1);
            EXPECT_EQ(TestRepository::runGit(target, { u"status"_s, u"--porcelain"_s }).text(), QString());
            EXPECT_EQ(TestRepository::runGit(target, { u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
            EXPECT_EQ(bytesOf(target + u"/f7.txt"_s), QByteArray(8192, 'x') + "7");
            EXPECT_EQ(entriesOf(shelf.scratchFolder()), QStringList { u"shop"_s });
        } else {
            ASSERT_FALSE(measuring) << result.message.toStdString();
            found[killing ? "killed" : "canceled"]++;
            if (!killing) {
                EXPECT_EQ(result.message, u"Clone canceled."_s);
            }
            EXPECT_NE(result.message, u"Repository cloned."_s);
            EXPECT_EQ(result.addition, std::nullopt);
            EXPECT_EQ(entriesOf(shelf.scratchFolder()), QStringList());
            EXPECT_FALSE(QFileInfo::exists(shelf.file()));
        }
        EXPECT_EQ(remoteState(remote), before);
    }
    std::string summary;
    for (const auto& [state, count] : found)
        summary += state + ": " + std::to_string(count) + "; ";
    std::cout << "[ clone faults ] " << summary << "clone " << cloneTime << " ms\n";
}

// One git of the check that lists a finished clone, killed by SIGKILL.
struct ListingKill {
    const char* name;
    // The subcommand whose last run (the listing's) the stand-in kills.
    const char* subcommand;
    // The clone still ends listed: only its folder check decides that.
    bool listed;
};

void PrintTo(const ListingKill& kill, std::ostream* out)
{
    *out << kill.name;
}

class CloneListingKillTest : public testing::TestWithParam<ListingKill> { };

TEST_P(CloneListingKillTest, AKilledCheckOfTheFinishedCloneIsNeverAListedSuccess)
{
    const ListingKill& kill = GetParam();
    TestRepository remote = TestRepository::bare();
    {
        const TestRepository work;
        work.commitFile(u"README.md"_s, "# shop\n", u"first"_s);
        work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    }
    // The stand-in counts the runs of each subcommand the check uses and kills itself on the one the files name.
    const StandInPrograms programs;
    const QByteArray folder = QFile::encodeName(programs.folder());
    programs.script(u"git"_s,
        "name=\ncase \" $* \" in\n*\" rev-parse \"*) name=rev-parse ;;\n*\" symbolic-ref \"*) name=symbolic-ref ;;\n"
        "*\" get-url \"*) name=get-url ;;\nesac\nif [ -n \"$name\" ]; then\n  count=$(cat '"
            + folder + "/'$name.count 2>/dev/null || echo 0)\n  count=$((count + 1))\n  echo $count > '" + folder
            + "/'$name.count\n  if [ \"$name\" = \"$(cat '" + folder
            + "/kill-name' 2>/dev/null)\" ] && [ \"$count\" = \"$(cat '" + folder
            + "/kill-at')\" ]; then kill -KILL $$; fi\nfi\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    const auto runOnce = [&](const QString& target, const Shelf& shelf) {
        CloneWorkflow workflow(shelf.port(), shelf.shared());
        const Settled<CloneResult> settled = awaitOnThisThread(
            workflow.runAsync(CloneRequest { .cloneUrl = remote.root(), .targetFolder = target }, {}));
        EXPECT_EQ(failureText(settled.failure), "none");
        return settled.value.value_or(CloneResult {});
    };
    // A first clone counts the runs; the check of the finished clone is the last run of each subcommand.
    {
        const Shelf shelf(programs.path(u"git"_s));
        ASSERT_TRUE(runOnce(shelf.scratch(u"shop"_s), shelf).succeeded);
    }
    const QString counted = programs.path(QString::fromUtf8(kill.subcommand) + u".count"_s);
    const QByteArray last = bytesOf(counted).trimmed();
    ASSERT_FALSE(last.isEmpty());
    QFile::remove(counted);
    for (const char* other : { "rev-parse", "symbolic-ref", "get-url" })
        QFile::remove(programs.path(QString::fromUtf8(other) + u".count"_s));
    writeFile(programs.path(u"kill-name"_s), kill.subcommand);
    writeFile(programs.path(u"kill-at"_s), last);

    const Shelf shelf(programs.path(u"git"_s));
    const QString target = shelf.scratch(u"shop"_s);
    const CloneResult result = runOnce(target, shelf);

    // The clone itself finished either way: it stays on disk, whole.
    EXPECT_EQ(TestRepository::runGit(target, { u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    EXPECT_EQ(bytesOf(target + u"/README.md"_s), "# shop\n");
    if (kill.listed) {
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ(result.message, u"Repository cloned."_s);
        ASSERT_TRUE(result.addition);
        EXPECT_EQ(result.addition->outcome, CatalogAdditionOutcome::Added);
        EXPECT_EQ(shelf.stored().size(), 1);
    } else {
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(
            result.message, u"The clone result could not be displayed. Review the target folder in your Git tools."_s);
        EXPECT_EQ(result.addition, std::nullopt);
        EXPECT_TRUE(shelf.stored().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, CloneListingKillTest,
    testing::Values(ListingKill { "FolderCheck", "rev-parse", false },
        ListingKill { "BranchRead", "symbolic-ref", true }, ListingKill { "OriginRead", "get-url", true }),
    [](const testing::TestParamInfo<ListingKill>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
