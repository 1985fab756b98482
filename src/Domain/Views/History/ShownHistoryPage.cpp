/*
 * Builds each state of the history list as a new value instead of changing the old one. A listing
 * goes from reading to shown for its first page and through then for each further page, which
 * itself ends in shown. The CommitGraphLayout passed in is the one thing that changes along the
 * way, so one listing must use the same layout throughout and add its pages in order.
 */
#include "Domain/Views/History/ShownHistoryPage.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/HistoryText.h"

namespace Orvo::Domain {

const ShownHistoryPage& ShownHistoryPage::empty()
{
    static const ShownHistoryPage page { .commits = {},
        .graph = CommitGraph::empty(),
        .number = 0,
        .hasMore = false,
        .countText = QString(),
        .message = QStringLiteral("Open a repository to browse history.") };
    return page;
}

ShownHistoryPage ShownHistoryPage::reading(const ShownHistoryPage& page, const QString& message)
{
    return ShownHistoryPage { .commits = {},
        .graph = CommitGraph::empty(),
        .number = page.number,
        .hasMore = false,
        .countText = QString(),
        .message = message };
}

ShownHistoryPage ShownHistoryPage::shown(const HistoryPage& page, const HistoryRows& commits, CommitGraphLayout& layout,
    const HistoryFilter& filter, bool noCommitsYet)
{
    // A search or a file's history leaves out commits in between, so parent lanes would not join
    // up. Such listings get the empty graph and leave the layout untouched.
    const bool plain = !filter.path && !filter.isSearch;
    return ShownHistoryPage { .commits = commits,
        .graph = plain ? layout.add(page.commits) : CommitGraph::empty(),
        .number = page.number,
        .hasMore = page.hasMore,
        .countText = HistoryText::count(commits.size()),
        .message = filter.describe(!commits.isEmpty(), noCommitsYet) };
}

ShownHistoryPage ShownHistoryPage::then(const ShownHistoryPage& shown, const HistoryPage& page,
    CommitGraphLayout& layout, const HistoryFilter& filter, bool noCommitsYet)
{
    // The rows are joined first, but shown still receives the new page by itself: with 100 rows
    // listed and a page of 50, the count covers 150 while the layout is given just the 50.
    return ShownHistoryPage::shown(page, shown.commits.appended(page.commits), layout, filter, noCommitsYet);
}

QString ShownHistoryPage::toString() const
{
    // The graph is given as its row count and width only, not lane by lane.
    return RecordText(QStringLiteral("ShownHistoryPage"))
        .add("Commits", commits.toList())
        .add("Graph",
            QStringLiteral("CommitGraph { Rows = %1, Width = %2 }").arg(graph.rows().size()).arg(graph.width()))
        .add("Number", number)
        .add("HasMore", hasMore)
        .add("CountText", countText)
        .add("Message", message)
        .text();
}

bool ShownHistoryPage::operator==(const ShownHistoryPage& other) const
{
    // Because isSame compares graphs by identity, two pages with equal rows but separately laid
    // out graphs count as different.
    return commits == other.commits && graph.isSame(other.graph) && number == other.number && hasMore == other.hasMore
        && countText == other.countText && message == other.message;
}

} // namespace Orvo::Domain
