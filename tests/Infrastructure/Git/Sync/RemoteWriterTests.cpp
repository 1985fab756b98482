// Adding, renaming, re-addressing and removing remotes through the router on real repositories: every outcome is
// judged by reading the remotes and the configuration again, and a name gone from the repository takes its account
// choice with it.

#include "Infrastructure/Git/Sync/RemoteWriterRepositories.h"

#include "Support/CaseNames.h"
#include "Support/LoggingGit.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

struct RemoteEditCase {
    std::string name;
    // Run after the request was planned: what another program changed meanwhile.
    std::function<void(const TestRepository&)> meanwhile;
    std::function<GitWriteRequest(const TestRepository&)> request;
    GitWriteOutcome outcome;
    QString message;
    // Checks the repository read again afterwards.
    std::function<void(const TestRepository&)> proved;
};

[[maybe_unused]] void PrintTo(const RemoteEditCase& test, std::ostream* out)
{
    *out << test.name;
}

void nothingMeanwhile(const TestRepository&) { }

const QString otherAddress = QStringLiteral("https://example.com/orvo/other.git");
const QString pushAddress = QStringLiteral("ssh://example.com/orvo/push.git");

class RemoteEdit : public testing::TestWithParam<RemoteEditCase> { };

TEST_P(RemoteEdit, IsJudgedByTheRemotesReadAgain)
{
    const RemoteEditCase& test = GetParam();
    const TestRepository repository = remoteWriterRepository(3);
    const GitWriteRequest request = test.request(repository);
    test.meanwhile(repository);

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(result.commitId, std::nullopt);
    EXPECT_EQ(result.snapshot, nullptr);
    test.proved(repository);
    EXPECT_TRUE(configReadsBackWhole(repository));
    EXPECT_EQ(remoteWriterLocks(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Requests, RemoteEdit,
    testing::Values(
        RemoteEditCase { "Add", nothingMeanwhile,
            [](const TestRepository& repository) { return addRemote(repository, "upstream", otherAddress); },
            GitWriteOutcome::Succeeded, "Remote upstream added.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "origin", "upstream" }));
                EXPECT_EQ(configValue(repository, "remote.upstream.url"), otherAddress);
                EXPECT_EQ(configValue(repository, "remote.upstream.fetch"), "+refs/heads/*:refs/remotes/upstream/*");
            } },
        // Another program added the same remote meanwhile: git refuses, but the remote is there as asked.
        RemoteEditCase { "AddOfTheSameRemoteMeanwhile",
            [](const TestRepository& repository) {
                repository.git({ "remote", "add", "upstream", otherAddress });
            },
            [](const TestRepository& repository) { return addRemote(repository, "upstream", otherAddress); },
            GitWriteOutcome::Succeeded, "Remote upstream added.",
            [](const TestRepository& repository) {
                EXPECT_EQ(configValue(repository, "remote.upstream.url"), otherAddress);
            } },
        // The remotes no longer are those the request was planned on: what happened is for the user to review.
        RemoteEditCase { "AddOfANameTakenMeanwhileWithAnotherAddress",
            [](const TestRepository& repository) {
                repository.git({ "remote", "add", "upstream", "https://example.com/orvo/taken.git" });
            },
            [](const TestRepository& repository) { return addRemote(repository, "upstream", otherAddress); },
            GitWriteOutcome::Uncertain,
            "The remote change could not be verified. Review the remotes before continuing.",
            [](const TestRepository& repository) {
                EXPECT_EQ(configValue(repository, "remote.upstream.url"), "https://example.com/orvo/taken.git");
            } },
        // Another program's configuration lock: git refuses, and the remotes read again are those planned on.
        RemoteEditCase { "AddWhileTheConfigurationIsLocked",
            [](const TestRepository& repository) { writeFile(gitFile(repository, "config.lock"), ""); },
            [](const TestRepository& repository) { return addRemote(repository, "upstream", otherAddress); },
            GitWriteOutcome::Rejected, "Git did not change the remote. See the details below.",
            [](const TestRepository& repository) {
                EXPECT_TRUE(QFile::exists(gitFile(repository, "config.lock")));
                QFile::remove(gitFile(repository, "config.lock"));
                EXPECT_EQ(remoteNames(repository), QStringList({ "origin" }));
            } },
        RemoteEditCase { "Rename", nothingMeanwhile,
            [](const TestRepository& repository) { return editRemote(repository, "origin", "upstream", std::nullopt); },
            GitWriteOutcome::Succeeded, "Remote upstream saved.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "upstream" }));
                EXPECT_EQ(trackingRefs(repository, "upstream"), 3);
                EXPECT_EQ(trackingRefs(repository, "origin"), 0);
                EXPECT_EQ(configValue(repository, "branch.main.remote"), "upstream");
                // The old name's account choice went with it.
                EXPECT_EQ(accountChoices(repository, "origin"), QString());
            } },
        RemoteEditCase { "RenameAndNewAddress", nothingMeanwhile,
            [](const TestRepository& repository) { return editRemote(repository, "origin", "upstream", otherAddress); },
            GitWriteOutcome::Succeeded, "Remote upstream saved.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "upstream" }));
                EXPECT_EQ(configValue(repository, "remote.upstream.url"), otherAddress);
                EXPECT_EQ(accountChoices(repository, "origin"), QString());
            } },
        RemoteEditCase { "NewAddressWhilePushesGoElsewhere",
            [](const TestRepository& repository) {
                repository.git({ "config", "remote.origin.pushurl", pushAddress });
            },
            [](const TestRepository& repository) { return editRemote(repository, "origin", "origin", otherAddress); },
            GitWriteOutcome::Succeeded, "Remote origin saved. Pushes still go to ssh://example.com/orvo/push.git.",
            [](const TestRepository& repository) {
                EXPECT_EQ(configValue(repository, "remote.origin.url"), otherAddress);
                EXPECT_EQ(configValue(repository, "remote.origin.pushurl"), pushAddress);
                // The name stays, and so does its account choice.
                EXPECT_FALSE(accountChoices(repository, "origin").isEmpty());
            } },
        RemoteEditCase { "NewAddress", nothingMeanwhile,
            [](const TestRepository& repository) { return editRemote(repository, "origin", "origin", otherAddress); },
            GitWriteOutcome::Succeeded, "Remote origin saved.",
            [](const TestRepository& repository) {
                EXPECT_EQ(configValue(repository, "remote.origin.url"), otherAddress);
            } },
        RemoteEditCase { "NewAddressOfARemoteRenamedMeanwhile",
            [](const TestRepository& repository) {
                repository.git({ "remote", "rename", "origin", "elsewhere" });
            },
            [](const TestRepository& repository) { return editRemote(repository, "origin", "origin", otherAddress); },
            GitWriteOutcome::Uncertain,
            "The remote change could not be verified. Review the remotes before continuing.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "elsewhere" }));
            } },
        RemoteEditCase { "EditThatChangesNothing", nothingMeanwhile,
            [](const TestRepository& repository) { return editRemote(repository, "origin", "origin", std::nullopt); },
            GitWriteOutcome::Succeeded, "Remote origin saved.",
            [](const TestRepository& repository) {
                EXPECT_EQ(configValue(repository, "remote.origin.url"), originAddress);
                EXPECT_FALSE(accountChoices(repository, "origin").isEmpty());
            } },
        RemoteEditCase { "Remove", nothingMeanwhile,
            [](const TestRepository& repository) { return removeRemote(repository, "origin"); },
            GitWriteOutcome::Succeeded, "Remote origin removed; nothing was deleted on the server.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList());
                EXPECT_EQ(repository.tryGit({ "config", "--get-regexp", "^remote\\.origin\\." }).exitCode, 1);
                EXPECT_EQ(trackingRefs(repository, "origin"), 0);
                EXPECT_EQ(repository.tryGit({ "config", "branch.main.remote" }).exitCode, 1);
                EXPECT_EQ(accountChoices(repository, "origin"), QString());
                EXPECT_EQ(repository.git({ "rev-parse", "main" }).text(), repository.head());
            } },
        // A configuration lock of another program: git cannot remove the remote, and says so.
        RemoteEditCase { "RemoveRefusedByGit",
            [](const TestRepository& repository) { writeFile(gitFile(repository, "config.lock"), ""); },
            [](const TestRepository& repository) { return removeRemote(repository, "origin"); },
            GitWriteOutcome::Uncertain,
            "The remote change could not be verified. Review the remotes before continuing.",
            [](const TestRepository& repository) {
                // Another program's lock is never ours to remove.
                EXPECT_TRUE(QFile::exists(gitFile(repository, "config.lock")));
                QFile::remove(gitFile(repository, "config.lock"));
                EXPECT_EQ(remoteNames(repository), QStringList({ "origin" }));
                EXPECT_FALSE(accountChoices(repository, "origin").isEmpty());
            } }),
    CaseName());

