/*
 * Reads the diff of the selected status row through a DiffReader and lets the user stage, unstage
 * or discard parts of it. A selection change goes to show(), which starts a read and records the
 * row in shownRow_; a settled status update goes to followUpdate(), which keeps, refreshes or
 * restarts the diff. That choice rests on rowAtEditStart_, taken when editing begins. Chosen lines
 * are checked against shownRow_ before they reach the status model, and a discard also waits for a
 * confirmation.
 */
#include "ViewModels/Diff/WorkingDiffViewModel.h"

#include "Domain/Diff/PatchAction.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "ViewModels/Commands/UnattendedTask.h"

#include <utility>

namespace Orvo::ViewModels {

namespace {

// What the pane says it shows for a row: its path and the side it comes from.
Domain::DiffSource workingSourceOf(const StatusRow& row)
{
    // The version keeps the two sides of one path apart: a.txt from the index and a.txt from the
    // working tree are different sources, which choiceFor() relies on.
    return Domain::DiffSource { .path = row.pathText(),
        .version = row.fromIndex ? QStringLiteral("index") : QStringLiteral("working tree") };
}

bool showsWorkingDiff(Domain::WorkspaceSection section)
{
    return section == Domain::WorkspaceSection::FileStatus || Domain::WorkspaceSections::showsDecidedDiff(section);
}

} // namespace

WorkingDiffViewModel::WorkingDiffViewModel(Application::StatusModel& status, StatusSelection& selection,
    Application::DiffReader& reader, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , status_(status)
    , repository_(&status.repository())
    , selection_(selection)
    , reader_(reader)
    , navigator_(navigator)
    , diff_(new DiffViewModel(reader, this))
    , hunkDiscard_(new Confirmation<Domain::HunkDiscardQuestion>(
          status.repository(),
          [&status](Domain::HunkDiscardQuestion question) {
              return status.patchAsync(std::move(question.row), Domain::DisplayLines(std::move(question.lines)),
                  std::move(question.rows), Domain::PatchAction::Discard);
          },
          [](const Domain::HunkDiscardQuestion& question) { return question.subtitle(); },
          QStringLiteral("The changes could not be discarded. Refresh and try again."), {}, this))
{
    connect(diff_, &DiffViewModel::documentChanged, this, &WorkingDiffViewModel::announceOffer);
    connect(&selection_, &StatusSelection::selectedStatusChanged, this, [this] {
        // A selection change made while edits are applied is left to followUpdate(), which can
        // tell the same file with new content from a move to another file. Showing it here would
        // start a fresh read.
        if (!status_.isApplyingEdits())
            show(selection_.selectedStatus(), false);
    });
    connect(&selection_, &StatusSelection::shownAgain, this, [this] { show(selection_.selectedStatus(), false); });
    // By the time settled arrives the selection may hold a new row, so the earlier one is saved
    // here for the comparison.
    connect(
        &status_, &Application::StatusModel::editing, this, [this] { rowAtEditStart_ = selection_.selectedStatus(); });
    connect(&status_, &Application::StatusModel::settled, this, &WorkingDiffViewModel::followUpdate);
    connect(repository_, &Application::Repository::isWritingChanged, this, &WorkingDiffViewModel::onWritingChanged);
    // Calling the getters creates both commands now, so the destructor has their pointers to
    // remove.
    repository_->requery().add({ takeHunkCommand(), discardHunkCommand() });
    connect(hunkDiscard_, &ConfirmationBase::subjectChanged, this, &WorkingDiffViewModel::discardQuestionChanged);
}

WorkingDiffViewModel::~WorkingDiffViewModel()
{
    // The commands are children that the QObject base destructor deletes later, so they leave the
    // requery list while they still exist.
    if (repository_) {
        repository_->requery().remove(takeHunkCommand_);
        repository_->requery().remove(discardHunkCommand_);
    }
}

// Computed on each call from the shown row and the current document, so a change of either has to
// be followed by announceOffer().
Domain::HunkOffer WorkingDiffViewModel::offer() const
{
    if (!shownRow_)
        return Domain::HunkOffer::none();
    return Domain::HunkOffer::forFile(shownRow_->file, shownRow_->fromIndex, diff_->document().isCompleteText);
}

// The three discard texts come from the open question and are empty without one;
// discardQuestionChanged follows its subject.
QString WorkingDiffViewModel::discardTitle() const
{
    return hunkDiscard_->subject() ? hunkDiscard_->subject()->title() : QString();
}

QString WorkingDiffViewModel::discardSubtitle() const
{
    return hunkDiscard_->subject() ? hunkDiscard_->subject()->subtitle() : QString();
}

QString WorkingDiffViewModel::discardDescription() const
{
    return hunkDiscard_->subject() ? hunkDiscard_->subject()->description() : QString();
}

void WorkingDiffViewModel::show(const Row& row, bool refresh)
{
    std::optional<Application::StatusModel::DiffRead> read;
    if (row)
        read = status_.diffOf(row->file, row->fromIndex);
    if (!read || !showsWorkingDiff(navigator_.section())) {
        reader_.clear();
        return;
    }
    // Compared before shownRow_ is overwritten, as the old row is needed to tell whether the offer
    // must be announced below.
    const bool another = shownRow_ != row;
    shownRow_ = row;
    Domain::DiffSource source = workingSourceOf(*row);
    // A refresh rereads the row already shown, a start begins with a newly shown one. Only one
    // branch runs, so source and read are moved from once.
    QCoro::Task<> reading = refresh ? reader_.refreshAsync(std::move(source), std::move(*read))
                                    : reader_.startAsync(std::move(source), std::move(*read));
    runUnattended(std::move(reading));
    // A new row changes the offer although the document may not have changed yet.
    if (another)
        announceOffer();
}

void WorkingDiffViewModel::followUpdate(const Domain::SnapshotChange& change)
{
    const Row current = selection_.selectedStatus();
    const Row before = rowAtEditStart_;
    // The same file means the same side and the same path. If a.txt was selected from the working
    // tree and is now selected from the index, the test fails and the diff starts afresh.
    if (current && before && current->fromIndex == before->fromIndex && current->file.path.isSame(before->file.path)) {
        // The shown diff stays only if the change needs no reread of this file and the reader is
        // still current; otherwise it is refreshed in place.
        if (!Domain::SnapshotChange::rereads(change, before->file, current->file) && reader_.isCurrent())
            return;
        show(current, true);
        return;
    }
    show(current, false);
}

bool WorkingDiffViewModel::canTakeHunk() const
{
    // The offer is tested first: without a shown row it is HunkOffer::none(), and the last test
    // dereferences shownRow_.
    return !offer().hunk.isEmpty() && repository_ && repository_->canWrite()
        && Domain::HunkPatch::fits(shownRow_->file, shownRow_->fromIndex);
}

bool WorkingDiffViewModel::canDiscardHunk() const
{
    return !offer().discardHunk.isEmpty() && repository_ && repository_->canWrite()
        && Domain::HunkPatch::fits(shownRow_->file, false);
}

AsyncCommand* WorkingDiffViewModel::takeHunkCommand()
{
    // Refused overlap keeps a second take from starting while the first is still running.
    if (!takeHunkCommand_)
        takeHunkCommand_ = new AsyncCommand([this](const QVariant& parameter) { return takeHunkAsync(parameter); },
            [this](const QVariant&) { return canTakeHunk(); }, AsyncCommand::Overlap::Refused, this);
    return takeHunkCommand_;
}

RelayCommand* WorkingDiffViewModel::discardHunkCommand()
{
    if (!discardHunkCommand_)
        discardHunkCommand_ = new RelayCommand([this](const QVariant& parameter) { discardHunk(parameter); },
            [this](const QVariant&) { return canDiscardHunk(); }, this);
    return discardHunkCommand_;
}

// Returns the choice only if it can become a patch of the shown file. Line numbers index the
// document that the choice carries, not the one in the pane, so they are checked against that
// document. With 10 lines, 0 to 9 pass, while a single 10 rejects the whole choice. A choice with
// no added or deleted line, or with no lines at all, is rejected because it would change nothing.
std::optional<Domain::HunkChoice> WorkingDiffViewModel::choiceFor(const QVariant& parameter) const
{
    if (!shownRow_ || !parameter.canConvert<Domain::HunkChoice>())
        return std::nullopt;
    Domain::HunkChoice choice = parameter.value<Domain::HunkChoice>();
    // Lines chosen in another file's diff, or in the other side's, must never be written into this file.
    if (choice.document.presentation.source != workingSourceOf(*shownRow_))
        return std::nullopt;
    const Domain::DisplayLines& lines = choice.document.lines();
    bool changes = false;
    for (const int line : std::as_const(choice.lines)) {
        if (line < 0 || line >= lines.size())
            return std::nullopt;
        changes = changes || lines.at(line).isAddition() || lines.at(line).isDeletion();
    }
    if (!changes)
        return std::nullopt;
    return choice;
}

QCoro::Task<> WorkingDiffViewModel::takeHunkAsync(QVariant parameter)
{
    std::optional<Domain::HunkChoice> choice = choiceFor(parameter);
    // The state is tested again at the time of the run. A valid choice also implies a shown row,
    // which the lines below dereference.
    if (!choice || !canTakeHunk())
        co_return;
    // A row from the index shows staged changes, so taking its hunk unstages it; a working tree
    // row stages it.
    const Domain::PatchAction action = shownRow_->fromIndex ? Domain::PatchAction::Unstage : Domain::PatchAction::Stage;
    Application::StatusModel::WriteTask writing
        = status_.patchAsync(shownRow_->file, choice->document.lines(), std::move(choice->lines), action);
    // The writer reports the outcome in the status bar.
    co_await std::move(writing);
}

void WorkingDiffViewModel::discardHunk(const QVariant& parameter)
{
    std::optional<Domain::HunkChoice> choice = choiceFor(parameter);
    if (!choice || !canDiscardHunk())
        return;
    // This only asks: the patch is written by the action given to hunkDiscard_ in the constructor.
    // The question carries the row, the lines and the chosen numbers, so a later selection does
    // not alter what is discarded.
    hunkDiscard_->request(Domain::HunkDiscardQuestion {
        .row = shownRow_->file, .lines = choice->document.lines().toList(), .rows = std::move(choice->lines) });
}

void WorkingDiffViewModel::onWritingChanged()
{
    // The signal also comes when writing ends, and that case is left to followUpdate().
    if (!repository_ || !repository_->isWriting())
        return;
    const std::optional<Domain::GitWriteRequest>& running = repository_->writer().running();
    // A write that is not a patch empties the pane at its start. During a patch the diff stays
    // visible, so it can be refreshed in place afterwards.
    if (!running || !running->is<Domain::PatchRequest>())
        show(std::nullopt, false);
}

void WorkingDiffViewModel::announceOffer()
{
    emit offerChanged();
    // Both commands' tests depend on offer(), so they are asked again whenever it is announced.
    takeHunkCommand()->notifyCanExecuteChanged();
    discardHunkCommand()->notifyCanExecuteChanged();
}

} // namespace Orvo::ViewModels
