/*
 * Holds the lists of conflicted and resolved files, the one selected among them, and the commands
 * that settle or reopen a conflict. Each applied snapshot runs follow, which copies files and
 * scope from the conflicts model, rebuilds the rows and finds the selection again by path. At most
 * one of the two selections stays set: setting either clears the other, then updates the shown
 * diff and the commands. Using a side or reopening first asks the model whether a question is
 * needed, and the matching Confirmation does the write once it is answered.
 */
#include "ViewModels/Conflicts/ResolutionViewModel.h"

#include "Application/Conflicts/ConflictsModel.h"
#include "Domain/Merge/ConflictFocus.h"
#include "Domain/Merge/KeptCopies.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "Domain/Views/Merge/MergeRowText.h"
#include "Domain/Writes/WriteRequests.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QFileInfo>

namespace Orvo::ViewModels {

ResolutionViewModel::ResolutionViewModel(
    Application::Repository& repository, StatusSelection& selection, Navigator* navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , selection_(selection)
    , navigator_(navigator)
    , files_(Domain::MergeFiles::empty())
    , scope_(Domain::ConflictScope::none())
    , conflicts_(new ValueRowsOf<ConflictRow>([](const ConflictRow& row) { return row.file().path.key(); }, this))
    , resolved_(new ValueRowsOf<ResolvedRow>([](const ResolvedRow& row) { return row.resolved.path.key(); }, this))
    , reopen_(new Confirmation<ResolvedRow>(
          repository, [&repository](ResolvedRow row) { return repository.conflicts().reopenAsync(row.resolved, true); },
          [](const ResolvedRow& row) { return Domain::MergeText::reopenQuestion(row.resolved); },
          Domain::Failures::conflictNotReopened(), [&repository] { return repository.canResolve(); }, this))
    , useSide_(new Confirmation<SideChoice>(
          repository,
          [this](SideChoice choice) -> QCoro::Task<std::optional<Domain::GitWriteResult>> {
              // The choice carries only a flag, and the side is looked up in scope_ when the
              // answer arrives. With yours false, scope_.sides.other is used.
              const Domain::ConflictSide side = choice.yours ? scope_.sides.yours : scope_.sides.other;
              return repository_->conflicts().useAsync(choice.row.file().path, side);
          },
          [this](const SideChoice& choice) {
              return Domain::MergeText::useSideQuestion(
                  choice.row.file().path, choice.yours ? scope_.sides.yours : scope_.sides.other);
          },
          Domain::Failures::sideNotUsed(), [&repository] { return repository.canResolve(); }, this))
{
    // The action text is derived from the question's subject, so it changes with it.
    connect(useSide_, &ConfirmationBase::subjectChanged, this, &ResolutionViewModel::useSideActionChanged);
    // Calling the getters creates the six commands, which the destructor later removes by their
    // fields.
    repository.requery().add({ stageResolutionCommand(), openConflictEditorCommand(), runMergeToolCommand(),
        useYoursCommand(), useOtherCommand(), requestReopenCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &ResolutionViewModel::follow);
    connect(&repository, &Application::Repository::isWritingChanged, this, &ResolutionViewModel::afterWrite);
    // A snapshot applied before the connection would not be signalled again, so it is followed at
    // once.
    if (repository.snapshot())
        follow();
}

ResolutionViewModel::~ResolutionViewModel()
{
    if (!repository_)
        return;
    for (AsyncCommand* command : { stageResolutionCommand_, openConflictEditorCommand_, runMergeToolCommand_,
             useYoursCommand_, useOtherCommand_, requestReopenCommand_ })
        repository_->requery().remove(command);
}

// Brings everything in line with the current snapshot. The order matters: files and scope first,
// then the rows built from them, then the selection, and last the open questions, which are
// checked against the new rows.
void ResolutionViewModel::follow()
{
    // Stays empty without a snapshot, without a git directory, or when the folder does not exist;
    // the reveal command then does nothing.
    QString keptFolder;
    if (const auto& snapshot = repository_->snapshot(); snapshot && snapshot->gitDirectory) {
        keptFolder = Domain::KeptCopies::folderIn(*snapshot->gitDirectory);
        if (!QFileInfo(keptFolder).isDir())
            keptFolder.clear();
    }
    if (keptFolder != keptFolder_) {
        keptFolder_ = keptFolder;
        emit keptCopiesChanged();
    }

    // The paths are copied before any signal below is emitted, because a handler could change the
    // selection. Paths are used since the rows themselves may differ in the new snapshot.
    std::optional<Domain::GitPath> conflictPath;
    if (selectedConflict_)
        conflictPath = selectedConflict_->file().path;
    std::optional<Domain::GitPath> resolvedPath;
    if (selectedResolved_)
        resolvedPath = selectedResolved_->resolved.path;

    const Application::ConflictsModel& model = repository_->conflicts();
    if (files_ != model.files()) {
        files_ = model.files();
        emit filesChanged();
    }
    // The scope holds the sides that word the detail line, so selectionChanged is sent even though
    // the selected file is the same.
    if (scope_ != model.scope()) {
        scope_ = model.scope();
        emit scopeChanged();
        emit selectionChanged();
    }
    QList<ConflictRow> conflicts;
    conflicts.reserve(files_.conflicts.size());
    for (const Domain::MergeConflict& conflict : files_.conflicts)
        conflicts.append(ConflictRow { .conflict = conflict });
    QList<ResolvedRow> resolved;
    resolved.reserve(files_.resolved.size());
    for (const Domain::MergeResolved& entry : files_.resolved)
        resolved.append(ResolvedRow { .resolved = entry, .sides = scope_.sides });
    conflicts_->setRows(conflicts);
    emit conflictsChanged();
    resolved_->setRows(resolved);
    emit resolvedChanged();

    // Chooses the new selection from the fresh files and the two former paths.
    const auto [focusConflict, focusResolved] = Domain::ConflictFocus::select(files_, conflictPath, resolvedPath);
    std::optional<ConflictRow> conflictRow;
    if (focusConflict)
        conflictRow = ConflictRow { .conflict = *focusConflict };
    // A row equal to the selected one makes the setter return early, so a snapshot that changes
    // nothing about it neither signals nor loads it again.
    setSelectedConflict(std::move(conflictRow));
    std::optional<ResolvedRow> resolvedRow;
    if (focusResolved)
        resolvedRow = ResolvedRow { .resolved = *focusResolved, .sides = scope_.sides };
    setSelectedResolved(std::move(resolvedRow));

    // A question about a file that has left the list is closed. Only the path is compared, so it
    // stays open when other details of the file changed.
    if (const std::optional<SideChoice>& asked = useSide_->subject()) {
        // The local list named conflicts hides the method, hence this->.
        const bool listed = std::any_of(this->conflicts().cbegin(), this->conflicts().cend(),
            [&asked](const ConflictRow& row) { return row.file().path.isSame(asked->row.file().path); });
        if (!listed)
            useSide_->close();
    }
    // The same check for the reopen question, against the resolved rows.
    if (const std::optional<ResolvedRow>& asked = reopen_->subject()) {
        const bool listed = std::any_of(this->resolved().cbegin(), this->resolved().cend(),
            [&asked](const ResolvedRow& row) { return row.resolved.path.isSame(asked->resolved.path); });
        if (!listed)
            reopen_->close();
    }
}

// Without a navigator there is no section to judge by, so the answer is false and the shared
// status selection is left alone.
bool ResolutionViewModel::showsDecidedDiff() const
{
    return navigator_ && Domain::WorkspaceSections::showsDecidedDiff(navigator_->section());
}

// Passes the staged change of the selected resolved file to the shared selection, but only in a
// section that shows decided diffs; elsewhere the selection belongs to others.
void ResolutionViewModel::showSelection()
{
    if (!showsDecidedDiff())
        return;
    // Stays empty when a conflict or nothing is selected, or when the resolved file has no staged
    // entry, which clears the former row instead of leaving its diff up.
    StatusSelection::Row row;
    if (selectedResolved_ && selectedResolved_->resolved.staged)
        row = StatusRow { .file = *selectedResolved_->resolved.staged, .fromIndex = true };
    selection_.setSelectedStatus(std::move(row));
}

void ResolutionViewModel::afterWrite()
{
    // The signal comes both when writing starts and when it stops; only the stop gets past this
    // line.
    if (!repository_ || repository_->isWriting() || repository_->isRetired() || !showsDecidedDiff())
        return;
    const std::optional<Domain::GitWriteRequest>& running = repository_->writer().running();
    if (running && running->is<Domain::SyncRequest>())
        return;
    // The selection is set first, so that showAgain works on this view model's row.
    showSelection();
    selection_.showAgain();
}

// Selects a conflict or, with nullopt, none. It and setSelectedResolved call each other, but only
// to clear, and clearing what is already empty returns at the comparison, so the calls end.
void ResolutionViewModel::setSelectedConflict(std::optional<ConflictRow> row)
{
    if (selectedConflict_ == row)
        return;
    // Stored before the other selection is cleared, so handlers of the signals sent by that
    // clearing already see the new conflict.
    selectedConflict_ = std::move(row);
    if (selectedConflict_)
        setSelectedResolved(std::nullopt);
    showSelection();
    if (repository_) {
        // With no conflict selected the model is handed nullopt, so it is told to show none.
        std::optional<Domain::MergeConflict> shown;
        if (selectedConflict_)
            shown = selectedConflict_->conflict;
        repository_->conflicts().show(std::move(shown));
    }
    emit selectedConflictChanged();
    emit selectionChanged();
    notifySelectionCommands();
}

// The counterpart of setSelectedConflict. Selecting a resolved file clears the conflict through
// that method, which also updates the model and the five conflict commands.
void ResolutionViewModel::setSelectedResolved(std::optional<ResolvedRow> row)
{
    if (selectedResolved_ == row)
        return;
    selectedResolved_ = std::move(row);
    if (selectedResolved_)
        setSelectedConflict(std::nullopt);
    showSelection();
    emit selectedResolvedChanged();
    emit selectionChanged();
    // Of the six commands only this one depends on the resolved selection, as its fallback when it
    // gets no row.
    requestReopenCommand()->notifyCanExecuteChanged();
}

void ResolutionViewModel::notifySelectionCommands()
{
    stageResolutionCommand()->notifyCanExecuteChanged();
    openConflictEditorCommand()->notifyCanExecuteChanged();
    runMergeToolCommand()->notifyCanExecuteChanged();
    useYoursCommand()->notifyCanExecuteChanged();
    useOtherCommand()->notifyCanExecuteChanged();
}

QString ResolutionViewModel::markersText() const
{
    return Domain::MergeText::markersText(files_.withMarkers());
}

// Finds the listed row of the first file that still has markers. The whole value is compared, so
// there is a match only once the rows were built from the same files_.
std::optional<ResolvedRow> ResolutionViewModel::markedRow() const
{
    const QList<Domain::MergeResolved> marked = files_.withMarkers();
    if (marked.isEmpty())
        return std::nullopt;
    for (const ResolvedRow& row : resolved())
        if (row.resolved == marked.first())
            return row;
    return std::nullopt;
}

QString ResolutionViewModel::detailTitle() const
{
    if (selectedConflict_)
        return selectedConflict_->pathText();
    if (selectedResolved_)
        return selectedResolved_->pathText();
    return QString();
}

QString ResolutionViewModel::detailLine() const
{
    if (selectedConflict_)
        return Domain::MergeText::conflictLine(selectedConflict_->conflict, scope_.sides);
    if (selectedResolved_)
        return Domain::MergeText::resolvedLine(selectedResolved_->resolved, scope_.sides);
    return QString();
}

// False without a selected conflict, so no reason is shown when there is nothing to mark.
bool ResolutionViewModel::showsMarkResolvedReason() const
{
    return selectedConflict_ && !selectedConflict_->canMarkResolved();
}

bool ResolutionViewModel::showsDiff() const
{
    return selectedResolved_ && selectedResolved_->resolved.staged.has_value();
}

AsyncCommand* ResolutionViewModel::stageResolutionCommand()
{
    if (!stageResolutionCommand_)
        stageResolutionCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_ && selectedConflict_)
                    co_await repository_->conflicts().stageAsync(selectedConflict_->conflict);
            },
            [this] {
                // Asks for the repository's state and the file's own: a conflict that cannot be
                // marked resolved keeps the command off even while the repository can resolve.
                return repository_ && selectedConflict_ && repository_->canResolve()
                    && selectedConflict_->canMarkResolved();
            },
            AsyncCommand::Overlap::Refused, this);
    return stageResolutionCommand_;
}

