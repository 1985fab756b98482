#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/PublishNames.h"
#include "Domain/Publish/PublishInput.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

RepositorySnapshot snapshot(QList<RepositoryRemote> remotes, bool unborn = false)
{
    return RepositorySnapshot { .root = "/work/My Project",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = unborn ? std::nullopt : std::optional<QString>(QString(40, u'a')),
        .remotes = std::move(remotes),
        .operation = RepositoryOperation::None };
}

PublishInput addRemote(const QString& url, const QString& name = "origin")
{
    return PublishInput { .kind = PublishKind::AddRemote,
        .repositoryName = "project",
        .remoteName = name,
        .remoteUrl = url,
        .push = false,
        .isPrivate = true };
}

TEST(PublishInputTest, DefaultsWithoutRemotesOrCommits)
{
    const RepositorySnapshot empty = snapshot({}, true);
    EXPECT_EQ(PublishInput::defaults(&empty, "My Project"),
        (PublishInput { .kind = PublishKind::CreateRepository,
            .repositoryName = PublishNames::suggest(u"My Project"),
            .remoteName = "origin",
            .push = false,
            .isPrivate = true }));
    const PublishInput none = PublishInput::defaults(nullptr, "x");
    EXPECT_EQ(none.kind, PublishKind::CreateRepository);
    EXPECT_EQ(none.remoteName, "origin");
    EXPECT_FALSE(none.push);
    EXPECT_FALSE(PublishInput::namesRemoteAfterRepository(nullptr));
}

TEST(PublishInputTest, DefaultsNameTheRemoteAfterTheRepositoryWhenOriginIsTaken)
{
    const RepositorySnapshot withOrigin
        = snapshot({ RepositoryRemote { .name = "fork", .fetchAddress = "f", .pushAddress = "f" },
            RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } });
    const PublishInput input = PublishInput::defaults(&withOrigin, "project");
    EXPECT_EQ(input,
        (PublishInput { .kind = PublishKind::ExistingRemote,
            .repositoryName = "project",
            .remoteName = "project",
            .existingRemote = QString("origin"),
            .push = true,
            .isPrivate = true }));
    const RepositorySnapshot withFork
        = snapshot({ RepositoryRemote { .name = "fork", .fetchAddress = "f", .pushAddress = "f" } });
    EXPECT_EQ(PublishInput::defaults(&withFork, "project").remoteName, "origin");
    EXPECT_EQ(PublishInput::defaults(&withFork, "project").existingRemote, QString("fork"));
    const RepositorySnapshot withUpper
        = snapshot({ RepositoryRemote { .name = "Origin", .fetchAddress = "o", .pushAddress = "o" } });
    EXPECT_TRUE(PublishInput::namesRemoteAfterRepository(&withUpper));
}

TEST(PublishInputTest, RemoteErrorChecksTheAddressFirst)
{
    const QList<RepositoryRemote> remotes
        = { RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } };
    const struct {
        PublishInput input;
        const char* expected;
    } table[] = {
        { addRemote("https://user:secret@example.com/r.git", "bad name"),
            "Remove the password or token from the URL and add the account in Settings → Integrations instead." },
        { addRemote("two words", "bad name"), "Enter one remote address without spaces." },
        { addRemote("  https://example.com/r.git  ", "  upstream  "), "" },
        { addRemote("", ""), "Enter a remote name such as origin." },
        { addRemote("https://example.com/r.git", "origin"),
            "A remote named origin already exists. Choose another name." },
        { PublishInput { .kind = PublishKind::ExistingRemote,
              .repositoryName = "project",
              .remoteName = "origin",
              .remoteUrl = "https://example.com/r.git" },
            "" },
        { PublishInput { .repositoryName = "project", .remoteName = "upstream", .remoteUrl = "two words" }, "" },
    };
    for (const auto& row : table)
        EXPECT_EQ(PublishInput::remoteError(row.input, remotes), QString::fromUtf8(row.expected))
            << row.input.toString().toStdString();
}

