/*
 * Runs the publish dialog: each snapshot refreshes the context, opening fills the draft and starts
 * the account and branch reads, and publishing hands the draft's input to the remotes model. The
 * buttons are commands whose checks are asked again when the draft, the accounts or a running
 * publish change. The coroutines hold a QPointer to the view model, since it can be destroyed
 * while they wait. A publish that ends with a result leaves it in the dialog; one that ends
 * without a result closes the dialog.
 */
#include "ViewModels/Publish/PublishViewModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Live/Repository.h"
#include "Application/Publish/PublishAccountsModel.h"
#include "Application/Sync/ConfirmedPublish.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Publish/PublishKind.h"

#include <memory>

namespace Orvo::ViewModels {

const QString& PublishViewModel::publishingText()
{
    static const QString text = QStringLiteral("Publishing…");
    return text;
}

PublishViewModel::PublishViewModel(Application::PublishAccountsModel& accounts, Application::RemotesModel& remotes,
    Application::BranchesModel& branches, QObject* parent)
    : QObject(parent)
    , accountsModel_(accounts)
    , remotes_(&remotes)
    , branches_(&branches)
    , repository_(&remotes.repository())
    , draft_(new PublishDraft(this))
    , accounts_(new PublishAccountsViewModel(accounts, this))
    , context_(Domain::PublishContext::empty())
{
    // The getters create both commands here, so the destructor has two stored pointers to take out
    // again.
    repository_->requery().add({ openPublishCommand(), publishCommand() });
    connect(&remotes.publishing(), &Application::Operation::isBusyChanged, this, &PublishViewModel::followPublishing);
    connect(accounts_, &PublishAccountsViewModel::canCreateRepositoryChanged, publishCommand(),
        &Command::notifyCanExecuteChanged);
    connect(repository_, &Application::Repository::snapshotApplied, this, &PublishViewModel::followContext);
    // A branch list that arrives late reaches the draft only while it is open in branch mode;
    // openPublishAsync passes the list known at opening.
    connect(&branches.branches(), &Application::LoaderBase::valueChanged, this, [this] {
        if (branches_ && draft_->isOpen() && draft_->isBranchMode())
            draft_->updateTargets(branches_->branches().value());
    });
    connect(
        draft_, &PublishDraft::remoteUrlChanged, this, [this] { accounts_->refreshUrlAccounts(draft_->remoteUrl()); });
    connect(draft_, &PublishDraft::fieldsChanged, publishCommand(), &Command::notifyCanExecuteChanged);
    connect(draft_, &Form::isOpenChanged, publishCommand(), &Command::notifyCanExecuteChanged);
    // The connection above reports later snapshots only, so the current context is taken once
    // here.
    followContext();
}

PublishViewModel::~PublishViewModel()
{
    // The commands are children and die after this body, in the QObject destructor, so they leave
    // the requery list while they still exist.
    if (repository_) {
        repository_->requery().remove(openPublishCommand_);
        repository_->requery().remove(publishCommand_);
    }
    // The accounts view model listens to the model's loaders: it goes first.
    delete accounts_;
    // Qt takes a deleted child out of its parent's list, so the base destructor does not delete it
    // a second time.
    accounts_ = nullptr;
}

void PublishViewModel::adoptAccountsModel(std::unique_ptr<Application::PublishAccountsModel> model)
{
    ownedAccountsModel_ = std::move(model);
}

bool PublishViewModel::isPublishing() const
{
    return remotes_ && remotes_->publishing().isBusy();
}

bool PublishViewModel::canOpen() const
{
    return context_.canOpen() && repository_ && !repository_->isReading() && !repository_->isWriting();
}

bool PublishViewModel::canPublish() const
{
    if (!draft_->isOpen() || isPublishing() || !repository_ || !repository_->canWrite() || !draft_->isValid())
        return false;
    // Only provider mode needs an account that can create a repository; in the other modes a valid
    // draft is enough.
    return !draft_->isProviderMode() || accountsModel_.canCreate(accounts_->selectedAccount());
}

void PublishViewModel::setContext(Domain::PublishContext context)
{
    if (context_ == context)
        return;
    context_ = std::move(context);
    emit contextChanged();
    // canOpen reads context_, so the command is asked again only after the new value is stored.
    openPublishCommand()->notifyCanExecuteChanged();
}

void PublishViewModel::setPublishDetails(const QString& details)
{
    if (details == publishDetails_)
        return;
    publishDetails_ = details;
    emit publishDetailsChanged();
}

void PublishViewModel::followContext()
{
    if (!remotes_)
        return;
    setContext(remotes_->publishContext());
    // Reached on every snapshot, also when setContext returned early because the context was
    // equal.
    draft_->updateContext(context_);
}

void PublishViewModel::followPublishing()
{
    emit isPublishingChanged();
    // These are the seven commands whose checks read isPublishing. The getters create a missing
    // command, so no pointer is null, and the casts give the list the single element type it
    // needs.
    for (Command* command : { static_cast<Command*>(publishCommand()),
             static_cast<Command*>(choosePublishGitHubCommand()), static_cast<Command*>(choosePublishGitLabCommand()),
             static_cast<Command*>(usePublishProviderCommand()), static_cast<Command*>(usePublishUrlCommand()),
             static_cast<Command*>(setPublishPrivateCommand()), static_cast<Command*>(setPublishPublicCommand()) })
        command->notifyCanExecuteChanged();
}

QCoro::Task<> PublishViewModel::openPublishAsync()
{
    if (!canOpen() || !branches_)
        co_return;
    const QPointer<PublishViewModel> self(this);
    accountsModel_.cancel();
    setPublishDetails(QString());
    draft_->open(context_, branches_->branches().value());
    // Called directly, so the address choices fit the draft even if opening it sent no
    // remoteUrlChanged.
    accounts_->refreshUrlAccounts(draft_->remoteUrl());
    // QCoro tasks start when they are called, so both reads are under way before the first wait
    // and run side by side.
    QCoro::Task<> accountsRead = accounts_->loadAsync();
    QCoro::Task<> branchesRead = branches_->branches().showAsync();
    co_await std::move(accountsRead);
    if (!self)
        co_return;
    co_await std::move(branchesRead);
}

QCoro::Task<> PublishViewModel::publishAsync()
{
    if (!canPublish() || !remotes_)
        co_return;
    // The input, account and owner are taken together before any wait, so edits made later do not
    // change this publish.
    std::unique_ptr<Application::ConfirmedPublish> confirmed
        = remotes_->confirmPublish(draft_->input(), accounts_->accountFor(draft_->mode()), accounts_->ownerId());
    // Nothing has been changed yet, so a missing confirmation leaves the notice and details as
    // they were.
    if (!confirmed)
        co_return;
    const QPointer<PublishViewModel> self(this);
    draft_->setNotice(publishingText());
    setPublishDetails(QString());
    // The progress callback holds the draft weakly and drops a line that comes after the draft is
    // gone.
    const QPointer<PublishDraft> draft(draft_);
    std::function<void(QString)> progress = [draft](QString line) {
        if (draft)
            draft->setNotice(line);
    };
    // confirmed stays in this coroutine's frame, so the object lives for the whole run.
    QCoro::Task<std::optional<Domain::GitWriteResult>> running = confirmed->runAsync(std::move(progress));
    const std::optional<Domain::GitWriteResult> result = co_await std::move(running);
    if (!self)
        co_return;
    if (result) {
        draft_->setNotice(result->message);
        setPublishDetails(result->details);
    } else {
        closeDialog();
    }
}

void PublishViewModel::cancelPublish()
{
    // During a publish the dialog stays open: this only asks the model to cancel, and publishAsync
    // decides what to show once the run ends.
    if (isPublishing()) {
        if (remotes_)
            remotes_->cancelPublish();
        return;
    }
    closeDialog();
}

void PublishViewModel::closeDialog()
{
    draft_->close();
    accountsModel_.cancel();
    setPublishDetails(QString());
}

AsyncCommand* PublishViewModel::openPublishCommand()
{
    if (!openPublishCommand_)
        openPublishCommand_ = new AsyncCommand(
            [this] { return openPublishAsync(); }, [this] { return canOpen(); }, AsyncCommand::Overlap::Allowed, this);
    return openPublishCommand_;
}

AsyncCommand* PublishViewModel::publishCommand()
{
    if (!publishCommand_)
        publishCommand_ = new AsyncCommand(
            [this] { return publishAsync(); }, [this] { return canPublish(); }, AsyncCommand::Overlap::Refused, this);
    return publishCommand_;
}

RelayCommand* PublishViewModel::cancelPublishCommand()
{
    if (!cancelPublishCommand_)
        cancelPublishCommand_ = new RelayCommand([this] { cancelPublish(); }, {}, this);
    return cancelPublishCommand_;
}

// Takes the member pointer by reference, so the first call stores the command there. Later calls
// return the stored command and drop the action they were given. The action checks isPublishing
// itself as well, so running the command during a publish changes nothing even if its enabled
// state was not asked first.
RelayCommand* PublishViewModel::setting(RelayCommand*& command, std::function<void()> action)
{
    if (!command)
        command = new RelayCommand(
            [this, action = std::move(action)] {
                if (!isPublishing())
                    action();
            },
            [this] { return !isPublishing(); }, this);
    return command;
}

RelayCommand* PublishViewModel::usePublishProviderCommand()
{
    return setting(usePublishProviderCommand_,
        [this] { draft_->setMode(static_cast<int>(Domain::PublishKind::CreateRepository)); });
}

RelayCommand* PublishViewModel::usePublishUrlCommand()
{
    return setting(
        usePublishUrlCommand_, [this] { draft_->setMode(static_cast<int>(Domain::PublishKind::AddRemote)); });
}

RelayCommand* PublishViewModel::setPublishPrivateCommand()
{
    return setting(setPublishPrivateCommand_, [this] { draft_->setIsPrivate(true); });
}

RelayCommand* PublishViewModel::setPublishPublicCommand()
{
    return setting(setPublishPublicCommand_, [this] { draft_->setIsPrivate(false); });
}

RelayCommand* PublishViewModel::choosePublishGitHubCommand()
{
    return setting(choosePublishGitHubCommand_, [this] {
        // Choosing the provider that is already set does not apply it again.
        if (!accounts_->isGitHub()) {
            accounts_->setProvider(Domain::AccountProvider::GitHub);
            accounts_->applyProvider();
        }
    });
}

RelayCommand* PublishViewModel::choosePublishGitLabCommand()
{
    return setting(choosePublishGitLabCommand_, [this] {
        if (!accounts_->isGitLab()) {
            accounts_->setProvider(Domain::AccountProvider::GitLab);
            accounts_->applyProvider();
        }
    });
}

} // namespace Orvo::ViewModels