AsyncCommand* ResolutionViewModel::sideCommand(bool yours)
{
    return new AsyncCommand(
        [this, yours]() -> QCoro::Task<> {
            if (!repository_ || !selectedConflict_)
                co_return;
            // The row is copied now, so the question stays about this file even if the selection
            // changes while the model is being asked.
            SideChoice choice { .row = *selectedConflict_, .yours = yours };
            QCoro::Task<> asking = requestUseAsync(std::move(choice));
            co_await std::move(asking);
        },
        [this] {
            return repository_ && selectedConflict_ && repository_->canResolve()
                && selectedConflict_->conflict.takesSides();
        },
        AsyncCommand::Overlap::Refused, this);
}

AsyncCommand* ResolutionViewModel::useYoursCommand()
{
    if (!useYoursCommand_)
        useYoursCommand_ = sideCommand(true);
    return useYoursCommand_;
}

AsyncCommand* ResolutionViewModel::useOtherCommand()
{
    if (!useOtherCommand_)
        useOtherCommand_ = sideCommand(false);
    return useOtherCommand_;
}

// Builds both tool commands; the flag picks the editor or the merge tool and is passed on to the
// model.
AsyncCommand* ResolutionViewModel::toolCommand(bool editor)
{
    return new AsyncCommand(
        [this, editor]() -> QCoro::Task<> {
            if (repository_ && selectedConflict_)
                co_await repository_->conflicts().openToolAsync(selectedConflict_->file().path, editor);
        },
        [this, editor] {
            // A conflict that takes sides but no merge tool enables the editor (true || false) and
            // disables the merge tool (false || false).
            return repository_ && selectedConflict_ && repository_->canResolve()
                && selectedConflict_->conflict.takesSides() && (editor || selectedConflict_->conflict.takesMergeTool());
        },
        AsyncCommand::Overlap::Refused, this);
}

