/*
 * Presents the shown history page to a view as a flat list model, disturbing the view as little as
 * the new page allows. show takes in a page and picks between inserting rows, announcing changed
 * rows and a full reset, while data answers roles through a one-row cache that show drops first.
 * The count and graph signals go out after the rows have settled, so a listener reads the new
 * state.
 */
#include "ViewModels/History/HistoryList.h"

#include "ViewModels/History/RefBadgeRow.h"

namespace Orvo::ViewModels {

namespace {

QVariantList refsOf(const Domain::HistoryCommit& commit)
{
    QVariantList refs;
    refs.reserve(commit.refs.size());
    for (const Domain::CommitRef& ref : commit.refs)
        refs.append(QVariant::fromValue(RefBadgeRow { .ref = ref }));
    return refs;
}

} // namespace

HistoryList::HistoryList(QObject* parent)
    : QAbstractListModel(parent)
{
}

int HistoryList::indexOf(const QString& id) const
{
    return static_cast<int>(commits_.indexOf(id));
}

QString HistoryList::captionAt(int position) const
{
    return position < 0 || position >= count() ? QString() : rowAt(position).caption();
}

const Domain::HistoryCommit& HistoryList::rowAt(int position) const
{
    // The returned reference is to the one cached row, so reading another position overwrites what
    // it refers to. The position must lie in the list; both callers check that first.
    if (position != readPosition_) {
        readRow_ = commits_.at(position);
        readPosition_ = position;
    }
    return readRow_;
}

void HistoryList::show(const Domain::ShownHistoryPage& page)
{
    // The cached row belongs to the old page. Kept, it would answer for the same position in the
    // new one.
    readPosition_ = -1;
    const Domain::HistoryRows& next = page.commits;
    const qsizetype before = commits_.size();
    // Compared before graph_ is overwritten; the signal itself waits until the rows match the
    // graph.
    const bool graphMoved = !graph_.isSame(page.graph);
    graph_ = page.graph;
    // Rows appended to the very rows shown keep them as they are: nothing to compare.
    const bool appended = before > 0 && next.extends(commits_);
    // With 50 rows shown, a page of 80 that starts with the same 50 ids is taken in place. A page
    // of 40, or one with a new commit on top, falls through to the reset.
    if (before > 0 && next.size() >= before && (appended || next.sameIds(commits_, before))) {
        // The same rows, perhaps with more below: the kept rows change in place, the new ones are inserted.
        const bool changed = !appended && !next.sameRows(commits_, before);
        if (next.size() > before) {
            // The last index is inclusive: going from 50 to 80 rows inserts 50 to 79. The store
            // must change between the begin and end calls, as views read the row count around
            // them.
            beginInsertRows(QModelIndex(), static_cast<int>(before), static_cast<int>(next.size() - 1));
            commits_ = next;
            endInsertRows();
        } else {
            commits_ = next;
        }
        if (changed)
            emit dataChanged(index(0), index(static_cast<int>(before - 1)));
    } else if (before > 0 || !next.isEmpty()) {
        // Also reached when a filled list becomes empty. An empty page over an empty list resets
        // nothing.
        beginResetModel();
        commits_ = next;
        endResetModel();
    }
    if (commits_.size() != before)
        emit countChanged();
    if (graphMoved)
        emit graphChanged();
}

int HistoryList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HistoryList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return QVariant();
    const Domain::HistoryCommit& commit = rowAt(index.row());
    switch (role) {
    case IdRole: return commit.id;
    case ShortIdRole: return commit.shortId();
    case Qt::DisplayRole:
    case SubjectRole: return commit.subject;
    case AuthorRole: return commit.author;
    case DateTextRole: return commit.dateText();
    case CaptionRole: return commit.caption();
    case RefsRole: return refsOf(commit);
    case HasOriginalPathRole: return commit.originalPath.has_value();
    case OriginalPathTextRole: return commit.originalPathText();
    default: return QVariant();
    }
}

QHash<int, QByteArray> HistoryList::roleNames() const
{
    return {
        { IdRole, "id" },
        { ShortIdRole, "shortId" },
        { SubjectRole, "subject" },
        { AuthorRole, "author" },
        { DateTextRole, "dateText" },
        { CaptionRole, "caption" },
        { RefsRole, "refs" },
        { HasOriginalPathRole, "hasOriginalPath" },
        { OriginalPathTextRole, "originalPathText" },
    };
}

} // namespace Orvo::ViewModels
