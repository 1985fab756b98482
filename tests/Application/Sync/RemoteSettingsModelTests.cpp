// The remotes dialog's model over a real repository and the real writer: validation, the removal question, the
// address shown for editing, and adding, editing and removing remotes, also when the write is stopped.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/RemoteSettingsModel.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::RemoteSettingsModel;
using Domain::GitWriteOutcome;
using Domain::RepositoryRemote;
using namespace Qt::StringLiterals;

// The remotes as git's configuration lists them: "name address" lines.
QString configuredRemotes(const TestRepository& repository)
{
    return repository.tryGit({ u"remote"_s, u"-v"_s }).text();
}

struct RemoteRepository {
    RemoteRepository()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
    }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
};

TEST(RemoteSettingsModelTest, WithoutASnapshotListsNothingAndFindsNoFault)
{
    LiveRig rig;
    RemoteSettingsModel& model = rig.repository->remoteSettings();

    EXPECT_TRUE(model.remotes().isEmpty());
    EXPECT_EQ(model.addError(u"-bad"_s, u"ext::sh"_s), QString());
    EXPECT_EQ(model.editError(u"origin"_s, u"-bad"_s, std::nullopt), QString());
    EXPECT_EQ(valueOf(model.addAsync(u"upstream"_s, u"/tmp/x"_s)), std::nullopt);
}

TEST(RemoteSettingsModelTest, ValidatesTrimmedInputAndEditsOnlyWhenSomethingChanges)
{
    LiveRig rig;
    RemoteRepository repositories;
    rig.open(repositories.local);
    RemoteSettingsModel& model = rig.repository->remoteSettings();

    EXPECT_EQ(model.remotes(),
        QList<RepositoryRemote>({ RepositoryRemote { .name = u"origin"_s,
            .fetchAddress = repositories.bare.root(),
            .pushAddress = repositories.bare.root() } }));
    EXPECT_EQ(model.addError(u"  upstream "_s, u" https://example.com/a.git  "_s), QString());
    EXPECT_NE(model.addError(u" origin "_s, u"https://example.com/a.git"_s), QString());
    EXPECT_NE(model.addError(u"upstream"_s, u"ext::sh -c touch% /tmp/pwned"_s), QString());
    EXPECT_EQ(model.editError(u"origin"_s, u" origin "_s, std::nullopt), QString());
    EXPECT_FALSE(model.canEdit(u"origin"_s, u" origin "_s, std::nullopt));
    EXPECT_TRUE(model.canEdit(u"origin"_s, u"origin"_s, u" https://example.com/b.git "_s));
    EXPECT_TRUE(model.canEdit(u"origin"_s, u" mirror "_s, std::nullopt));
    EXPECT_FALSE(model.canEdit(u"origin"_s, u"-mirror"_s, std::nullopt));
}

TEST(RemoteSettingsModelTest, TheRemovalQuestionNamesTheBranchOnlyWhenItTracksThatRemote)
{
    LiveRig rig;
    RemoteRepository repositories;
    repositories.local.git({ u"push"_s, u"-u"_s, u"origin"_s, u"HEAD"_s });
    repositories.local.git({ u"remote"_s, u"add"_s, u"mirror"_s, repositories.bare.root() });
    rig.open(repositories.local);
    RemoteSettingsModel& model = rig.repository->remoteSettings();
    const QString branch = rig.repository->snapshot()->branch.value();

    EXPECT_EQ(model.removal(u"origin"_s),
        u"Removing origin takes its remote-tracking branches out of this repository, and "_s + branch
            + u" loses its upstream. Nothing is deleted on the server."_s);
    EXPECT_EQ(model.removal(u"mirror"_s),
        u"Removing mirror takes its remote-tracking branches out of this repository. Nothing is deleted on the server."_s);
}

