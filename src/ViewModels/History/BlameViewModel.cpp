/*
 * Holds the blame overlay's state between the repository's blame model, which reads the lines, and
 * the view that lists them. Opening a file sets its path and version, drops the chosen line and
 * starts the model's read; the rows come back through the loader's signals, which update the row
 * list first and then the chosen line. The chosen line is held as a copy of its row, not as an
 * index, and decides whether its commit can be shown or the blame can step back before it.
 * Commands are created on first request and owned by the view model.
 */
#include "ViewModels/History/BlameViewModel.h"

#include "Application/Live/LoaderBase.h"
#include "Domain/Presentation/Text/BlameText.h"
#include "ViewModels/Blocks/CodeTokens.h"
#include "ViewModels/Files/CommitFileRow.h"
#include "ViewModels/Status/StatusRow.h"

#include <utility>

namespace Orvo::ViewModels {

namespace {

// Serves both as the default for findCommit_, so it can be called without a check, and as a
// finished task for a method that has nothing to do.
QCoro::Task<> noCommitShown(QString)
{
    co_return;
}

// Compares the exact type first because value() yields a default row for an unrelated variant,
// which could not be told from a real one.
std::optional<StatusRow> blamedStatusRowOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<StatusRow>())
        return std::nullopt;
    return value.value<StatusRow>();
}

} // namespace

BlameRowList::BlameRowList(QObject* parent)
    : QAbstractListModel(parent)
{
}

void BlameRowList::setRows(const Application::BlameModel::Rows& rows)
{
    if (rows_ == rows)
        return;
    const int before = count();
    // An empty list has no place to keep, and a list of equal or smaller size may drop rows, so
    // both are replaced whole.
    if (before == 0 || rows.size() <= before) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else {
        // A longer list (the whole file after its first rows): the rows shown stay where they are, the new ones
        // follow them, and those of the shown that differ are changed in place.
        qsizetype firstChanged = -1;
        qsizetype lastChanged = -1;
        // This comparison has to run before rows_ is overwritten. It records one span from the
        // first to the last difference: if rows 40 and 99 differ, 40 to 99 are reported, including
        // equal rows between them.
        for (qsizetype at = 0; at < before; ++at) {
            if (rows_.at(at) == rows.at(at))
                continue;
            if (firstChanged < 0)
                firstChanged = at;
            lastChanged = at;
        }
        // With 100 rows shown and 250 arriving, the inserted range is 100 to 249; both ends are
        // inclusive, hence the - 1.
        beginInsertRows(QModelIndex(), before, static_cast<int>(rows.size()) - 1);
        rows_ = rows;
        endInsertRows();
        // Sent only after the insertion has ended, so that views asking for the changed rows again
        // meet a consistent model.
        if (firstChanged >= 0)
            emit dataChanged(index(static_cast<int>(firstChanged)), index(static_cast<int>(lastChanged)));
    }
    if (before != count())
        emit countChanged();
}

int BlameRowList::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant BlameRowList::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes before the row is looked up.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Domain::BlameRow& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole: return row.line.text;
    case NumberRole: return row.line.number;
    case LabelRole: return row.label;
    case StartsBlockRole: return row.startsBlock;
    case AgeRole: return row.age;
    case TokensRole: return QVariant::fromValue(CodeTokens { .tokens = row.tokens });
    default: return QVariant();
    }
}

// These are the names QML delegates use. DisplayRole has none here, though data() answers it with
// the same text as TextRole.
QHash<int, QByteArray> BlameRowList::roleNames() const
{
    return {
        { NumberRole, "number" },
        { TextRole, "text" },
        { LabelRole, "label" },
        { StartsBlockRole, "startsBlock" },
        { AgeRole, "age" },
        { TokensRole, "tokens" },
    };
}

