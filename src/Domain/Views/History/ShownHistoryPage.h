#pragma once

#include "Domain/History/CommitGraph.h"
#include "Domain/History/CommitGraphLayout.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryRows.h"
#include "Domain/Views/History/HistoryFilter.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// The history list as shown: every commit read so far in this listing, its lane graph, the count
// and the caption. Replaced whole on every step of a listing; a further page's rows are appended to the store the
// shown rows view, so it costs its own rows only.
struct ShownHistoryPage {
    HistoryRows commits;
    CommitGraph graph = CommitGraph::empty();
    // Last page number read.
    int number = 0;
    bool hasMore = false;
    QString countText;
    QString message;

    // Before a repository is open.
    static const ShownHistoryPage& empty();
    // A copy of page while a new listing's first page is read: no commits, no graph, no more pages,
    // no count, the given message; the number stays.
    static ShownHistoryPage reading(const ShownHistoryPage& page, const QString& message);
    // The page just read, showing `commits`; the graph is laid out with the page's own commits only
    // (the layout carries its lanes over from earlier pages), and only for a plain listing.
    static ShownHistoryPage shown(const HistoryPage& page, const HistoryRows& commits, CommitGraphLayout& layout,
        const HistoryFilter& filter, bool noCommitsYet);
    // `shown` followed by a further page.
    static ShownHistoryPage then(const ShownHistoryPage& shown, const HistoryPage& page, CommitGraphLayout& layout,
        const HistoryFilter& filter, bool noCommitsYet);

    QString toString() const;

    // The graphs compare by identity.
    bool operator==(const ShownHistoryPage& other) const;
};

} // namespace Orvo::Domain
