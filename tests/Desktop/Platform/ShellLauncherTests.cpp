// The launcher over a starter that records what it was asked to start: the program, its arguments one by one and
// the working folder of each operation, the files it refuses to open, and that nothing it cannot start throws.

#include "Desktop/Platform/ShellLauncher.h"

#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace Orvo::Desktop {

// A start in failures: the program, each argument between bars, the folder.
void PrintTo(const ProcessStart& start, std::ostream* out)
{
    *out << start.program.toStdString() << " [" << start.arguments.join(QStringLiteral(" | ")).toStdString()
         << "] in \"" << start.workingDirectory.toStdString() << "\"";
}

} // namespace Orvo::Desktop

namespace Orvo::Tests {
namespace {

using Desktop::ProcessStart;
using Desktop::ShellLauncher;
using namespace Qt::StringLiterals;

// What the desktop around the launcher offers: its environment, the programs on PATH (found in /usr/bin) and
// whether a file manager answers on the session bus.
struct FakeDesktop {
    // Both are read when the launcher asks, not when desktop() is called, so a later change still
    // counts.
    QMap<QString, QString> environment;
    QSet<QString> onPath;
    // Absent declines the request, Answers accepts it, and FailsLater accepts it and then reports
    // a failure through the callback.
    enum class FileManager { Absent, Answers, FailsLater } fileManager = FileManager::Absent;
    QList<QUrl> shown;

