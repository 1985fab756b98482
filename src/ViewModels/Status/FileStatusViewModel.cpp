/*
 * Keeps two list views over the status model's files and carries the selection across each
 * refresh. A full replacement builds new lists and selects the shown file again, while an
 * incremental update runs as a pair: editing() remembers the selection and a change counter, and
 * edited() puts the selection back unless the counter has moved. The selection object is shared
 * with other users of the repository, so its signals are forwarded rather than its state copied.
 */
#include "ViewModels/Status/FileStatusViewModel.h"

#include "Domain/Presentation/Text/StatusText.h"

namespace Orvo::ViewModels {

FileStatusViewModel::FileStatusViewModel(
    Application::Repository& repository, StatusSelection& selection, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , status_(repository.status())
    , selection_(selection)
{
    setStagedFiles(new StatusList(status_.stagedFiles(), this));
    setUnstagedFiles(new StatusList(status_.unstagedFiles(), this));
    // Changes that arrive while the model applies its edits are side effects of rows moving, so
    // they are not counted as the user's. The signal is forwarded in both cases, since bindings
    // must follow either way.
    connect(&selection_, &StatusSelection::selectedStatusChanged, this, [this] {
        if (!status_.isApplyingEdits())
            ++userChanges_;
        emit selectedStatusChanged();
    });
    connect(&selection_, &StatusSelection::selectedStagedChanged, this, &FileStatusViewModel::selectedStagedChanged);
    connect(
        &selection_, &StatusSelection::selectedUnstagedChanged, this, &FileStatusViewModel::selectedUnstagedChanged);
    connect(&selection_, &StatusSelection::hasSelectionChanged, this, &FileStatusViewModel::hasSelectionChanged);
    // The multiple selections count towards the same counter, so extending a selection during an
    // update also keeps edited() from restoring the older one.
    for (RowSelection* multi : { selection_.stagedSelection(), selection_.unstagedSelection() })
        connect(multi, &RowSelection::changed, this, [this] {
            if (!status_.isApplyingEdits())
                ++userChanges_;
        });
    connect(&status_, &Application::StatusModel::replaced, this, &FileStatusViewModel::replaced);
    connect(&status_, &Application::StatusModel::editing, this, &FileStatusViewModel::editing);
    connect(&status_, &Application::StatusModel::edited, this, &FileStatusViewModel::edited);
    connect(&status_, &Application::StatusModel::settled, this, &FileStatusViewModel::settled);
    repository.requery().add({ updateSubmodulesCommand() });
}

FileStatusViewModel::~FileStatusViewModel()
{
    // The command is a child that is deleted after this body, so it has to leave the requery list
    // first. A repository that is already gone leaves nothing to do.
    if (repository_ && updateSubmodulesCommand_)
        repository_->requery().remove(updateSubmodulesCommand_);
}

QString FileStatusViewModel::submoduleNotice() const
{
    // Without a snapshot there are no submodule counts to describe, so the notice is empty.
    if (!repository_ || !repository_->snapshot())
        return QString();
    const Domain::RepositorySnapshot& current = *repository_->snapshot();
    return Domain::SubmoduleText::toUpdate(
        current.movedSubmodulesToUpdate(), current.uninitialisedSubmodulesToUpdate());
}

AsyncCommand* FileStatusViewModel::updateSubmodulesCommand()
{
    if (!updateSubmodulesCommand_)
        updateSubmodulesCommand_
            = new AsyncCommand([this]() -> QCoro::Task<> { co_await status_.updateSubmodulesAsync(); },
                [this] { return status_.canUpdateSubmodules(); }, AsyncCommand::Overlap::Refused, this);
    return updateSubmodulesCommand_;
}

void FileStatusViewModel::setStagedFiles(StatusList* list)
{
    if (stagedFiles_ == list)
        return;
    StatusList* old = stagedFiles_;
    stagedFiles_ = list;
    // Deletion waits for the event loop, so views still bound to the old list can move to the new
    // one when stagedFilesChanged is emitted below.
    if (old)
        old->deleteLater();
    connect(list, &StatusList::countChanged, this, &FileStatusViewModel::stagedEmptyChanged);
    emit stagedFilesChanged();
    // A new list can differ in emptiness without emitting countChanged itself, so the change is
    // announced by hand.
    emit stagedEmptyChanged();
}

void FileStatusViewModel::setUnstagedFiles(StatusList* list)
{
    if (unstagedFiles_ == list)
        return;
    StatusList* old = unstagedFiles_;
    unstagedFiles_ = list;
    if (old)
        old->deleteLater();
    connect(list, &StatusList::countChanged, this, &FileStatusViewModel::unstagedEmptyChanged);
    emit unstagedFilesChanged();
    emit unstagedEmptyChanged();
}

void FileStatusViewModel::apply(const std::optional<StatusRow>& shown)
{
    // With no row given, staged is false and the position becomes -1, so the selection is cleared.
    // A given row is searched for only in its own list: a file that moved from unstaged to staged
    // is not followed there.
    const bool staged = shown && shown->fromIndex;
    StatusList& list = *filesOf(staged);
    const int position = shown ? list.indexOf(*shown) : -1;
    if (position < 0) {
        selection_.clear();
        return;
    }
    // Selects the list's current row rather than the one passed in, so the file's new state is
    // picked up.
    selection_.setSelected(staged, list.at(position));
}

void FileStatusViewModel::replaced()
{
    // Must be read before the lists are swapped, and apply() must run after, because it searches
    // the new lists.
    const std::optional<StatusRow> shown = selection_.selectedStatus();
    setStagedFiles(new StatusList(status_.stagedFiles(), this));
    setUnstagedFiles(new StatusList(status_.unstagedFiles(), this));
    apply(shown);
}

void FileStatusViewModel::editing()
{
    shownBeforeEdits_ = selection_.selectedStatus();
    selectedBeforeEdits_ = selection_.stagedSelection()->rows() + selection_.unstagedSelection()->rows();
    userChangesBeforeEdits_ = userChanges_;
}

void FileStatusViewModel::edited()
{
    // With the counter at 4 when editing() ran, one click during the update makes it 5, and the
    // user's current selection is then followed. If it is still 4, the remembered row and the
    // remembered multiple selections are restored.
    const bool undisturbed = userChanges_ == userChangesBeforeEdits_;
    apply(undisturbed ? shownBeforeEdits_ : selection_.selectedStatus());
    if (!undisturbed)
        return;
    // Each side keeps the remembered rows still in its list, with their new states; the rows of files that left
    // it are dropped.
    QList<StatusRow> kept[2];
    // Index 1 holds the staged rows and index 0 the unstaged ones, matching the two set() calls
    // below. Like apply(), this takes the row from the list so that its new state is kept.
    for (const StatusRow& row : std::as_const(selectedBeforeEdits_)) {
        const StatusList& list = *filesOf(row.fromIndex);
        const int position = list.indexOf(row);
        if (position >= 0)
            kept[row.fromIndex ? 1 : 0].append(list.at(position));
    }
    selection_.stagedSelection()->set(kept[1]);
    selection_.unstagedSelection()->set(kept[0]);
}

void FileStatusViewModel::settled()
{
    emit stagedEmptyChanged();
    emit unstagedEmptyChanged();
    emit submoduleNoticeChanged();
}

} // namespace Orvo::ViewModels
