#include "Infrastructure/Git/Processes/GitCommandLine.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"

#include "Support/CaseNames.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QMap>

#include <thread>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::StandInPrograms;

namespace {

// These five arguments come first in every command line, so expectations list only what follows
// them.
const QStringList fixedArguments { "--no-pager", "-c", "core.longpaths=true", "-c", "i18n.commitEncoding=UTF-8" };

// Variables as the started process sees them.
QMap<QByteArray, QByteArray> variables(const QByteArrayList& environment)
{
    // A name that occurs twice collapses into its last entry. The tests therefore also compare the
    // entry count with the map size, which differ as soon as there is a duplicate.
    QMap<QByteArray, QByteArray> map;
    for (const QByteArray& entry : environment) {
        // Only the first '=' separates, so a value such as 'core.editor'='vi' stays whole. Entries
        // passed in need an '='.
        const qsizetype separator = entry.indexOf('=');
        map.insert(entry.left(separator), entry.mid(separator + 1));
    }
    return map;
}

struct ArgumentCase {
    const char* name;
    QStringList arguments;
    bool literalPathspecs;
    // Not owned. Null passes the arguments on unchanged; otherwise it points to one of the shared
    // presets.
    const LocalGitPreset* preset;
    // Without the fixed arguments, which the test adds itself.
    QStringList expected;
};

[[maybe_unused]] void PrintTo(const ArgumentCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.arguments);
}

class GitCommandLineArguments : public testing::TestWithParam<ArgumentCase> { };