AsyncCommand* ResolutionViewModel::openConflictEditorCommand()
{
    if (!openConflictEditorCommand_)
        openConflictEditorCommand_ = toolCommand(true);
    return openConflictEditorCommand_;
}

AsyncCommand* ResolutionViewModel::runMergeToolCommand()
{
    if (!runMergeToolCommand_)
        runMergeToolCommand_ = toolCommand(false);
    return runMergeToolCommand_;
}

// The row to act on: the parameter if it is exactly a ResolvedRow, otherwise the selected resolved
// file, which may be none.
std::optional<ResolvedRow> ResolutionViewModel::resolvedRowOf(const QVariant& parameter) const
{
    if (parameter.canConvert<ResolvedRow>() && parameter.metaType() == QMetaType::fromType<ResolvedRow>())
        return parameter.value<ResolvedRow>();
    return selectedResolved_;
}

AsyncCommand* ResolutionViewModel::requestReopenCommand()
{
    if (!requestReopenCommand_)
        requestReopenCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) { return requestReopenAsync(resolvedRowOf(parameter)); },
            [this](const QVariant& parameter) {
                // The row is resolved here just as it is for the run, so the command is enabled
                // for the file it would reopen.
                const std::optional<ResolvedRow> row = resolvedRowOf(parameter);
                return repository_ && row && repository_->canResolve() && row->canReopen();
            },
            AsyncCommand::Overlap::Refused, this);
    return requestReopenCommand_;
}

