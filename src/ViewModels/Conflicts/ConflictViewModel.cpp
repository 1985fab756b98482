#include "ViewModels/Conflicts/ConflictViewModel.h"

#include "Application/Conflicts/ConflictsModel.h"

namespace Orvo::ViewModels {

namespace {

std::optional<ConflictPartRow> partRowOf(const QVariant& parameter)
{
    if (parameter.metaType() != QMetaType::fromType<ConflictPartRow>())
        return std::nullopt;
    return parameter.value<ConflictPartRow>();
}

// A part is the same part while its kind and the texts of its lines stay: a block keeps its row while another block
// is resolved, and a listing its row while its line numbers shift.
QString partKey(const ConflictPartRow& row)
{
    QString key = row.isBlock() ? QStringLiteral("block") : QStringLiteral("lines");
    for (const QList<Domain::ConflictLine>* lines : { &row.part.lines, &row.yours, &row.other }) {
        key += QChar(u'\x1e');
        for (const Domain::ConflictLine& line : *lines) {
            key += line.text;
            key += QChar(u'\n');
        }
    }
    return key;
}

} // namespace

ConflictViewModel::ConflictViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , parts_(new ValueRowsOf<ConflictPartRow>(partKey, this))
{
    repository.requery().add({ takeYoursCommand(), takeOtherCommand(), takeBothCommand() });
    connect(repository.conflicts().contentLoader(), &Application::LoaderBase::valueChanged, this,
        &ConflictViewModel::arrange);
    arrange();
}

ConflictViewModel::~ConflictViewModel()
{
    if (!repository_)
        return;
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
            const std::optional<ConflictPartRow> row = partRowOf(parameter);
            if (!repository_ || !row)
                co_return;
            Application::ConflictsModel& model = repository_->conflicts();
            const Domain::ConflictSides& sides = model.scope().sides;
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