TEST_P(GitCommandLineArguments, PutsTheFixedArgumentsFirst)
{
    const ArgumentCase& test = GetParam();
    GitCommandLine commandLine(std::make_shared<GitExecutable>());
    // The preset goes first and create second, which settles the order: fixed arguments,
    // --literal-pathspecs, the preset's -c pair, then the command. Git accepts such global options
    // only before the command name.
    const QStringList arguments = test.preset ? test.preset->arguments(test.arguments) : test.arguments;
    const GitStartInfo info = commandLine.create("/tmp", arguments, std::nullopt, test.literalPathspecs);
    EXPECT_EQ(info.program, "git");
    EXPECT_EQ(info.workingFolder, "/tmp");
    EXPECT_EQ(info.arguments, fixedArguments + test.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GitCommandLineArguments,
    testing::Values(ArgumentCase { "Status", { "status" }, false, nullptr, { "status" } },
        ArgumentCase {
            "LiteralPathspecs", { "add", "--", "a b" }, true, nullptr, { "--literal-pathspecs", "add", "--", "a b" } },
        ArgumentCase { "Empty", {}, false, nullptr, {} },
        ArgumentCase {
            "PlainPreset", { "status" }, false, &LocalGitPreset::plain(), { "-c", "core.fsmonitor=false", "status" } },
        ArgumentCase { "FsmonitorOff", { "status" }, false, &LocalGitPreset::fsmonitorOff(),
            { "-c", "core.fsmonitor=false", "status" } },
        ArgumentCase { "FsmonitorOffLiteral", { "status" }, true, &LocalGitPreset::fsmonitorOff(),
            { "--literal-pathspecs", "-c", "core.fsmonitor=false", "status" } }),
    Orvo::Tests::CaseName());

TEST(GitCommandLineTest, CleansTheInheritedEnvironmentAndFixesTheSettings)
{
    ScopedEnvironment inherited;
    // Variables that would point git at another repository, index or configuration. The lower-case
    // and mixed-case spellings show that names are matched without regard to case.
    for (const char* name : { "GIT_DIR", "git_dir", "GIT_WORK_TREE", "GIT_INDEX_FILE", "GIT_OBJECT_DIRECTORY",
             "GIT_CONFIG_PARAMETERS", "GIT_CONFIG_COUNT", "GIT_CONFIG_KEY_0", "GIT_CONFIG_VALUE_0", "git_config_key_1",
             "GIT_EXEC_PATH", "Git_Config" })
        inherited.set(name, "/elsewhere");
    inherited.set("LC_ALL", "de_DE.UTF-8");
    inherited.set("GIT_TERMINAL_PROMPT", "1");
    inherited.set("GIT_TRACE", "1");
    // Not every GIT_ variable goes; the author name has to survive.
    inherited.set("GIT_AUTHOR_NAME", "Kept Author");

    // Nothing is started here, so the empty folder and argument list do no harm.
    const GitStartInfo info = GitCommandLine(std::make_shared<GitExecutable>()).create("", {}, std::nullopt, false);
    const auto map = variables(info.environment);
    for (const char* name : { "GIT_DIR", "git_dir", "GIT_WORK_TREE", "GIT_INDEX_FILE", "GIT_OBJECT_DIRECTORY",
             "GIT_CONFIG_PARAMETERS", "GIT_CONFIG_COUNT", "GIT_CONFIG_KEY_0", "GIT_CONFIG_VALUE_0", "git_config_key_1",
             "GIT_EXEC_PATH", "Git_Config" })
        EXPECT_FALSE(map.contains(name)) << name;
    // The C locale keeps git's messages untranslated, whatever language the user has set.
    EXPECT_EQ(map.value("LC_ALL"), "C");
    EXPECT_EQ(map.value("GIT_TERMINAL_PROMPT"), "0");
    // Forces ssh to ask through the program named by SSH_ASKPASS instead of the terminal.
    // /bin/false fails at once, so a question ends in an error and not in a wait.
    EXPECT_EQ(map.value("SSH_ASKPASS_REQUIRE"), "force");
    EXPECT_EQ(map.value("SSH_ASKPASS"), "/bin/false");
    // Tells git to skip optional work that needs a lock, such as the index refresh during status.
    EXPECT_EQ(map.value("GIT_OPTIONAL_LOCKS"), "0");
    // Without a prompt answerer of ours, trace variables pass through.
    EXPECT_EQ(map.value("GIT_TRACE"), "1");
    EXPECT_EQ(map.value("GIT_AUTHOR_NAME"), "Kept Author");
    EXPECT_EQ(map.value("HOME"), qgetenv("HOME"));
    // Also shows that a fixed setting replaces its inherited namesake and is not merely appended
    // after it.
    EXPECT_EQ(info.environment.size(), map.size()) << "no variable twice";
}

TEST(GitCommandLineTest, CallerEntriesWinAndAnAbsentValueRemoves)
{
    ScopedEnvironment inherited;
    inherited.set("ORVO_TEST_INHERITED", "inherited");
    // An absent value removes the variable, even a fixed setting such as GIT_TERMINAL_PROMPT,
    // whereas an empty string sets it to empty. Of two entries with the same name, the later one
    // wins.
    const GitEnvironment caller { { "GIT_TERMINAL_PROMPT", std::nullopt }, { "LC_ALL", QString("en_US.UTF-8") },
        { "GIT_ALLOW_PROTOCOL", QString("") }, { "ORVO_TEST_INHERITED", std::nullopt },
        { "ORVO_TEST_NEW", QString("first") }, { "ORVO_TEST_NEW", QString("second") } };
    const GitStartInfo info = GitCommandLine(std::make_shared<GitExecutable>()).create("", {}, caller, false);
    const auto map = variables(info.environment);
    EXPECT_FALSE(map.contains("GIT_TERMINAL_PROMPT"));
    EXPECT_FALSE(map.contains("ORVO_TEST_INHERITED"));
    EXPECT_EQ(map.value("LC_ALL"), "en_US.UTF-8");
    // Looked up in the raw entries because map.value also returns an empty array for a missing
    // name.
    EXPECT_TRUE(info.environment.contains("GIT_ALLOW_PROTOCOL="));
    EXPECT_EQ(map.value("ORVO_TEST_NEW"), "second");
    EXPECT_EQ(info.environment.size(), map.size());
}

TEST(GitCommandLineTest, PromptAnswererRemovesEveryTraceVariable)
{
    ScopedEnvironment inherited;
    inherited.set("GIT_TRACE", "1");
    inherited.set("GIT_TRACE_PACKET", "1");
    inherited.set("git_trace_curl", "1");
    inherited.set("GIT_TRACE2_EVENT", "/tmp/x");
    inherited.set("GIT_TRAC", "kept: shorter than the prefix");
    // Shares the GIT_CONFIG prefix with variables that are removed, but has to stay.
    inherited.set("GIT_CONFIG_NOSYSTEM", "1");
    // The mere presence of ORVO_ASKPASS in the caller's entries counts, even though its absent
    // value also removes it from the result. The trace removal comes last, so it takes the
    // caller's own GIT_TRACE as well.
    const GitEnvironment caller { { "GIT_TRACE", QString("2") }, { "ORVO_ASKPASS", std::nullopt } };
    const auto map
        = variables(GitCommandLine(std::make_shared<GitExecutable>()).create("", {}, caller, false).environment);
    for (const char* name : { "GIT_TRACE", "GIT_TRACE_PACKET", "git_trace_curl", "GIT_TRACE2_EVENT" })
        EXPECT_FALSE(map.contains(name)) << name;
    EXPECT_TRUE(map.contains("GIT_TRAC"));
    EXPECT_FALSE(map.contains("ORVO_ASKPASS"));
    EXPECT_EQ(map.value("GIT_CONFIG_NOSYSTEM"), "1");
}

TEST(GitCommandLineTest, ReadsTheProgramOncePerCall)
{
    // Shared with the command line, so a path set later shows in its next create call without
    // building a new one.
    auto executable = std::make_shared<GitExecutable>();
    GitCommandLine commandLine(executable);
    EXPECT_EQ(commandLine.create("", {}, std::nullopt, false).program, "git");
    executable->setPath("/opt/git/bin/git");
    EXPECT_EQ(commandLine.create("", {}, std::nullopt, false).program, "/opt/git/bin/git");

    // Replaced while runs start on other threads: every run sees one whole value.
    std::atomic<bool> mixed = false;
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            const QString program = commandLine.create("", {}, std::nullopt, false).program;
            // Three values are valid because the reader may run before the first setPath. The
            // paths differ in length and content, so a mixture of two matches none of them.
            mixed = mixed || (program != "/a/git" && program != "/bb/git" && program != "/opt/git/bin/git");
        }
    });
    for (int i = 0; i < 2000; ++i)
        executable->setPath(i % 2 ? "/a/git" : "/bb/git");
    // Joined before mixed is judged, and before the objects that the thread uses by reference go
    // away.
    reader.join();
    EXPECT_FALSE(mixed);
}

