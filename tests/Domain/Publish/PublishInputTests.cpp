#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/PublishNames.h"
#include "Domain/Publish/PublishInput.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

RepositorySnapshot snapshot(QList<RepositoryRemote> remotes, bool unborn = false)
{
    return RepositorySnapshot("/work/My Project", "2.47.3", QString("main"),
        unborn ? std::nullopt : std::optional<QString>(QString(40, u'a')), std::nullopt, std::nullopt,
        std::move(remotes), RepositoryOperation::None, {}, {});
}

PublishInput addRemote(const QString& url, const QString& name = "origin")
{
    return PublishInput(PublishKind::AddRemote, "project", name, url, std::nullopt, std::nullopt, false, true);
}

TEST(PublishInputTest, DefaultsWithoutRemotesOrCommits)
{
    const RepositorySnapshot empty = snapshot({}, true);
    EXPECT_EQ(PublishInput::defaults(&empty, "My Project"),
        PublishInput(PublishKind::CreateRepository, PublishNames::suggest(u"My Project"), "origin", QString(),
            std::nullopt, std::nullopt, false, true));
    const PublishInput none = PublishInput::defaults(nullptr, "x");
    EXPECT_EQ(none.kind(), PublishKind::CreateRepository);
    EXPECT_EQ(none.remoteName(), "origin");
    EXPECT_FALSE(none.push());
    EXPECT_FALSE(PublishInput::namesRemoteAfterRepository(nullptr));
}

TEST(PublishInputTest, DefaultsNameTheRemoteAfterTheRepositoryWhenOriginIsTaken)
{
    const RepositorySnapshot withOrigin
        = snapshot({ RepositoryRemote("fork", "f", "f"), RepositoryRemote("origin", "o", "o") });
    const PublishInput input = PublishInput::defaults(&withOrigin, "project");
    EXPECT_EQ(input,
        PublishInput(
            PublishKind::ExistingRemote, "project", "project", QString(), QString("origin"), std::nullopt, true, true));
    const RepositorySnapshot withFork = snapshot({ RepositoryRemote("fork", "f", "f") });
    EXPECT_EQ(PublishInput::defaults(&withFork, "project").remoteName(), "origin");
    EXPECT_EQ(PublishInput::defaults(&withFork, "project").existingRemote(), QString("fork"));
    const RepositorySnapshot withUpper = snapshot({ RepositoryRemote("Origin", "o", "o") });
    EXPECT_TRUE(PublishInput::namesRemoteAfterRepository(&withUpper));
}

TEST(PublishInputTest, RemoteErrorChecksTheAddressFirst)
{
    const QList<RepositoryRemote> remotes = { RepositoryRemote("origin", "o", "o") };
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
        { addRemote("https://example.com/r.git").withKind(PublishKind::ExistingRemote), "" },
        { addRemote("two words", "upstream").withKind(PublishKind::CreateRepository), "" },
    };
    for (const auto& row : table)
        EXPECT_EQ(PublishInput::remoteError(row.input, remotes), QString::fromUtf8(row.expected))
            << row.input.toString().toStdString();
}

TEST(PublishInputTest, Validity)
{
    const RepositorySnapshot repository = snapshot({ RepositoryRemote("origin", "o", "o") });
    const RepositorySnapshot unborn = snapshot({}, true);
    const PublishInput create(
        PublishKind::CreateRepository, "project", "upstream", QString(), std::nullopt, std::nullopt, true, true);
    const PublishInput existing(
        PublishKind::ExistingRemote, "", "", QString(), QString("origin"), QString("main"), true, true);
    const struct {
        PublishInput input;
        const RepositorySnapshot* snapshot;
        bool valid;
    } table[] = {
        { create, &repository, true },
        { create, &unborn, false },
        { create, nullptr, false },
        { create.withPush(false), nullptr, true },
        { create.withRepositoryName("bad name!"), &repository, false },
        { create.withRemoteName("origin"), &repository, false },
        { addRemote("https://example.com/r.git", "upstream"), &repository, true },
        { addRemote("   ", "upstream"), &repository, false },
        { addRemote("https://example.com/r.git", "origin"), &repository, false },
        { existing, &repository, true },
        { existing.withTargetBranch(std::nullopt), &repository, false },
        { existing.withExistingRemote(std::nullopt), &repository, false },
        { existing.withPush(false), nullptr, true },
        { existing.withKind(static_cast<PublishKind>(9)), &repository, false },
    };
    for (const auto& row : table)
        EXPECT_EQ(PublishInput::isValid(row.input, row.snapshot), row.valid) << row.input.toString().toStdString();
}

TEST(PublishInputTest, ToOperationTrimsAndCarriesWhatEachKindNeeds)
{
    const PublishInput create(PublishKind::CreateRepository, " project ", " origin ", " https://x/y ", QString("o"),
        QString("b"), true, false);
    EXPECT_EQ(PublishInput::toOperation(create, QString("main"), QString("account-1"), QString("org")),
        PublishOperation(PublishKind::CreateRepository, "origin", QString("main"), true, std::nullopt,
            QString("account-1"), QString("org"), QString("project"), false, std::nullopt));
    EXPECT_EQ(
        PublishInput::toOperation(create.withKind(PublishKind::AddRemote), QString("main"), QString("a"), QString("o")),
        PublishOperation(PublishKind::AddRemote, "origin", QString("main"), true, QString("https://x/y"), QString("a"),
            std::nullopt, std::nullopt, true, std::nullopt));
    EXPECT_EQ(
        PublishInput::toOperation(create.withKind(PublishKind::ExistingRemote).withExistingRemote(QString(" up ")),
            std::nullopt, QString("a"), QString("o")),
        PublishOperation(PublishKind::ExistingRemote, " up ", std::nullopt, true, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, true, QString("b")));
    try {
        PublishInput::toOperation(create.withKind(PublishKind::ExistingRemote).withExistingRemote(std::nullopt),
            QString("main"), std::nullopt, std::nullopt);
        FAIL() << "no remote was chosen";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.message(), "Choose a remote to publish to.");
    }
    EXPECT_THROW(PublishInput::toOperation(
                     create.withKind(static_cast<PublishKind>(7)), std::nullopt, std::nullopt, std::nullopt),
        ArgumentOutOfRangeException);
}

TEST(PublishInputTest, OperationIsConfiguredWhenTheSnapshotShowsItsRemote)
{
    const RepositorySnapshot repository
        = snapshot({ RepositoryRemote("origin", "o", "o") }).withTrackingRemote(QString("origin"));
    const PublishOperation added(PublishKind::AddRemote, "origin", QString("main"), true, QString("u"), std::nullopt,
        std::nullopt, std::nullopt, true, std::nullopt);
    EXPECT_TRUE(added.isConfiguredIn(&repository));
    EXPECT_FALSE(added.withRemoteName("upstream").isConfiguredIn(&repository));
    EXPECT_FALSE(added.isConfiguredIn(nullptr));
    const PublishOperation existing = added.withKind(PublishKind::ExistingRemote);
    EXPECT_TRUE(existing.isConfiguredIn(&repository));
    const RepositorySnapshot untracked = repository.withTrackingRemote(std::nullopt);
    EXPECT_FALSE(existing.isConfiguredIn(&untracked));
    EXPECT_FALSE(existing.isConfiguredIn(nullptr));
}

} // namespace
