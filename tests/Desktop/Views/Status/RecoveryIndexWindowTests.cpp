// The way out of a recovery index in the whole window, composed as a run composes it: a repository whose last write
// was stopped and left its private index for review opens read-only, with the index's actions in the warning strip;
// keeping the index for review, or discarding it after the question (which starts on Cancel), makes the repository
// writable again, as the tool bar's Stash button shows.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/CaseNames.h"
#include "Support/StoppedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

enum class Way { Keep, Discard };

struct WayCase {
    const char* name;
    Way way;
};

void PrintTo(const WayCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecoveryIndexWindow : public ::testing::TestWithParam<WayCase> {
protected:
    RecoveryIndexWindow()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        folder.write(u"a.txt"_s, "a2\n");
        recoveryIndex = leaveRecoveryIndex(folder, u"a.txt"_s);
        rig.remember(folder.root());
        rig.composition->show();
    }
    bool opened() const
    {
        return runUntil([&] {
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                && rig.item(u"RecoveryIndexActions"_s) && rig.item(u"RecoveryIndexActions"_s)->isVisible();
        });
    }
    bool enabled(const QString& name) const { return rig.item(name) && rig.item(name)->isEnabled(); }
    bool writable() const
    {
        return runUntil([&] {
            return enabled(u"StashButton"_s) && !rig.item(u"RecoveryIndexActions"_s)->isVisible()
                && !rig.shell().repository()->isBusy();
        });
    }
    QString gitFile(const QString& name) const { return QDir(folder.gitDir()).filePath(name); }

    TestRepository folder;
    QString recoveryIndex;
    ShellWindowRig rig;
};

TEST_P(RecoveryIndexWindow, TheWarningStripsActionLetsTheRepositoryBeWrittenAgain)
{
    ASSERT_TRUE(opened());
    EXPECT_TRUE(rig.item(u"WarningBanner"_s)->isVisible());
    EXPECT_FALSE(enabled(u"StashButton"_s));
    ASSERT_TRUE(enabled(u"KeepRecoveryIndexButton"_s));
    ASSERT_TRUE(enabled(u"DiscardRecoveryIndexButton"_s));
    const QString kept = gitFile(u"orvo-recovery-"_s + recoveryIndex.mid(11));

    if (GetParam().way == Way::Keep) {
        ASSERT_TRUE(rig.click(u"KeepRecoveryIndexButton"_s));
        ASSERT_TRUE(writable());
        EXPECT_TRUE(QFileInfo::exists(kept));
        EXPECT_EQ(rig.shell().statusBar()->status(), u"Kept the recovery index for review as "_s + kept + u'.');
    } else {
        // Cancel first: the question starts on it, and it leaves the index where it is.
        ASSERT_TRUE(rig.click(u"DiscardRecoveryIndexButton"_s));
        QQuickItem* overlay = rig.item(u"DiscardRecoveryIndexOverlay"_s);
        ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
        const QQuickItem* subtitle = overlay->findChild<QQuickItem*>(u"SubtitleText"_s);
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->property("text").toString(),
            u"Delete the recovery index "_s + recoveryIndex + u" from the Git directory?"_s);
        EXPECT_TRUE(runUntil([&] { return rig.item(u"CancelDiscardRecoveryIndexButton"_s)->hasActiveFocus(); }));
        ASSERT_TRUE(rig.click(u"CancelDiscardRecoveryIndexButton"_s));
        ASSERT_TRUE(runUntil([&] { return !rig.item(u"DiscardRecoveryIndexOverlay"_s)->isVisible(); }));
        EXPECT_TRUE(QFileInfo::exists(gitFile(recoveryIndex)));
        EXPECT_FALSE(enabled(u"StashButton"_s));

        ASSERT_TRUE(rig.click(u"DiscardRecoveryIndexButton"_s));
        ASSERT_TRUE(runUntil([&] { return rig.item(u"DiscardRecoveryIndexOverlay"_s)->isVisible(); }));
        ASSERT_TRUE(rig.click(u"ConfirmDiscardRecoveryIndexButton"_s));
        ASSERT_TRUE(writable());
        EXPECT_FALSE(rig.item(u"DiscardRecoveryIndexOverlay"_s)->isVisible());
        EXPECT_FALSE(QFileInfo::exists(kept));
        EXPECT_EQ(rig.shell().statusBar()->status(), u"Discarded the recovery index."_s);
    }
    EXPECT_FALSE(QFileInfo::exists(gitFile(recoveryIndex)));
    EXPECT_FALSE(rig.item(u"WarningBanner"_s)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, RecoveryIndexWindow,
    ::testing::Values(WayCase { "KeptForReview", Way::Keep }, WayCase { "Discarded", Way::Discard }), CaseName());

} // namespace
} // namespace Orvo::Tests
