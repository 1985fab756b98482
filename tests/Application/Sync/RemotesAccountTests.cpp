// The account choice of an https remote that two signed-in accounts can reach: nothing synchronises while another
// account is chosen but not saved, and saving it writes the choice for the remote. The remote is never contacted.

#include "../Live/LiveRig.h"
#include "../Live/SessionRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Accounts/AccountJson.h"
#include "Support/AccountSamples.h"
#include "Support/ManualTime.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

const QString instance = u"https://127.0.0.1:9/gl"_s;

class AccountsRig {
public:
    AccountsRig()
    {
        QDir(rig.data.path()).mkpath(u"Orvo"_s);
        QFile file(rig.data.path() + u"/Orvo/accounts.json"_s);
        if (file.open(QIODevice::WriteOnly))
            file.write(Domain::AccountJson::writeDocument({ { dev, ops } }));
        file.close();
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, instance + u"/group/tool.git"_s });
        // The remote-tracking branch as a fetch would have left it.
        local.git({ u"update-ref"_s, u"refs/remotes/origin/main"_s, u"HEAD"_s });
        local.git({ u"branch"_s, u"--set-upstream-to=origin/main"_s });
        repository
            = std::make_unique<Application::Repository>(Application::RepositoryServices { .workspace = rig.workspace,
                                                            .statusBar = rig.statusBar,
                                                            .dispatcher = rig.shell.viewDispatcher,
                                                            .time = std::make_shared<ManualTime>() },
                true);
        repository->writer().setApplySnapshot(
            [root = repository.get()](Snapshot snapshot) { return appliedTo(root, std::move(snapshot)); });
    }

    Application::RemotesModel& model() const { return repository->remotes(); }

    void settle() const
    {
        awaitCompletion(model().loader().currentLoadAsync());
        for (int round = 0; round < 100 && model().isReading(); ++round)
            awaitCompletion(model().loader().currentLoadAsync());
    }

    Domain::AccountInfo dev = AccountSamples::gitLab(instance, u"dev"_s, u"42"_s);
    Domain::AccountInfo ops = AccountSamples::gitLab(instance, u"ops"_s, u"43"_s);
    SessionRig rig;
    TestRepository local;
    std::unique_ptr<Application::Repository> repository;
};

TEST(RemotesAccountTest, AnotherAccountIsUsedOnlyOnceItsChoiceIsSaved)
{
    AccountsRig accounts;
    const Snapshot opened = valueOf(accounts.rig.workspace->openAsync(accounts.local.root(), {}));
    ASSERT_TRUE(opened);
    accounts.repository->apply(opened);
    accounts.settle();
    Application::RemotesModel& model = accounts.model();
    ASSERT_TRUE(model.overview().state);
    Application::SyncAccountSelection* selection = model.overview().accounts.get();
    ASSERT_TRUE(selection->state());
    EXPECT_TRUE(selection->hasChoices());
    EXPECT_EQ(selection->items().size(), 3);
    // Nothing saved and two accounts: the existing credentials are the choice until one is saved.
    EXPECT_EQ(selection->selected(), Domain::AccountChoice::external());
    EXPECT_TRUE(model.canSynchronize());

    selection->setSelected(
        Domain::AccountChoice { .id = accounts.ops.id, .display = selection->items().at(2).display });
    EXPECT_TRUE(selection->isUnsaved());
    EXPECT_FALSE(model.canSynchronize());
    EXPECT_FALSE(model.canPush());
    EXPECT_EQ(valueOf(model.synchronizeAsync(Domain::SyncAction::Fetch, model.canSynchronize())), std::nullopt);
    ASSERT_TRUE(model.canSaveAccount());

    const std::optional<Domain::GitWriteResult> saved
        = valueOf(model.synchronizeAsync(Domain::SyncAction::SelectAccount, model.canSaveAccount()));
    accounts.settle();

    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->outcome, Domain::GitWriteOutcome::Succeeded) << saved->message.toStdString();
    EXPECT_EQ(saved->message, u"Account selection saved for this remote. Your Git commit author is unchanged."_s);
    ASSERT_TRUE(model.overview().state && model.overview().state->accounts);
    EXPECT_EQ(model.overview().state->accounts->selectedId, accounts.ops.id);
    EXPECT_NE(model.overview().accounts.get(), selection);
    EXPECT_TRUE(model.overview().accounts->isConfirmed());
    EXPECT_EQ(model.overview().accounts->message(), u"Using the saved account for this repository."_s);
    EXPECT_TRUE(model.canSynchronize());
    // A fetch or pull was not written: no fetch time.
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), std::nullopt);
}

} // namespace
} // namespace Orvo::Tests