TEST(RemoteWriterDetails, RefusalCarriesGitsOutput)
{
    const TestRepository repository = remoteWriterRepository(0);
    const GitWriteRequest request = addRemote(repository, "upstream", otherAddress);
    writeFile(gitFile(repository, "config.lock"), "");

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_TRUE(result.details.contains("could not lock config file")) << result.details.toStdString();
    QFile::remove(gitFile(repository, "config.lock"));
}

// The rename went through, then git refused the new address: the name changed, so nothing can be called refused.
TEST(RemoteWriterDetails, RenameWhoseAddressGitRefusedIsReportedForReview)
{
    const TestRepository repository = remoteWriterRepository(3);
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *' remote set-url '*) echo 'error: the address was refused' >&2; exit 2;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");

    const GitWriteResult result
        = execute(editRemote(repository, "origin", "upstream", otherAddress), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, "The remote change could not be verified. Review the remotes before continuing.");
    EXPECT_TRUE(result.details.contains("the address was refused")) << result.details.toStdString();
    EXPECT_EQ(remoteNames(repository), QStringList({ "upstream" }));
    EXPECT_EQ(configValue(repository, "remote.upstream.url"), originAddress);
    // Git stopped before the account choice was touched.
    EXPECT_FALSE(accountChoices(repository, "origin").isEmpty());
}