    // The functions returned capture this object, so it must stay in place and outlive the
    // launcher that holds them.
    ShellLauncher::Desktop desktop()
    {
        return ShellLauncher::Desktop {
            .environment = [this](const QString& name) { return environment.value(name); },
            .findProgram =
                [this](const QString& name) {
                    // An absolute path is answered unchanged, but only if listed. A bare name
                    // gains the folder: `foot` in onPath gives `/usr/bin/foot`, and a name not
                    // listed gives an empty string.
                    if (name.startsWith(u'/'))
                        return onPath.contains(name) ? name : QString();
                    return onPath.contains(name) ? u"/usr/bin/"_s + name : QString();
                },
            .showItems =
                [this](const QUrl& file, std::function<void()> onFailure) {
                    if (fileManager == FileManager::Absent)
                        return false;
                    // Recorded before the failure is reported, so a FailsLater case expects both
                    // the shown file and the folder opened in its place.
                    shown.append(file);
                    // The callback runs inside this call, before true is returned, so the launcher
                    // has to cope with a failure reported that early.
                    if (fileManager == FileManager::FailsLater)
                        onFailure();
                    return true;
                },
        };
    }
};

// A folder with a blank in its name and the files the cases open.
class Sandbox {
public:
    Sandbox()
    {
        // The temporary root exists already, but the folder with the blank does not, and the files
        // below need it.
        QDir().mkpath(folder());
        writeFile(folder() + u"/notes 1.txt"_s, "notes\n");
        writeFile(folder() + u"/report.PDF"_s, "%PDF\n");
        writeFile(folder() + u"/launcher.desktop"_s, "[Desktop Entry]\nExec=true\n");
        writeFile(folder() + u"/Tool.AppImage"_s, "ELF");
        writeFile(folder() + u"/tool.appimage"_s, "ELF");
        writeFile(folder() + u"/setup.EXE"_s, "MZ");
        writeFile(folder() + u"/build.sh"_s, "#!/bin/sh\n");
        makeExecutable(folder() + u"/program"_s, "#!/bin/sh\n");
        // The script's name has no extension, so only its permission bits can tell that it may be
        // run.
        writeFile(folder() + u"/group-runs"_s, "#!/bin/sh\n");
        // The group may run the file but its owner may not. A check of the owner's right alone
        // would take it for a plain document.
        QFile::setPermissions(folder() + u"/group-runs"_s,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        // The link's own name ends in .txt, so only following it to its target reveals the desktop
        // entry.
        QFile::link(folder() + u"/launcher.desktop"_s, folder() + u"/readme.txt"_s);
    }
    QString folder() const { return root.path() + u"/my work"_s; }
    QString path(const QString& name) const { return folder() + u'/' + name; }

private:
    QTemporaryDir root;
};

// One row of the table below: an operation, the desktop it runs on, and everything it is expected
// to start, show and answer.
struct LaunchCase {
    const char* name;
    // Runs the operation on the sandbox, after the desktop was prepared.
    std::function<bool(ShellLauncher&, const Sandbox&)> run;
    // May be empty; the case then runs on the default desktop, with one terminal on PATH and no
    // file manager.
    std::function<void(FakeDesktop&)> prepare;
    // {folder} stands for the sandbox folder.
    std::vector<ProcessStart> starts;
    bool answer;
    // Files the file manager was asked to show.
    QStringList shown = {};
};

// Lets GoogleTest name a failing case instead of dumping the bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* out)
{
    *out << c.name;
}

// The working folder is empty: opening through xdg-open is expected to name none.
ProcessStart xdgOpen(const QString& argument)
{
    return ProcessStart { .program = u"xdg-open"_s, .arguments = { argument }, .workingDirectory = {} };
}

// The folder reaches a terminal only as its working folder, never as an argument.
ProcessStart terminal(const QString& program)
{
    return ProcessStart { .program = program, .arguments = {}, .workingDirectory = u"{folder}"_s };
}

// The table is built before any sandbox exists, so its rows hold placeholders that are filled in
// here. {folder} keeps the blank as it is, while {url} is percent-encoded: `{url}/notes%201.txt`
// becomes an address ending in `/my%20work/notes%201.txt`.
QString expand(QString text, const Sandbox& sandbox)
{
    return text.replace(u"{folder}"_s, sandbox.folder())
        .replace(u"{url}"_s, QUrl::fromLocalFile(sandbox.folder()).toString(QUrl::FullyEncoded));
}

class ShellLauncherTest : public ::testing::TestWithParam<LaunchCase> { };

TEST_P(ShellLauncherTest, StartsTheProgramWithEachArgumentWhole)
{
    const LaunchCase& c = GetParam();
    const Sandbox sandbox;
    FakeDesktop desktop;
    // Set before prepare runs, so that a case can add to this set, replace it or clear it.
    desktop.onPath = { u"x-terminal-emulator"_s };
    if (c.prepare)
        c.prepare(desktop);
    std::vector<ProcessStart> started;
    // The starter records each request and reports success without running anything. The list and
    // the desktop are declared earlier because the launcher refers to both.
    ShellLauncher launcher(
        [&started](const ProcessStart& start) {
            started.push_back(start);
            return true;
        },
        desktop.desktop());

    EXPECT_EQ(c.run(launcher, sandbox), c.answer);

    std::vector<ProcessStart> expected;
    // Taken by copy, since the case is a shared constant and its placeholders are replaced for
    // this sandbox only.
    for (ProcessStart start : c.starts) {
        start.program = expand(start.program, sandbox);
        for (QString& argument : start.arguments)
            argument = expand(argument, sandbox);
        start.workingDirectory = expand(start.workingDirectory, sandbox);
        expected.push_back(start);
    }
    // Compares number, order and every field, so a case with no starts also proves that a refused
    // operation started nothing.
    EXPECT_EQ(started, expected);
    QStringList shown;
    // Fully encoded, to match the form that {url} expands to; otherwise a blank could be compared
    // with %20.
    for (const QUrl& file : desktop.shown)
        shown.append(file.toString(QUrl::FullyEncoded));
    QStringList expectedShown;
    for (const QString& file : c.shown)
        expectedShown.append(expand(file, sandbox));
    EXPECT_EQ(shown, expectedShown);
}

bool reveal(ShellLauncher& launcher, const Sandbox& sandbox)
{
    return launcher.reveal(sandbox.folder());
}

// The name is captured by value because the function returned lives on in the table, long after
// this call has ended.
std::function<bool(ShellLauncher&, const Sandbox&)> opening(const QString& name)
{
    return [name](ShellLauncher& launcher, const Sandbox& sandbox) { return launcher.open(sandbox.path(name)); };
}

bool revealNotes(ShellLauncher& launcher, const Sandbox& sandbox)
{
    return launcher.revealFile(sandbox.path(u"notes 1.txt"_s));
}

bool terminalInFolder(ShellLauncher& launcher, const Sandbox& sandbox)
{
    return launcher.openTerminal(sandbox.folder());
}

std::function<bool(ShellLauncher&, const Sandbox&)> browsing(const QString& address)
{
    return [address](ShellLauncher& launcher, const Sandbox&) { return launcher.openBrowser(address); };
}

std::function<void(FakeDesktop&)> fileManager(FakeDesktop::FileManager answer)
{
    return [answer](FakeDesktop& desktop) { desktop.fileManager = answer; };
}

// Each row gives the name, the operation, the preparation, the starts, the answer and, where the
// file manager is asked, the files shown. A refusal has no starts and answers false. Opening an
// empty name yields the sandbox folder with a trailing slash, which is how the folder case is
// made.
const LaunchCase launchCases[] = {
    { "RevealOpensTheFolder", reveal, {}, { xdgOpen(u"{folder}"_s) }, true },
    { "RevealFileAsksTheFileManager", revealNotes, fileManager(FakeDesktop::FileManager::Answers), {}, true,
        { u"{url}/notes%201.txt"_s } },
    { "RevealFileWithoutAFileManagerOpensTheFolder", revealNotes, {}, { xdgOpen(u"{folder}"_s) }, true },
    { "RevealFileOpensTheFolderWhenTheFileManagerFails", revealNotes, fileManager(FakeDesktop::FileManager::FailsLater),
        { xdgOpen(u"{folder}"_s) }, true, { u"{url}/notes%201.txt"_s } },
    { "OpenPassesTheFileAddress", opening(u"notes 1.txt"_s), {}, { xdgOpen(u"{url}/notes%201.txt"_s) }, true },
    { "OpenADocumentOfUpperCaseExtension", opening(u"report.PDF"_s), {}, { xdgOpen(u"{url}/report.PDF"_s) }, true },
    { "OpenRefusesADesktopEntry", opening(u"launcher.desktop"_s), {}, {}, false },
    { "OpenRefusesAnAppImage", opening(u"Tool.AppImage"_s), {}, {}, false },
    { "OpenRefusesAnAppImageInLowerCase", opening(u"tool.appimage"_s), {}, {}, false },
    { "OpenRefusesAProgramExtension", opening(u"setup.EXE"_s), {}, {}, false },
    { "OpenRefusesAScript", opening(u"build.sh"_s), {}, {}, false },
    { "OpenRefusesAnExecutableFile", opening(u"program"_s), {}, {}, false },
    { "OpenRefusesAFileOnlyItsGroupMayRun", opening(u"group-runs"_s), {}, {}, false },
    { "OpenRefusesALinkToADesktopEntry", opening(u"readme.txt"_s), {}, {}, false },
    { "OpenRefusesAFolder", opening(QString()), {}, {}, false },
    { "OpenRefusesAMissingFile", opening(u"gone.txt"_s), {}, {}, false },
    { "TerminalNamedByTheEnvironment", terminalInFolder,
        [](FakeDesktop& desktop) {
            // The variable's whole value is one program path: it is not split at the blanks, and
            // `--fast` does not become an argument. The same text is therefore put on PATH below.
            desktop.environment.insert(u"TERMINAL"_s, u"/opt/my terminal --fast"_s);
            desktop.onPath.insert(u"/opt/my terminal --fast"_s);
        },
        { terminal(u"/opt/my terminal --fast"_s) }, true },
    { "TerminalOfTheEnvironmentMissingFallsBackToTheDefault", terminalInFolder,
        [](FakeDesktop& desktop) { desktop.environment.insert(u"TERMINAL"_s, u"no-such-terminal"_s); },
        { terminal(u"/usr/bin/x-terminal-emulator"_s) }, true },
    { "TerminalTheFirstKnownOnPath", terminalInFolder,
        [](FakeDesktop& desktop) {
            // Replaces the set, so the default terminal is gone and two others are left. The
            // expected foot shows that it is tried before xterm; the set itself has no order.
            desktop.onPath = { u"xterm"_s, u"foot"_s };
        },
        { terminal(u"/usr/bin/foot"_s) }, true },
    { "NoTerminalAnywhere", terminalInFolder, [](FakeDesktop& desktop) { desktop.onPath.clear(); }, {}, false },
    { "BrowserOpensAnHttpsAddressEncoded", browsing(u"https://example.com/pages/a%20b?q=1&lang=de"_s), {},
        { xdgOpen(u"https://example.com/pages/a%20b?q=1&lang=de"_s) }, true },
    { "BrowserRefusesHttp", browsing(u"http://example.com/"_s), {}, {}, false },
    { "BrowserRefusesAFileAddress", browsing(u"file:///etc/passwd"_s), {}, {}, false },
    { "BrowserRefusesARelativeAddress", browsing(u"example.com/page"_s), {}, {}, false },
    { "BrowserRefusesAnOptionLikeText", browsing(u"--help"_s), {}, {}, false },
};

INSTANTIATE_TEST_SUITE_P(Operations, ShellLauncherTest, ::testing::ValuesIn(launchCases), CaseName());

// A start the system refuses, or a starter that throws, answers false; nothing reaches the caller.
TEST(ShellLauncherFailureTest, AStartThatFailsOrThrowsAnswersFalse)
{
    const Sandbox sandbox;
    FakeDesktop desktop;
    desktop.onPath = { u"x-terminal-emulator"_s };
    // Both kinds of failure have to look the same to the caller: a plain false, with no exception
    // passing through.
    for (const bool throws : { false, true }) {
        SCOPED_TRACE(throws ? "throws" : "refuses");
        int tries = 0;
        const ShellLauncher launcher(
            [&tries, throws](const ProcessStart&) -> bool {
                // Counted before the throw, so both rounds are measured alike.
                ++tries;
                if (throws)
                    throw std::runtime_error("no such program");
                return false;
            },
            desktop.desktop());
        EXPECT_FALSE(launcher.reveal(sandbox.folder()));
        // No file manager answers on this desktop, so the request falls back to opening the folder
        // and reaches the starter too.
        EXPECT_FALSE(launcher.revealFile(sandbox.path(u"notes 1.txt"_s)));
        EXPECT_FALSE(launcher.open(sandbox.path(u"notes 1.txt"_s)));
        EXPECT_FALSE(launcher.openTerminal(sandbox.folder()));
        EXPECT_FALSE(launcher.openBrowser(u"https://example.com/"_s));
        // One try for each of the five operations: each false came from the starter and not from
        // an earlier refusal, and no operation tried a second time.
        EXPECT_EQ(tries, 5);
    }
}

// The system's own starter really starts the program, in the given folder, with the arguments as they are.
TEST(ShellLauncherSystemTest, TheSystemStarterRunsTheProgramInTheFolder)
{
    const Sandbox sandbox;
    // The script lies beside the working folder, not in it, so the pwd it prints can only come
    // from the folder it was given. It writes to a .tmp file and renames that at the end, so the
    // record appears only once it is complete.
    const QString program = makeExecutable(sandbox.folder() + u"/../record"_s,
        "#!/bin/sh\npwd > \"$1.tmp\"\nprintf '%s\\n' \"$@\" >> \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\n");
    const QString record = sandbox.folder() + u"/record of start"_s;

    // The blank and the dollar sign would be split or expanded if a shell read the arguments; they
    // have to arrive unchanged.
    EXPECT_TRUE(ShellLauncher::systemStarter()(ProcessStart { .program = program,
        .arguments = { record, u"two words"_s, u"$HOME"_s },
        .workingDirectory = sandbox.folder() }));

    // The starter's answer does not tell that the script has finished, so the test waits for the
    // renamed file.
    ASSERT_TRUE(runUntil([&record] { return QFile::exists(record); }));
    // The first line is the working folder from pwd, followed by the three arguments on a line
    // each, the record's own path being the first of them.
    EXPECT_EQ(bytesOf(record), (sandbox.folder() + u"\n"_s + record + u"\ntwo words\n$HOME\n"_s).toUtf8());
    // A program that does not exist is reported by the answer false, not by an exception.
    EXPECT_FALSE(ShellLauncher::systemStarter()(
        ProcessStart { .program = sandbox.folder() + u"/no such program"_s, .arguments = {}, .workingDirectory = {} }));
}

} // namespace
} // namespace Orvo::Tests
