#include "Infrastructure/Git/Status/SnapshotDetailReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CommitSigning;
using Orvo::Domain::CommitSignings;
using Orvo::Domain::RepositoryRemote;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// A shell script standing in for git in a private folder.
class ScriptedGit {
public:
    explicit ScriptedGit(const QByteArray& body)
        : executable_(std::make_shared<GitExecutable>(folder_.filePath("git")))
    {
        Orvo::Tests::makeExecutable(executable_->path(), "#!/bin/sh\n" + body);
    }

    QString folder() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.filePath(name); }
    const std::shared_ptr<GitExecutable>& executable() const { return executable_; }
    QByteArray read(const QString& name) const
    {
        QFile log(file(name));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    // How many lines the script appended to a file.
    int lines(const QString& name) const
    {
        QFile log(file(name));
        return log.open(QIODevice::ReadOnly) ? static_cast<int>(log.readAll().count('\n')) : 0;
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<GitExecutable> executable_;
};

QString vanishedFolder()
{
    QTemporaryDir folder;
    return folder.path();
}

TEST(SnapshotDetailReaderTest, MadeAnewWhenHeadKeepsTheStoppedCommitsAuthorDateAndMessage)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "base");
    const QString stopped = repository.commitFile("a.txt", "2\n", "reworded step\n\nwith a body");
    const SnapshotDetailReader reader(plainRunner());
    // The stopped commit itself was not made anew: git shows it once.
    EXPECT_FALSE(reader.isMadeAnew(repository.root(), stopped, {}));

    // Amending with a new tree keeps the author, the author date and the message.
    repository.write("a.txt", "3\n");
    repository.git({ "commit", "-q", "-a", "--amend", "--no-edit" });
    ASSERT_NE(repository.head(), stopped);
    EXPECT_TRUE(reader.isMadeAnew(repository.root(), stopped, {}));

    repository.git({ "commit", "-q", "--amend", "-m", "a new message" });
    EXPECT_FALSE(reader.isMadeAnew(repository.root(), stopped, {}));

    repository.git({ "commit", "-q", "--amend", "-m", "reworded step\n\nwith a body", "--author",
        "Someone Else <else@example.com>" });
    EXPECT_FALSE(reader.isMadeAnew(repository.root(), stopped, {}));
}

TEST(SnapshotDetailReaderTest, MadeAnewRefusesWhatIsNotAnObjectIdAndFailsWithGit)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "base");
    const SnapshotDetailReader reader(plainRunner());
    EXPECT_THROW(reader.isMadeAnew(repository.root(), "--all", {}), Orvo::Domain::FormatException);
    EXPECT_THROW(reader.isMadeAnew(repository.root(), QString(40, u'1'), {}), GitCommandException);
}

TEST(SnapshotDetailReaderTest, DetachedCommitsCountOnlyWhatNothingElseHolds)
{
    const TestRepository repository;
    const QString base = repository.commitFile("a.txt", "1\n", "base");
    const QString tagged = repository.commitFile("a.txt", "2\n", "tagged");
    repository.git({ "tag", "v1" });
    repository.git({ "reset", "-q", "--hard", base });
    const SnapshotDetailReader reader(plainRunner());

    repository.git({ "checkout", "-q", "--detach", tagged });
    EXPECT_EQ(reader.countDetachedCommits(repository.root(), std::nullopt, tagged, {}), 0);

    repository.commitFile("a.txt", "3\n", "on top");
    const QString top = repository.commitFile("a.txt", "4\n", "on top again");
    EXPECT_EQ(reader.countDetachedCommits(repository.root(), std::nullopt, top, {}), 2);

    // On a branch or an unborn HEAD nothing is asked; without a repository git's failure gives 0.
    EXPECT_EQ(reader.countDetachedCommits(repository.root(), QString("main"), top, {}), 0);
    EXPECT_EQ(reader.countDetachedCommits(repository.root(), std::nullopt, std::nullopt, {}), 0);
    QTemporaryDir plain;
    EXPECT_EQ(reader.countDetachedCommits(plain.path(), std::nullopt, top, {}), 0);
}

struct CountOutputCase {
    const char* name;
    const char* output;
    int exitCode;
    int count;
};

