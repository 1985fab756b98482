/*
 * Keeps the repository catalog that is shown, local repositories plus one group per hosting
 * account, and runs the user's actions on it. A read goes from readAsync through the loader to
 * readCatalogAsync, which takes the local list, the accounts and the link checks in that order and
 * turns a failed list or account read into a message instead of giving up. Clones run in an
 * operation of their own, and whether a repository can be opened follows from that operation and
 * the session's current repository. Coroutines hold a QPointer to the model and test it before
 * using the model after a co_await.
 */
#include "Application/Catalog/CatalogModel.h"

#include "Application/Coordination/ProgressDelivery.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Views/CatalogText.h"

#include <QHash>
#include <QPointer>

namespace Orvo::Application {

using Domain::AccountInfo;
using Domain::CancellationToken;
using Domain::CatalogAddition;
using Domain::CloneResult;

// Carries a clone's progress lines to the status bar and the caller while the clone is the one being shown.
struct CatalogModel::CloneRelay {
    QPointer<CatalogModel> model;
    CloneProgress progress;
    // True only while the clone runs. Progress lines arrive through the dispatcher and may come
    // late, and a line that comes after the end must not replace the final status.
    bool active = false;

    void show(const QString& line) const
    {
        // Tested when the line is shown, not when it is sent, so lines already queued at the end
        // of the clone are dropped too.
        if (!active || !model)
            return;
        model->services_.statusBar->setStatus(line);
        if (progress)
            progress(line);
    }
};

const QString& CatalogModel::welcomeText()
{
    static const QString text = QStringLiteral(
        "Select a repository to open it. Add a local repository with New or clone one from an account.");
    return text;
}

const QString& CatalogModel::listUnreadText()
{
    static const QString text = QStringLiteral(
        "The repository list could not be read. Check access to the Orvo settings folder, then choose Refresh.");
    return text;
}

const QString& CatalogModel::bothUnreadText()
{
    static const QString text
        = QStringLiteral("The repository list and the accounts could not be read. Check access to the Orvo settings "
                         "folder and Settings → Integrations, then choose Refresh.");
    return text;
}

const QString& CatalogModel::accountsUnreadText()
{
    static const QString text
        = QStringLiteral("Accounts could not be read. Check Settings → Integrations, then choose Refresh.");
    return text;
}

const QString& CatalogModel::addFailedText()
{
    static const QString text
        = QStringLiteral("The folder could not be added. Check the folder and your Git installation, then try again.");
    return text;
}

const QString& CatalogModel::initializeFailedText()
{
    static const QString text = QStringLiteral(
        "Git could not initialize a repository in this folder. Check folder access and your Git installation.");
    return text;
}

const QString& CatalogModel::removedForSessionText()
{
    static const QString text = QStringLiteral("The entry was removed for this session, but the list could not be "
                                               "saved. Check access to the Orvo settings folder.");
    return text;
}

// The one catalog_ is shared by the local list and the clone workflow, so both work on the same
// entries. The operation, the local list and the loader are QObject children of the model and are
// deleted with it.
CatalogModel::CatalogModel(CatalogServices catalog, AccountsModel& accounts, const RepositoryServices& services,
    RepositorySession& session, CancelRegistry& applicationCancel, QObject* parent)
    : QObject(parent)
    , accountsModel_(&accounts)
    , services_(services)
    , session_(session)
    , applicationCancel_(applicationCancel)
    , catalog_(std::make_shared<LocalRepositoryCatalog>(catalog.store, catalog.prober, catalog.creator, services.time))
    , message_(welcomeText())
    , cloning_(new Operation(this))
    , local_(new LocalRepositoriesModel(catalog_, *services.statusBar, this))
    , workflow_(catalog.creator, catalog_)
    , load_(new Loader<Groups>(Groups(), &applicationCancel, this))
{
    load_->setFailedMessage(listUnreadText());
    connect(load_, &LoaderBase::isBusyChanged, this, &CatalogModel::isBusyChanged);
    // Only a message with text is taken over. When the loader clears its own, the text on show
    // stays, such as the result of an earlier action.
    connect(load_, &LoaderBase::messageChanged, this, [this] {
        if (!load_->message().isEmpty())
            setMessage(load_->message());
    });
    connect(local_, &LocalRepositoriesModel::isInitializingChanged, this, &CatalogModel::isBusyChanged);
    // Registers the clone with the application's cancel registry: the first function tells whether
    // there is something to cancel, the second cancels it. Both hold a QPointer because the
    // registry belongs to the caller and not to this model.
    cloningRegistration_ = applicationCancel.registerCancel(
        [cloning = QPointer<Operation>(cloning_)] { return cloning && cloning->isBusy(); },
        [cloning = QPointer<Operation>(cloning_)] {
            if (cloning)
                cloning->cancel();
        });
    // The registry cannot see the operation's state change by itself, so it is told here; a
    // running clone also blocks opening.
    connect(cloning_, &Operation::isBusyChanged, this, [this] {
        applicationCancel_.notifyChanged();
        updateCanOpen();
    });
    connect(&session_, &RepositorySession::currentChanged, this, [this] {
        followRepository();
        updateCanOpen();
    });
    // The session may already have a current repository, for which no change signal will come, so
    // it is followed now. The stored flag is then set directly, without a signal.
    followRepository();
    canOpen_ = canOpen();
}

CatalogModel::~CatalogModel()
{
    // The registration goes first, so that the registry lets go of the clone before it is
    // cancelled and the model is torn down.
    cloningRegistration_.dispose();
    cloning_->cancel();
}

// Covers catalog reads and initializing a folder. A running clone is left out; it shows in canOpen
// instead.
bool CatalogModel::isBusy() const noexcept
{
    return load_->isBusy() || local_->isInitializing();
}

bool CatalogModel::canOpen() const noexcept
{
    const Repository& current = session_.current();
    return !current.isReading() && !current.isWriting() && !cloning_->isBusy();
}

void CatalogModel::setMessage(const QString& text)
{
    if (message_ == text)
        return;
    message_ = text;
    emit messageChanged();
}

// Drops the connections to the previous repository before making new ones, so that canOpen reacts
// only to the current one and repeated calls do not stack up connections. Without a current
// repository nothing is followed.
void CatalogModel::followRepository()
{
    for (const QMetaObject::Connection& connection : repositoryFollowing_)
        disconnect(connection);
    repositoryFollowing_.clear();
    Repository* current = session_.currentObject();
    if (current == nullptr)
        return;
    repositoryFollowing_.push_back(connect(current, &Repository::isReadingChanged, this, &CatalogModel::updateCanOpen));
    repositoryFollowing_.push_back(connect(current, &Repository::isWritingChanged, this, &CatalogModel::updateCanOpen));
}

void CatalogModel::updateCanOpen()
{
    // Computed afresh from the session and the clone, then compared with the last announced value,
    // so several source signals in a row raise canOpenChanged only when the answer flips.
    const bool now = canOpen();
    if (now == canOpen_)
        return;
    canOpen_ = now;
    emit canOpenChanged();
}

QCoro::Task<> CatalogModel::readAsync()
{
    const QPointer<CatalogModel> self(this);
    Loader<Groups>::Load reading = [self](CancellationToken token) -> QCoro::Task<std::optional<Groups>> {
        // A model that is gone counts as a cancelled read, not as a failed one.
        if (!self)
            throw Domain::OperationCanceledException();
        return self->readCatalogAsync(std::move(token));
    };
    QCoro::Task<> loading = load_->loadAsync(std::move(reading));
    co_await std::move(loading);
}

// Each stage publishes its part as soon as it is there: local rows, then account groups, then link
// states. After a co_await the token is checked before the model, and both cases leave by the
// cancellation exception.
QCoro::Task<std::optional<CatalogModel::Groups>> CatalogModel::readCatalogAsync(CancellationToken token)
{
    const QPointer<CatalogModel> self(this);
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    bool listRead = true;
    try {
        QCoro::Task<> loading = catalog->list().ensureLoadedAsync(token);
        co_await std::move(loading);
    } catch (...) {
        listRead = false;
    }
    token.throwIfCancellationRequested();
    if (!self)
        throw Domain::OperationCanceledException();
    local_->rebuild();

    if (!accountsModel_)
        throw Domain::OperationCanceledException();
    QCoro::Task<std::optional<QList<AccountInfo>>> listing = accountsModel_->tryListAsync(token);
    const std::optional<QList<AccountInfo>> accounts = co_await std::move(listing);
    token.throwIfCancellationRequested();
    if (!self)
        throw Domain::OperationCanceledException();
    // If the accounts could not be read, the groups already shown stay as they are instead of
    // being emptied.
    if (accounts)
        follow(*accounts);
    // The message names what failed: the list alone, both, or the accounts alone. When both were
    // read, the present message is left alone.
    if (!listRead)
        setMessage(accounts ? listUnreadText() : bothUnreadText());
    else if (!accounts)
        setMessage(accountsUnreadText());

    std::function<bool()> stillWanted = [token] { return !token.isCancellationRequested(); };
    QCoro::Task<> probing = local_->probeAsync(std::move(stillWanted), token);
    co_await std::move(probing);
    token.throwIfCancellationRequested();
    if (!self)
        throw Domain::OperationCanceledException();
    emit linksChecked();
    // A copy: handing QCoro a member that is not the exact value type moves it out.
    Groups shown = accounts_;
    co_return shown;
}

// Brings the groups in line with the accounts, in the order given, reusing a group whose account
// id is still listed so that it keeps its state. With groups A and B and accounts B and C, B is
// reused, C is created and A is released.
void CatalogModel::follow(const QList<AccountInfo>& accounts)
{
    if (!accountsModel_)
        return;
    QHash<QString, HostedRepositories*> current;
    for (HostedRepositories* group : std::as_const(accounts_))
        current.insert(group->account().id, group);
    Groups groups;
    groups.reserve(accounts.size());
    for (const AccountInfo& account : accounts) {
        // Taking removes the group from the hash, so what is left after the loop is exactly the
        // groups whose account is gone.
        HostedRepositories* group = current.take(account.id);
        if (group == nullptr)
            group = new HostedRepositories(*accountsModel_, account, &applicationCancel_, this);
        groups.append(group);
    }
    for (HostedRepositories* gone : std::as_const(current)) {
        // Released at once but deleted only when control returns to the event loop, so pointers to
        // the group still held by listeners stay valid while accountsChanged is handled.
        gone->release();
        gone->deleteLater();
    }
    accounts_ = groups;
    emit accountsChanged();
}

// Interrupts the catalog read and the repository reads of the account groups. A clone or an
// opening in progress is not touched.
void CatalogModel::cancelReads()
{
    load_->interrupt();
    for (HostedRepositories* group : std::as_const(accounts_))
        group->repositories().interrupt();
}

QCoro::Task<bool> CatalogModel::openAsync(LocalRepository* row)
{
    if (!canOpen() || row == nullptr)
        co_return false;
    // Only a row whose link is valid is opened; for another one the message tells its state,
    // including that the check is still running.
    if (row->status() != Domain::RepositoryLinkStatus::Valid) {
        setMessage(Domain::CatalogText::link(row->status(), row->isChecking()));
        co_return false;
    }
    const QPointer<CatalogModel> self(this);
    const std::shared_ptr<StatusBarState> statusBar = services_.statusBar;
    QCoro::Task<> opening = session_.loadAsync(row->entry().path, false);
    co_await std::move(opening);
    if (!self)
        co_return false;
    // Success is judged by the outcome: the session's current repository has a snapshot. Otherwise
    // the reason is taken from the status bar, its error message first and the plain status when
    // there is none.
    if (session_.current().snapshot())
        co_return true;
    setMessage(statusBar->errorMessage().isEmpty() ? statusBar->status() : statusBar->errorMessage());
    co_return false;
}

QCoro::Task<CatalogAddition> CatalogModel::addAsync(QString path)
{
    const QPointer<CatalogModel> self(this);
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    QCoro::Task<CatalogAddition> adding = catalog->addPathAsync(std::move(path), {});
    // The addition is returned even when the model is gone by now; only the message is skipped.
    const CatalogAddition addition = co_await std::move(adding);
    if (self)
        say(addition, addFailedText());
    co_return addition;
}

void CatalogModel::say(const CatalogAddition& addition, const QString& failure)
{
    const std::optional<QString> text
        = Domain::CatalogText::addition(addition.outcome, failure, addition.entry ? addition.entry->name : QString());
    // An outcome without a text of its own leaves the present message standing.
    if (text)
        setMessage(*text);
}

QCoro::Task<CatalogAddition> CatalogModel::initializeAsync(QString path)
{
    const QPointer<CatalogModel> self(this);
    QCoro::Task<CatalogAddition> initializing = local_->initializeAsync(std::move(path));
    const CatalogAddition addition = co_await std::move(initializing);
    if (!self)
        co_return addition;
    // An entry in the result means success. Without one, the outcome's text is used, and the
    // general failure text when the outcome has none.
    if (addition.entry)
        setMessage(Domain::CatalogText::initialized(addition.entry->name));
    else
        setMessage(Domain::CatalogText::addition(addition.outcome, initializeFailedText(), QString())
                       .value_or(initializeFailedText()));
    co_return addition;
}

QCoro::Task<> CatalogModel::removeAsync(LocalRepository* row)
{
    if (row == nullptr)
        co_return;
    const QPointer<CatalogModel> self(this);
    // Copied before the removal starts, because the row may no longer exist when the message is
    // put together.
    const QString name = row->entry().name;
    QCoro::Task<bool> removing = local_->removeAsync(row);
    // Said before the result is awaited, so the user is not kept waiting for the list to be saved.
    // If saving fails, the message is replaced below.
    setMessage(name + QStringLiteral(" was removed from the list. Its folder and files were not changed."));
    const bool saved = co_await std::move(removing);
    if (self && !saved)
        setMessage(removedForSessionText());
}

// The clone runs as the cloning operation, which supplies the token and makes canOpen false
// meanwhile. The optional is empty when the operation produced no result; otherwise it holds the
// clone's result, successful or not.
QCoro::Task<std::optional<CloneResult>> CatalogModel::cloneAsync(
    Domain::RemoteRepository source, AccountInfo account, QString target, bool submodules, CloneProgress progress)
{
    const QPointer<CatalogModel> self(this);
    std::function<QCoro::Task<CloneResult>(CancellationToken)> work
        = [self, source = std::move(source), account = std::move(account), target = std::move(target), submodules,
              progress = std::move(progress)](CancellationToken token) -> QCoro::Task<CloneResult> {
        if (!self)
            throw Domain::OperationCanceledException();
        return self->cloneCoreAsync(source, account, target, submodules, progress, std::move(token));
    };
    QCoro::Task<std::optional<CloneResult>> running = cloning_->runValueAsync<CloneResult>(std::move(work));
    co_return co_await std::move(running);
}

QCoro::Task<CloneResult> CatalogModel::cloneCoreAsync(Domain::RemoteRepository source, AccountInfo account,
    QString target, bool submodules, CloneProgress progress, CancellationToken token)
{
    const QPointer<CatalogModel> self(this);
    const std::shared_ptr<StatusBarState> statusBar = services_.statusBar;
    // Shared between this coroutine and the progress sink, so a line delivered after the coroutine
    // has ended still finds a valid relay and sees that it is no longer active.
    const auto relay = std::make_shared<CloneRelay>(CloneRelay { .model = self, .progress = std::move(progress) });
    statusBar->setStatus(Domain::CatalogText::cloningFrom(source.fullName));
    relay->active = true;
    const std::shared_ptr<IViewDispatcher> dispatcher = services_.dispatcher;
    // Lines pass through the view dispatcher before they touch the status bar. The sink holds the
    // dispatcher and the relay by shared pointer and does not refer to the model directly.
    const auto sink = std::make_shared<ProgressDelivery::WriteProgressSink>(
        ProgressDelivery::Delivery<QString>([dispatcher, relay](QString line) {
            return dispatcher->invokeAsync([relay, line = std::move(line)] { relay->show(line); });
        }));
    Domain::CloneRequest request { .cloneUrl = source.cloneUrl,
        .targetFolder = target,
        .accountId = account.id,
        .progress = sink,
        .submodules = submodules };
    CloneResult result;
    try {
        QCoro::Task<CloneResult> running = workflow_.runAsync(std::move(request), std::move(token));
        result = co_await std::move(running);
    } catch (...) {
        relay->active = false;
        throw;
    }
    // Switched off before the final status is set, so that a late progress line cannot overwrite
    // it.
    relay->active = false;
    statusBar->setStatus(result.succeeded ? CloneWorkflow::clonedText() : result.message);
    // With a catalog entry the message names the repository and points to Open; a clone that
    // succeeded without one gets the general text. A failed clone is reported in the status bar
    // only.
    if (self && result.succeeded)
        setMessage(result.addition && result.addition->entry
                ? result.addition->entry->name + QStringLiteral(" was cloned. Choose Open to start working in it.")
                : CloneWorkflow::clonedText());
    co_return result;
}

// Hands the opened repository's snapshot to the local list, which does the recording. Nothing is
// caught here, so a failure reaches the caller.
QCoro::Task<> CatalogModel::recordOpenedAsync(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, CancellationToken token)
{
    QCoro::Task<> recording = local_->recordOpenedAsync(std::move(snapshot), std::move(token));
    co_await std::move(recording);
}

} // namespace Orvo::Application
