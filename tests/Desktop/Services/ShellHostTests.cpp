// The shell host on a real offscreen window over a head-less shell on real git: the notices of programs that could
// not be started, missing files and folders, which shell view model it serves, the clipboard, and the closing guard
// (a running write refuses the close; a pending layout save puts it off once, and then the window closes by itself).

#include "Desktop/Services/HostRig.h"

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/StatusModel.h"
#include "Support/Files.h"
#include "Support/TestRepository.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Orvo::Tests {
namespace {

using Desktop::ShellHost;
using namespace Qt::StringLiterals;

// A folder with a blank in its name, a document and a script in it.
struct HostFiles {
    HostFiles()
    {
        writeFile(document(), "notes\n");
        writeFile(script(), "#!/bin/sh\n");
    }
    QString folder() const { return root.path() + u"/my work"_s; }
    QString document() const { return folder() + u"/notes.txt"_s; }
    QString script() const { return folder() + u"/build.sh"_s; }

    QTemporaryDir root;
};

struct NoticeCase {
    const char* name;
    std::function<bool(ShellHost&, const HostFiles&)> run;
    // Whether the starter succeeds, and whether a terminal is on PATH.
    bool starts;
    bool terminal;
    bool answer;
    QString notice;
};

// Every program that could not be started gives its own sentence in the status bar; the call itself goes on.
TEST(ShellHostTest, AProgramThatCouldNotBeStartedLeavesItsNotice)
{
    const HostFiles files;
    const NoticeCase cases[] = {
        { "reveal", [](ShellHost& host, const HostFiles& f) { return host.reveal(f.folder()); }, false, true, true,
            u"The file manager could not be started."_s },
        { "reveal file", [](ShellHost& host, const HostFiles& f) { return host.revealFile(f.document()); }, false, true,
            true, u"The file manager could not be started."_s },
        { "open file", [](ShellHost& host, const HostFiles& f) { return host.openFile(f.document()); }, false, true,
            true, u"No program could be started to open this file."_s },
        { "open a script", [](ShellHost& host, const HostFiles& f) { return host.openFile(f.script()); }, true, true,
            true, u"No program could be started to open this file."_s },
        { "terminal",
            [](ShellHost& host, const HostFiles& f) {
                host.openTerminal(f.folder());
                return true;
            },
            false, true, true, u"No terminal could be started."_s },
        { "no terminal on PATH",
            [](ShellHost& host, const HostFiles& f) {
                host.openTerminal(f.folder());
                return true;
            },
            true, false, true, u"No terminal could be started."_s },
        { "browser",
            [](ShellHost& host, const HostFiles&) {
                host.openBrowser(u"https://example.com/"_s);
                return true;
            },
            false, true, true, u"The browser could not be started."_s },
        { "http address",
            [](ShellHost& host, const HostFiles&) {
                host.openBrowser(u"http://example.com/"_s);
                return true;
            },
            true, true, true, u"The browser could not be started."_s },
    };
    HostRig rig;
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.shell.shell->statusBar()->setNotice(QString());
        rig.starts = c.starts;
        rig.onPath = c.terminal ? QSet<QString> { u"x-terminal-emulator"_s } : QSet<QString> {};

        EXPECT_EQ(c.run(rig.host, files), c.answer);

        EXPECT_EQ(rig.notice(), c.notice);
    }
    // Nothing was started for the script or the http address.
    EXPECT_EQ(rig.started.size(), 5U);
}

// A missing folder or file answers false: nothing starts and nothing is said.
TEST(ShellHostTest, AMissingFolderOrFileAnswersFalseWithoutANotice)
{
    const HostFiles files;
    HostRig rig;
    const QString gone = files.folder() + u"/gone"_s;

    EXPECT_FALSE(rig.host.reveal(gone));
    EXPECT_FALSE(rig.host.reveal(files.document()));
    EXPECT_FALSE(rig.host.revealFile(gone + u".txt"_s));
    EXPECT_FALSE(rig.host.revealFile(files.folder()));
    EXPECT_FALSE(rig.host.openFile(gone + u".txt"_s));
    EXPECT_FALSE(rig.host.openFile(files.folder()));
    EXPECT_FALSE(rig.host.openFile(QString()));
    EXPECT_TRUE(rig.started.empty());
    EXPECT_EQ(rig.notice(), QString());

    EXPECT_TRUE(rig.host.openFile(files.document()));
    ASSERT_EQ(rig.started.size(), 1U);
    EXPECT_EQ(rig.started.front().arguments,
        QStringList { QUrl::fromLocalFile(files.document()).toString(QUrl::FullyEncoded) });
    EXPECT_EQ(rig.notice(), QString());
}

