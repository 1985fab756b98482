/*
 * Turns commands and entry fields into operations of the account settings model and carries the
 * model's changes back to the views. Each operation goes through runAsync, which waits for the
 * outcome and then tidies the entry and the device prompt. A GitHub sign-in reports progress
 * through a callback that may open the browser; a GitLab sign-in takes a token that is wiped
 * however it ends. Account lists, status text and the busy state live in the model, and a change
 * of the busy state makes the commands ask again whether they can run.
 */
#include "ViewModels/Accounts/AccountsViewModel.h"

#include "Domain/Accounts/AccountMapping.h"

#include <QPointer>

#include <cstring>
#include <utility>

namespace Orvo::ViewModels {

namespace {

// Zeroes a token's bytes. The sign-in's copies share them: they are zeroed in place, not in a detached copy.
void zeroToken(QByteArray& bytes)
{
    // constData() does not detach, where data() would first copy shared bytes and leave the other
    // copies readable.
    if (!bytes.isEmpty())
        std::memset(const_cast<char*>(bytes.constData()), 0, static_cast<std::size_t>(bytes.size()));
}

// An account card stays the same row while its account is listed.
QString accountKey(const Domain::AccountRow& row)
{
    return row.account.id;
}

} // namespace

std::optional<Domain::AccountInfo> accountOf(const QVariant& value)
{
    std::optional<Domain::AccountInfo> account;
    if (value.metaType() == QMetaType::fromType<Domain::AccountInfo>())
        account = value.value<Domain::AccountInfo>();
    else if (value.metaType() == QMetaType::fromType<Domain::AccountRow>())
        account = value.value<Domain::AccountRow>().account;
    // An account without an id counts as none, so callers need to check only the optional.
    if (account && account->id.isEmpty())
        return std::nullopt;
    return account;
}

AccountsViewModel::AccountsViewModel(Application::AccountSettingsModel& model, QUrl devicePage, QObject* parent)
    : QObject(parent)
    , model_(model)
    , login_(new DeviceLoginPrompt(this))
    , devicePage_(devicePage.isEmpty()
              ? Domain::AccountMapping::gitHubWebOrigin().resolved(QUrl(QStringLiteral("/login/device")))
              : std::move(devicePage))
    , gitLabAddress_(publicGitLabAddress())
    , gitHubRows_(new ValueRowsOf<Domain::AccountRow>(accountKey, this))
    , gitLabRows_(new ValueRowsOf<Domain::AccountRow>(accountKey, this))
{
    using Model = Application::AccountSettingsModel;
    const auto followGitHub = [this] { gitHubRows_->setRows(gitHubAccounts()); };
    const auto followGitLab = [this] { gitLabRows_->setRows(gitLabAccounts()); };
    connect(&model, &Model::gitHubAccountsChanged, this, followGitHub);
    connect(&model, &Model::gitLabAccountsChanged, this, followGitLab);
    // The signals tell only of later changes, so the rows are filled once here with what the model
    // already lists.
    followGitHub();
    followGitLab();
    connect(&model, &Model::vaultTextChanged, this, &AccountsViewModel::vaultTextChanged);
    connect(&model, &Model::statusChanged, this, &AccountsViewModel::statusChanged);
    connect(&model, &Model::isBusyChanged, this, [this] {
        emit isBusyChanged();
        // The commands' conditions read isIdle(), so they have to be asked again whenever the busy
        // state flips.
        requery();
    });
}

QString AccountsViewModel::publicGitLabAddress()
{
    return QStringLiteral("https://gitlab.com");
}

QString AccountsViewModel::gitLabTokenText()
{
    return QStringLiteral("Create a GitLab personal access token with read_user and write_repository permissions; add "
                          "api if Orvo should create projects for you.");
}

QString AccountsViewModel::openByHandText(const QUrl& page)
{
    return QStringLiteral("Open %1 in your browser and enter the displayed code.").arg(page.toString());
}

void AccountsViewModel::setGitLabAddress(const QString& address)
{
    // An equal value raises no signal, so a field bound in both directions does not echo its own
    // change; the two setters below do the same.
    if (gitLabAddress_ == address)
        return;
    gitLabAddress_ = address;
    emit gitLabAddressChanged();
}

void AccountsViewModel::setMemoryOnly(bool memoryOnly)
{
    if (memoryOnly_ == memoryOnly)
        return;
    memoryOnly_ = memoryOnly;
    emit memoryOnlyChanged();
}

void AccountsViewModel::setShowGitLabEntry(bool show)
{
    if (showGitLabEntry_ == show)
        return;
    showGitLabEntry_ = show;
    emit showGitLabEntryChanged();
}

QCoro::Task<> AccountsViewModel::runAsync(QCoro::Task<Application::AccountSettingsModel::Outcome> operation)
{
    // The settings window may close while the operation runs, so this object is reached through a
    // guarded pointer after the wait. A missing outcome leaves the entry and the prompt as they
    // are.
    const QPointer<AccountsViewModel> self(this);
    const Application::AccountSettingsModel::Outcome outcome = co_await std::move(operation);
    if (!self || !outcome)
        co_return;
    // Only a sign-in closes the entry: verifying another account, for example, leaves a
    // half-filled entry open.
    if (outcome->signedIn)
        setShowGitLabEntry(false);
    login_->reset();
}

QCoro::Task<> AccountsViewModel::addGitHubAsync()
{
    setShowGitLabEntry(false);
    const QPointer<AccountsViewModel> self(this);
    // The model may report progress after this object is gone; the guarded pointer turns such a
    // call into nothing. The browser is tried only for progress from which the prompt yields a
    // page.
    Application::AccountSettingsModel::CodeSink onCode = [self](const Domain::DeviceLoginProgress& progress) {
        if (!self)
            return;
        if (const std::optional<QUrl> page = self->login_->apply(progress))
            self->showDevicePage(*page);
    };
    co_await runAsync(model_.signInGitHubAsync(memoryOnly_, std::move(onCode)));
}

QCoro::Task<> AccountsViewModel::connectGitLabAsync(
    std::shared_ptr<Application::IAccountService> service, QByteArray token)
{
    if (isBusy() || !service) {
        // The token was handed over for good, so its bytes are wiped even when no sign-in starts.
        zeroToken(token);
        co_return;
    }
    // Copied before the wait, so that edits in the entry during the sign-in do not change where it
    // goes or how it is stored.
    const QString address = gitLabAddress_;
    const bool memoryOnly = memoryOnly_;
    // The token is captured by reference to this coroutine's own parameter, which stays alive
    // while the sign-in is awaited below. Wiping it before that wait ends would hand the service
    // zeroes.
    Application::AccountOperations::SignIn signIn
        = [service, address, &token, memoryOnly](Domain::CancellationToken cancellation) {
              return service->signInGitLabAsync(address, token, memoryOnly, std::move(cancellation));
          };
    try {
        co_await runAsync(model_.signInAsync(std::move(signIn)));
    } catch (...) {
        // A failed sign-in leaves through here, and the exception goes on to the caller after the
        // wipe. Neither path touches this object after the wait, only the token in the coroutine's
        // frame.
        zeroToken(token);
        throw;
    }
    zeroToken(token);
}

void AccountsViewModel::addGitLab()
{
    if (isBusy())
        return;
    // Only opens the entry and shows which token permissions are needed; signing in starts with
    // connectGitLabAsync.
    setShowGitLabEntry(true);
    model_.setStatus(gitLabTokenText());
}

void AccountsViewModel::replaceToken(const Domain::AccountInfo& account)
{
    // Checked before the fields are filled, so that a refused call does not overwrite what the
    // user typed.
    if (account.id.isEmpty() || isBusy())
        return;
    setGitLabAddress(account.transportOrigin.toString(QUrl::FullyEncoded));
    // The entry starts with the account's present storage choice: a persistent account gives
    // memoryOnly false, a session-only one true.
    setMemoryOnly(!account.isPersistent);
    addGitLab();
}

void AccountsViewModel::showDevicePage(const QUrl& address)
{
    // A missing opener and one that returns false end the same way, with the instructions in the
    // status.
    if (openBrowser_ && openBrowser_(address))
        return;
    model_.setStatus(openByHandText(devicePage_));
}

void AccountsViewModel::cancel()
{
    // Cancelling has two steps: during an operation it stops that operation and leaves the entry
    // open, and when idle it closes the entry.
    if (isBusy())
        model_.cancel();
    else
        setShowGitLabEntry(false);
}

void AccountsViewModel::requery()
{
    // Commands not yet asked for are still null and are skipped. The device page and cancel
    // commands are left out because they have no idle condition.
    for (Command* command : std::initializer_list<Command*> { retryStorageCommand_, addGitHubCommand_,
             addGitLabCommand_, replaceTokenCommand_, verifyAccountCommand_, requestRemovalCommand_,
             keepAccountCommand_, confirmRemovalCommand_ })
        if (command)
            command->notifyCanExecuteChanged();
}

AsyncCommand* AccountsViewModel::retryStorageCommand()
{
    // Made on first use and kept, with this object as parent, so the constant property gives the
    // same command each time; the getters below follow the same pattern.
    if (!retryStorageCommand_)
        retryStorageCommand_ = new AsyncCommand([this] { return runAsync(model_.loadAsync()); },
            [this] { return isIdle(); }, AsyncCommand::Overlap::Refused, this);
    return retryStorageCommand_;
}

AsyncCommand* AccountsViewModel::addGitHubCommand()
{
    if (!addGitHubCommand_)
        addGitHubCommand_ = new AsyncCommand(
            [this] { return addGitHubAsync(); }, [this] { return isIdle(); }, AsyncCommand::Overlap::Refused, this);
    return addGitHubCommand_;
}

RelayCommand* AccountsViewModel::addGitLabCommand()
{
    if (!addGitLabCommand_)
        addGitLabCommand_ = new RelayCommand([this] { addGitLab(); }, [this] { return isIdle(); }, this);
    return addGitLabCommand_;
}

RelayCommand* AccountsViewModel::replaceTokenCommand()
{
    if (!replaceTokenCommand_)
        replaceTokenCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::AccountInfo> account = accountOf(parameter))
                    replaceToken(*account);
            },
            [this](const QVariant&) { return isIdle(); }, this);
    return replaceTokenCommand_;
}

