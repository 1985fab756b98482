// The publish dialog's view model over real repositories: how it opens with and without remotes, the sentences of
// its names and addresses, the accounts of the loopback provider, publishing to real bare remotes (the branch ends
// tracking them), and a publish whose push hangs in a hook until the user cancels it.

#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "ViewModels/Publish/PublishRig.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests::PublishViewModelTests {
namespace {

using ViewModels::PublishDraft;

TEST(PublishViewModelTest, ARepositoryWithoutRemotesOpensToCreateOneOnAProvider)
{
    PublishRig rig;
    rig.open();
    EXPECT_TRUE(rig.publish().showPublish());
    EXPECT_EQ(rig.publish().tip(), u"Publish this repository to GitHub, GitLab or an existing remote"_s);
    EXPECT_EQ(rig.publish().pushLabel(), u"Push main after publishing"_s);
    rig.openDialog();

    const PublishDraft& draft = rig.draft();
    EXPECT_TRUE(draft.isOpen());
    EXPECT_EQ(draft.mode(), 0);
    EXPECT_TRUE(draft.isProviderMode());
    EXPECT_TRUE(draft.showModeSwitch());
    EXPECT_FALSE(draft.showRemoteName());
    EXPECT_EQ(draft.title(), u"Publish repository"_s);
    EXPECT_EQ(draft.subtitle(), u"Choose where to publish shop."_s);
    EXPECT_EQ(draft.name(), u"shop"_s);
    EXPECT_EQ(draft.remoteName(), u"origin"_s);
    EXPECT_TRUE(draft.isPrivate());
    EXPECT_TRUE(draft.pushAfter());
    EXPECT_EQ(draft.summary(), u"Orvo will create the repository, add origin, and set main to track it."_s);
    // Without an account nothing can be created here, and the dialog says where to add one.
    EXPECT_FALSE(rig.accounts().hasAccounts());
    EXPECT_EQ(rig.accounts().emptyMessage(),
        u"Add a GitHub or GitLab account in Settings → Integrations to create the repository from Orvo, or use an "
        "existing remote URL."_s);
    EXPECT_FALSE(rig.publish().publishCommand()->canExecute());
}

TEST(PublishViewModelTest, ARepositoryWithARemoteOpensToPublishTheBranchThere)
{
    PublishRig rig;
    const TestRepository remote = TestRepository::bare();
    rig.local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    rig.open();
    rig.openDialog();

    const PublishDraft& draft = rig.draft();
    EXPECT_EQ(draft.mode(), 2);
    EXPECT_FALSE(draft.showModeSwitch());
    EXPECT_FALSE(draft.showRemoteName());
    EXPECT_EQ(draft.title(), u"Publish branch"_s);
    EXPECT_EQ(draft.subtitle(), u"Push main to a remote and set it as the upstream."_s);
    EXPECT_EQ(draft.remoteNames(), QStringList { u"origin"_s });
    EXPECT_EQ(draft.existingRemoteIndex(), 0);
    EXPECT_EQ(draft.targets()->displays(), QStringList { u"main · new branch on origin"_s });
    EXPECT_EQ(draft.targets()->selectedIndex(), 0);
    EXPECT_FALSE(draft.targets()->hasWarning());
    EXPECT_EQ(draft.summary(), u"Orvo will push main to origin/main and set it as the upstream."_s);
    // "origin" is taken, so a new remote would be named after the repository.
    EXPECT_EQ(draft.remoteName(), u"shop"_s);
    EXPECT_TRUE(rig.publish().publishCommand()->canExecute());
}

struct NameCase {
    const char* name;
    QString text;
    QString error;
    bool valid;
};

void PrintTo(const NameCase& named, std::ostream* out)
{
    *out << named.name;
}

class PublishNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(PublishNameTest, TheNameOfANewRepositoryIsCheckedAsItIsTyped)
{
    const NameCase& named = GetParam();
    PublishRig rig;
    rig.open();
    rig.openDialog();
    rig.draft().setName(named.text);
    EXPECT_EQ(rig.draft().nameError(), named.error);
    EXPECT_EQ(rig.draft().hasNameError(), !named.error.isEmpty());
    EXPECT_EQ(rig.draft().isValid(), named.valid);
}

INSTANTIATE_TEST_SUITE_P(Names, PublishNameTest,
    testing::Values(NameCase { "Plain", u"shop-2.0_beta"_s, QString(), true },
        NameCase { "HundredCharacters", QString(100, u'a'), QString(), true },
        NameCase { "HundredAndOneCharacters", QString(101, u'a'),
            u"Use letters, digits, '.', '_' or '-' (up to 100 characters)."_s, false },
        NameCase { "Blank", QString(), QString(), false },
        NameCase { "Space", u"my shop"_s, u"Use letters, digits, '.', '_' or '-' (up to 100 characters)."_s, false },
        NameCase {
            "EndsInGit", u"shop.git"_s, u"The name cannot start with '.' or '-', or end with '.' or '.git'."_s, false },
        NameCase { "StartsWithADot", u".shop"_s, u"The name cannot start with '.' or '-', or end with '.' or '.git'."_s,
            false }),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    QString address;
    QString error;
    bool valid;
};

void PrintTo(const AddressCase& address, std::ostream* out)
{
    *out << address.name;
}

class PublishAddressTest : public testing::TestWithParam<AddressCase> { };

TEST_P(PublishAddressTest, ATypedAddressIsCheckedBeforeAnythingRuns)
{
    const AddressCase& address = GetParam();
    PublishRig rig;
    rig.open();
    rig.openDialog();
    rig.publish().usePublishUrlCommand()->execute();
    ASSERT_TRUE(rig.draft().isUrlMode());
    EXPECT_TRUE(rig.draft().showRemoteName());
    rig.draft().setRemoteUrl(address.address);
    EXPECT_EQ(rig.draft().remoteError(), address.error);
    EXPECT_EQ(rig.draft().isValid(), address.valid);
    EXPECT_EQ(rig.publish().publishCommand()->canExecute(), address.valid);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PublishAddressTest,
    testing::Values(AddressCase { "Empty", QString(), QString(), false },
        AddressCase {
            "WithSpaces", u"https://example.com/a b.git"_s, u"Enter one remote address without spaces."_s, false },
        AddressCase { "WithCredentials", u"https://alice:secret@example.com/alice/shop.git"_s,
            u"Remove the password or token from the URL and add the account in Settings → Integrations instead."_s,
            false },
        AddressCase { "Https", u"https://example.com/alice/shop.git"_s, QString(), true },
        AddressCase { "Ssh", u"git@example.com:alice/shop.git"_s, QString(), true }),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// One way of publishing main to a real bare repository.
struct TargetCase {
    const char* name;
    // Prepares the repository before it opens.
    std::function<void(PublishRig&, const TestRepository& remote)> prepare;
    // Fills the opened dialog.
    std::function<void(PublishRig&, const TestRepository& remote)> fill;
    QString upstream;
};

void PrintTo(const TargetCase& target, std::ostream* out)
{
    *out << target.name;
}

class PublishTargetTest : public testing::TestWithParam<TargetCase> { };

TEST_P(PublishTargetTest, PublishingToABareRepositoryLeavesTheBranchTrackingIt)
{
    const TargetCase& target = GetParam();
    PublishRig rig;
    const TestRepository remote = TestRepository::bare();
    target.prepare(rig, remote);
    rig.open();
    rig.openDialog();
    target.fill(rig, remote);
    ASSERT_TRUE(rig.publish().publishCommand()->canExecute()) << rig.draft().remoteError().toStdString();

    rig.confirm();

    EXPECT_FALSE(rig.draft().isOpen()) << rig.draft().notice().toStdString();
    EXPECT_EQ(rig.upstream(), target.upstream);
    EXPECT_EQ(remote.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text(),
        rig.local.git({ u"rev-parse"_s, u"main"_s }).text());
    EXPECT_FALSE(rig.publish().showPublish());
    EXPECT_TRUE(readsBackWhole(rig.local));
    EXPECT_TRUE(readsBackWhole(remote));
}

INSTANTIATE_TEST_SUITE_P(Targets, PublishTargetTest,
    testing::Values(TargetCase { "TypedAddress", [](PublishRig&, const TestRepository&) {},
                        [](PublishRig& rig, const TestRepository& remote) {
                            rig.publish().usePublishUrlCommand()->execute();
                            rig.draft().setRemoteUrl(remote.root());
                        },
                        u"origin/main"_s },
        TargetCase { "TypedAddressUnderAnotherName", [](PublishRig&, const TestRepository&) {},
            [](PublishRig& rig, const TestRepository& remote) {
                rig.publish().usePublishUrlCommand()->execute();
                rig.draft().setRemoteUrl(remote.root());
                rig.draft().setRemoteName(u"backup"_s);
            },
            u"backup/main"_s },
        TargetCase { "ExistingRemote",
            [](PublishRig& rig, const TestRepository& remote) {
                rig.local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
            },
            [](PublishRig&, const TestRepository&) {}, u"origin/main"_s }),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(PublishViewModelTest, AGitLabAccountIsOfferedForANewRepositoryAndForItsOwnAddresses)
{
    PublishRig rig;
    const Domain::AccountInfo alice = rig.hosted.signInGitLab();
    rig.open();
    rig.openDialog();

    ViewModels::PublishAccountsViewModel& accounts = rig.accounts();
    EXPECT_TRUE(accounts.hasAccounts());
    EXPECT_FALSE(accounts.hasGitHubAccounts());
    EXPECT_TRUE(accounts.hasGitLabAccounts());
    // With GitLab accounts only, GitLab is the provider, and its one account is chosen.
    EXPECT_TRUE(accounts.isGitLab());
    EXPECT_EQ(accounts.visibleNames(), QStringList { u"alice"_s });
    EXPECT_EQ(accounts.selectedAccountIndex(), 0);
    EXPECT_TRUE(runUntil([&] { return !accounts.isBusy(); }));
    EXPECT_EQ(accounts.ownerNames().value(0), u"alice"_s);
    EXPECT_EQ(accounts.ownerId(), std::nullopt);
    EXPECT_TRUE(accounts.canCreateRepository());
    EXPECT_EQ(accounts.accountFor(0), std::optional(alice.id));
    EXPECT_TRUE(rig.publish().publishCommand()->canExecute());

    // An https address on the account's host offers the existing credentials and the account, and takes the account.
    rig.publish().usePublishUrlCommand()->execute();
    rig.draft().setRemoteUrl(rig.hosted.gitLabRemote(u"alice/shop.git"_s));
    ViewModels::PublishUrlAccountList* choices = accounts.urlAccounts();
    EXPECT_EQ(choices->displays(), (QStringList { u"Existing Git credentials / SSH agent"_s, alice.display() }));
    EXPECT_EQ(choices->selectedIndex(), 1);
    EXPECT_EQ(accounts.accountFor(1), std::optional(alice.id));
    // Another path on the same host keeps the choice; an SSH address offers none and uses git's own credentials.
    choices->setSelectedIndex(0);
    rig.draft().setRemoteUrl(rig.hosted.gitLabRemote(u"alice/tools.git"_s));
    EXPECT_EQ(accounts.urlAccounts()->selectedIndex(), 0);
    rig.draft().setRemoteUrl(u"git@example.com:alice/shop.git"_s);
    EXPECT_FALSE(accounts.urlAccounts()->hasChoices());
    EXPECT_EQ(accounts.accountFor(1), std::nullopt);
}

TEST(PublishViewModelFaultTest, CancellingAPublishWhosePushHangsKeepsTheBranchAndSaysWhatHappened)
{
    PublishRig rig;
    const TestRepository remote = TestRepository::bare();
    const QString head = rig.local.git({ u"rev-parse"_s, u"main"_s }).text();
    QFile hook(rig.local.gitDir() + u"/hooks/pre-push"_s);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\nsleep 30\n");
    hook.close();
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    rig.open();
    rig.openDialog();
    rig.publish().usePublishUrlCommand()->execute();
    rig.draft().setRemoteUrl(remote.root());

    rig.publish().publishCommand()->execute();
    ASSERT_TRUE(rig.publish().isPublishing());
    EXPECT_FALSE(rig.publish().canEditPublish());
    EXPECT_FALSE(rig.publish().usePublishProviderCommand()->canExecute());
    EXPECT_FALSE(rig.publish().publishCommand()->canExecute());
    QThread::msleep(300);
    // Cancel while the push runs asks the write to stop and leaves the dialog to its outcome.
    rig.publish().cancelPublishCommand()->execute();
    EXPECT_TRUE(rig.draft().isOpen());
    ASSERT_TRUE(runUntil([&] { return !rig.publish().isPublishing(); }));
    rig.settle();
    rig.refresh();

    // Nothing reached the remote; the commit and the working tree are as they were.
    EXPECT_EQ(remote.tryGit({ u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, u"refs/heads/main"_s }).text(), QString());
    EXPECT_EQ(rig.local.git({ u"rev-parse"_s, u"main"_s }).text(), head);
    EXPECT_EQ(rig.local.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_EQ(locksAndPrivateIndexes(rig.local), QStringList());
    EXPECT_TRUE(readsBackWhole(rig.local));
    EXPECT_TRUE(readsBackWhole(remote));
    // The remote was added before the push: a publish that leaves it configured counts as done and closes the
    // dialog; otherwise the dialog stays with the reason.
    const bool configured = rig.local.tryGit({ u"remote"_s, u"get-url"_s, u"origin"_s }).exitCode == 0;
    EXPECT_EQ(rig.draft().isOpen(), !configured) << rig.draft().notice().toStdString();
    if (rig.draft().isOpen()) {
        EXPECT_FALSE(rig.draft().notice().isEmpty());
        EXPECT_NE(rig.draft().notice(), u"Publishing…"_s);
    }
    EXPECT_TRUE(rig.publish().canEditPublish());
}

} // namespace
} // namespace Orvo::Tests::PublishViewModelTests
