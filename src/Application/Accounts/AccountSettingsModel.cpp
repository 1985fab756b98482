/*
 * Keeps the state of the accounts page and runs its commands through one shared Operation. A
 * command wraps an AccountOperations call in a closure and passes it to the private runAsync,
 * which shows the outcome if there is one and the model still exists. Showing an outcome stores
 * its settings, clears a finished removal candidate, rebuilds both card lists from those two and
 * then sets the status. Closures that need the model hold it through a QPointer, since it may be
 * destroyed while work is pending. Changes to texts and lists go through setText and setRows,
 * which decide whether to notify.
 */
#include "Application/Accounts/AccountSettingsModel.h"

#include "Application/Coordination/ProgressDelivery.h"
#include "Domain/Accounts/AccountText.h"

#include <utility>

namespace Orvo::Application {

namespace {

// Gives an empty list while no settings have been read. The candidate is matched by id alone: with
// accounts "a" and "b" and candidate "b", the second row has confirmsRemoval set and the first has
// not.
QList<Domain::AccountRow> rowsOf(const std::optional<Domain::AccountSettings>& settings,
    Domain::AccountProvider provider, const std::optional<Domain::AccountInfo>& candidate)
{
    QList<Domain::AccountRow> rows;
    if (!settings)
        return rows;
    for (const Domain::AccountInfo& account : Domain::AccountInfo::ofProvider(settings->accounts, provider))
        rows.append(
            Domain::AccountRow { .account = account, .confirmsRemoval = candidate && candidate->id == account.id });
    return rows;
}

} // namespace

AccountSettingsModel::AccountSettingsModel(
    AccountOperations operations, std::shared_ptr<IViewDispatcher> dispatcher, AccountsModel* accounts, QObject* parent)
    : QObject(parent)
    , operations_(std::move(operations))
    , dispatcher_(std::move(dispatcher))
    , accounts_(accounts)
    , vaultText_(checkingVaultText())
    , status_(initialStatusText())
{
    // isBusy() reads the operation directly, so its signal is passed on to keep bindings to the
    // property current.
    connect(&operation_, &Operation::isBusyChanged, this, &AccountSettingsModel::isBusyChanged);
}

QString AccountSettingsModel::checkingVaultText()
{
    return QStringLiteral("Checking your OS credential store…");
}

QString AccountSettingsModel::initialStatusText()
{
    return QStringLiteral("Add an account to authenticate HTTPS Git operations.");
}

void AccountSettingsModel::setStatus(QString status)
{
    setText(status_, std::move(status), &AccountSettingsModel::statusChanged);
}

void AccountSettingsModel::setRemovalCandidate(std::optional<Domain::AccountInfo> account)
{
    // Setting the same value again stops here; otherwise each call would replace non-empty lists
    // and notify.
    if (removalCandidate_ == account)
        return;
    // The candidate must be stored before the rebuild, which reads it to mark the row. The signal
    // comes last, when candidate and rows agree.
    removalCandidate_ = std::move(account);
    rebuildRows();
    emit removalCandidateChanged();
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::loadAsync()
{
    Work work = [operations = operations_](Domain::CancellationToken token) {
        // The capture is const inside the closure, so the call goes to a temporary copy. That copy
        // may die as soon as the task is returned, because the operation takes the service from it
        // before it first suspends.
        return AccountOperations(operations).loadAsync(std::move(token));
    };
    QCoro::Task<Outcome> running = runAsync(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::signInGitHubAsync(bool memoryOnly, CodeSink onCode)
{
    const QPointer<AccountSettingsModel> self(this);
    Work work = [self, operations = operations_, dispatcher = dispatcher_, memoryOnly, onCode = std::move(onCode)](
                    Domain::CancellationToken token) {
        // Each step goes to the UI thread, where it counts only while this sign-in still runs.
        const ProgressDelivery::Delivery<Domain::DeviceLoginProgress> delivery(
            [self, dispatcher, onCode, token](Domain::DeviceLoginProgress progress) {
                // The model is looked up when the step is delivered, not when it is sent, because
                // it can be destroyed while the call waits in the dispatcher. The token travels
                // along to tell which sign-in the step belongs to.
                return dispatcher->invokeAsync([self, onCode, token, progress = std::move(progress)] {
                    if (self)
                        self->report(progress, token, onCode);
                });
            });
        IAccountService::DeviceLoginSink sink
            = [delivery](const Domain::DeviceLoginProgress& progress) { delivery.report(progress); };
        return AccountOperations(operations).signInGitHubAsync(memoryOnly, std::move(sink), std::move(token));
    };
    QCoro::Task<Outcome> running = runAsync(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::signInAsync(AccountOperations::SignIn signIn)
{
    const QPointer<AccountSettingsModel> self(this);
    Work work = [self, operations = operations_, signIn = std::move(signIn)](Domain::CancellationToken token) {
        // Set inside the work rather than before it: a command turned away because another is
        // running then leaves that one's status alone.
        if (self)
            self->setText(
                self->status_, QStringLiteral("Verifying your GitLab account…"), &AccountSettingsModel::statusChanged);
        return AccountOperations(operations).signInAsync(signIn, std::move(token));
    };
    QCoro::Task<Outcome> running = runAsync(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::verifyAsync(Domain::AccountInfo account)
{
    const QPointer<AccountSettingsModel> self(this);
    Work work = [self, operations = operations_, id = account.id](Domain::CancellationToken token) {
        if (self)
            self->setText(
                self->status_, QStringLiteral("Checking account identity…"), &AccountSettingsModel::statusChanged);
        return AccountOperations(operations).verifyAsync(id, std::move(token));
    };
    QCoro::Task<Outcome> running = runAsync(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::confirmRemovalAsync()
{
    // Gives the same empty result as a command turned away while another runs, so the caller
    // cannot tell the two apart.
    if (!removalCandidate_)
        co_return std::nullopt;
    // The id is copied now, so changing the candidate while the removal runs does not change which
    // account is removed.
    Work work = [operations = operations_, id = removalCandidate_->id](Domain::CancellationToken token) {
        return AccountOperations(operations).removeAsync(id, std::move(token));
    };
    QCoro::Task<Outcome> running = runAsync(std::move(work));
    co_return co_await std::move(running);
}

void AccountSettingsModel::cancel()
{
    operation_.cancel();
}

QCoro::Task<AccountSettingsModel::Outcome> AccountSettingsModel::runAsync(Work work)
{
    const QPointer<AccountSettingsModel> self(this);
    QCoro::Task<Outcome> running = operation_.runValueAsync<AccountOutcome>(std::move(work));
    Outcome outcome = co_await std::move(running);
    // An empty outcome means the work did not run, and the page stays as it is. The caller still
    // receives the outcome when the model is gone.
    if (outcome && self)
        self->show(*outcome);
    co_return outcome;
}

void AccountSettingsModel::report(
    const Domain::DeviceLoginProgress& progress, const Domain::CancellationToken& token, const CodeSink& onCode)
{
    // A step can arrive after its sign-in has ended or another operation has begun; without this
    // check it would overwrite the newer status and show an outdated code.
    if (!operation_.runs(token))
        return;
    setText(status_, Domain::AccountText::deviceLogin(progress.state), &AccountSettingsModel::statusChanged);
    if (onCode)
        onCode(progress);
}

// Settings and candidate are updated before the rows are rebuilt from them. A removal that failed
// leaves the candidate in place, so the user can confirm again.
void AccountSettingsModel::show(const AccountOutcome& outcome)
{
    if (outcome.settings) {
        settings_ = outcome.settings;
        setText(vaultText_, Domain::AccountText::vault(outcome.settings->vaultStatus),
            &AccountSettingsModel::vaultTextChanged);
    }
    if (outcome.removed && removalCandidate_) {
        removalCandidate_.reset();
        emit removalCandidateChanged();
    }
    // A failure carries no settings: the cards are rebuilt from the settings kept before.
    rebuildRows();
    setText(status_, outcome.status, &AccountSettingsModel::statusChanged);
    // A removal happened even when the read after it failed.
    if (accounts_ && (outcome.signedIn || outcome.removed))
        accounts_->announceEdited();
}

// Both lists are rebuilt even if the change concerns one provider: picking a GitHub account for
// removal also notifies for a non-empty GitLab list.
void AccountSettingsModel::rebuildRows()
{
    setRows(gitHubAccounts_, rowsOf(settings_, Domain::AccountProvider::GitHub, removalCandidate_),
        &AccountSettingsModel::gitHubAccountsChanged);
    setRows(gitLabAccounts_, rowsOf(settings_, Domain::AccountProvider::GitLab, removalCandidate_),
        &AccountSettingsModel::gitLabAccountsChanged);
}

void AccountSettingsModel::setRows(
    QList<Domain::AccountRow>& rows, QList<Domain::AccountRow> value, void (AccountSettingsModel::*changed)())
{
    // Every rebuilt list is new and notifies; only an empty list replacing an empty one is silent.
    if (rows.isEmpty() && value.isEmpty())
        return;
    // Stored before the signal, so that a handler reading the property gets the new list.
    rows = std::move(value);
    emit(this->*changed)();
}

void AccountSettingsModel::setText(QString& field, QString value, void (AccountSettingsModel::*changed)())
{
    // An equal text is not announced: two outcomes in a row with the same sentence give one
    // statusChanged.
    if (field == value)
        return;
    field = std::move(value);
    emit(this->*changed)();
}

} // namespace Orvo::Application