TEST(LocalGitPresetTest, SharedPresetsCarryTheNoNetworkEnvironment)
{
    for (const LocalGitPreset* preset : { &LocalGitPreset::plain(), &LocalGitPreset::fsmonitorOff() }) {
        // Asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(preset->environment().size(), 2);
        EXPECT_EQ(preset->environment()[0], std::pair(QString("GIT_NO_LAZY_FETCH"), std::optional(QString("1"))));
        EXPECT_EQ(preset->environment()[1].first, "GIT_ALLOW_PROTOCOL");
        ASSERT_TRUE(preset->environment()[1].second.has_value());
        EXPECT_TRUE(preset->environment()[1].second->isEmpty());
    }
    EXPECT_EQ(LocalGitPreset::plain().leadingArguments(), QStringList({ "-c", "core.fsmonitor=false" }));
    EXPECT_EQ(LocalGitPreset::fsmonitorOff().leadingArguments(), QStringList({ "-c", "core.fsmonitor=false" }));
    // Each call returns the same object, so its address can be kept, as the argument cases above
    // do.
    EXPECT_EQ(&LocalGitPreset::plain(), &LocalGitPreset::plain());
}

// The started program sees exactly these arguments and this environment.
TEST(GitCommandLineTest, StartedGitSeesTheArgumentsAndTheCleanedEnvironment)
{
    ScopedEnvironment inherited;
    inherited.set("GIT_DIR", "/elsewhere/.git");
    inherited.set("git_dir", "/elsewhere/.git");
    inherited.set("GIT_INDEX_FILE", "/elsewhere/index");
    inherited.set("GIT_CONFIG_PARAMETERS", "'core.editor'='vi'");
    inherited.set("GIT_CONFIG_COUNT", "1");
    inherited.set("GIT_CONFIG_KEY_0", "core.editor");
    inherited.set("GIT_CONFIG_VALUE_0", "vi");
    inherited.set("GIT_TRACE", "1");
    inherited.set("LC_ALL", "de_DE.UTF-8");

    StandInPrograms programs;
    // Prints one argument per line, then a marker line, then the environment, so a single output
    // carries both parts.
    auto git = programs.script("git", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\necho ----\nenv\n");
    GitProcessRunner runner(git);
    GitRunOptions options;
    // The askpass entry is what makes the inherited GIT_TRACE disappear in the check below.
    options.environment = GitEnvironment { { "ORVO_ASKPASS", QString("/usr/bin/orvo-askpass") },
        { "GIT_ALLOW_PROTOCOL", QString("") } };
    const GitResult result
        = runner.run(programs.folder(), LocalGitPreset::fsmonitorOff().arguments({ "status", "a b" }), {}, options);
    ASSERT_EQ(result.exitCode, 0);
    const QByteArrayList lines = result.standardOutput.split('\n');
    // The first marker line ends the arguments; without one, the slices below would be
    // meaningless.
    const qsizetype separator = lines.indexOf("----");
    ASSERT_GE(separator, 0);
    QStringList arguments;
    for (const QByteArray& line : lines.mid(0, separator))
        arguments.append(QString::fromUtf8(line));
    EXPECT_EQ(arguments, fixedArguments + QStringList({ "-c", "core.fsmonitor=false", "status", "a b" }));
    QByteArrayList entries;
    for (const QByteArray& line : lines.mid(separator + 1)) {
        // Drops the empty piece after the last newline and any continuation line without an '=',
        // which variables could not split.
        if (line.contains('='))
            entries.append(line);
    }
    const auto map = variables(entries);
    for (const char* name : { "GIT_DIR", "git_dir", "GIT_INDEX_FILE", "GIT_CONFIG_PARAMETERS", "GIT_CONFIG_COUNT",
             "GIT_CONFIG_KEY_0", "GIT_CONFIG_VALUE_0", "GIT_TRACE" })
        EXPECT_FALSE(map.contains(name)) << name;
    EXPECT_EQ(map.value("LC_ALL"), "C");
    EXPECT_EQ(map.value("GIT_TERMINAL_PROMPT"), "0");
    EXPECT_EQ(map.value("GIT_OPTIONAL_LOCKS"), "0");
    EXPECT_EQ(map.value("ORVO_ASKPASS"), "/usr/bin/orvo-askpass");
    // Checked first, since a missing variable would also compare equal to the empty value below.
    ASSERT_TRUE(map.contains("GIT_ALLOW_PROTOCOL"));
    EXPECT_EQ(map.value("GIT_ALLOW_PROTOCOL"), "");
}

// Inherited names and values are bytes, not text: whatever their encoding, git gets them as
// they were. Our own entries reach git as UTF-8.
TEST(GitCommandLineTest, StartedGitSeesTheInheritedBytesUnchanged)
{
    const QByteArray path = qgetenv("PATH") + ":/opt/caf\xE9/bin";
    // Byte sequences that are not valid UTF-8: a lone E9, FF FE, and an encoded surrogate. A round
    // trip through QString would replace them.
    const QList<std::pair<QByteArray, QByteArray>> inheritedBytes { { "HOME", "/home/caf\xE9" },
        { "XDG_CONFIG_HOME", "/home/caf\xE9/.config" }, { "GIT_SSH", "/opt/\xFF\xFE/ssh" }, { "PATH", path },
        { "ORVO_TEST_BYTES", QByteArray("a\x80\xC3(\xED\xA0\x80z") } };
    ScopedEnvironment inherited;
    for (const auto& [name, value] : inheritedBytes)
        inherited.set(name, value);
    // A shell drops names that are not identifiers, so this one is checked in the start information.
    inherited.set("ORVO_TEST_\xE9", "\xFF");
    // Caller entries are text and are encoded on the way out: U+00E9 has to arrive as C3 A9.
    const GitEnvironment caller { { QString::fromUtf8("ORVO_TEST_EXTRA"),
        QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC") } };

    StandInPrograms programs;
    // With -0, env ends each entry with a NUL, so a value that contains a newline cannot be cut in
    // two.
    auto git = programs.script("git", "exec env -0\n");
    const GitStartInfo info = GitCommandLine(git).create(programs.folder(), {}, caller, false);
    EXPECT_TRUE(info.environment.contains("ORVO_TEST_\xE9=\xFF"));

    GitProcessRunner runner(git);
    GitRunOptions options;
    options.environment = caller;
    const GitResult result = runner.run(programs.folder(), {}, {}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.constData();
    QByteArrayList entries = result.standardOutput.split('\0');
    // The NUL after the last entry leaves an empty piece behind, which has no '=' to split at.
    entries.removeAll(QByteArray());
    const auto seen = variables(entries);
    for (const auto& [name, value] : inheritedBytes) {
        ASSERT_TRUE(seen.contains(name)) << name.constData();
        // Compared as hex so that a failure shows the differing bytes.
        EXPECT_EQ(seen.value(name).toHex(' '), value.toHex(' ')) << name.constData();
    }
    EXPECT_EQ(seen.value("ORVO_TEST_EXTRA"), QByteArray("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(seen.value("LC_ALL"), "C");
}

} // namespace