TEST(RemoteSettingsModelTest, AddsFetchesEditsAndRemovesThroughTheWriter)
{
    LiveRig rig;
    RemoteRepository repositories;
    repositories.local.git({ u"push"_s, u"origin"_s, u"HEAD"_s });
    rig.open(repositories.local);
    const QString branch = rig.repository->snapshot()->branch.value();
    RemoteSettingsModel& model = rig.repository->remoteSettings();

    const auto added = valueOf(model.addAsync(u" mirror "_s, u" "_s + repositories.bare.root() + u" "_s));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(added->message, u"Remote mirror added."_s);
    EXPECT_EQ(repositories.local.git({ u"remote"_s, u"get-url"_s, u"mirror"_s }).text(), repositories.bare.root());
    EXPECT_EQ(model.remotes().size(), 2);

    const auto fetched = valueOf(model.fetchAsync(u" mirror "_s));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(repositories.local.git({ u"rev-parse"_s, u"refs/remotes/mirror/"_s + branch }).text(),
        repositories.local.head());

    const auto edited = valueOf(model.editAsync(u"mirror"_s, u" backup "_s, std::nullopt));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->message, u"Remote backup saved."_s);
    EXPECT_EQ(repositories.local.git({ u"remote"_s }).text(), u"backup\norigin"_s);

    const auto removed = valueOf(model.removeAsync(u"backup"_s));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->message, u"Remote backup removed; nothing was deleted on the server."_s);
    EXPECT_EQ(repositories.local.git({ u"remote"_s }).text(), u"origin"_s);
    EXPECT_EQ(model.remotes().size(), 1);
}

// The address offered for editing: what git's configuration holds, without a password or token; the listed address
// when the read fails.
struct AddressCase {
    std::string name;
    QString configured;
    QString shown;
    // Breaks the repository after it was opened, so the read fails and the listed address is shown.
    bool breakRepository = false;
};

void PrintTo(const AddressCase& address, std::ostream* out)
{
    *out << address.name;
}

class RemoteAddressTest : public testing::TestWithParam<AddressCase> { };

TEST_P(RemoteAddressTest, IsShownForEditingWithoutItsSecret)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, GetParam().configured });
    rig.open(local);
    const RepositoryRemote listed = rig.repository->snapshot()->remotes.value(0);
    if (GetParam().breakRepository) {
        ASSERT_TRUE(QDir(local.gitDir()).removeRecursively());
    }

    const QString shown = valueOf(rig.repository->remoteSettings().readUrlAsync(listed));

    EXPECT_EQ(shown, GetParam().breakRepository ? listed.fetchAddress : GetParam().shown);
    EXPECT_FALSE(shown.contains(u"s3cret"_s));
}

INSTANTIATE_TEST_SUITE_P(RemoteSettingsModelTest, RemoteAddressTest,
    testing::Values(
        AddressCase { "Plain", u"https://example.com/team/app.git"_s, u"https://example.com/team/app.git"_s },
        AddressCase { "UserAndPassword", u"https://alice:s3cret@example.com/team/app.git"_s,
            u"https://alice@example.com/team/app.git"_s },
        AddressCase { "FailedReadOfAnAddressWithAPassword", u"https://alice:s3cret@example.com/team/app.git"_s,
            QString(), true }),
    CaseName());

// A write the user stops while the writer holds it: nothing changes, and the remotes read back as they were.
struct StoppedRemoteWrite {
    std::string name;
    std::function<RemoteSettingsModel::WriteTask(RemoteSettingsModel&, const QString& address)> write;
};

void PrintTo(const StoppedRemoteWrite& write, std::ostream* out)
{
    *out << write.name;
}

class RemoteWriteFaultTest : public testing::TestWithParam<StoppedRemoteWrite> { };

TEST_P(RemoteWriteFaultTest, StoppedBeforeGitRunsLeavesTheRemotesWhole)
{
    LiveRig rig;
    RemoteRepository repositories;
    rig.open(repositories.local);
    RemoteSettingsModel& model = rig.repository->remoteSettings();
    const QString before = configuredRemotes(repositories.local);
    rig.writer->hold();

    RemoteSettingsModel::WriteTask writing = GetParam().write(model, repositories.bare.root());
    runEventsUntil([&] { return rig.writer->entered == 1; });
    rig.repository->writer().cancel();
    rig.writer->release();
    const auto result = valueOf(std::move(writing));

    ASSERT_TRUE(result);
    EXPECT_NE(result->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(configuredRemotes(repositories.local), before);
    rig.refresh();
    EXPECT_EQ(model.remotes().size(), 1);
    EXPECT_EQ(repositories.local.git({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(RemoteSettingsModelTest, RemoteWriteFaultTest,
    testing::Values(
        StoppedRemoteWrite { "Add",
            [](RemoteSettingsModel& model, const QString& address) { return model.addAsync(u"mirror"_s, address); } },
        StoppedRemoteWrite { "Edit",
            [](RemoteSettingsModel& model, const QString&) {
                return model.editAsync(u"origin"_s, u"renamed"_s, u"https://example.com/x.git"_s);
            } },
        StoppedRemoteWrite {
            "Remove", [](RemoteSettingsModel& model, const QString&) { return model.removeAsync(u"origin"_s); } }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
