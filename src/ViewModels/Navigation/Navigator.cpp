/*
 * Decides which workspace section is shown, from two sources: the user's show commands and the
 * settled snapshots of the followed repository. Both end in setSection(), which signals only real
 * changes. Operation sections pass an existence check first, while History, Search and
 * Repositories turn a repeated request into reselected. shownOperation_ remembers the operation
 * last announced, so operationChanged is raised only when the current one differs from it.
 */
#include "ViewModels/Navigation/Navigator.h"

#include "Application/Live/Repository.h"

#include <optional>

namespace Orvo::ViewModels {

namespace {

using Domain::RepositoryOperation;
using Domain::WorkspaceSection;

std::optional<QString> identityOf(
    const Navigator::Snapshot& snapshot, std::optional<QString> (Domain::RepositorySnapshot::*identity)() const)
{
    // A missing snapshot gives the same answer as a snapshot without the operation, so the first
    // snapshot needs no special case.
    return snapshot ? ((*snapshot).*identity)() : std::nullopt;
}

// An operation began with this snapshot: it is in progress, and the previous snapshot (none for a repository's
// first) showed another instance of it or none.
bool began(const Navigator::Snapshot& snapshot, const Navigator::Snapshot& previous,
    std::optional<QString> (Domain::RepositorySnapshot::*identity)() const)
{
    // With identities A then A the result is false, so a user who has moved to History during a
    // merge stays there; none then A, or A then B, is true. A then none is true as well, which is
    // why callers first check that the operation is in progress.
    return identityOf(snapshot, identity) != identityOf(previous, identity);
}

} // namespace

Navigator::Navigator(QObject* parent)
    : QObject(parent)
{
}

void Navigator::setSection(WorkspaceSection section)
{
    if (section_ == section)
        return;
    section_ = section;
    emit sectionChanged();
}

RepositoryOperation Navigator::operation() const
{
    // The repository pointer clears itself when the repository is destroyed, and the answer is
    // then None.
    if (!repository_ || !repository_->snapshot())
        return RepositoryOperation::None;
    return repository_->snapshot()->operation;
}

void Navigator::showFileStatus()
{
    setSection(WorkspaceSection::FileStatus);
}

void Navigator::showHistory()
{
    showAgainOr(WorkspaceSection::History);
}

void Navigator::showSearch()
{
    showAgainOr(WorkspaceSection::Search);
}

void Navigator::showRepositories()
{
    showAgainOr(WorkspaceSection::Repositories);
}

void Navigator::showMerge()
{
    showIfExists(WorkspaceSection::Merge);
}

void Navigator::showRebase()
{
    showIfExists(WorkspaceSection::Rebase);
}

void Navigator::showConflicts()
{
    showIfExists(WorkspaceSection::Conflicts);
}

void Navigator::showPick()
{
    showIfExists(WorkspaceSection::Pick);
}

void Navigator::showOpenRepository()
{
    // The section is derived from the current operation, so it is set without the existence check.
    setSection(Domain::WorkspaceSections::open(operation()));
}

void Navigator::showAgainOr(WorkspaceSection section)
{
    // setSection() would ignore an equal section silently, so the repeated request gets its own
    // signal.
    if (section_ == section)
        emit reselected(section);
    else
        setSection(section);
}

void Navigator::showIfExists(WorkspaceSection section)
{
    if (Domain::WorkspaceSections::exists(section, operation()))
        setSection(section);
}

void Navigator::follow(Application::Repository* repository)
{
    // Kept before repository_ changes, so that announceOperation() can compare the old
    // repository's operation with the new one's.
    const RepositoryOperation before = shownOperation_;
    // Without this, snapshots settling in the repository followed before could still move the
    // section.
    if (settled_)
        disconnect(settled_);
    repository_ = repository;
    if (repository)
        settled_ = connect(repository, &Application::Repository::settled, this,
            [this](const Snapshot& snapshot, const Snapshot& previous) { followSnapshot(snapshot, previous); });
    // File status comes first even when the new repository is already in a merge; the jump to an
    // operation's section waits for its next settled snapshot.
    setSection(WorkspaceSection::FileStatus);
    announceOperation(before);
}

void Navigator::followSnapshot(const Snapshot& snapshot, const Snapshot& previous)
{
    const RepositoryOperation before = shownOperation_;
    // A null snapshot counts as no operation, so an operation section shown until now falls back
    // to file status below.
    const RepositoryOperation now = snapshot ? snapshot->operation : RepositoryOperation::None;
    // Cherry-pick and revert share the Pick section and one identity.
    const bool picking = now == RepositoryOperation::CherryPick || now == RepositoryOperation::Revert;
    // The snapshot settled is the repository's current one, so its operation is what hasMerge, hasRebase and
    // hasPick report.
    if (now == RepositoryOperation::Merge && began(snapshot, previous, &Domain::RepositorySnapshot::mergeIdentity))
        setSection(WorkspaceSection::Merge);
    else if (now == RepositoryOperation::Rebase
        && began(snapshot, previous, &Domain::RepositorySnapshot::rebaseIdentity))
        setSection(WorkspaceSection::Rebase);
    else if (picking && began(snapshot, previous, &Domain::RepositorySnapshot::pickIdentity))
        setSection(WorkspaceSection::Pick);
    else if (!Domain::WorkspaceSections::exists(section_, now))
        setSection(WorkspaceSection::FileStatus);
    // Comes after the section change, so listeners to operationChanged already find the new
    // section in place.
    announceOperation(before);
}

void Navigator::announceOperation(RepositoryOperation before)
{
    // Updated before the signal, so a listener that leads back here compares against the new
    // operation.
    shownOperation_ = operation();
    if (shownOperation_ != before)
        emit operationChanged();
}

RelayCommand* Navigator::command(RelayCommand*& slot, void (Navigator::*show)())
{
    // slot refers to the command's own field, so the first call fills it and later calls return
    // the same object, as the CONSTANT properties require. The command has no run condition; a
    // section that does not exist is refused in showIfExists() when the command runs.
    if (!slot)
        slot = new RelayCommand([this, show] { (this->*show)(); }, {}, this);
    return slot;
}

RelayCommand* Navigator::showFileStatusCommand()
{
    return command(showFileStatusCommand_, &Navigator::showFileStatus);
}

RelayCommand* Navigator::showHistoryCommand()
{
    return command(showHistoryCommand_, &Navigator::showHistory);
}

RelayCommand* Navigator::showSearchCommand()
{
    return command(showSearchCommand_, &Navigator::showSearch);
}

RelayCommand* Navigator::showMergeCommand()
{
    return command(showMergeCommand_, &Navigator::showMerge);
}

RelayCommand* Navigator::showRebaseCommand()
{
    return command(showRebaseCommand_, &Navigator::showRebase);
}

RelayCommand* Navigator::showConflictsCommand()
{
    return command(showConflictsCommand_, &Navigator::showConflicts);
}

RelayCommand* Navigator::showPickCommand()
{
    return command(showPickCommand_, &Navigator::showPick);
}

} // namespace Orvo::ViewModels