QCoro::Task<> ResolutionViewModel::requestUseAsync(SideChoice choice)
{
    if (!repository_)
        co_return;
    // The view model can be destroyed during the await. The guard is tested before useSide_ is
    // touched, since that is a child and would be gone too.
    QPointer<ResolutionViewModel> self(this);
    // A copy, so a scope that changes during the await does not alter the side being asked about.
    const Domain::ConflictSide side = choice.yours ? scope_.sides.yours : scope_.sides.other;
    QCoro::Task<bool> requesting = repository_->conflicts().requestUseAsync(choice.row.conflict, side);
    const bool asks = co_await std::move(requesting);
    // A false answer opens no question, and nothing more happens here.
    if (self && asks)
        useSide_->request(std::move(choice));
}

// Empty while no question is open; otherwise the action wording of the side that the question is
// about.
QString ResolutionViewModel::useSideAction() const
{
    const std::optional<SideChoice>& asked = useSide_->subject();
    if (!asked)
        return QString();
    return asked->yours ? scope_.sides.yours.useAction() : scope_.sides.other.useAction();
}

QCoro::Task<> ResolutionViewModel::requestReopenAsync(std::optional<ResolvedRow> row)
{
    // With no row in the parameter and none selected there is nothing to reopen.
    if (!repository_ || !row)
        co_return;
    QPointer<ResolutionViewModel> self(this);
    const bool asks = co_await repository_->conflicts().requestReopenAsync(row->resolved);
    // The row lives in the coroutine's own frame, so it outlasts the await and can be moved into
    // the question.
    if (self && asks)
        reopen_->request(std::move(*row));
}