AsyncCommand* AccountsViewModel::verifyAccountCommand()
{
    if (!verifyAccountCommand_)
        verifyAccountCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                const std::optional<Domain::AccountInfo> account = accountOf(parameter);
                // This lambda is no coroutine itself: it returns the task of runAsync, or, for a
                // parameter that holds no account, one that finishes at once.
                if (!account)
                    return []() -> QCoro::Task<> { co_return; }();
                return runAsync(model_.verifyAsync(*account));
            },
            [this](const QVariant&) { return isIdle(); }, AsyncCommand::Overlap::Refused, this);
    return verifyAccountCommand_;
}

RelayCommand* AccountsViewModel::requestRemovalCommand()
{
    if (!requestRemovalCommand_)
        requestRemovalCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                // Only marks the account in the model; nothing is removed until
                // confirmRemovalCommand runs, and keepAccountCommand clears the mark.
                if (const std::optional<Domain::AccountInfo> account = accountOf(parameter))
                    model_.setRemovalCandidate(*account);
            },
            [this](const QVariant&) { return isIdle(); }, this);
    return requestRemovalCommand_;
}

RelayCommand* AccountsViewModel::keepAccountCommand()
{
    if (!keepAccountCommand_)
        keepAccountCommand_
            = new RelayCommand([this] { model_.setRemovalCandidate(std::nullopt); }, [this] { return isIdle(); }, this);
    return keepAccountCommand_;
}

AsyncCommand* AccountsViewModel::confirmRemovalCommand()
{
    if (!confirmRemovalCommand_)
        confirmRemovalCommand_ = new AsyncCommand([this] { return runAsync(model_.confirmRemovalAsync()); },
            [this] { return isIdle(); }, AsyncCommand::Overlap::Refused, this);
    return confirmRemovalCommand_;
}

RelayCommand* AccountsViewModel::openDevicePageCommand()
{
    // Has no idle condition, because the page is needed while a sign-in is running and its code is
    // on display.
    if (!openDevicePageCommand_)
        openDevicePageCommand_ = new RelayCommand([this] { showDevicePage(devicePage_); }, {}, this);
    return openDevicePageCommand_;
}

RelayCommand* AccountsViewModel::cancelCommand()
{
    // Must stay usable while the model is busy, since that is when it stops the running operation.
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand([this] { cancel(); }, {}, this);
    return cancelCommand_;
}

} // namespace Orvo::ViewModels
