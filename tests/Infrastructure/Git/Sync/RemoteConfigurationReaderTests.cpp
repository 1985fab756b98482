#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::RemoteConfigurationReader;

// A repository with one commit and the remote "origin" at a local bare repository.
struct RemoteRepository {
    TestRepository bare = TestRepository::bare();
    TestRepository local;
    RemoteRepository()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
    }
    void config(const QStringList& arguments) const
    {
        QStringList command { u"config"_s };
        command.append(arguments);
        local.git(command);
    }
};

struct LimitationCase {
    const char* name;
    // "config" arguments, one call each, or a "shallow" file when the first is "shallow".
    QList<QStringList> settings;
    QString limitation;
};

void PrintTo(const LimitationCase& value, std::ostream* out)
{
    *out << value.name;
}

class RemoteLimitationTest : public ::testing::TestWithParam<LimitationCase> { };

TEST_P(RemoteLimitationTest, ReadsTheLimitationOfTheRemote)
{
    const RemoteRepository repository;
    for (const QStringList& setting : GetParam().settings) {
        if (setting.first() == u"shallow"_s)
            writeFile(repository.local.gitDir() + u"/shallow"_s, repository.local.head().toUtf8() + '\n');
        else if (setting.first() == u"remote"_s)
            repository.local.git(setting);
        else
            repository.config(setting);
    }
    const auto configuration = readRemote(repository.local);
    EXPECT_EQ(configuration.remote.limitation, GetParam().limitation);
    EXPECT_EQ(configuration.remote.name, u"origin"_s);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteLimitationTest,
    ::testing::Values(LimitationCase { "Plain", {}, u""_s },
        LimitationCase { "TwoUrls", { { u"--add"_s, u"remote.origin.url"_s, u"/elsewhere.git"_s } },
            u"Remotes with multiple fetch or push URLs are not supported. Choose a remote with one destination."_s },
        LimitationCase { "DifferentPushUrl", { { u"remote.origin.pushurl"_s, u"/elsewhere.git"_s } }, u""_s },
        LimitationCase { "TwoPushUrls",
            { { u"--add"_s, u"remote.origin.pushurl"_s, u"/one.git"_s },
                { u"--add"_s, u"remote.origin.pushurl"_s, u"/two.git"_s } },
            u"Remotes with multiple fetch or push URLs are not supported. Choose a remote with one destination."_s },
        LimitationCase { "Mirror", { { u"remote.origin.mirror"_s, u"yes"_s } },
            u"Mirror remotes cannot be synchronized in Orvo."_s },
        LimitationCase { "TagMapping", { { u"--add"_s, u"remote.origin.fetch"_s, u"+refs/tags/*:refs/tags/*"_s } },
            u"This remote uses an unsupported fetch mapping. Use branch mappings into its own remote-tracking "
            u"namespace."_s },
        LimitationCase { "OnlyForeignMapping",
            { { u"--replace-all"_s, u"remote.origin.fetch"_s, u"+refs/heads/*:refs/remotes/other/*"_s } },
            u"A remote needs between 1 and 32 supported branch fetch mappings."_s },
        LimitationCase { "NamesOverlap", { { u"remote"_s, u"add"_s, u"ORIGIN"_s, u"/elsewhere.git"_s } },
            u"The names of remotes origin and ORIGIN overlap, so their remote-tracking branches mix. Rename one of "
            u"them before synchronizing."_s },
        LimitationCase {
            "Shallow", { { u"shallow"_s } }, u"Shallow history must be completed in Git before synchronization."_s },
        LimitationCase { "PuttyVariant", { { u"ssh.variant"_s, u"putty"_s } },
            u"Choose an OpenSSH or Plink SSH configuration before synchronizing."_s },
        LimitationCase { "CommandTransport", { { u"remote.origin.url"_s, u"ext::sh -c touch% /tmp/x"_s } },
            RemoteConfigurationReader::unsafeAddress() },
        LimitationCase { "OptionLikeAddress", { { u"remote.origin.pushurl"_s, u"--upload-pack=touch /tmp/x"_s } },
            RemoteConfigurationReader::unsafeAddress() }),
    CaseName());

