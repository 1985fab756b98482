#pragma once

#include "Domain/History/CommitGraph.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Views/History/ShownHistoryPage.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The commit rows of the shown history page, for the commit list: one row per commit with its texts and reference
// badges as roles, and the page's lane graph for the rows' graph cells. A page that only appends commits (a further
// page) arrives as inserted rows and one that keeps the same commits (a reload after moved references) as changed
// rows, so the list keeps its scroll position and selection; any other page replaces the rows. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class HistoryList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The commit list is offered by the history view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // The lanes the widest row of the page's graph needs (0 without a graph).
    Q_PROPERTY(int graphLanes READ graphLanes NOTIFY graphChanged FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ShortIdRole,
        SubjectRole,
        AuthorRole,
        DateTextRole,
        CaptionRole,
        // A list of RefBadgeRow values, one per reference.
        RefsRole,
        HasOriginalPathRole,
        OriginalPathTextRole,
    };
    Q_ENUM(Role)

    explicit HistoryList(QObject* parent = nullptr);

    int count() const noexcept { return static_cast<int>(commits_.size()); }
    const Domain::HistoryRows& commits() const noexcept { return commits_; }
    const Domain::CommitGraph& graph() const noexcept { return graph_; }
    int graphLanes() const noexcept { return graph_.width(); }
    // The caption of the row at the position (the short id, " · " and the subject), or empty outside the list.
    Q_INVOKABLE QString captionAt(int position) const;
    // The position of the commit with exactly that id, or -1.
    int indexOf(const QString& id) const;

    // Shows the page's commits and graph.
    void show(const Domain::ShownHistoryPage& page);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void graphChanged();

private:
    // The row at the position, read from the store once for the roles a view asks of it one after another.
    const Domain::HistoryCommit& rowAt(int position) const;

    Domain::HistoryRows commits_;
    mutable int readPosition_ = -1;
    mutable Domain::HistoryCommit readRow_;
    Domain::CommitGraph graph_ = Domain::CommitGraph::empty();
};

} // namespace Orvo::ViewModels