RelayCommand* ResolutionViewModel::showConflictCommand()
{
    if (!showConflictCommand_)
        showConflictCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                // Takes a row of either list type. Another parameter leaves the path empty, and
                // showConflict then only changes the section.
                std::optional<Domain::GitPath> path;
                if (parameter.metaType() == QMetaType::fromType<ConflictRow>())
                    path = parameter.value<ConflictRow>().file().path;
                else if (parameter.metaType() == QMetaType::fromType<StatusRow>())
                    path = parameter.value<StatusRow>().file.path;
                showConflict(path);
            },
            {}, this);
    return showConflictCommand_;
}

void ResolutionViewModel::showConflict(const std::optional<Domain::GitPath>& path)
{
    if (path) {
        // Stays empty when no listed conflict has the path; the selection is then cleared, yet the
        // section is still opened.
        std::optional<ConflictRow> found;
        for (const ConflictRow& row : conflicts())
            if (row.file().path.isSame(*path)) {
                found = row;
                break;
            }
        setSelectedConflict(std::move(found));
    }
    // A scope without a section leaves the user where they are.
    if (navigator_ && scope_.section)
        navigator_->setSection(*scope_.section);
}

RelayCommand* ResolutionViewModel::showResolvedCommand()
{
    if (!showResolvedCommand_)
        showResolvedCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                // Another type of parameter is ignored and keeps the selection, unlike
                // setSelectedResolvedValue, which clears it.
                if (parameter.metaType() == QMetaType::fromType<ResolvedRow>())
                    setSelectedResolved(parameter.value<ResolvedRow>());
            },
            {}, this);
    return showResolvedCommand_;
}

RelayCommand* ResolutionViewModel::revealKeptCopiesCommand()
{
    if (!revealKeptCopiesCommand_)
        revealKeptCopiesCommand_ = new RelayCommand(
            [this](const QVariant&) {
                // The host is asked for on each run and may be null. The command has no condition
                // of its own, so the missing host and the empty folder are both handled here.
                if (IShellHost* host = host_ ? host_() : nullptr; host && !keptFolder_.isEmpty())
                    host->reveal(keptFolder_);
            },
            {}, this);
    return revealKeptCopiesCommand_;
}

QVariant ResolutionViewModel::selectedConflictValue() const
{
    return selectedConflict_ ? QVariant::fromValue(*selectedConflict_) : QVariant();
}

void ResolutionViewModel::setSelectedConflictValue(const QVariant& value)
{
    // An invalid variant or one of another type clears the selection, so QML can write back the
    // empty value that the getter returns for none.
    if (value.metaType() == QMetaType::fromType<ConflictRow>())
        setSelectedConflict(value.value<ConflictRow>());
    else
        setSelectedConflict(std::nullopt);
}

QVariant ResolutionViewModel::selectedResolvedValue() const
{
    return selectedResolved_ ? QVariant::fromValue(*selectedResolved_) : QVariant();
}

void ResolutionViewModel::setSelectedResolvedValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<ResolvedRow>())
        setSelectedResolved(value.value<ResolvedRow>());
    else
        setSelectedResolved(std::nullopt);
}

QVariant ResolutionViewModel::markedRowValue() const
{
    // Searched once and kept, so the test and the returned value use the same row.
    const std::optional<ResolvedRow> row = markedRow();
    return row ? QVariant::fromValue(*row) : QVariant();
}

} // namespace Orvo::ViewModels
