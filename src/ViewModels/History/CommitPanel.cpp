/*
 * Builds the content of the details pane once, from a commit's details or from a heading alone,
 * and afterwards lets just the file choice change. The changed files become rows of a list model
 * that the panel owns as its child. A choice made by row, by index or by QVariant ends in
 * setSelectedFile, the one place that stores it and raises the signals.
 */
#include "ViewModels/History/CommitPanel.h"

#include "Domain/Presentation/Text/CommitText.h"
#include "Domain/Views/History/CommitDetailsText.h"
#include "Domain/Writes/CoAuthors.h"

#include <utility>

namespace Orvo::ViewModels {

namespace {

// Each row carries the commit id beside its file, so a row handed on by itself still tells which
// commit it belongs to.
QList<CommitFileRow> rowsOf(const Domain::CommitDetails& details)
{
    QList<CommitFileRow> rows;
    rows.reserve(details.files.size());
    for (const Domain::FileDiffMetadata& file : details.files)
        rows.append(CommitFileRow { .file = file, .commit = details.commit.id });
    return rows;
}

} // namespace

CommitFileList::CommitFileList(QList<CommitFileRow> rows, QObject* parent)
    : QAbstractListModel(parent)
    , rows_(std::move(rows))
{
}

int CommitFileList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CommitFileList::data(const QModelIndex& index, int role) const
{
    // Turns away an index of another model or outside the rows, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const CommitFileRow& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case PathTextRole: return row.pathText();
    case RowRole: return QVariant::fromValue(row);
    case StatusRole: return row.status();
    case DescriptionRole: return row.description();
    default: return QVariant();
    }
}

QHash<int, QByteArray> CommitFileList::roleNames() const
{
    return {
        { RowRole, "row" },
        { PathTextRole, "pathText" },
        { StatusRole, "status" },
        { DescriptionRole, "description" },
    };
}

CommitPanel::CommitPanel(QString heading, QObject* parent)
    : QObject(parent)
    , heading_(std::move(heading))
    , files_(new CommitFileList({}, this))
{
}

CommitPanel::CommitPanel(Domain::CommitDetails details, QObject* parent)
    : QObject(parent)
    , heading_(details.commit.id)
    , identity_(Domain::CommitDetailsText::identity(details.commit))
    , signature_(Domain::CommitDetailsText::signature(details.signature))
    , coAuthorText_(Domain::CommitDetailsText::coAuthors(Domain::CoAuthors::of(details.message)))
    , body_(Domain::CommitText::message(details.message))
    , comparison_(Domain::CommitDetailsText::comparison(details))
    , fileNotice_(Domain::CommitDetailsText::files(details))
    , files_(new CommitFileList(rowsOf(details), this))
{
    // Moved last because the initialisers above read details. details_ is declared first, so
    // moving it in the initialiser list would run before them and leave them a moved-from value.
    details_ = std::move(details);
}

void CommitPanel::setSelectedFile(std::optional<CommitFileRow> row)
{
    if (selectedFile_ == row)
        return;
    // Taken before the store, as hasSelection() reads selectedFile_. Going from one file to
    // another raises the first two signals; going from none to a file raises all three.
    const bool hadSelection = hasSelection();
    selectedFile_ = std::move(row);
    emit selectionChanged(selectedFile_);
    emit selectedFileChanged();
    if (hadSelection != hasSelection())
        emit hasSelectionChanged();
}

int CommitPanel::selectedIndex() const
{
    // A chosen row that is not in files_ gives -1 as well, though hasSelection() is then true.
    return selectedFile_ ? files_->indexOf(*selectedFile_) : -1;
}

void CommitPanel::setSelectedIndex(int index)
{
    if (index < 0 || index >= files_->count())
        setSelectedFile(std::nullopt);
    else
        setSelectedFile(files_->rows().at(index));
}

QVariant CommitPanel::selectedFileValue() const
{
    return selectedFile_ ? QVariant::fromValue(*selectedFile_) : QVariant();
}

void CommitPanel::setSelectedFileValue(const QVariant& value)
{
    setSelectedFile(commitFileRowOf(value));
}

} // namespace Orvo::ViewModels
