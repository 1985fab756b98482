// What the probe answers where a command's work cannot be done, through the built executable: a command whose posted
// work fails writes no line at all (the driver notices the missing marker) and the next command still answers; the
// commands that have nothing to do but still succeed write their marker. One probe serves the whole table, over a
// repository whose origin lists main under two remote-tracking refs. A smoke run under the probe closes the window as
// the application's shutdown.

#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// main and dev pushed to a bare origin; origin's fetch maps main also to refs/remotes/origin/copy, ahead of the
// usual mapping, so that two upstream rows have the source ref refs/heads/main.
struct TwoMappedRepository {
    TwoMappedRepository()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
        local.git({ u"branch"_s, u"dev"_s });
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"dev"_s });
        local.git({ u"config"_s, u"--replace-all"_s, u"remote.origin.fetch"_s,
            u"+refs/heads/main:refs/remotes/origin/copy"_s });
        local.git({ u"config"_s, u"--add"_s, u"remote.origin.fetch"_s, u"+refs/heads/*:refs/remotes/origin/*"_s });
        local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
    }

    TestRepository remote = TestRepository::bare();
    TestRepository local;
};

struct AnswerCase {
    const char* name;
    // The command line.
    QString command;
    // The lines it writes, in order; none for a command whose work fails.
    QStringList lines;
};

void PrintTo(const AnswerCase& answer, std::ostream* out)
{
    *out << answer.name;
}

class UiProbeAnswer : public ::testing::TestWithParam<AnswerCase> {
protected:
    static void SetUpTestSuite()
    {
        repository = std::make_unique<TwoMappedRepository>();
        probe = std::make_unique<UiProbeDriver>();
        opened = probe->ask(u"open "_s + repository->local.root()).startsWith(u"ORVO_OPEN 1 "_s)
            && probe->ask(u"sync-state"_s) == u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s;
    }
    static void TearDownTestSuite()
    {
        if (probe) {
            QString line = probe->ask(u"quit"_s);
            if (line == u"ORVO_WINDOW_CLOSING ApplicationShutdown True True"_s)
                line = probe->next().value_or(QString());
            EXPECT_EQ(line, u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
            EXPECT_EQ(probe->exitCode(), 0) << probe->errors().toStdString();
        }
        probe.reset();
        repository.reset();
    }

    static inline std::unique_ptr<TwoMappedRepository> repository;
    static inline std::unique_ptr<UiProbeDriver> probe;
    static inline bool opened = false;
};

TEST_P(UiProbeAnswer, WritesExactlyItsLinesAndTheNextCommandsAnswer)
{
    ASSERT_TRUE(opened);
    const AnswerCase& answer = GetParam();
    probe->send(answer.command);
    for (const QString& expected : answer.lines)
        EXPECT_EQ(probe->next().value_or(u"<none>"_s), expected);
    // Two pings in turn: a line the command wrote late would come before the second answer.
    EXPECT_EQ(probe->ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    EXPECT_EQ(probe->ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
}

QString base64(const char* text)
{
    return probeBase64(QByteArray(text));
}

INSTANTIATE_TEST_SUITE_P(Commands, UiProbeAnswer,
    ::testing::Values(AnswerCase { "RemoteThatIsNotThere", u"sync-remote "_s + base64("nowhere"), {} },
        AnswerCase { "RemoteInAnotherCase", u"sync-remote "_s + base64("Origin"), {} },
        AnswerCase { "BranchThatIsNotThere", u"sync-branch "_s + base64("refs/heads/nowhere"), {} },
        AnswerCase { "BranchByItsShortName", u"sync-branch "_s + base64("dev"), {} },
        AnswerCase { "BranchOfTwoRows", u"sync-branch "_s + base64("refs/heads/main"), {} },
        AnswerCase { "GitLabEntryWithoutASettingsWindow", u"settings-gitlab"_s, {} },
        AnswerCase { "FixtureWithoutASettingsWindow", u"settings-fixture"_s, { u"ORVO_SETTINGS_OK"_s } },
        AnswerCase { "CloseWithoutASettingsWindow", u"settings-close"_s, { u"ORVO_SETTINGS_OK"_s } },
        AnswerCase { "TheOneBranchRow", u"sync-branch "_s + base64("refs/heads/dev"), { u"ORVO_SYNC_SELECTION_OK"_s } },
        AnswerCase { "TheOneRemoteRow", u"sync-remote "_s + base64("origin"), { u"ORVO_SYNC_SELECTION_OK"_s } }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The smoke run ends the application itself: the probe's closing line names the application's shutdown, asked for
// by code, and nothing refused it.
TEST(UiProbeSmoke, TheSmokeRunsShutdownIsTheApplicationsOwn)
{
    UiProbeDriver smoke({ u"--ui-probe"_s, u"--ui-smoke"_s });
    EXPECT_EQ(smoke.next().value_or(u"<none>"_s), u"ORVO_UI_SMOKE_OK"_s);
    EXPECT_EQ(smoke.next().value_or(u"<none>"_s), u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
    EXPECT_EQ(smoke.exitCode(), 0) << smoke.errors().toStdString();
    EXPECT_EQ(smoke.rest(), QByteArray());
}

} // namespace
} // namespace Orvo::Tests