TEST(RemoteConfigurationReaderTest, ReadsAddressesMappingsSshAndTransportOptions)
{
    const RemoteRepository repository;
    repository.config({ u"remote.origin.url"_s, u"https://user:secret@example.com/team/repo.git"_s });
    repository.config({ u"remote.origin.proxy"_s, u"http://proxy.example:8080"_s });
    repository.config({ u"remote.origin.prune"_s, u"true"_s });
    const auto configuration = readRemote(repository.local);
    EXPECT_EQ(configuration.effectiveFetch, u"https://user:secret@example.com/team/repo.git"_s);
    EXPECT_EQ(configuration.effectivePush, configuration.effectiveFetch);
    EXPECT_EQ(configuration.remote.fetchAddress, u"https://example.com/team/repo.git"_s);
    EXPECT_EQ(configuration.remote.pushAddress, u"https://example.com/team/repo.git"_s);
    ASSERT_EQ(configuration.mappings.size(), 1);
    EXPECT_EQ(configuration.mappings.first().source, u"refs/heads/*"_s);
    EXPECT_EQ(configuration.mappings.first().destination, u"refs/remotes/origin/*"_s);
    EXPECT_EQ(configuration.sshCommand, u"ssh"_s);
    EXPECT_EQ(configuration.sshVariant, u"ssh"_s);
    const QList<Infrastructure::GitTransportOption> expected { { u"proxy"_s, u"http://proxy.example:8080"_s },
        { u"prune"_s, u"true"_s } };
    EXPECT_EQ(configuration.transportOptions, expected);
    EXPECT_FALSE(configuration.accountId.has_value());
    EXPECT_EQ(configuration.remote.configurationId->size(), 64);
    EXPECT_FALSE(configuration.toString().contains(u"secret"_s));
}

TEST(RemoteConfigurationReaderTest, EffectiveAddressesFollowUrlRewrites)
{
    const RemoteRepository repository;
    repository.config({ u"remote.origin.url"_s, u"work:team/repo.git"_s });
    repository.config({ u"url.https://example.com/.insteadOf"_s, u"work:"_s });
    repository.config({ u"url.ssh://git@example.com/.pushInsteadOf"_s, u"work:"_s });
    const auto configuration = readRemote(repository.local);
    EXPECT_EQ(configuration.effectiveFetch, u"https://example.com/team/repo.git"_s);
    EXPECT_EQ(configuration.effectivePush, u"ssh://git@example.com/team/repo.git"_s);
    EXPECT_EQ(configuration.remote.limitation, QString());
}

TEST(RemoteConfigurationReaderTest, ConfigurationIdStaysForUnchangedSettingsAndFollowsEveryChange)
{
    const RemoteRepository repository;
    const QString first = *readRemote(repository.local).remote.configurationId;
    EXPECT_EQ(*readRemote(repository.local).remote.configurationId, first);
    repository.config({ u"url./moved/.insteadOf"_s, u"/nowhere/"_s });
    const QString rewritten = *readRemote(repository.local).remote.configurationId;
    EXPECT_NE(rewritten, first);
    repository.local.git({ u"remote"_s, u"add"_s, u"upstream"_s, u"/elsewhere.git"_s });
    EXPECT_NE(*readRemote(repository.local).remote.configurationId, rewritten);
}

TEST(RemoteConfigurationReaderTest, MissingOrInvalidRemoteNameIsRefused)
{
    const RemoteRepository repository;
    const auto snapshot = fullRead(repository.local);
    for (const QString& name : { u"nope"_s, u""_s, u"-origin"_s, u"origin/.."_s }) {
        try {
            configurationReader().read(snapshot, name, {});
            FAIL() << name.toStdString();
        } catch (const Domain::ArgumentException& failure) {
            EXPECT_EQ(failure.message(), u"Choose an existing remote."_s) << name.toStdString();
        }
    }
}

// A change made after the remote was read, and whether the remote reads the same afterwards.
struct LaterChangeCase {
    const char* name;
    // "config" arguments, one call each, or a "shallow" file when the first is "shallow".
    QList<QStringList> settings;
    bool unchanged;
};

void PrintTo(const LaterChangeCase& value, std::ostream* out)
{
    *out << value.name;
}

class RemoteLaterChangeTest : public ::testing::TestWithParam<LaterChangeCase> { };