BlameViewModel::BlameViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.blame())
    , rowList_(new BlameRowList(this))
    , findCommit_(&noCommitShown)
{
    Application::Loader<Application::BlameModel::Rows>& loader = model_.rows();
    // The loader may already hold rows, and its signal reports only later changes.
    rowList_->setRows(loader.value());
    // The list takes the new rows before rowsChanged is sent, so a listener finds rowList() and
    // rows() in agreement.
    connect(&loader, &Application::LoaderBase::valueChanged, this, [this] {
        rowList_->setRows(model_.rows().value());
        emit rowsChanged();
        keepSelectedLine();
    });
    connect(&loader, &Application::LoaderBase::messageChanged, this, &BlameViewModel::messageChanged);
    connect(&loader, &Application::LoaderBase::isBusyChanged, this, &BlameViewModel::isBusyChanged);
    // Whether a status row can be blamed also depends on the model's state, so the repository's
    // requery list gets this command; the call creates it.
    repository.requery().add({ blameStatusCommand() });
}

BlameViewModel::~BlameViewModel()
{
    // The command is a child of this object and is deleted with it, so it must leave the
    // repository's list first. The QPointer covers a repository that is already gone.
    if (repository_)
        repository_->requery().remove(blameStatusCommand_);
}

// Opening only raises the flag; the read is started by openAsync().
void BlameViewModel::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    if (!open)
        model_.close();
    emit isOpenChanged();
}

const Application::BlameModel::Rows& BlameViewModel::rows() const
{
    return model_.rows().value();
}

bool BlameViewModel::isBusy() const
{
    return model_.rows().isBusy();
}

QString BlameViewModel::message() const
{
    return model_.rows().message();
}

void BlameViewModel::setSelectedRow(std::optional<Domain::BlameRow> row)
{
    if (selectedRow_ == row)
        return;
    selectedRow_ = std::move(row);
    emit selectedRowChanged();
    emit summaryChanged();
    // Both line commands depend on the chosen row alone, so this is where they are asked again.
    requeryLineCommands();
}

int BlameViewModel::selectedIndex() const
{
    // Searches for an equal row, so the result is -1 as well when the chosen row is not among the
    // current ones.
    return selectedRow_ ? static_cast<int>(rows().indexOf(*selectedRow_)) : -1;
}

void BlameViewModel::setSelectedIndex(int index)
{
    const Application::BlameModel::Rows& shown = rows();
    if (index < 0 || index >= shown.size())
        setSelectedRow(std::nullopt);
    else
        setSelectedRow(shown.at(index));
}

QString BlameViewModel::summary() const
{
    return selectedRow_ ? Domain::BlameText::summary(selectedRow_->line.commit) : QString();
}

bool BlameViewModel::ignoreWhitespace() const
{
    return model_.options().ignoreWhitespace;
}

void BlameViewModel::setIgnoreWhitespace(bool ignore)
{
    Domain::BlameOptions options = model_.options();
    options.ignoreWhitespace = ignore;
    setOptions(options);
}

bool BlameViewModel::detectMoves() const
{
    return model_.options().detectMoves;
}

void BlameViewModel::setDetectMoves(bool detect)
{
    Domain::BlameOptions options = model_.options();
    options.detectMoves = detect;
    setOptions(options);
}

void BlameViewModel::setOptions(Domain::BlameOptions options)
{
    if (model_.options() == options)
        return;
    model_.setOptions(options);
    // Reads the file again with the new options without awaiting it; the rows arrive through the
    // loader's valueChanged. Equal options returned above, so a repeated write from a binding
    // starts no read.
    model_.readAsync(std::nullopt);
    emit optionsChanged();
}

// Not a coroutine: the state changes happen during the call, and the returned task is the model's
// read. The version text is made first because revision is moved away at the end.
QCoro::Task<> BlameViewModel::openAsync(QString path, std::optional<QString> revision)
{
    QString version = Domain::BlameText::version(revision);
    if (path_ != path) {
        path_ = path;
        emit pathChanged();
    }
    if (version_ != version) {
        version_ = std::move(version);
        emit versionChanged();
    }
    // The chosen line belongs to the previous blame and must not enable commands for the new one.
    setSelectedRow(std::nullopt);
    setIsOpen(true);
    return model_.openAsync(std::move(path), std::move(revision));
}

bool BlameViewModel::canShowCommit() const
{
    return selectedRow_ && !selectedRow_->line.commit.id.isEmpty() && !selectedRow_->line.commit.isUncommitted();
}

QCoro::Task<> BlameViewModel::showCommitAsync()
{
    if (!canShowCommit())
        co_return;
    // Copied before closing, because listeners of isOpenChanged may change the selection.
    const QString id = selectedRow_->line.commit.id;
    setIsOpen(false);
    co_await findCommit_(id);
}