struct BadRemoteInput {
    std::string name;
    std::function<GitWriteRequest(const TestRepository&)> request;
    QString message;
};

[[maybe_unused]] void PrintTo(const BadRemoteInput& test, std::ostream* out)
{
    *out << test.name;
}

class BadRemoteRequest : public testing::TestWithParam<BadRemoteInput> { };

TEST_P(BadRemoteRequest, IsRefusedBeforeGitRuns)
{
    const TestRepository repository = remoteWriterRepository(1);
    const GitWriteRequest request = GetParam().request(repository);
    const QByteArray config = bytesOf(gitFile(repository, "config"));
    const LoggingGit git;

    const GitWriteResult result = execute(request, {}, processRunner(git.executable()));

    EXPECT_EQ(result, GitWriteResult::rejected(GetParam().message)) << result.toString().toStdString();
    EXPECT_EQ(git.takeRuns(), QStringList());
    EXPECT_EQ(bytesOf(gitFile(repository, "config")), config);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadRemoteRequest,
    testing::Values(BadRemoteInput { "AddedNameStartingWithADash",
                        [](const TestRepository& repository) { return addRemote(repository, "-v", otherAddress); },
                        "A remote name cannot start with '-' or '/', or end with '/', '.' or '.lock'." },
        BadRemoteInput { "AddedAddressStartingWithADash",
            [](const TestRepository& repository) {
                return addRemote(repository, "upstream", "--upload-pack=touch /tmp/orvo");
            },
            "Enter a URL or path without spaces, line breaks or a leading '-'." },
        BadRemoteInput { "NewNameStartingWithADash",
            [](const TestRepository& repository) { return editRemote(repository, "origin", "-v", std::nullopt); },
            "A remote name cannot start with '-' or '/', or end with '/', '.' or '.lock'." },
        BadRemoteInput { "NewAddressStartingWithADash",
            [](const TestRepository& repository) { return editRemote(repository, "origin", "origin", "-uevil"); },
            "Enter a URL or path without spaces, line breaks or a leading '-'." },
        BadRemoteInput { "RemovedNameStartingWithADash",
            [](const TestRepository& repository) { return removeRemote(repository, "-v"); },
            "That remote is no longer in this repository. Refresh and try again." }),
    CaseName());

} // namespace