[[maybe_unused]] void PrintTo(const CountOutputCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output) << ", exit code " << test.exitCode;
}

class SnapshotDetailCounts : public testing::TestWithParam<CountOutputCase> { };

TEST_P(SnapshotDetailCounts, AreReadOnlyFromAPlainNumber)
{
    const ScriptedGit git(
        "printf '" + QByteArray(GetParam().output) + "'\nexit " + QByteArray::number(GetParam().exitCode) + "\n");
    const SnapshotDetailReader reader(plainRunner(git.executable()));
    EXPECT_EQ(reader.countDetachedCommits(git.folder(), std::nullopt, QString(40, u'a'), {}), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotDetailCounts,
    testing::Values(CountOutputCase { "Three", "3\\n", 0, 3 },
        CountOutputCase { "TwelveWithCarriageReturn", "12\\r\\n", 0, 12 },
        CountOutputCase { "FailedRun", "3\\n", 1, 0 }, CountOutputCase { "PlusSign", "+3\\n", 0, 0 },
        CountOutputCase { "LeadingSpace", " 3\\n", 0, 0 }, CountOutputCase { "Empty", "", 0, 0 },
        CountOutputCase { "TrailingLetter", "3x\\n", 0, 0 }, CountOutputCase { "TooLarge", "99999999999\\n", 0, 0 },
        CountOutputCase { "NotADigit", "\\377\\n", 0, 0 }),
    Orvo::Tests::CaseName());

TEST(SnapshotDetailReaderTest, OntoNamePrefersTheLocalBranch)
{
    const TestRepository repository;
    const QString base = repository.commitFile("a.txt", "1\n", "base");
    const QString next = repository.commitFile("a.txt", "2\n", "next");
    repository.git({ "update-ref", "refs/remotes/origin/main", base });
    repository.git({ "update-ref", "refs/remotes/origin/HEAD", next });
    const SnapshotDetailReader reader(plainRunner());

    repository.git({ "branch", "zeta", base });
    EXPECT_EQ(reader.readOntoName(repository.root(), base, {}), QString("zeta"));
    repository.git({ "branch", "-D", "zeta" });
    EXPECT_EQ(reader.readOntoName(repository.root(), base, {}), QString("origin/main"));

    // Only a remote's HEAD points at it, once main has moved on.
    repository.git({ "reset", "-q", "--hard", base });
    EXPECT_EQ(reader.readOntoName(repository.root(), next, {}), std::nullopt);
    EXPECT_EQ(reader.readOntoName(repository.root(), QString(40, u'1'), {}), std::nullopt);
    QTemporaryDir plain;
    EXPECT_EQ(reader.readOntoName(plain.path(), base, {}), std::nullopt);
}

TEST(SnapshotDetailReaderTest, OntoNameSkipsASymbolicRemoteHead)
{
    const TestRepository repository;
    const QString base = repository.commitFile("a.txt", "1\n", "base");
    repository.git({ "update-ref", "refs/remotes/origin/main", base });
    repository.git({ "symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/main" });
    repository.git({ "checkout", "-q", "--detach" });
    repository.git({ "branch", "-D", "main" });
    const SnapshotDetailReader reader(plainRunner());
    EXPECT_EQ(reader.readOntoName(repository.root(), base, {}), QString("origin/main"));
}

TEST(SnapshotDetailReaderTest, RefsBecomeFingerprintsOfTheirGroups)
{
    const TestRepository repository;
    const QString base = repository.commitFile("a.txt", "1\n", "base");
    repository.git({ "tag", "-a", "-m", "release", "v1" });
    const QString tagObject = repository.git({ "rev-parse", "refs/tags/v1" }).text();
    repository.git({ "update-ref", "refs/remotes/origin/main", base });
    repository.git({ "symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/main" });
    repository.git({ "branch", "feature" });
    repository.write("a.txt", "changed\n");
    repository.git({ "stash", "-q" });
    const QString stash = repository.git({ "rev-parse", "refs/stash" }).text();
    const SnapshotDetailReader reader(plainRunner());

    const SnapshotDetailReader::Refs refs = reader.readRefs(repository.root(), QString("origin/main"), {});
    EXPECT_EQ(refs.stashHead, stash);
    EXPECT_EQ(refs.localRefs,
        SnapshotDetailReader::fingerprint(
            ("refs/heads/feature " + base + "\nrefs/heads/main " + base + "\n").toUtf8()));
    EXPECT_EQ(refs.remoteRefs, SnapshotDetailReader::fingerprint(("refs/remotes/origin/main " + base + "\n").toUtf8()));
    EXPECT_EQ(refs.tagRefs, SnapshotDetailReader::fingerprint(("refs/tags/v1 " + tagObject + "\n").toUtf8()));
    EXPECT_EQ(refs.upstreamHead, base);
    EXPECT_EQ(refs.localRefs.size(), 64);

    EXPECT_EQ(reader.readRefs(repository.root(), QString("origin/other"), {}).upstreamHead, std::nullopt);
    EXPECT_EQ(reader.readRefs(repository.root(), std::nullopt, {}).upstreamHead, std::nullopt);

    // Read before the upstream is known, the same refs once it is.
    const SnapshotDetailReader::AllRefs all = reader.readAllRefs(repository.root(), {});
    for (const std::optional<QString>& upstream : { std::optional<QString>(QString("origin/main")),
             std::optional<QString>(QString("origin/HEAD")), std::optional<QString>(QString("origin/other")),
             std::optional<QString>(QString("feature")), std::optional<QString>() }) {
        EXPECT_EQ(all.forUpstream(upstream), reader.readRefs(repository.root(), upstream, {}))
            << upstream.value_or(QString()).toStdString();
    }
}

TEST(SnapshotDetailReaderTest, ARepositoryWithoutRefsHasEmptyFingerprints)
{
    const TestRepository repository;
    const SnapshotDetailReader reader(plainRunner());
    EXPECT_EQ(reader.readRefs(repository.root(), QString("origin/main"), {}), SnapshotDetailReader::Refs {});
}

struct RefsCase {
    const char* name;
    QByteArray output;
    SnapshotDetailReader::Refs refs;
};

[[maybe_unused]] void PrintTo(const RefsCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

const QString idA = QString(40, u'a');
const QString idB = QString(64, u'b');

class SnapshotDetailRefLines : public testing::TestWithParam<RefsCase> { };

TEST_P(SnapshotDetailRefLines, AreTakenOnlyWhenWhole)
{
    const ScriptedGit git("printf '" + GetParam().output + "'\n");
    const SnapshotDetailReader reader(plainRunner(git.executable()));
    const SnapshotDetailReader::Refs refs = reader.readRefs(git.folder(), QString("origin/main"), {});
    const SnapshotDetailReader::Refs& expected = GetParam().refs;
    EXPECT_EQ(refs.stashHead, expected.stashHead);
    EXPECT_EQ(refs.localRefs, expected.localRefs);
    EXPECT_EQ(refs.remoteRefs, expected.remoteRefs);
    EXPECT_EQ(refs.tagRefs, expected.tagRefs);
    EXPECT_EQ(refs.upstreamHead, expected.upstreamHead);
}

const QByteArray a = idA.toLatin1();
const QByteArray b = idB.toLatin1();

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotDetailRefLines,
    testing::Values(RefsCase { "LineEnds",
                        QByteArray("refs/heads/x\\000" + a + "\\000\\r\\nrefs/tags/t\\000" + b
                            + "\\000\\rrefs/remotes/origin/main\\000" + a + "\\000"),
                        { std::nullopt, SnapshotDetailReader::fingerprint("refs/heads/x " + a + "\n"),
                            SnapshotDetailReader::fingerprint("refs/remotes/origin/main " + a + "\n"),
                            SnapshotDetailReader::fingerprint("refs/tags/t " + b + "\n"), idA } },
        RefsCase { "ShortIdTwoPartsAndFourParts",
            QByteArray("refs/heads/x\\000" + a.left(39) + "\\000\\nrefs/heads/y\\000" + a + "\\nrefs/heads/z\\000" + a
                + "\\000\\000\\n"),
            {} },
        RefsCase { "SymbolicRefsAndStash",
            QByteArray("refs/remotes/origin/HEAD\\000" + a + "\\000refs/remotes/origin/main\\nrefs/stash\\000" + b
                + "\\000\\n"),
            { idB, "", "", "", std::nullopt } },
        RefsCase { "OtherRefsCountAsRemote", QByteArray("refs/other/x\\000" + a + "\\000\\n"),
            { std::nullopt, "", SnapshotDetailReader::fingerprint("refs/other/x " + a + "\n"), "", std::nullopt } }),
    Orvo::Tests::CaseName());

TEST(SnapshotDetailReaderTest, RefsFailOnInvalidUtf8AndOnGitsExitCode)
{
    const ScriptedGit invalid("printf 'refs/heads/\\377\\000" + a + "\\000\\n'\n");
    EXPECT_THROW(SnapshotDetailReader(plainRunner(invalid.executable())).readRefs(invalid.folder(), std::nullopt, {}),
        Orvo::Domain::DecodingException);
    QTemporaryDir plain;
    EXPECT_THROW(SnapshotDetailReader(plainRunner()).readRefs(plain.path(), std::nullopt, {}), GitCommandException);
}

TEST(SnapshotDetailReaderTest, ConfigurationHoldsOnlyTheKeysTheSnapshotNeeds)
{
    EXPECT_EQ(SnapshotDetailReader::configurationPattern().size(), 300);
    const TestRepository repository;
    repository.git({ "config", "user.name", "Not Wanted" });
    repository.git({ "remote", "add", "origin", "https://user:pw@host/o/r.git" });
    repository.git({ "config", "branch.main.remote", "origin" });
    repository.git({ "config", "branch.main.merge", "refs/heads/main" });
    repository.git({ "config", "commit.gpgSign", "true" });
    repository.git({ "config", "tag.gpgSign", "yes" });
    repository.git({ "config", "gpg.format", "ssh" });
    repository.git({ "config", "core.sparseCheckout", "false" });
    repository.git({ "config", "submodule.lib.url", "../lib" });
    repository.git({ "config", "submodule.active", "lib/a" });

    const GitConfiguration configuration = SnapshotDetailReader(plainRunner()).readConfiguration(repository.root(), {});
    QStringList keys;
    for (const GitConfigEntry& entry : configuration.rawEntries())
        keys << entry.key;
    keys.sort();
    EXPECT_EQ(keys,
        QStringList({ "branch.main.merge", "branch.main.remote", "commit.gpgsign", "core.sparsecheckout", "gpg.format",
            "remote.origin.fetch", "remote.origin.url", "submodule.active", "submodule.lib.url", "tag.gpgsign" }));
    EXPECT_EQ(configuration.value("remote.origin.url"), QString("https://user:pw@host/o/r.git"));
    EXPECT_EQ(configuration.value("branch.main.merge"), QString("refs/heads/main"));
    EXPECT_EQ(configuration.signing(), CommitSigning::Ssh);
    EXPECT_TRUE(configuration.flag("tag.gpgsign"));
    EXPECT_EQ(CommitSignings::key(configuration.value("gpg.format")), CommitSigning::Ssh);
}

TEST(SnapshotDetailReaderTest, AConfigurationWithoutMatchesIsEmpty)
{
    const TestRepository repository;
    const GitConfiguration configuration = SnapshotDetailReader(plainRunner()).readConfiguration(repository.root(), {});
    EXPECT_TRUE(configuration.rawEntries().isEmpty());
    EXPECT_EQ(configuration.signing(), CommitSigning::None);
    EXPECT_FALSE(configuration.flag("tag.gpgsign"));
    EXPECT_EQ(CommitSignings::key(configuration.value("gpg.format")), CommitSigning::OpenPgp);
}

TEST(SnapshotDetailReaderTest, BrokenConfigurationsEndInErrors)
{
    const TestRepository repository;
    QFile config(repository.path(".git/config"));
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write("[broken\n");
    config.close();
    EXPECT_THROW(SnapshotDetailReader(plainRunner()).readConfiguration(repository.root(), {}), GitCommandException);

    const ScriptedGit unterminated("printf 'remote.origin.url\\nhttps://host/x'\n");
    EXPECT_THROW(
        SnapshotDetailReader(plainRunner(unterminated.executable())).readConfiguration(unterminated.folder(), {}),
        Orvo::Domain::FormatException);
    EXPECT_THROW(
        SnapshotDetailReader(plainRunner()).readConfiguration(vanishedFolder(), {}), Orvo::Domain::SystemException);
}

TEST(SnapshotDetailReaderTest, RemotesAreSortedAndTheirAddressesRedacted)
{
    const TestRepository repository;
    repository.git({ "remote", "add", "b", "https://user:pw@host/o/r.git" });
    repository.git({ "remote", "add", "a", "git@example.com:o/a.git" });
    repository.git({ "remote", "set-url", "--push", "a", "https://token@push.example.com/o/a.git" });
    // Typing slips that put the password outside the authority.
    repository.git({ "remote", "add", "c", "https://https://user:S3CRET@host/o/c.git" });
    repository.git({ "remote", "set-url", "--push", "c", "https:///user:S3CRET@host/o/c.git" });
    const SnapshotDetailReader reader(plainRunner());
    const GitConfiguration configuration = reader.readConfiguration(repository.root(), {});
    EXPECT_EQ(reader.readRemotes(repository.root(), configuration, {}),
        (QList<RepositoryRemote> {
            RepositoryRemote {
                .name = "a", .fetchAddress = "example.com:o/a.git", .pushAddress = "https://push.example.com/o/a.git" },
            RepositoryRemote {
                .name = "b", .fetchAddress = "https://host/o/r.git", .pushAddress = "https://host/o/r.git" },
            RepositoryRemote {
                .name = "c", .fetchAddress = "https://https//host/o/c.git", .pushAddress = "https:///host/o/c.git" },
        }));
}

TEST(SnapshotDetailReaderTest, NoRemotesRunNoGit)
{
    // A vanished folder would fail any git run.
    EXPECT_TRUE(SnapshotDetailReader(plainRunner()).readRemotes(vanishedFolder(), GitConfiguration(), {}).isEmpty());
}

TEST(SnapshotDetailReaderTest, ARemoteMissingFromTheListingIsAskedForItsAddresses)
{
    const ScriptedGit git(
        "case \"$*\" in\n"
        "*' remote -v') printf 'listed\\thttps://l@listed.example/x (fetch)\\r\\nlisted\\thttps://"
        "listed.example/push (push)\\n' ;;\n"
        "*' get-url --push -- hidden') echo \"$*\" >> asked; printf 'https://u:p@push.example/h\\n' ;;\n"
        "*' get-url -- hidden') echo \"$*\" >> asked; printf 'ssh://u@fetch.example/h\\r\\n' ;;\n"
        "*) exit 2 ;;\nesac\n");
    // An address git rewrites: only git's listing tells the addresses.
    const GitConfiguration configuration({ { "remote.listed.url", QString("x") }, { "remote.hidden.url", QString("y") },
        { "url.https://listed.example/.insteadof", QString("z") } });
    const QList<RepositoryRemote> remotes
        = SnapshotDetailReader(plainRunner(git.executable())).readRemotes(git.folder(), configuration, {});
    EXPECT_EQ(remotes,
        (QList<RepositoryRemote> {
            RepositoryRemote {
                .name = "hidden", .fetchAddress = "ssh://fetch.example/h", .pushAddress = "https://push.example/h" },
            RepositoryRemote { .name = "listed",
                .fetchAddress = "https://listed.example/x",
                .pushAddress = "https://listed.example/push" },
        }));
    EXPECT_EQ(git.lines("asked"), 2);
}

struct ConfiguredRemotesCase {
    const char* name;
    // "remote" and "config" arguments that set the remote "o" up.
    QList<QStringList> setUp;
    // Whether git's listing is needed: the configuration alone does not tell the addresses git uses.
    bool listed;
};

void PrintTo(const ConfiguredRemotesCase& value, std::ostream* out)
{
    *out << value.name;
}

class ConfiguredRemotes : public testing::TestWithParam<ConfiguredRemotesCase> { };

// The addresses are git's own in every case: taken from the configuration where git lists them unchanged (no git
// runs then, as a vanished folder shows), asked of git where it rewrites or clears them.
TEST_P(ConfiguredRemotes, GiveTheAddressesGitUses)
{
    const TestRepository repository;
    for (const QStringList& arguments : GetParam().setUp)
        repository.git(arguments);
    const SnapshotDetailReader reader(plainRunner());
    const GitConfiguration configuration = reader.readConfiguration(repository.root(), {});
    const auto address = [&](bool push) {
        QStringList arguments { "remote", "get-url" };
        if (push)
            arguments << "--push";
        arguments << "o";
        return QString::fromUtf8(repository.git(arguments).standardOutput).trimmed();
    };
    const QList<RepositoryRemote> expected {
        RepositoryRemote { .name = "o", .fetchAddress = address(false), .pushAddress = address(true) },
    };

    EXPECT_EQ(reader.readRemotes(repository.root(), configuration, {}), expected);
    if (GetParam().listed)
        EXPECT_ANY_THROW(reader.readRemotes(vanishedFolder(), configuration, {}));
    else
        EXPECT_EQ(reader.readRemotes(vanishedFolder(), configuration, {}), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfiguredRemotes,
    testing::Values(ConfiguredRemotesCase { "OneAddress", { { "remote", "add", "o", "https://host/o.git" } }, false },
        ConfiguredRemotesCase { "APushAddress",
            { { "remote", "add", "o", "https://host/o.git" },
                { "remote", "set-url", "--push", "o", "ssh://host/o.git" } },
            false },
        ConfiguredRemotesCase { "TwoAddresses",
            { { "remote", "add", "o", "https://host/o.git" },
                { "config", "--add", "remote.o.url", "https://mirror/o.git" } },
            false },
        ConfiguredRemotesCase { "ARewrittenAddress",
            { { "remote", "add", "o", "gh:o.git" }, { "config", "url.https://host/.insteadOf", "gh:" } }, true },
        ConfiguredRemotesCase { "ARewrittenPushAddress",
            { { "remote", "add", "o", "https://host/o.git" },
                { "config", "url.ssh://host/.pushInsteadOf", "https://host/" } },
            true },
        ConfiguredRemotesCase { "AClearedAddress",
            { { "remote", "add", "o", "https://old/o.git" }, { "config", "--add", "remote.o.url", "" },
                { "config", "--add", "remote.o.url", "https://host/o.git" } },
            true }),
    Orvo::Tests::CaseName());

// A stand-in git whose exec path is its own folder, which holds a git-lfs that logs each run
// and exits with the given code.
std::unique_ptr<ScriptedGit> gitWithLfs(int lfsExitCode)
{
    auto git = std::make_unique<ScriptedGit>("case \"$*\" in *--exec-path*) echo \"${0%/*}\" ;; esac\n");
    Orvo::Tests::makeExecutable(git->file("git-lfs"),
        "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(git->file("probes")) + "'\nexit "
            + QByteArray::number(lfsExitCode) + "\n");
    return git;
}

TEST(SnapshotDetailReaderTest, GitLfsIsProbedOncePerGitProgram)
{
    const std::unique_ptr<ScriptedGit> failing = gitWithLfs(1);
    const SnapshotDetailReader reader(plainRunner(failing->executable()));
    EXPECT_FALSE(reader.gitLfsRuns(failing->folder(), {}));
    EXPECT_FALSE(reader.gitLfsRuns(failing->folder(), {}));
    EXPECT_EQ(failing->lines("probes"), 1);

    const std::unique_ptr<ScriptedGit> working = gitWithLfs(0);
    failing->executable()->setPath(working->executable()->path());
    EXPECT_TRUE(reader.gitLfsRuns(working->folder(), {}));
    EXPECT_TRUE(reader.gitLfsRuns(working->folder(), {}));
    EXPECT_EQ(working->lines("probes"), 1);
    EXPECT_EQ(working->read("probes"), QByteArray("version\n"));
}

TEST(SnapshotDetailReaderTest, GitLfsRunsWithTheRealGit)
{
    const TestRepository repository;
    const bool installed = repository.tryGit({ "lfs", "version" }).exitCode == 0;
    EXPECT_EQ(SnapshotDetailReader(plainRunner()).gitLfsRuns(repository.root(), {}), installed);
}

} // namespace