// The host serves one shell view model at a time: following another takes it from the first.
TEST(ShellHostTest, FollowingAnotherShellTakesTheHostFromTheFirst)
{
    HostRig rig;
    HeadlessShell other;
    EXPECT_EQ(rig.shell.shell->host(), &rig.host);

    rig.host.follow(other.shell.get());
    EXPECT_EQ(rig.shell.shell->host(), nullptr);
    EXPECT_EQ(other.shell->host(), &rig.host);

    rig.starts = false;
    rig.host.openBrowser(u"https://example.com/"_s);
    EXPECT_EQ(other.shell->statusBar()->notice(), u"The browser could not be started."_s);

    rig.host.follow(nullptr);
    EXPECT_EQ(other.shell->host(), nullptr);
    other.shell->statusBar()->setNotice(QString());
    rig.host.openBrowser(u"https://example.com/"_s);
    EXPECT_EQ(other.shell->statusBar()->notice(), QString());
}

TEST(ShellHostTest, CopiesTextToTheClipboard)
{
    HostRig rig;
    rig.host.copyText(u"0123456789abcdef \"quoted\"\nsecond line"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"0123456789abcdef \"quoted\"\nsecond line"_s);
}

TEST(ShellHostCloseTest, ARunningWriteKeepsTheWindowOpenAndSaysWhy)
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    // The commit waits in its hook until the test lets it go.
    const QString gate = repository.root() + u"/../release-commit"_s;
    makeExecutable(repository.gitDir() + u"/hooks/pre-commit"_s,
        "#!/bin/sh\ntouch \"$(git rev-parse --git-dir)/commit-started\"\nwhile [ ! -e \"" + gate.toUtf8()
            + "\" ]; do sleep 0.05; done\n");
    repository.write(u"a.txt"_s, "b\n");
    repository.git({ u"add"_s, u"a.txt"_s });
    HostRig rig;
    rig.shell.open(repository.root());
    rig.show();

    auto committing = rig.shell.repository().status().commitAsync(u"Second"_s);
    ASSERT_TRUE(runUntil([&repository] { return QFileInfo::exists(repository.gitDir() + u"/commit-started"_s); }));
    EXPECT_FALSE(rig.window.close());

    EXPECT_TRUE(rig.window.isVisible());
    EXPECT_EQ(rig.window.closings, 0);
    EXPECT_EQ(rig.notice(),
        u"A Git operation is running. Wait for its result, or press Cancel and wait for verification before "
        u"closing."_s);
    EXPECT_EQ(rig.shell.shell->host(), &rig.host);

    QFile(gate).open(QIODevice::WriteOnly);
    awaitOnThisThread(std::move(committing));
    EXPECT_EQ(repository.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Second"_s);
    EXPECT_TRUE(rig.window.close());
    EXPECT_FALSE(rig.window.isVisible());
    EXPECT_EQ(rig.window.closings, 1);
    // Closed: the shell has no host any more, so later calls of its view models do nothing.
    EXPECT_EQ(rig.shell.shell->host(), nullptr);
    EXPECT_EQ(rig.host.followed(), nullptr);
    QFile::remove(gate);
}

TEST(ShellHostCloseTest, APendingLayoutSavePutsTheCloseOffOnceAndThenClosesTheWindow)
{
    HostRig rig;
    rig.show();
    const QString layoutFile = rig.shell.rig.settingsFile() + u".diff.json"_s;
    ASSERT_FALSE(QFile::exists(layoutFile));

    rig.shell.workbench.layout().setDiffMode(1);
    EXPECT_FALSE(rig.window.close());
    EXPECT_TRUE(rig.host.waitsToClose());
    // A second request while it waits changes nothing.
    EXPECT_FALSE(rig.window.close());
    EXPECT_TRUE(rig.window.isVisible());
    EXPECT_EQ(rig.window.closings, 0);
    EXPECT_EQ(rig.shell.shell->host(), &rig.host);

    ASSERT_TRUE(runUntil([&rig] { return !rig.window.isVisible(); }));
    EXPECT_EQ(rig.window.closings, 1);
    EXPECT_FALSE(rig.host.waitsToClose());
    EXPECT_TRUE(QFile::exists(layoutFile)) << "the save had finished before the window closed";
    EXPECT_EQ(rig.shell.shell->host(), nullptr);
    EXPECT_EQ(rig.notice(), QString());
}

// Without a shell to ask, the window just closes.
TEST(ShellHostCloseTest, AWindowWithoutAShellClosesAtOnce)
{
    HostRig rig;
    rig.host.follow(nullptr);
    rig.show();
    rig.shell.workbench.layout().setDiffMode(1);

    EXPECT_TRUE(rig.window.close());
    EXPECT_EQ(rig.window.closings, 1);
}

} // namespace
} // namespace Orvo::Tests
