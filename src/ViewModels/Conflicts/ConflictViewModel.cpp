/*
 * Shows the loaded content of the selected conflicted file as rows and offers three commands that
 * take one block's side or both. Each value change of the content loader runs arrange, which
 * rebuilds the rows and has the commands ask again whether they can run. A command gets its row as
 * the parameter, and hands the part in it back to the conflicts model.
 */
#include "ViewModels/Conflicts/ConflictViewModel.h"

#include "Application/Conflicts/ConflictsModel.h"

#include <algorithm>

namespace Orvo::ViewModels {

namespace {

std::optional<ConflictPartRow> partRowOf(const QVariant& parameter)
{
    // The type must match exactly: value() on a foreign or invalid variant would give a default
    // row instead of nothing.
    if (parameter.metaType() != QMetaType::fromType<ConflictPartRow>())
        return std::nullopt;
    return parameter.value<ConflictPartRow>();
}

// A part is the same part while it stands at the same place of the file: a listing by its first line, a block by its
// index and the first line of its sides. Two blocks alike stay two rows, and a block taken makes the rows after it
// new ones, so that no card keeps showing a block that moved.
QString partKey(const ConflictPartRow& row)
{
    // An empty side counts as -1, so the other side decides: for block 1 with no mine lines and
    // theirs starting at 20, the key is "block 1 20". It reads mine and theirs, not yours and
    // other, so swapping the display sides keeps the key.
    const auto firstNumber
        = [](const QList<Domain::ConflictLine>& lines) { return lines.isEmpty() ? -1 : lines.front().number; };
    if (!row.isBlock())
        return QStringLiteral("lines ") + QString::number(firstNumber(row.part.lines));
    const int first = std::max(firstNumber(row.part.mine.value_or(QList<Domain::ConflictLine> {})),
        firstNumber(row.part.theirs.value_or(QList<Domain::ConflictLine> {})));
    return QStringLiteral("block ") + QString::number(row.part.block) + u' ' + QString::number(first);
}

} // namespace

ConflictViewModel::ConflictViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , parts_(new ValueRowsOf<ConflictPartRow>(partKey, this))
{
    // The getters create the commands here, so the destructor finds all three set.
    repository.requery().add({ takeYoursCommand(), takeOtherCommand(), takeBothCommand() });
    connect(repository.conflicts().contentLoader(), &Application::LoaderBase::valueChanged, this,
        &ConflictViewModel::arrange);
    // Content loaded before the connection was made would send no signal, so it is arranged once
    // by hand.
    arrange();
}

ConflictViewModel::~ConflictViewModel()
{
    if (!repository_)
        return;
    // The commands are children and die only after this body, so they are taken off the requery
    // list while they still exist.
    for (AsyncCommand* command : { takeYoursCommand_, takeOtherCommand_, takeBothCommand_ })
        repository_->requery().remove(command);
}

Application::LoaderBase* ConflictViewModel::document() const
{
    return repository_ ? repository_->conflicts().contentLoader() : nullptr;
}

void ConflictViewModel::arrange()
{
    Application::ConflictsModel& model = repository_->conflicts();
    const Domain::ConflictSides& sides = model.scope().sides;
    QList<ConflictPartRow> parts;
    const QList<Domain::ConflictPart>& read = model.content().value().parts;
    parts.reserve(read.size());
    for (const Domain::ConflictPart& part : read)
        parts.append(ConflictPartRow::of(part, sides));
    parts_->setRows(parts);
    viewMessage_ = model.content().value().message;
    emit partsChanged();
    repository_->requery().invalidate();
}

AsyncCommand* ConflictViewModel::takeCommand(Take take)
{
    return new AsyncCommand(
        [this, take](const QVariant& parameter) -> QCoro::Task<> {
            // The row is copied into the coroutine before it suspends, so the awaited call does
            // not depend on the parameter.
            const std::optional<ConflictPartRow> row = partRowOf(parameter);
            if (!repository_ || !row)
                co_return;
            Application::ConflictsModel& model = repository_->conflicts();
            const Domain::ConflictSides& sides = model.scope().sides;
            // The shown side is translated to git's own: where yours is git's theirs stage,
            // Take::Yours sends theirs. Both needs no translation.
            const Domain::ConflictChoice choice = take == Take::Both ? Domain::ConflictChoice::Both
                : take == Take::Yours                                ? sides.yours.git
                                                                     : sides.other.git;
            co_await model.takeAsync(row->part, choice);
        },
        [this](const QVariant& parameter) {
            const std::optional<ConflictPartRow> row = partRowOf(parameter);
            return repository_ && row && repository_->conflicts().canTake(row->part);
        },
        AsyncCommand::Overlap::Refused, this);
}

AsyncCommand* ConflictViewModel::takeYoursCommand()
{
    if (!takeYoursCommand_)
        takeYoursCommand_ = takeCommand(Take::Yours);
    return takeYoursCommand_;
}

AsyncCommand* ConflictViewModel::takeOtherCommand()
{
    if (!takeOtherCommand_)
        takeOtherCommand_ = takeCommand(Take::Other);
    return takeOtherCommand_;
}

AsyncCommand* ConflictViewModel::takeBothCommand()
{
    if (!takeBothCommand_)
        takeBothCommand_ = takeCommand(Take::Both);
    return takeBothCommand_;
}

} // namespace Orvo::ViewModels