TEST_P(RemoteLaterChangeTest, IsUnchangedExactlyWhenAFullReadGivesTheSameRemote)
{
    const RemoteRepository repository;
    const auto snapshot = fullRead(repository.local);
    const auto configuration = configurationReader().read(snapshot, u"origin"_s, {});
    ASSERT_EQ(configuration.remote.limitation, QString());
    for (const QStringList& setting : GetParam().settings) {
        if (setting.first() == u"shallow"_s)
            writeFile(repository.local.gitDir() + u"/shallow"_s, repository.local.head().toUtf8() + '\n');
        else
            repository.config(setting);
    }
    const LoggingGit logging;
    const RemoteConfigurationReader checking(Infrastructure::PresetGitRunner(processRunner(logging.executable()),
                                                 Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner(logging.executable())));

    const bool unchanged = checking.isUnchanged(snapshot, configuration, {});

    EXPECT_EQ(unchanged, GetParam().unchanged);
    EXPECT_EQ(unchanged, configurationReader().read(snapshot, u"origin"_s, {}).remote == configuration.remote);
    EXPECT_EQ(logging.takeRuns().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteLaterChangeTest,
    ::testing::Values(LaterChangeCase { "Nothing", {}, true },
        LaterChangeCase { "Prune", { { u"remote.origin.prune"_s, u"true"_s } }, false },
        LaterChangeCase { "PushUrl", { { u"remote.origin.pushurl"_s, u"/elsewhere.git"_s } }, false },
        LaterChangeCase { "RewriteOfTheAddress", { { u"url./moved.git.insteadOf"_s, u"/"_s } }, false },
        LaterChangeCase { "RewriteOfNothing", { { u"url./moved/.insteadOf"_s, u"/nowhere/"_s } }, false },
        LaterChangeCase { "AnotherRemote", { { u"remote.upstream.url"_s, u"/elsewhere.git"_s } }, false },
        LaterChangeCase { "Mirror", { { u"remote.origin.mirror"_s, u"true"_s } }, false },
        LaterChangeCase { "SshCommand", { { u"core.sshCommand"_s, u"ssh -4"_s } }, false },
        LaterChangeCase { "Shallow", { { u"shallow"_s } }, false },
        LaterChangeCase { "UnrelatedSetting", { { u"user.name"_s, u"Someone Else"_s } }, true }),
    CaseName());

// A second read by the same reader after a change: git is asked for the addresses and the mirror setting again
// exactly when the settings listing reads otherwise, or when a file of git's older remote formats names the remote;
// either way the remote is the one a reader that remembers nothing reads.
struct SecondReadCase {
    const char* name;
    // "config" arguments, one call each; "include" writes the included file's text, "legacy" a remotes file.
    QList<QStringList> settings;
    bool asksAgain;
};

void PrintTo(const SecondReadCase& value, std::ostream* out)
{
    *out << value.name;
}

class RemoteSecondReadTest : public ::testing::TestWithParam<SecondReadCase> { };

TEST_P(RemoteSecondReadTest, AsksGitAgainOnlyForOtherSettings)
{
    const RemoteRepository repository;
    writeFile(repository.local.gitDir() + u"/extra.cfg"_s, "");
    repository.config({ u"include.path"_s, u"extra.cfg"_s });
    const auto snapshot = fullRead(repository.local);
    const LoggingGit logging;
    const RemoteConfigurationReader reader(Infrastructure::PresetGitRunner(processRunner(logging.executable()),
                                               Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner()));
    const auto first = reader.read(snapshot, u"origin"_s, {});
    ASSERT_EQ(logging.count(u"get-url"_s), 2);
    for (const QStringList& setting : GetParam().settings) {
        if (setting.first() == u"include"_s)
            writeFile(repository.local.gitDir() + u"/extra.cfg"_s, setting.at(1).toUtf8());
        else if (setting.first() == u"legacy"_s)
            writeFile(repository.local.gitDir() + u"/remotes/origin"_s, setting.at(1).toUtf8());
        else
            repository.config(setting);
    }
    logging.clear();

    const auto second = reader.read(snapshot, u"origin"_s, {});

    EXPECT_TRUE(second.remote == configurationReader().read(snapshot, u"origin"_s, {}).remote);
    EXPECT_EQ(
        second.remote == first.remote, !GetParam().asksAgain || GetParam().settings.first().first() == u"legacy"_s);
    EXPECT_EQ(logging.count(u"get-url"_s), GetParam().asksAgain ? 2 : 0);
    EXPECT_EQ(logging.count(u"--type=bool"_s), GetParam().asksAgain ? 1 : 0);
    EXPECT_EQ(logging.count(u"--get-regexp"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteSecondReadTest,
    ::testing::Values(SecondReadCase { "Nothing", { { u"user.name"_s, u"Someone Else"_s } }, false },
        SecondReadCase { "PushUrl", { { u"remote.origin.pushurl"_s, u"/elsewhere.git"_s } }, true },
        SecondReadCase { "RewriteOfTheAddress", { { u"url./moved.git.insteadOf"_s, u"/"_s } }, true },
        SecondReadCase {
            "RewriteInAnIncludedFile", { { u"include"_s, u"[url \"/moved.git\"]\n\tinsteadOf = /\n"_s } }, true },
        SecondReadCase { "Mirror", { { u"remote.origin.mirror"_s, u"on"_s } }, true },
        SecondReadCase { "OlderRemoteFile", { { u"legacy"_s, u"URL: /elsewhere.git\n"_s } }, true }),
    CaseName());

// A later look by the reader that read the remote, after a change or none: git is asked for the settings again exactly
// when a file git reads them from (or the SSH environment) no longer holds what it held, or a file includes another;
// either way the answer is the one a full read by a reader that remembers nothing gives.
struct LaterLookCase {
    const char* name;
    // Made before the remote is read.
    std::function<void(const RemoteRepository&)> before;
    // Made after it was read, with the environment the look runs in.
    std::function<void(const RemoteRepository&, ScopedEnvironment&)> change;
    bool unchanged;
    bool asks;
};

void PrintTo(const LaterLookCase& value, std::ostream* out)
{
    *out << value.name;
}

class RemoteLaterLookTest : public ::testing::TestWithParam<LaterLookCase> { };

// The user's global configuration file under the tests' home folder.
QString globalFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + u"/git/config"_s;
}

// Removes the global file a look wrote, however the test ends.
struct GlobalFileRemoved {
    ~GlobalFileRemoved() { QFile::remove(globalFile()); }
};

TEST_P(RemoteLaterLookTest, AsksGitOnlyWhenAFileItReadsChanged)
{
    ASSERT_FALSE(QFile::exists(globalFile()));
    const GlobalFileRemoved removed;
    const RemoteRepository repository;
    GetParam().before(repository);
    const auto snapshot = fullRead(repository.local);
    const LoggingGit logging;
    const RemoteConfigurationReader reader(Infrastructure::PresetGitRunner(processRunner(logging.executable()),
                                               Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner()));
    const auto configuration = reader.read(snapshot, u"origin"_s, {});
    ASSERT_EQ(configuration.remote.limitation, QString());
    // Where this git keeps its system and global files is asked of it while it is new to the process.
    EXPECT_EQ(logging.count(u" var GIT_CONFIG_"_s), 2);
    ScopedEnvironment environment;
    GetParam().change(repository, environment);
    logging.clear();

    const bool unchanged = reader.isUnchanged(snapshot, configuration, {});

    EXPECT_EQ(unchanged, GetParam().unchanged);
    EXPECT_EQ(unchanged, configurationReader().read(snapshot, u"origin"_s, {}).remote == configuration.remote);
    const QStringList runs = logging.takeRuns();
    EXPECT_EQ(runs.filter(u" --get-regexp "_s).size(), GetParam().asks ? 1 : 0) << runs.join(u'\n').toStdString();
}

const auto unprepared = [](const RemoteRepository&) {};

INSTANTIATE_TEST_SUITE_P(Cases, RemoteLaterLookTest,
    ::testing::Values(
        LaterLookCase { "Nothing", unprepared, [](const RemoteRepository&, ScopedEnvironment&) {}, true, false },
        LaterLookCase { "UnrelatedSetting", unprepared,
            [](const RemoteRepository& repository, ScopedEnvironment&) {
                repository.config({ u"user.name"_s, u"Someone Else"_s });
            },
            true, true },
        LaterLookCase { "PushUrl", unprepared,
            [](const RemoteRepository& repository, ScopedEnvironment&) {
                repository.config({ u"remote.origin.pushurl"_s, u"/elsewhere.git"_s });
            },
            false, true },
        LaterLookCase { "RewriteInTheGlobalFile", unprepared,
            [](const RemoteRepository&, ScopedEnvironment&) {
                writeFile(globalFile(), "[url \"/moved.git\"]\n\tinsteadOf = /\n");
            },
            false, true },
        LaterLookCase { "SshCommandInTheEnvironment", unprepared,
            [](const RemoteRepository&, ScopedEnvironment& environment) {
                environment.set("GIT_SSH_COMMAND", "ssh -4");
            },
            false, true },
        LaterLookCase { "AFileThatIncludesAnother",
            [](const RemoteRepository& repository) {
                writeFile(repository.local.gitDir() + u"/extra.cfg"_s, "");
                repository.config({ u"include.path"_s, u"extra.cfg"_s });
            },
            [](const RemoteRepository&, ScopedEnvironment&) {}, true, true }),
    CaseName());

// A second read while every file the settings come from holds the same bytes asks git nothing; a change to any of
// them has git list the settings again, and only settings that read otherwise ask for the addresses again.
TEST(RemoteConfigurationReaderTest, ASecondReadOfUnchangedFilesAsksGitNothing)
{
    const RemoteRepository repository;
    const auto snapshot = fullRead(repository.local);
    const LoggingGit logging;
    const RemoteConfigurationReader reader(Infrastructure::PresetGitRunner(processRunner(logging.executable()),
                                               Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner()));
    const auto first = reader.read(snapshot, u"origin"_s, {});
    logging.clear();

    EXPECT_EQ(reader.read(snapshot, u"origin"_s, {}), first);
    EXPECT_EQ(logging.takeRuns(), QStringList());
    repository.config({ u"user.name"_s, u"Someone Else"_s });
    EXPECT_EQ(reader.read(snapshot, u"origin"_s, {}), first);
    const QStringList runs = logging.takeRuns();
    EXPECT_EQ(runs.filter(u" --get-regexp "_s).size(), 1) << runs.join(u'\n').toStdString();
    EXPECT_EQ(runs.size(), 1) << runs.join(u'\n').toStdString();
}

TEST(RemoteConfigurationReaderTest, ALimitedRemoteIsComparedByAFullRead)
{
    const RemoteRepository repository;
    repository.config({ u"remote.origin.mirror"_s, u"true"_s });
    const auto snapshot = fullRead(repository.local);
    const auto configuration = configurationReader().read(snapshot, u"origin"_s, {});
    ASSERT_EQ(configuration.remote.limitation, u"Mirror remotes cannot be synchronized in Orvo."_s);
    EXPECT_TRUE(configurationReader().isUnchanged(snapshot, configuration, {}));
    repository.config({ u"remote.origin.mirror"_s, u"false"_s });
    EXPECT_FALSE(configurationReader().isUnchanged(snapshot, configuration, {}));
}

struct VariantCase {
    const char* name;
    QString command;
    QString variant;
};

void PrintTo(const VariantCase& value, std::ostream* out)
{
    *out << value.name;
}

class SshVariantTest : public ::testing::TestWithParam<VariantCase> { };

TEST_P(SshVariantTest, GuessesTheVariantFromTheProgramName)
{
    EXPECT_EQ(RemoteConfigurationReader::variantOf(GetParam().command), GetParam().variant);
}

INSTANTIATE_TEST_SUITE_P(Cases, SshVariantTest,
    ::testing::Values(VariantCase { "Ssh", u"ssh"_s, u"ssh"_s },
        VariantCase { "PlinkByFullPathWithOptions", u"  /opt/putty/bin/plink -P 2222"_s, u"plink"_s },
        VariantCase { "QuotedTortoisePlink", u"\"C:\\Program Files\\TortoiseGit\\bin\\TortoisePlink.exe\" -batch"_s,
            u"tortoiseplink"_s },
        VariantCase { "SingleQuotedPlinkExe", u"'/usr/bin/PLINK.EXE'"_s, u"plink"_s },
        VariantCase { "PlinkLookalike", u"/usr/bin/plinky"_s, u"ssh"_s }),
    CaseName());

TEST(RemoteConfigurationReaderTest, SshComesFromTheEnvironmentBeforeTheConfiguration)
{
    const Infrastructure::GitConfiguration configuration(
        { { u"core.sshcommand"_s, u"/opt/plink -v"_s }, { u"ssh.variant"_s, u"auto"_s } });
    {
        ScopedEnvironment environment;
        environment.unset("GIT_SSH_COMMAND");
        environment.unset("GIT_SSH_VARIANT");
        environment.unset("GIT_SSH");
        const auto fromConfiguration = RemoteConfigurationReader::readSsh(configuration);
        EXPECT_EQ(fromConfiguration.command, u"/opt/plink -v"_s);
        EXPECT_EQ(fromConfiguration.variant, u"plink"_s);
        EXPECT_EQ(RemoteConfigurationReader::readSsh({}).command, u"ssh"_s);
        environment.set("GIT_SSH", "/opt/it's/ssh");
        EXPECT_EQ(RemoteConfigurationReader::readSsh({}).command, u"'/opt/it'\\''s/ssh'"_s);
        environment.set("GIT_SSH_COMMAND", "my-ssh -4");
        environment.set("GIT_SSH_VARIANT", "tortoiseplink");
        const auto fromEnvironment = RemoteConfigurationReader::readSsh(configuration);
        EXPECT_EQ(fromEnvironment.command, u"my-ssh -4"_s);
        EXPECT_EQ(fromEnvironment.variant, u"tortoiseplink"_s);
    }
    EXPECT_THROW(RemoteConfigurationReader::variantOf(u"\"/opt/plink -v"_s), Domain::FormatException);
}

} // namespace
} // namespace Orvo::Tests