bool BlameViewModel::canBlameBefore() const
{
    // A line not committed yet names the HEAD version as its previous one, but has no commit of its own to look
    // before.
    return selectedRow_ && !selectedRow_->line.commit.isUncommitted() && selectedRow_->line.commit.previous.has_value()
        && selectedRow_->line.commit.previousPath.has_value();
}

QCoro::Task<> BlameViewModel::blameBeforeAsync()
{
    if (!canBlameBefore())
        return noCommitShown({});
    const Domain::BlameCommit& commit = selectedRow_->line.commit;
    // commit refers into selectedRow_, which openAsync() resets. That works because openAsync()
    // takes its arguments by value, so they are copied before the reset. The path is the one the
    // file had in the previous version, which differs after a rename.
    return openAsync(commit.previousPath->display(), commit.previous);
}

void BlameViewModel::keepSelectedLine()
{
    if (!selectedRow_)
        return;
    const Application::BlameModel::Rows& shown = rows();
    const Domain::BlameLine& chosen = selectedRow_->line;
    const qsizetype at = chosen.number - 1;
    if (at < 0 || at >= shown.size() || shown.at(at) == *selectedRow_)
        return;
    const Domain::BlameLine& line = shown.at(at).line;
    // Only the presentation, such as label, age or tokens, may differ here; a different number,
    // text or commit means another line, and the selection is left alone.
    if (line.number == chosen.number && line.text == chosen.text && line.commit.id == chosen.commit.id)
        setSelectedRow(shown.at(at));
}

void BlameViewModel::requeryLineCommands()
{
    showCommitCommand()->notifyCanExecuteChanged();
    blameBeforeCommand()->notifyCanExecuteChanged();
}

AsyncCommand* BlameViewModel::blameStatusCommand()
{
    if (!blameStatusCommand_)
        blameStatusCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                const std::optional<StatusRow> row = blamedStatusRowOf(parameter);
                // Repeats the test of the second function, since the state may have changed after
                // the command was last queried. The parameter is read before the first suspension,
                // so the reference is not needed later.
                if (!row || !row->file.canBlame() || !model_.canBlameWorkingTree())
                    co_return;
                co_await openAsync(row->file.path.display(), std::nullopt);
            },
            [this](const QVariant& parameter) {
                const std::optional<StatusRow> row = blamedStatusRowOf(parameter);
                return row && row->file.canBlame() && model_.canBlameWorkingTree();
            },
            AsyncCommand::Overlap::Refused, this);
    return blameStatusCommand_;
}

// Blames the file at the row's own commit. Availability depends only on the row, not on the model,
// so this command is not in the requery list.
AsyncCommand* BlameViewModel::blameCommitFileCommand()
{
    if (!blameCommitFileCommand_)
        blameCommitFileCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                const std::optional<CommitFileRow> row = commitFileRowOf(parameter);
                if (!row || !row->file.canBlame())
                    co_return;
                co_await openAsync(row->file.path.display(), row->commit);
            },
            [](const QVariant& parameter) {
                const std::optional<CommitFileRow> row = commitFileRowOf(parameter);
                return row && row->file.canBlame();
            },
            AsyncCommand::Overlap::Refused, this);
    return blameCommitFileCommand_;
}

RelayCommand* BlameViewModel::closeCommand()
{
    if (!closeCommand_)
        closeCommand_ = new RelayCommand([this] { setIsOpen(false); }, {}, this);
    return closeCommand_;
}

AsyncCommand* BlameViewModel::showCommitCommand()
{
    if (!showCommitCommand_)
        showCommitCommand_ = new AsyncCommand([this]() { return showCommitAsync(); },
            [this] { return canShowCommit(); }, AsyncCommand::Overlap::Refused, this);
    return showCommitCommand_;
}

AsyncCommand* BlameViewModel::blameBeforeCommand()
{
    if (!blameBeforeCommand_)
        blameBeforeCommand_ = new AsyncCommand([this]() { return blameBeforeAsync(); },
            [this] { return canBlameBefore(); }, AsyncCommand::Overlap::Refused, this);
    return blameBeforeCommand_;
}

} // namespace Orvo::ViewModels
