// The way out of a recovery index in the whole window, composed as a run composes it: a repository whose last write
// was stopped and left its private index for review opens read-only, with the index's actions in the warning strip;
// keeping the index for review, or discarding it after the question (which starts on Cancel), makes the repository
// writable again, as the tool bar's Stash button shows.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/CaseNames.h"
#include "Support/StoppedWrites.h"
#include "Support/TestRepository.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
    // A client killed while it published left index.lock beside the recovery index, holding the new index.
    bool besideStaleLock = false;
};

// index.lock as a program that ended long ago left it: the bytes given, untouched for an hour.
void leaveStaleLock(const TestRepository& folder, const QByteArray& bytes)
{
    const QString lock = QDir(folder.gitDir()).filePath(u"index.lock"_s);
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Written out first, so that closing the file does not make it new again.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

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
        if (GetParam().besideStaleLock)
            leaveStaleLock(folder, "the new index");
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
        const QString keptLock = gitFile(u"orvo-recovery-"_s + recoveryIndex.mid(11).chopped(6) + u"-lock.index"_s);
        EXPECT_EQ(rig.shell().statusBar()->status(),
            u"Kept the recovery index for review as "_s + kept + u'.'
                + (GetParam().besideStaleLock ? u" index.lock was kept beside it as "_s + keptLock + u'.' : QString()));
        EXPECT_EQ(QFileInfo::exists(keptLock), GetParam().besideStaleLock);
    } else {
        // Cancel first: the question starts on it, and it leaves the index where it is.
        ASSERT_TRUE(rig.click(u"DiscardRecoveryIndexButton"_s));
        QQuickItem* overlay = rig.item(u"DiscardRecoveryIndexOverlay"_s);
        ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
        const QQuickItem* subtitle = overlay->findChild<QQuickItem*>(u"SubtitleText"_s);
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->property("text").toString(),
            u"Delete the recovery index "_s + recoveryIndex
                + (GetParam().besideStaleLock ? u" and index.lock"_s : QString()) + u" from the Git directory?"_s);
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
    EXPECT_FALSE(QFileInfo::exists(gitFile(u"index.lock"_s)));
    EXPECT_FALSE(rig.item(u"WarningBanner"_s)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, RecoveryIndexWindow,
    ::testing::Values(WayCase { "KeptForReview", Way::Keep }, WayCase { "Discarded", Way::Discard },
        WayCase { "KeptBesideAStaleLock", Way::Keep, true },
        WayCase { "DiscardedBesideAStaleLock", Way::Discard, true }),
    CaseName());

class IndexLockWindow : public ::testing::Test {
protected:
    IndexLockWindow()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        folder.write(u"a.txt"_s, "a2\n");
    }
    void open()
    {
        rig.remember(folder.root());
        rig.composition->show();
    }
    bool shows(const QString& warning) const
    {
        return runUntil([&] {
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                && rig.item(u"WarningText"_s) && rig.item(u"WarningText"_s)->property("text").toString() == warning;
        });
    }
    bool visible(const QString& name) const { return rig.item(name) && rig.item(name)->isVisible(); }

    TestRepository folder;
    ShellWindowRig rig;
};

// An index.lock a git that no longer runs left alone: the strip says so and offers "Remove lock…", which asks first;
// once removed, the file can be staged again.
TEST_F(IndexLockWindow, ALoneStaleLockIsRemovedAfterTheQuestion)
{
    leaveStaleLock(folder, "half an index");
    open();
    ASSERT_TRUE(shows(u"A Git program that is no longer running left index.lock in the Git directory, so Git cannot "
                      u"change the index. Remove the lock to write to this repository again."_s));
    EXPECT_FALSE(visible(u"KeepRecoveryIndexButton"_s));
    EXPECT_FALSE(visible(u"DiscardRecoveryIndexButton"_s));
    ASSERT_TRUE(visible(u"RemoveIndexLockButton"_s));

    ASSERT_TRUE(rig.click(u"RemoveIndexLockButton"_s));
    QQuickItem* overlay = rig.item(u"DiscardRecoveryIndexOverlay"_s);
    ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
    const QQuickItem* subtitle = overlay->findChild<QQuickItem*>(u"SubtitleText"_s);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("text").toString(), u"Remove index.lock from the Git directory?"_s);
    EXPECT_TRUE(runUntil([&] { return rig.item(u"CancelDiscardRecoveryIndexButton"_s)->hasActiveFocus(); }));
    ASSERT_TRUE(rig.click(u"ConfirmDiscardRecoveryIndexButton"_s));
    ASSERT_TRUE(runUntil([&] { return !visible(u"WarningBanner"_s) && !rig.shell().repository()->isBusy(); }));
    EXPECT_EQ(rig.shell().statusBar()->status(), u"Removed index.lock from the Git directory."_s);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.gitDir()).filePath(u"index.lock"_s)));
}

// An index.lock another live program holds open is named in the strip with that program, and nothing is offered.
TEST_F(IndexLockWindow, ALockALiveProgramHoldsIsNamedAndNothingIsOffered)
{
    leaveStaleLock(folder, "another program's index");
    QProcess holder;
    holder.setStandardInputFile(QDir(folder.gitDir()).filePath(u"index.lock"_s));
    holder.start(u"sleep"_s, { u"60"_s });
    ASSERT_TRUE(holder.waitForStarted());
    open();

    EXPECT_TRUE(shows(u"index.lock in the Git directory is held by sleep (process "_s
        + QString::number(holder.processId())
        + u"), which is still running, so Git cannot change the index until it ends. Orvo leaves the lock alone."_s));
    EXPECT_FALSE(visible(u"RecoveryIndexActions"_s));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.gitDir()).filePath(u"index.lock"_s)));
    holder.kill();
    holder.waitForFinished();
}

} // namespace
} // namespace Orvo::Tests
