// The revert page in the composed window, offscreen, driven by real clicks: finishing a resolved revert whose
// pre-commit hook hangs is stopped by the status bar's Cancel; git and the hook end, the window says what the fresh
// read shows (nothing changed), and Finish and Abort are offered again at once, without a refresh.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The process group of a running process, from its "stat" line; 0 when it no longer runs.
TEST(PickWindowTest, ACancelledHookWhileFinishingARevertChangesNothingAndLeavesFinishAndAbortOn)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, RepositoryState::Reverting);
    folder.write(u"a.txt"_s, "resolved\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    const QString pidFile = folder.gitDir() + u"/hook-pid"_s;
    makeExecutable(folder.gitDir() + u"/hooks/pre-commit"_s,
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 300\n");
    const QString before = folder.head();
    const QString status = folder.git({ u"status"_s, u"--porcelain"_s }).text();
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] {
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
            && rig.item(u"PickButton"_s) && rig.item(u"PickButton"_s)->isVisible();
    }));

    ASSERT_TRUE(rig.click(u"PickButton"_s));
    ASSERT_TRUE(runUntil([&] {
        QQuickItem* finish = rig.item(u"FinishPickButton"_s);
        return finish && finish->isVisible() && finish->isEnabled();
    }));
    ASSERT_TRUE(rig.click(u"FinishPickButton"_s));
    qint64 hook = 0;
    ASSERT_TRUE(runUntil([&] { return (hook = recordedNumber(pidFile)) > 0; }));
    const qint64 group = processGroupOf(hook);
    ASSERT_GT(group, 0) << "the hook ended by itself";

    ASSERT_TRUE(runUntil([&] {
        QQuickItem* cancel = rig.item(u"StatusCancelButton"_s);
        return cancel && cancel->isVisible() && cancel->isEnabled();
    }));
    ASSERT_TRUE(rig.click(u"StatusCancelButton"_s));
    // Git, the hook and its sleep all end: half a minute is a bound for that on a slow, loaded machine, and ending
    // long before the hook's five minutes proves the cancel ended them.
    ASSERT_TRUE(groupEnds(group, std::chrono::seconds(30)));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));

    EXPECT_EQ(rig.item(u"StatusText"_s)->property("text").toString(),
        u"The revert was interrupted before anything changed."_s);
    EXPECT_EQ(folder.head(), before);
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), status);
    EXPECT_TRUE(QFile::exists(folder.gitDir() + u"/REVERT_HEAD"_s));
    EXPECT_TRUE(runUntil([&] { return rig.item(u"FinishPickButton"_s)->isEnabled(); }));
    EXPECT_TRUE(rig.item(u"RequestAbortPickButton"_s)->isEnabled());
    EXPECT_FALSE(rig.shell().repository()->needsReview());
}

} // namespace
} // namespace Orvo::Tests