TEST(PublishInputTest, Validity)
{
    const RepositorySnapshot repository
        = snapshot({ RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } });
    const RepositorySnapshot unborn = snapshot({}, true);
    const PublishInput create { .kind = PublishKind::CreateRepository,
        .repositoryName = "project",
        .remoteName = "upstream",
        .push = true,
        .isPrivate = true };
    const PublishInput existing { .kind = PublishKind::ExistingRemote,
        .repositoryName = "",
        .remoteName = "",
        .existingRemote = QString("origin"),
        .targetBranch = QString("main"),
        .push = true,
        .isPrivate = true };
    const struct {
        PublishInput input;
        const RepositorySnapshot* snapshot;
        bool valid;
    } table[] = {
        { create, &repository, true },
        { create, &unborn, false },
        { create, nullptr, false },
        { PublishInput { .repositoryName = "project", .remoteName = "upstream" }, nullptr, true },
        { PublishInput { .repositoryName = "bad name!", .remoteName = "upstream", .push = true }, &repository, false },
        { PublishInput { .repositoryName = "project", .remoteName = "origin", .push = true }, &repository, false },
        { addRemote("https://example.com/r.git", "upstream"), &repository, true },
        { addRemote("   ", "upstream"), &repository, false },
        { addRemote("https://example.com/r.git", "origin"), &repository, false },
        { existing, &repository, true },
        { PublishInput { .kind = PublishKind::ExistingRemote, .existingRemote = QString("origin"), .push = true },
            &repository, false },
        { PublishInput { .kind = PublishKind::ExistingRemote, .targetBranch = QString("main"), .push = true },
            &repository, false },
        { PublishInput { .kind = PublishKind::ExistingRemote,
              .existingRemote = QString("origin"),
              .targetBranch = QString("main") },
            nullptr, true },
        { PublishInput { .kind = static_cast<PublishKind>(9),
              .existingRemote = QString("origin"),
              .targetBranch = QString("main"),
              .push = true },
            &repository, false },
    };
    for (const auto& row : table)
        EXPECT_EQ(PublishInput::isValid(row.input, row.snapshot), row.valid) << row.input.toString().toStdString();
}

TEST(PublishInputTest, ToOperationTrimsAndCarriesWhatEachKindNeeds)
{
    const PublishInput create { .kind = PublishKind::CreateRepository,
        .repositoryName = " project ",
        .remoteName = " origin ",
        .remoteUrl = " https://x/y ",
        .existingRemote = QString("o"),
        .targetBranch = QString("b"),
        .push = true,
        .isPrivate = false };
    EXPECT_EQ(PublishInput::toOperation(create, QString("main"), QString("account-1"), QString("org")),
        (PublishOperation { .kind = PublishKind::CreateRepository,
            .remoteName = "origin",
            .branch = QString("main"),
            .push = true,
            .accountId = QString("account-1"),
            .ownerId = QString("org"),
            .repositoryName = QString("project"),
            .isPrivate = false }));
    PublishInput added = create;
    added.kind = PublishKind::AddRemote;
    EXPECT_EQ(PublishInput::toOperation(added, QString("main"), QString("a"), QString("o")),
        (PublishOperation { .kind = PublishKind::AddRemote,
            .remoteName = "origin",
            .branch = QString("main"),
            .push = true,
            .remoteUrl = QString("https://x/y"),
            .accountId = QString("a"),
            .isPrivate = true }));
    PublishInput existing = create;
    existing.kind = PublishKind::ExistingRemote;
    existing.existingRemote = QString(" up ");
    EXPECT_EQ(PublishInput::toOperation(existing, std::nullopt, QString("a"), QString("o")),
        (PublishOperation { .kind = PublishKind::ExistingRemote,
            .remoteName = " up ",
            .push = true,
            .isPrivate = true,
            .remoteBranch = QString("b") }));
    try {
        existing.existingRemote = std::nullopt;
        PublishInput::toOperation(existing, QString("main"), std::nullopt, std::nullopt);
        FAIL() << "no remote was chosen";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.message(), "Choose a remote to publish to.");
    }
    PublishInput unknown = create;
    unknown.kind = static_cast<PublishKind>(7);
    EXPECT_THROW(
        PublishInput::toOperation(unknown, std::nullopt, std::nullopt, std::nullopt), ArgumentOutOfRangeException);
}

TEST(PublishInputTest, OperationIsConfiguredWhenTheSnapshotShowsItsRemote)
{
    const RepositorySnapshot repository
        = edited(snapshot({ RepositoryRemote { .name = "origin", .fetchAddress = "o", .pushAddress = "o" } }),
            [&](auto& copy) { copy.trackingRemote = QString("origin"); });
    const PublishOperation added { .kind = PublishKind::AddRemote,
        .remoteName = "origin",
        .branch = QString("main"),
        .push = true,
        .remoteUrl = QString("u"),
        .isPrivate = true };
    EXPECT_TRUE(added.isConfiguredIn(&repository));
    PublishOperation other = added;
    other.remoteName = "upstream";
    EXPECT_FALSE(other.isConfiguredIn(&repository));
    EXPECT_FALSE(added.isConfiguredIn(nullptr));
    PublishOperation existing = added;
    existing.kind = PublishKind::ExistingRemote;
    EXPECT_TRUE(existing.isConfiguredIn(&repository));
    const RepositorySnapshot untracked = edited(repository, [&](auto& copy) { copy.trackingRemote = std::nullopt; });
    EXPECT_FALSE(existing.isConfiguredIn(&untracked));
    EXPECT_FALSE(existing.isConfiguredIn(nullptr));
}

} // namespace
