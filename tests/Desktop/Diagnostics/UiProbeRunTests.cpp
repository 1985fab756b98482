/*
 * Starts the built executable for each test and talks to it over its standard input and output: a
 * command goes in as a line, and the marker line that comes back is compared with an expected
 * text. The repository tests build a real git work tree first, so a marker's counts can be checked
 * against what git itself reports. Raw input cases cover malformed lines, and the smoke runs take
 * no commands and are judged by exit code and output alone. Markers are read strictly in order, so
 * an unexpected extra line shifts later answers and fails a later check. Probe tests therefore
 * finish by quitting and looking at what output is left.
 */
#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace Orvo::Tests {
namespace {

// Takes its list by value, so the caller's list keeps its order. Both name lists and file lists
// pass through here, which lets tests compare whole lists without depending on the order git or
// the file system gives.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// Asks git, not the probe, which paths differ between the index and HEAD. Skipping empty parts
// matters when nothing is staged: splitting the empty output would otherwise give a list with one
// empty name, which is not equal to the empty list expected after the commit.
QStringList cachedNames(const TestRepository& repository)
{
    return sorted(repository.git({ QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only") })
                      .text()
                      .split(u'\n', Qt::SkipEmptyParts));
}

// Two committed files changed, an untracked note and a staged new file.
TestRepository changedRepository()
{
    // The order fixes the counts the tests expect. The commit comes before the changes, so c.txt
    // stays unchanged and is not listed, and only new.txt is added afterwards. That gives one
    // staged and three unstaged entries, the "1 3" in "ORVO_OPEN 1 1 3 0"; another file here
    // changes those numbers in several tests.
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.write(QStringLiteral("c.txt"), "c\n");
    repository.commitAll(QStringLiteral("Start"));
    repository.write(QStringLiteral("a.txt"), "a changed\n");
    repository.write(QStringLiteral("b.txt"), "b changed\n");
    repository.write(QStringLiteral("docs/notes.txt"), "notes\n");
    repository.write(QStringLiteral("new.txt"), "new\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("new.txt") });
    return repository;
}

// Quits and checks the closing lines and the exit code: while the layout's last save is pending, the shell refuses
// the first attempt and closes once the save is done.
void quitCleanly(UiProbeDriver& probe)
{
    // At most one refusal is accepted: a second "True True" line would be compared with the final
    // closing line and fail. A missing line becomes an empty string and fails the same way.
    QString line = probe.ask(QStringLiteral("quit"));
    if (line == QStringLiteral("ORVO_WINDOW_CLOSING ApplicationShutdown True True"))
        line = probe.next().value_or(QString());
    EXPECT_EQ(line, QStringLiteral("ORVO_WINDOW_CLOSING ApplicationShutdown True False"));
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
    // Output left after the closing line means some earlier command printed more than the test
    // read.
    EXPECT_EQ(probe.rest(), QByteArray()) << probe.errors().toStdString();
}

// One session in which each step builds on the state left by the one before, so steps cannot be
// reordered without recounting the expected numbers. Git is asked after the writes, because a
// marker alone would not prove that the index or the history changed.
TEST(UiProbeRun, DrivesARealCommitAndPrintsEachCommandsMarkerInOrder)
{
    const TestRepository repository = changedRepository();
    UiProbeDriver probe;
    EXPECT_EQ(probe.ask(QStringLiteral("ping")), QStringLiteral("ORVO_DISPATCH_ACK"));
    // Staged: new.txt; unstaged: a.txt, b.txt, docs/notes.txt.
    EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 1 3 0"));
    EXPECT_EQ(probe.ask(QStringLiteral("status")), QStringLiteral("ORVO_STATUS 1 1 3 0"));
    EXPECT_EQ(probe.ask(QStringLiteral("select unstaged 1")), QStringLiteral("ORVO_SELECTION_OK"));
    // Replaces the single selection made just before: the count is 2, for rows 0 and 1, a.txt and
    // b.txt. Staging them turns one staged and three unstaged into three and one, with
    // docs/notes.txt left over.
    EXPECT_EQ(probe.ask(QStringLiteral("select-many unstaged 0 1")), QStringLiteral("ORVO_SELECTION_COUNT 2"));
    EXPECT_EQ(probe.ask(QStringLiteral("stage")), QStringLiteral("ORVO_WRITE 1 3 1 0"));
    EXPECT_EQ(cachedNames(repository),
        (QStringList { QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("new.txt") }));
    // Indexes count from zero within the named side. The staged rows are a.txt, b.txt and new.txt,
    // so 2 is new.txt; unstaging it makes it untracked again and gives two and two.
    EXPECT_EQ(probe.ask(QStringLiteral("select-many staged 2")), QStringLiteral("ORVO_SELECTION_COUNT 1"));
    EXPECT_EQ(probe.ask(QStringLiteral("unstage")), QStringLiteral("ORVO_WRITE 1 2 2 0"));
    EXPECT_EQ(cachedNames(repository), (QStringList { QStringLiteral("a.txt"), QStringLiteral("b.txt") }));
    EXPECT_EQ(probe.ask(QStringLiteral("message ") + probeBase64("Fix parser")), QStringLiteral("ORVO_MESSAGE_OK"));
    // The first flag is 1 while a typed message waits. The marker ends in a blank because no
    // commit has been made through the window yet; after the commit the new hash stands there.
    EXPECT_EQ(probe.ask(QStringLiteral("write-state")), QStringLiteral("ORVO_WRITE_STATE 1 0 0 "));
    EXPECT_EQ(probe.ask(QStringLiteral("commit")), QStringLiteral("ORVO_WRITE 1 0 2 0"));
    // The message as typed, nothing added.
    EXPECT_EQ(repository.git({ QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=format:%B") })
                  .standardOutput,
        QByteArray("Fix parser"));
    EXPECT_EQ(cachedNames(repository), QStringList());
    // The editor emptied; the last write names the new commit.
    EXPECT_EQ(probe.ask(QStringLiteral("write-state")), QStringLiteral("ORVO_WRITE_STATE 0 0 0 ") + repository.head());
    // Nothing staged any more: the commit button's command cannot run.
    EXPECT_EQ(probe.ask(QStringLiteral("commit")), QStringLiteral("ORVO_WRITE_DISABLED"));
    // Two commits: "Start" and the one made here. The refused second commit added none.
    EXPECT_EQ(repository.git({ QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("HEAD") }).text(),
        QStringLiteral("2"));

    EXPECT_EQ(probe.ask(QStringLiteral("size 1000 700")), QStringLiteral("ORVO_SIZE_OK"));
    // Six words are expected: the marker, two values left unchecked, then width, height and scale.
    // The size is asserted before words are taken by index, since reading past the end of the list
    // is not allowed.
    const QStringList rect = probe.ask(QStringLiteral("window-rect")).split(u' ');
    ASSERT_EQ(rect.size(), 6) << rect.join(u' ').toStdString();
    EXPECT_EQ(rect.at(0), QStringLiteral("ORVO_WINDOW_RECT"));
    EXPECT_EQ(rect.mid(3), (QStringList { QStringLiteral("1000"), QStringLiteral("700"), QStringLiteral("1.00") }));
    // Beyond the limits: 1,920 by 580.
    EXPECT_EQ(probe.ask(QStringLiteral("size 2500 400")), QStringLiteral("ORVO_SIZE_OK"));
    EXPECT_TRUE(probe.ask(QStringLiteral("window-rect")).endsWith(QStringLiteral(" 1920 580 1.00")));
    EXPECT_EQ(probe.ask(QStringLiteral("size 1000 700")), QStringLiteral("ORVO_SIZE_OK"));

    EXPECT_EQ(probe.ask(QStringLiteral("theme dark")), QStringLiteral("ORVO_THEME_OK"));
    EXPECT_TRUE(
        probe.ask(QStringLiteral("desktop-state")).startsWith(QStringLiteral("ORVO_DESKTOP FileStatus 3 1.00 Dark ")));
    // The blank in the file name shows that the screenshot path runs to the end of the line and is
    // not cut at the first blank.
    const QString picture = probe.home().filePath(QStringLiteral("window picture.png"));
    EXPECT_EQ(probe.ask(QStringLiteral("screenshot ") + picture), QStringLiteral("ORVO_SCREENSHOT_SAVED"));
    const QImage saved(picture, "PNG");
    // The picture has the window's size one to one, which holds because the scale is 1.00. The
    // size was set back to 1000 by 700 above for this.
    EXPECT_EQ(saved.size(), QSize(1000, 700));

    EXPECT_EQ(probe.ask(QStringLiteral("close")), QStringLiteral("ORVO_CLOSE 0 0 0 0"));
    quitCleanly(probe);
}

// One input after a first "ping", and the marker lines it must print before the next "ping" answers.
struct InputCase {
    // Keep names unique and to letters and digits, as GoogleTest demands of names used for
    // parameterised cases.
    std::string name;
    // Raw bytes with their own line ends, since some cases are about line ends or invalid UTF-8. A
    // hex escape swallows any hex digits that follow it: "\xffng" works because n is not one.
    QByteArray input;
    // Each a whole line, as a pattern.
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InputCase. Without it a failure would show the case as a dump of bytes.
void PrintTo(const InputCase& input, std::ostream* out)
{
    *out << input.name;
}

class UiProbeInput : public testing::TestWithParam<InputCase> { };

// The closing ping proves both that the loop still runs and that nothing extra was printed. If "
// ping" were answered by mistake, its acknowledgement would pass for the closing one, but the real
// one would then arrive as the answer to "quit" and fail there.
TEST_P(UiProbeInput, PrintsExactlyItsLinesAndTheLoopGoesOn)
{
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(QStringLiteral("ping")), QStringLiteral("ORVO_DISPATCH_ACK"));
    probe.write(GetParam().input);
    for (const QString& pattern : GetParam().lines) {
        const QString line = probe.next().value_or(QStringLiteral("<none>"));
        // Anchored, so a pattern has to match the whole line and not just a part of it.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(line).hasMatch())
            << line.toStdString() << " is not " << pattern.toStdString();
    }
    EXPECT_EQ(probe.ask(QStringLiteral("ping")), QStringLiteral("ORVO_DISPATCH_ACK"));
    quitCleanly(probe);
}

// An empty list means the input must print nothing. The commands differ here: a malformed size or
// select is silent, while a bad theme or message prints ORVO_PROBE_ERROR. Patterns are regular
// expressions, so a literal dot needs its backslash, as in the control's figures.
INSTANTIATE_TEST_SUITE_P(Lines, UiProbeInput,
    testing::Values(InputCase { "UnknownWord", "bogus\n", {} }, InputCase { "WordsAreCaseSensitive", "PING\n", {} },
        InputCase { "QuitWithACapitalIsUnknown", "Quit\n", {} }, InputCase { "EmptyLine", "\n", {} },
        InputCase { "LeadingBlankMakesTheEmptyWord", " ping\n", {} }, InputCase { "OnlyBlanks", "   \n", {} },
        InputCase { "SizeWithOneNumber", "size 1000\n", {} }, InputCase { "SizeWithWords", "size wide high\n", {} },
        InputCase { "SizeWithTwoBlanks", "size 1000  700\n", {} }, InputCase { "SizeWithoutArgument", "size\n", {} },
        InputCase { "InvalidUtf8InTheWord", "pi\xffng\n", {} },
        InputCase { "InvalidUtf8InAnIgnoredArgument", "ping \xff\xfe\xc3\n", { QStringLiteral("ORVO_DISPATCH_ACK") } },
        InputCase { "CarriageReturnEndsALine", "ping\rping\r",
            { QStringLiteral("ORVO_DISPATCH_ACK"), QStringLiteral("ORVO_DISPATCH_ACK") } },
        InputCase { "CarriageReturnLineFeedIsOneEnd", "ping\r\nstatus\r\n",
            { QStringLiteral("ORVO_DISPATCH_ACK"), QStringLiteral("ORVO_STATUS 0 0 0 0") } },
        InputCase { "ThemeNameInAnotherCase", "theme Dark\n", { QStringLiteral("ORVO_PROBE_ERROR theme") } },
        InputCase { "ThemeWithoutArgument", "theme\n", { QStringLiteral("ORVO_PROBE_ERROR theme") } },
        InputCase { "ThemeByNumber", "theme 2\n", { QStringLiteral("ORVO_THEME_OK") } },
        InputCase { "MessageThatIsNotBase64", "message Fix parser!\n", { QStringLiteral("ORVO_PROBE_ERROR message") } },
        InputCase { "MessageWithoutArgument", "message\n", { QStringLiteral("ORVO_MESSAGE_OK") } },
        InputCase { "WriteStateWithoutRepository", "write-state\n", { QStringLiteral("ORVO_WRITE_STATE 0 0 0 ") } },
        InputCase { "SelectOnAnEmptyList", "select staged 0\n", { QStringLiteral("ORVO_SELECTION_FAILED") } },
        InputCase { "SelectWithOnlyTheSide", "select unstaged\n", {} },
        InputCase { "SelectWithAWord", "select unstaged first\n", {} },
        InputCase { "SelectWithTwoBlanks", "select unstaged  0\n", {} },
        InputCase { "SelectManyWithoutIndex", "select-many unstaged\n", { QStringLiteral("ORVO_SELECTION_COUNT 0") } },
        InputCase { "StageWithNothingSelected", "stage\n", { QStringLiteral("ORVO_WRITE_DISABLED") } },
        InputCase { "CancelWithNothingRunning", "cancel\n", { QStringLiteral("ORVO_CANCEL_OK") } },
        InputCase { "OpenAFolderThatIsNoRepository", "open /\n", { QStringLiteral("ORVO_OPEN 0 0 0 [01]") } },
        InputCase { "ControlThatDoesNotExist", "desktop-control NoSuchControl\n", {} },
        InputCase { "PreviewWritesNothing", "preview\npreview\n", {} },
        InputCase { "MemoryFigures", "memory\n", { QStringLiteral("ORVO_MEMORY( [0-9]+){7}") } },
        InputCase { "ControlOutsideATwoPaneGrid", "desktop-control Workspace\n",
            { QStringLiteral(
                "ORVO_CONTROL Workspace -?[0-9]+ -?[0-9]+ [0-9]+\\.[0-9]{2} [0-9]+\\.[0-9]{2} -1 0\\.00 0\\.00") } }),
    CaseName {});

// The three lines are sent without waiting for answers, so they can queue up. The first ping must
// still be answered before the window closes, and the word after "quit" makes no difference.
TEST(UiProbeRun, QuitWithAnArgumentQuitsBehindTheWorkAlreadyPosted)
{
    const TestRepository repository = changedRepository();
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(QStringLiteral("ping")), QStringLiteral("ORVO_DISPATCH_ACK"));
    probe.send(QStringLiteral("ping"));
    probe.send(QStringLiteral("quit at once"));
    probe.send(QStringLiteral("ping"));
    EXPECT_EQ(probe.next(), QStringLiteral("ORVO_DISPATCH_ACK"));
    EXPECT_EQ(probe.next(), QStringLiteral("ORVO_WINDOW_CLOSING ApplicationShutdown True False"));
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
    // The line after "quit" is never read.
    EXPECT_EQ(probe.rest(), QByteArray());
}

TEST(UiProbeRun, AnOpenPathKeepsItsInnerBlanks)
{
    // Two blanks in a row, because splitting the line and joining it again with single blanks
    // would lose one and open the wrong path.
    const TestRepository repository = TestRepository::inFolderNamed(QStringLiteral("my  work tree"));
    repository.write(QStringLiteral("a.txt"), "a\n");
    UiProbeDriver probe;
    EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 0 1 0"));
    quitCleanly(probe);
}

// Every file under the folder, as paths relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden is needed because the folders of interest, such as .local and .cache, start with a
    // dot and would otherwise be passed over.
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(QDir(folder).relativeFilePath(found.next()));
    return sorted(files);
}

TEST(UiProbeRun, WithoutProbeSettingsNothingPersistsAndTheUserFolderIsUntouched)
{
    const TestRepository repository = changedRepository();
    // Runs twice, once with no settings value and once with a default QString as the value; both
    // must behave alike.
    for (const std::optional<QString>& settings : { std::optional<QString>(), std::optional(QString()) }) {
        UiProbeDriver probe({ QStringLiteral("--ui-probe") }, settings);
        // Taken before the first command, so files already in the home folder are not blamed on
        // the session.
        const QStringList before = filesUnder(probe.home().path());
        EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 1 3 0"));
        EXPECT_EQ(probe.ask(QStringLiteral("theme dark")), QStringLiteral("ORVO_THEME_OK"));
        EXPECT_EQ(probe.ask(QStringLiteral("size 1000 700")), QStringLiteral("ORVO_SIZE_OK"));
        quitCleanly(probe);
        const QStringList after = filesUnder(probe.home().path());
        // Looks at the whole list, the cache included, so no path there may contain "Orvo".
        EXPECT_EQ(after.filter(QStringLiteral("Orvo")), QStringList()) << after.join(u' ').toStdString();
        EXPECT_EQ(filesUnder(probe.home().filePath(QStringLiteral(".local/share"))), QStringList());
        // The look-ahead drops paths that begin with ".cache/", so other libraries may fill their
        // caches, but a new file elsewhere, such as under .config, fails the comparison. Filtering
        // keeps the sorted order, so the lists compare directly.
        EXPECT_EQ(before, after.filter(QRegularExpression(QStringLiteral("^(?!\\.cache/)"))));
    }
}

TEST(UiProbeRun, ProbeSettingsLiveBesideTheNamedFile)
{
    const TestRepository repository = changedRepository();
    const QTemporaryDir folder;
    // The path is shared by both runs, and the folder outlives them both. The inner block ends the
    // first driver before the layout is read and the second run starts.
    const QString settings = folder.filePath(QStringLiteral("probe.json"));
    {
        UiProbeDriver probe({ QStringLiteral("--ui-probe") }, settings);
        EXPECT_EQ(probe.ask(QStringLiteral("open ") + repository.root()), QStringLiteral("ORVO_OPEN 1 1 3 0"));
        EXPECT_EQ(probe.ask(QStringLiteral("theme dark")), QStringLiteral("ORVO_THEME_OK"));
        quitCleanly(probe);
        EXPECT_EQ(filesUnder(probe.home().filePath(QStringLiteral(".local/share"))), QStringList());
    }
    // The suffix is appended to the full name, giving probe.json.diff.json.
    QFile layout(settings + QStringLiteral(".diff.json"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    // The dark theme is stored as the number 3. The default of -1 makes a missing key, a value of
    // another type or unreadable JSON fail instead of passing for a theme.
    EXPECT_EQ(QJsonDocument::fromJson(layout.readAll()).object().value(QStringLiteral("Theme")).toInt(-1), 3);
    // The next run finds the repository there again.
    UiProbeDriver again({ QStringLiteral("--ui-probe") }, settings);
    EXPECT_EQ(again.ask(QStringLiteral("restore")), QStringLiteral("ORVO_RESTORE 1 1 3 0"));
    quitCleanly(again);
}

TEST(UiSmokeRunProcess, PrintsItsLineAndExitsWithZero)
{
    UiProbeDriver smoke({ QStringLiteral("--ui-smoke") });
    smoke.closeInput();
    EXPECT_EQ(smoke.exitCode(), 0) << smoke.errors().toStdString();
    EXPECT_EQ(smoke.rest(), QByteArray("ORVO_UI_SMOKE_OK\n"));
}

TEST(UiSmokeRunProcess, CredentialCheckWithAWorkingGitPasses)
{
    // Both switches together still print a single OK line.
    UiProbeDriver smoke({ QStringLiteral("--ui-smoke"), QStringLiteral("--ui-auth-smoke") });
    smoke.closeInput();
    EXPECT_EQ(smoke.exitCode(), 0) << smoke.errors().toStdString();
    EXPECT_EQ(smoke.rest(), QByteArray("ORVO_UI_SMOKE_OK\n"));
}

// No desktop session's runtime folder: the askpass socket lives in a private one made in the temporary folder.
TEST(UiSmokeRunProcess, CredentialCheckWithoutARuntimeFolderPasses)
{
    const QTemporaryDir temporary;
    UiProbeDriver smoke(
        { QStringLiteral("--ui-auth-smoke") }, std::nullopt, [&temporary](QProcessEnvironment& environment) {
            // TMPDIR points the child at a folder of the test's own, so the check below cannot
            // find a runtime folder left by another run.
            environment.insert(QStringLiteral("TMPDIR"), temporary.path());
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        });
    smoke.closeInput();
    EXPECT_EQ(smoke.exitCode(), 0) << smoke.errors().toStdString();
    EXPECT_EQ(smoke.rest(), QByteArray("ORVO_UI_SMOKE_OK\n"));
    // The name ends in the effective user id, for example orvo-runtime-1000 for user 1000. The
    // folder is still there after the process has ended.
    EXPECT_TRUE(QFileInfo(temporary.filePath(QStringLiteral("orvo-runtime-") + QString::number(::geteuid()))).isDir());
}

TEST(UiSmokeRunProcess, CredentialCheckWithoutGitFailsWithOne)
{
    const QTemporaryDir noPrograms;
    UiProbeDriver smoke(
        { QStringLiteral("--ui-auth-smoke") }, std::nullopt, [&noPrograms](QProcessEnvironment& environment) {
            // An empty folder as the whole PATH, so looking up git by name finds nothing.
            environment.insert(QStringLiteral("PATH"), noPrograms.path());
        });
    smoke.closeInput();
    EXPECT_EQ(smoke.exitCode(), 1) << smoke.errors().toStdString();
    const QByteArray output = smoke.rest();
    // Only the end is compared, so other lines may come before the failure marker; the success
    // line must not be among them.
    EXPECT_TRUE(output.endsWith("ORVO_UI_AUTH_FAILED\n")) << output.toStdString();
    EXPECT_FALSE(output.contains("ORVO_UI_SMOKE_OK")) << output.toStdString();
}

} // namespace
} // namespace Orvo::Tests
