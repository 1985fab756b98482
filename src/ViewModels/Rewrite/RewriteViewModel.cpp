/*
 * Drives the edit-commits dialog by keeping two parallel lists: the row objects shown and the
 * steps of the model's draft. A request opens the draft, builds one row per step and then asks the
 * question. Later edits of an action, the order or a message replace the draft and end in
 * replan(), which makes the views and commands read the model again. Row position and draft
 * position must stay equal, since every edit addresses the draft by the row's index.
 */
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Rebase/RewriteModel.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/RewriteText.h"

#include <utility>

namespace Orvo::ViewModels {

// The question's callbacks ignore the commit they are given: the run, the subtitle and the
// permission all come from the rewrite model, which holds the draft.
RewriteViewModel::RewriteViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.rewrite())
    , history_(repository.history())
    , rows_(new RewriteRows(this))
    , question_(new Confirmation<Domain::HistoryCommit>(
          repository, [&model = repository.rewrite()](Domain::HistoryCommit) { return model.rewriteAsync(); },
          [&model = repository.rewrite()](const Domain::HistoryCommit&) { return model.subtitle(); },
          Domain::Failures::commitsNotEdited(), [&model = repository.rewrite()] { return model.canRewrite(); }, this))
{
    // Whether the command can run depends on the history's selection, so a new selection has to
    // refresh it.
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { requestRewriteCommand()->notifyCanExecuteChanged(); });
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        emit titleChanged();
        replan();
    });
    repository.requery().add({ requestRewriteCommand() });
}

RewriteViewModel::~RewriteViewModel()
{
    if (repository_)
        repository_->requery().remove(requestRewriteCommand_);
}

int RewriteViewModel::selectedIndex() const
{
    // The selection is a QPointer, so a deleted row reads as no selection.
    return selectedRow_ ? rows_->indexOf(selectedRow_) : -1;
}

void RewriteViewModel::setSelectedRow(RewriteRow* row)
{
    if (selectedRow_ == row)
        return;
    selectedRow_ = row;
    // Message, its editability and the move commands all depend on the selection, so they are
    // announced with it.
    replan();
    emit selectedRowChanged();
}

QString RewriteViewModel::message() const
{
    const int index = selectedIndex();
    // The index comes from the rows, so it is checked against the draft's own length before use.
    return index >= 0 && index < model_.draft().steps().size() ? model_.draft().messageAt(index) : QString();
}

void RewriteViewModel::setMessage(const QString& text)
{
    const int index = selectedIndex();
    if (index < 0 || index >= model_.draft().steps().size())
        return;
    // Writing back the text just read stops here, without a new draft or further signals.
    if (model_.draft().messageAt(index) == text)
        return;
    model_.setDraft(model_.draft().withMessage(index, text));
    replan();
}

bool RewriteViewModel::canEditMessage() const
{
    const int index = selectedIndex();
    return index >= 0 && index < model_.draft().steps().size() && model_.draft().canEditMessage(index);
}

QVariantList RewriteViewModel::actions() const
{
    // The list is built on the first call and shared by all later ones.
    static const QVariantList choices = [] {
        QVariantList list;
        for (const Domain::RewriteChoice& choice : Domain::RewriteText::choices())
            list.append(QVariant::fromValue(choice));
        return list;
    }();
    return choices;
}

QString RewriteViewModel::title() const
{
    return model_.title();
}

QString RewriteViewModel::warning() const
{
    return model_.pushed();
}

QString RewriteViewModel::refusal() const
{
    return model_.refusal();
}

QCoro::Task<> RewriteViewModel::requestAsync(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        co_return;
    // The view model may be destroyed while the commits are read; this guard is checked before any
    // member is touched again.
    const QPointer<RewriteViewModel> self(this);
    QCoro::Task<> opening = model_.openAsync(*commit);
    co_await std::move(opening);
    if (!self)
        co_return;
    QList<RewriteRow*> rows;
    rows.reserve(model_.draft().steps().size());
    // Rows are made in the order of the steps, which sets up the shared index.
    for (const Domain::RewriteStep& step : model_.draft().steps()) {
        auto* row = new RewriteRow(step);
        follow(row);
        rows.append(row);
    }
    rows_->replace(std::move(rows));
    // With an empty draft this is null. The old selection has to be replaced here because its row
    // is only deleted later.
    selectedRow_ = rows_->rowAt(0);
    emit selectedRowChanged();
    // The question opens after rows and selection are in place, and takes the commit, which is not
    // used afterwards.
    question_->request(std::move(*commit));
    emit titleChanged();
    emit warningChanged();
    replan();
}

void RewriteViewModel::follow(RewriteRow* row)
{
    connect(row, &RewriteRow::actionChanged, this, [this, row] {
        const int index = rows_->indexOf(row);
        // A replaced row that is still waiting for deletion is no longer in the list, gives -1 and
        // leaves the new draft alone.
        if (index < 0 || index >= model_.draft().steps().size())
            return;
        model_.setDraft(model_.draft().with(index, row->action()));
        replan();
    });
}

void RewriteViewModel::moveTo(RewriteRow* row, int index)
{
    const int old = rows_->indexOf(row);
    if (old < 0 || index < 0 || index >= rows_->count() || old == index)
        return;
    // Both lists get the same move: with rows A, B, C, moving C to 0 passes 2 and 0 to each.
    // Changing only one would attach later edits to the wrong commit.
    rows_->move(old, index);
    model_.setDraft(model_.draft().moved(old, index));
    // The moved row becomes the selected one. If it already was, only its position changed, and
    // replan() refreshes what depends on that.
    if (selectedRow_ != row) {
        selectedRow_ = row;
        emit selectedRowChanged();
    }
    replan();
}

bool RewriteViewModel::canMoveUp() const
{
    return selectedIndex() > 0;
}

bool RewriteViewModel::canMoveDown() const
{
    const int index = selectedIndex();
    // The lower bound matters: without a selection the index is -1, which would pass the second
    // test. With three rows, index 2 cannot move down.
    return index >= 0 && index < rows_->count() - 1;
}

// Computes nothing itself; the getters and command checks read the current draft when these
// notices arrive. Call it after the draft or selection has changed, not before.
void RewriteViewModel::replan()
{
    emit refusalChanged();
    emit messageChanged();
    emit canEditMessageChanged();
    question_->confirmCommand()->notifyCanExecuteChanged();
    moveUpCommand()->notifyCanExecuteChanged();
    moveDownCommand()->notifyCanExecuteChanged();
}

AsyncCommand* RewriteViewModel::requestRewriteCommand()
{
    if (!requestRewriteCommand_)
        requestRewriteCommand_ = new AsyncCommand([this] { return requestAsync(history_.selected()); },
            [this] { return history_.canActOnSelected(); }, AsyncCommand::Overlap::Refused, this);
    return requestRewriteCommand_;
}

RelayCommand* RewriteViewModel::moveUpCommand()
{
    if (!moveUpCommand_)
        moveUpCommand_ = new RelayCommand(
            [this] {
                // Checked again at execution, so the target index stays within the rows.
                if (canMoveUp())
                    moveTo(selectedRow_, selectedIndex() - 1);
            },
            [this] { return canMoveUp(); }, this);
    return moveUpCommand_;
}

RelayCommand* RewriteViewModel::moveDownCommand()
{
    if (!moveDownCommand_)
        moveDownCommand_ = new RelayCommand(
            [this] {
                if (canMoveDown())
                    moveTo(selectedRow_, selectedIndex() + 1);
            },
            [this] { return canMoveDown(); }, this);
    return moveDownCommand_;
}

} // namespace Orvo::ViewModels
