/*
 * Takes one hosted row through the clone dialog to a row in the local list. begin fills the
 * dialog, the setters of source and target re-evaluate the confirm command, and confirmCloneAsync
 * runs the clone through the catalog. A failure ends up in the status and details, a success goes
 * to close, which passes the addition to the local list. The shared CatalogState says whether a
 * clone runs or a picker is open, so this dialog's folder picker and the local list's add picker
 * exclude each other.
 */
#include "ViewModels/Repositories/CloneViewModel.h"

#include "Domain/Catalog/CloneTargets.h"
#include "Domain/Sync/RemoteUrls.h"

namespace Orvo::ViewModels {

namespace {

// The folder a clone of the row gets inside a picked parent folder.
QString cloneFolderName(const RemoteRepositoryRow& row)
{
    // The name found in the clone URL comes first and the repository's own name is used when the
    // URL yields none; whichever it is passes through safe before it becomes part of a path.
    return Domain::CloneTargets::safe(Domain::RemoteUrls::name(row.remote().cloneUrl).value_or(row.remote().name()));
}

} // namespace

CloneViewModel::CloneViewModel(CatalogState& state, LocalRepositoriesViewModel& local, OpenEntry openEntry,
    Application::CatalogModel& catalog, HostSource hostSource, QObject* parent)
    : QObject(parent)
    , state_(&state)
    , local_(local)
    , openEntry_(std::move(openEntry))
    , catalog_(catalog)
    , hostSource_(std::move(hostSource))
{
    // Both canEditClone and canConfirm read the cloning state, so its change has to be announced
    // here for each of them; no setter of this class runs at that moment.
    connect(&state, &CatalogState::isCloningChanged, this, [this] {
        emit canEditCloneChanged();
        confirmCloneCommand()->notifyCanExecuteChanged();
    });
}

void CloneViewModel::setIsCloneDialogOpen(bool open)
{
    if (isCloneDialogOpen_ == open)
        return;
    isCloneDialogOpen_ = open;
    emit isCloneDialogOpenChanged();
}

void CloneViewModel::setCloneSource(RemoteRepositoryRow* row)
{
    if (cloneSource_ == row)
        return;
    cloneSource_ = row;
    // Title and subtitle are computed from the source, so they are announced with it. Setting null
    // empties both and makes the confirm command unavailable.
    emit cloneSourceChanged();
    emit cloneTitleChanged();
    emit cloneSubtitleChanged();
    confirmCloneCommand()->notifyCanExecuteChanged();
}

void CloneViewModel::setCloneTarget(const QString& target)
{
    if (cloneTarget_ == target)
        return;
    cloneTarget_ = target;
    emit cloneTargetChanged();
    confirmCloneCommand()->notifyCanExecuteChanged();
}

void CloneViewModel::setCloneOpenAfter(bool open)
{
    if (cloneOpenAfter_ == open)
        return;
    cloneOpenAfter_ = open;
    emit cloneOpenAfterChanged();
}

void CloneViewModel::setCloneSubmodules(bool submodules)
{
    if (cloneSubmodules_ == submodules)
        return;
    cloneSubmodules_ = submodules;
    emit cloneSubmodulesChanged();
}

void CloneViewModel::setCloneStatus(const QString& status)
{
    if (cloneStatus_ == status)
        return;
    cloneStatus_ = status;
    emit cloneStatusChanged();
    emit hasCloneStatusChanged();
}

void CloneViewModel::setCloneDetails(const QString& details)
{
    if (cloneDetails_ == details)
        return;
    cloneDetails_ = details;
    emit cloneDetailsChanged();
    emit hasCloneDetailsChanged();
}

QString CloneViewModel::cloneTitle() const
{
    return cloneSource_ ? cloneSource_->fullName() : QString();
}

QString CloneViewModel::cloneSubtitle() const
{
    if (!cloneSource_)
        return {};
    return cloneSource_->isCloned() ? QStringLiteral("Remote repository · Cloned")
                                    : QStringLiteral("Remote repository · Not cloned");
}

bool CloneViewModel::canEditClone() const
{
    return !state_->isCloning();
}

bool CloneViewModel::canConfirm() const
{
    // The target is tested in trimmed form because confirmCloneAsync passes it on trimmed: a
    // target of three spaces counts as empty.
    return cloneSource_ && !state_->isCloning() && !cloneTarget_.trimmed().isEmpty();
}

void CloneViewModel::begin(RemoteRepositoryRow* row)
{
    // A running clone still reports into this dialog's status and details, so the fields are not
    // refilled under it.
    if (catalog_.cloning().isBusy() || row == nullptr)
        return;
    setCloneSource(row);
    setCloneTarget(
        catalog_.cloneWorkflow().suggestTarget(row->remote().cloneUrl, row->account().userName, row->remote().name()));
    // Opening afterwards is switched on again for each dialog, while the submodule choice is left
    // as the previous dialog had it.
    setCloneOpenAfter(true);
    setCloneStatus(QString());
    setCloneDetails(QString());
    setIsCloneDialogOpen(true);
}

LocalRepositoryRow* CloneViewModel::close(const Domain::CloneResult& result, const QString& target)
{
    // Listing comes first, because the returned row is what the caller may open; it also selects
    // the row when one is found. Clearing the source then turns the confirm command off.
    LocalRepositoryRow* row = result.addition ? local_.show(*result.addition, target) : nullptr;
    setIsCloneDialogOpen(false);
    setCloneSource(nullptr);
    setCloneStatus(QString());
    return row;
}

QCoro::Task<> CloneViewModel::confirmCloneAsync()
{
    if (!cloneSource_)
        co_return;
    // The row may go while the clone runs (a reload replaces the group's rows): what it names is copied here.
    const Domain::RemoteRepository source = cloneSource_->remote();
    const Domain::AccountInfo account = cloneSource_->account();
    const QString target = cloneTarget_.trimmed();
    setCloneDetails(QString());
    setCloneStatus(QStringLiteral("Cloning…"));
    // The view model may be destroyed while the clone runs. Progress lines arriving after that are
    // dropped, and the code after the wait stops before touching a member.
    const QPointer<CloneViewModel> self(this);
    QCoro::Task<std::optional<Domain::CloneResult>> cloning
        = catalog_.cloneAsync(source, account, target, cloneSubmodules_, [self](const QString& line) {
              if (self)
                  self->setCloneStatus(line);
          });
    const std::optional<Domain::CloneResult> result = co_await std::move(cloning);
    if (!self || !result)
        co_return;
    // The dialog stays open with source and target kept, so the user can correct the target and
    // confirm again.
    if (!result->succeeded) {
        setCloneStatus(result->message);
        setCloneDetails(result->details.value_or(QString()));
        co_return;
    }
    LocalRepositoryRow* row = close(*result, target);
    // The open-after choice is read only now, so a change made while the clone ran still counts. A
    // clone that was not listed, or whose row is not valid, is not opened.
    if (row && row->isValid() && cloneOpenAfter_ && openEntry_) {
        QCoro::Task<> opening = openEntry_(row);
        co_await std::move(opening);
    }
}

void CloneViewModel::cancelClone()
{
    // With a clone running this only requests the stop; the dialog and its source stay, and
    // confirmCloneAsync writes the outcome once the clone has ended.
    if (state_->isCloning()) {
        catalog_.cloning().cancel();
        return;
    }
    setIsCloneDialogOpen(false);
    setCloneSource(nullptr);
    setCloneStatus(QString());
    setCloneDetails(QString());
}

QCoro::Task<> CloneViewModel::pickCloneFolderAsync()
{
    IShellHost* shown = host();
    // The flag in the shared state also covers a picker opened for adding a local repository, so a
    // second one is not shown over it.
    if (shown == nullptr || state_->isChoosingFolder() || state_->isCloning() || !cloneSource_)
        co_return;
    QCoro::Task<> picking = state_->pickFolderAsync([shown] { return shown->pickFolderAsync(); },
        [this](Application::FolderPick pick) { return takePick(std::move(pick)); });
    co_await std::move(picking);
}

// Runs as the continuation of pickFolderAsync, so isChoosingFolder is still set here. A pick with
// neither a failure nor a path leaves the typed target alone.
QCoro::Task<> CloneViewModel::takePick(Application::FolderPick pick)
{
    if (pick.failed)
        setCloneStatus(QStringLiteral("The folder picker could not be opened. Enter the folder path instead."));
    else if (pick.path && cloneSource_) {
        QString folder = *pick.path;
        // Trailing slashes go before the clone's folder name is joined on: "/home/dev//" becomes
        // "/home/dev", and a folder name of "tools" then gives "/home/dev/tools".
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        setCloneTarget(folder + u'/' + cloneFolderName(*cloneSource_));
    }
    co_return;
}

// Created on first use and then kept, with this object as parent, so the constant property hands
// out the same command each time. Its availability follows canConfirm, which is why changes to
// source, target and cloning state notify it.
AsyncCommand* CloneViewModel::confirmCloneCommand()
{
    if (!confirmCloneCommand_)
        confirmCloneCommand_ = new AsyncCommand([this] { return confirmCloneAsync(); }, [this] { return canConfirm(); },
            AsyncCommand::Overlap::Refused, this);
    return confirmCloneCommand_;
}

RelayCommand* CloneViewModel::cancelCloneCommand()
{
    if (!cancelCloneCommand_)
        cancelCloneCommand_ = new RelayCommand([this] { cancelClone(); }, std::function<bool()>(), this);
    return cancelCloneCommand_;
}

AsyncCommand* CloneViewModel::pickCloneFolderCommand()
{
    if (!pickCloneFolderCommand_)
        pickCloneFolderCommand_ = new AsyncCommand(
            [this] { return pickCloneFolderAsync(); }, std::function<bool()>(), AsyncCommand::Overlap::Refused, this);
    return pickCloneFolderCommand_;
}

} // namespace Orvo::ViewModels
