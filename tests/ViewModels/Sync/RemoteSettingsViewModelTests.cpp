// The remotes dialog over a real repository whose origin is a real bare repository: the sentences the add and
// edit forms show as typed, adding with a fetch, editing, and a remote removed behind the dialog's back.

#include "Support/TestRepository.h"
#include "ViewModels/Sync/RemoteRow.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

struct AddCase {
    const char* name;
    QString remoteName;
    QString url;
    QString error;
};

void PrintTo(const AddCase& added, std::ostream* out)
{
    *out << added.name;
}

class RemoteAddFormTest : public testing::TestWithParam<AddCase> { };

TEST_P(RemoteAddFormTest, ShowsTheSentenceAsTyped)
{
    const AddCase& added = GetParam();
    SyncPanelRig rig;
    rig.open();
    ViewModels::RemoteSettingsViewModel& dialog = rig.remoteSettings();
    dialog.openCommand()->execute();
    ASSERT_TRUE(dialog.isOpen());
    EXPECT_EQ(dialog.addError(), QString());
    EXPECT_FALSE(dialog.addCommand()->canExecute());

    dialog.setNewName(added.remoteName);
    dialog.setNewUrl(added.url);

    EXPECT_EQ(dialog.addError(), added.error);
    EXPECT_EQ(dialog.addCommand()->canExecute(), added.error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sentences, RemoteAddFormTest,
    testing::Values(AddCase { "SameNameInOtherCase", u"Origin"_s, u"/tmp/elsewhere.git"_s,
                        u"A remote named origin already exists. Choose another name."_s },
        AddCase { "SharedTracking", u"origin/x"_s, u"/tmp/elsewhere.git"_s,
            u"Remote origin would share its remote-tracking branches with this name. Choose another name."_s },
        AddCase { "PasswordInTheAddress", u"backup"_s, u"https://alice:s3cret@127.0.0.1/app.git"_s,
            u"Remove the password or token from the URL and add the account in Settings → Integrations instead."_s },
        AddCase { "OnlyAName", u"backup"_s, QString(), u"Enter the remote's URL or path."_s },
        AddCase { "Valid", u"backup"_s, u"/tmp/elsewhere.git"_s, QString() }),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(RemoteSettingsViewModelTest, AddingWithFetchBringsTheNewRemotesBranchesAndEmptiesTheForm)
{
    SyncPanelRig rig;
    const TestRepository backup = TestRepository::bare();
    rig.local.git({ u"push"_s, backup.root(), u"main:release"_s });
    rig.open();
    ViewModels::RemoteSettingsViewModel& dialog = rig.remoteSettings();
    dialog.openCommand()->execute();
    dialog.setNewName(u"backup"_s);
    dialog.setNewUrl(backup.root());
    ASSERT_TRUE(dialog.fetchAfterAdding());
    ASSERT_TRUE(dialog.addCommand()->canExecute());

    rig.run(dialog.addCommand());

    EXPECT_EQ(dialog.message(), QString());
    EXPECT_EQ(dialog.newName(), QString());
    EXPECT_EQ(dialog.newUrl(), QString());
    EXPECT_EQ(rig.local.git({ u"remote"_s, u"get-url"_s, u"backup"_s }).text(), backup.root());
    EXPECT_EQ(
        SyncPanelRig::idOf(rig.local, u"refs/remotes/backup/release"_s), SyncPanelRig::idOf(rig.local, u"HEAD"_s));
    QStringList names;
    for (const Domain::RepositoryRemote& remote : dialog.remotes())
        names.append(remote.name);
    EXPECT_EQ(names, (QStringList { u"backup"_s, u"origin"_s }));
}

TEST(RemoteSettingsViewModelTest, EditingShowsTheAddressWithoutItsPasswordAndSavesOnlyAChange)
{
    SyncPanelRig rig;
    rig.local.git({ u"remote"_s, u"add"_s, u"hosted"_s, u"https://alice:s3cret@127.0.0.1:9/app.git"_s });
    rig.open();
    ViewModels::RemoteSettingsViewModel& dialog = rig.remoteSettings();
    const ViewModels::ValueRows& remotes = *dialog.remoteRows();
    ASSERT_GT(remotes.count(), 0);
    for (int position = 0; position < remotes.count(); ++position) {
        const QVariant remote = remotes.rowAt(position);
        ASSERT_EQ(remote.metaType(), QMetaType::fromType<ViewModels::RemoteRow>());
        const ViewModels::RemoteRow row = remote.value<ViewModels::RemoteRow>();
        EXPECT_FALSE(row.fetchAddress().isEmpty()) << row.name().toStdString();
        EXPECT_FALSE(row.fetchAddress().contains(u"s3cret"_s));
    }

    rig.run(dialog.beginEditCommand(), u"hosted"_s);
    ASSERT_TRUE(dialog.isEditing());
    EXPECT_FALSE(dialog.editUrl().contains(u"s3cret"_s)) << dialog.editUrl().toStdString();
    EXPECT_FALSE(dialog.saveCommand()->canExecute());

    dialog.setEditName(u"Hosted"_s);
    EXPECT_TRUE(dialog.saveCommand()->canExecute());
    rig.run(dialog.saveCommand());
    EXPECT_FALSE(dialog.isEditing());
    EXPECT_EQ(dialog.message(), QString());
    // The address was not touched, so its credentials stay where the user put them.
    EXPECT_EQ(
        rig.local.git({ u"config"_s, u"remote.Hosted.url"_s }).text(), u"https://alice:s3cret@127.0.0.1:9/app.git"_s);
}

TEST(RemoteSettingsViewModelTest, ARemoteRemovedMeanwhileCannotBeEditedAndRemovalSaysWhatItDoes)
{
    SyncPanelRig rig;
    const TestRepository backup = TestRepository::bare();
    rig.local.git({ u"remote"_s, u"add"_s, u"backup"_s, backup.root() });
    rig.open();
    ViewModels::RemoteSettingsViewModel& dialog = rig.remoteSettings();

    dialog.beginRemoveCommand()->execute(u"origin"_s);
    ASSERT_TRUE(dialog.isRemoving());
    EXPECT_EQ(dialog.removal(),
        u"Removing origin takes its remote-tracking branches out of this repository, and main loses its upstream. "
        "Nothing is deleted on the server."_s);

    rig.run(dialog.beginEditCommand(), u"backup"_s);
    ASSERT_TRUE(dialog.isEditing());
    EXPECT_FALSE(dialog.isRemoving());
    rig.local.git({ u"remote"_s, u"remove"_s, u"backup"_s });
    rig.refresh();
    dialog.setEditName(u"mirror"_s);
    EXPECT_EQ(dialog.editError(), u"That remote is no longer in this repository. Refresh and try again."_s);
    EXPECT_FALSE(dialog.saveCommand()->canExecute());
}

} // namespace
} // namespace Orvo::Tests
