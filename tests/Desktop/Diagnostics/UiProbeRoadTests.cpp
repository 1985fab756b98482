// One road through the whole window in one run of the built executable: open a repository, stage a file and commit
// it, push to a bare remote, then resolve a merge git left stopped on a conflict and finish it, look at the history
// and close. Every step's marker is checked against what git reads back afterwards, and a picture of each page the
// road passes is kept beside the test program (road-screenshots/), so a failed run can be looked at.

#include "Desktop/Diagnostics/ProbeRuns.h"
#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

QString countOf(const TestRepository& repository, const QStringList& arguments)
{
    return repository.git(QStringList { u"rev-list"_s, u"--count"_s } + arguments).text();
}

// Where the pictures of the road are kept, emptied at the start of each run.
QDir picturesFolder()
{
    QDir folder(QCoreApplication::applicationDirPath() + u"/road-screenshots"_s);
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder;
}

void keepPicture(UiProbeDriver& probe, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + u".png"_s);
    EXPECT_EQ(probe.ask(u"screenshot "_s + path), u"ORVO_SCREENSHOT_SAVED"_s) << name.toStdString();
    EXPECT_FALSE(QImage(path, "PNG").isNull()) << name.toStdString();
}

TEST(UiProbeRoad, CommitPushResolveAMergeAndReadTheHistoryInOneRun)
{
    const QDir pictures = picturesFolder();
    const TestRepository remote = TestRepository::bare();
    const TestRepository repository;
    repository.commitFile(u"a.txt"_s, "one\ntwo\nthree\n", u"Start"_s);
    repository.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    repository.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });

    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    ASSERT_EQ(probe.ask(u"open "_s + repository.root()), u"ORVO_OPEN 1 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"size 1200 800"_s), u"ORVO_SIZE_OK"_s);

    // Stage a new file and commit it with the typed message.
    repository.write(u"notes.txt"_s, "first note\n");
    EXPECT_EQ(probe.ask(u"refresh"_s).left(12), u"ORVO_REFRESH"_s);
    EXPECT_EQ(probe.ask(u"status"_s), u"ORVO_STATUS 1 0 1 0"_s);
    EXPECT_EQ(probe.ask(u"select unstaged 0"_s), u"ORVO_SELECTION_OK"_s);
    keepPicture(probe, pictures, u"1-file-status"_s);
    EXPECT_EQ(probe.ask(u"stage"_s), u"ORVO_WRITE 1 1 0 0"_s);
    EXPECT_EQ(repository.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), u"notes.txt"_s);
    EXPECT_EQ(probe.ask(u"message "_s + probeBase64("Add the notes")), u"ORVO_MESSAGE_OK"_s);
    EXPECT_EQ(probe.ask(u"commit"_s), u"ORVO_WRITE 1 0 0 0"_s);
    EXPECT_EQ(
        repository.git({ u"log"_s, u"-1"_s, u"--format=format:%B"_s }).standardOutput, QByteArray("Add the notes"));
    EXPECT_EQ(probe.ask(u"write-state"_s), u"ORVO_WRITE_STATE 0 0 0 "_s + repository.head());
    EXPECT_EQ(repository.git({ u"status"_s, u"--porcelain"_s }).text(), QString());

    // Push it: the remote's main is the new commit, and so is the local remote-tracking branch. The state awaits the
    // synchronisation's read after the commit.
    EXPECT_EQ(probe.ask(u"sync-state"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 1 ahead  ·  ↓ 0 behind"_s);
    const QString pushed = probe.ask(u"sync-push"_s);
    EXPECT_TRUE(pushed.startsWith(u"ORVO_SYNC_RESULT "_s)) << pushed.toStdString();
    EXPECT_EQ(tipOf(remote, u"refs/heads/main"_s), repository.head());
    EXPECT_EQ(tipOf(repository, u"refs/remotes/origin/main"_s), repository.head());
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 0 ahead  ·  ↓ 0 behind"_s);

    // A branch and a conflicting merge, made with git outside the window.
    repository.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    repository.commitFile(u"a.txt"_s, "one\ntwo from feature\nthree\n", u"Feature"_s);
    repository.git({ u"switch"_s, u"-q"_s, u"main"_s });
    const QString mainTip = repository.commitFile(u"a.txt"_s, "one\ntwo from main\nthree\n", u"Main"_s);
    EXPECT_NE(repository.tryGit({ u"merge"_s, u"feature"_s }).exitCode, 0);
    EXPECT_EQ(probe.ask(u"refresh"_s).left(12), u"ORVO_REFRESH"_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 1 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"merge-view"_s), u"ORVO_MERGE_VIEW"_s);
    keepPicture(probe, pictures, u"2-merge"_s);
    EXPECT_EQ(probe.ask(u"merge-action finish"_s), u"ORVO_MERGE_DISABLED"_s);

    // Resolved by an edit and staged through the page; then finished with the typed message.
    repository.write(u"a.txt"_s, "one\ntwo from both\nthree\n");
    EXPECT_EQ(probe.ask(u"refresh"_s).left(12), u"ORVO_REFRESH"_s);
    EXPECT_EQ(probe.ask(u"merge-action stage"_s), u"ORVO_MERGE_RESULT a.txt is resolved and staged."_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 0 1 0 0"_s);
    EXPECT_EQ(probe.ask(u"merge-message "_s + probeBase64("Merge feature into main")), u"ORVO_MERGE_MESSAGE_OK"_s);
    EXPECT_EQ(probe.ask(u"merge-start finish"_s), u"ORVO_MERGE_STARTED"_s);
    EXPECT_EQ(probe.next().value_or(QString()), u"ORVO_MERGE_FINISHED"_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 0 0 0 0 0"_s);
    EXPECT_EQ(repository.git({ u"log"_s, u"-1"_s, u"--format=%B"_s }).text(), u"Merge feature into main"_s);
    EXPECT_EQ(repository.git({ u"rev-parse"_s, u"HEAD^1"_s }).text(), mainTip);
    EXPECT_EQ(repository.git({ u"rev-parse"_s, u"HEAD^2"_s }).text(), tipOf(repository, u"refs/heads/feature"_s));
    EXPECT_EQ(repository.git({ u"show"_s, u"HEAD:a.txt"_s }).standardOutput, "one\ntwo from both\nthree\n");
    EXPECT_EQ(repository.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_EQ(probe.ask(u"sync-state"_s), u"ORVO_SYNC 0 0 1 1 1 origin refs/heads/main"_s);
    EXPECT_EQ(probe.ask(u"sync-counts"_s), u"ORVO_SYNC_COUNTS ↑ 3 ahead  ·  ↓ 0 behind"_s);

    // The history lists every commit git counts, newest first, and the first is the merge with its one file.
    const QString commits = countOf(repository, { u"HEAD"_s });
    EXPECT_EQ(probe.ask(u"history"_s), u"ORVO_HISTORY "_s + commits + u" 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"history-select 0"_s), u"ORVO_COMMIT "_s + repository.head() + u" 1"_s);
    keepPicture(probe, pictures, u"3-history"_s);
    EXPECT_EQ(probe.ask(u"history-file 0"_s).left(17), u"ORVO_COMMIT_DIFF "_s);
    EXPECT_EQ(probe.ask(u"history-contains two from both"_s), u"ORVO_HISTORY_CONTAINS 1"_s);

    // Closing the repository and then the window.
    EXPECT_EQ(probe.ask(u"close"_s), u"ORVO_CLOSE 0 0 0 0"_s);
    keepPicture(probe, pictures, u"4-repositories"_s);
    QString line = probe.ask(u"quit"_s);
    if (line == u"ORVO_WINDOW_CLOSING ApplicationShutdown True True"_s)
        line = probe.next().value_or(QString());
    EXPECT_EQ(line, u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
    EXPECT_EQ(probe.exitCode(), 0) << probe.lines().join(u'\n').toStdString() << probe.errors().toStdString();
    EXPECT_EQ(probe.rest(), QByteArray()) << probe.errors().toStdString();
}

} // namespace
} // namespace Orvo::Tests
