#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The history filter the user set: what the history and search pages list. The history model keeps
// it as the query of its current listing.
struct HistoryFilter {
    // The search text; empty for plain history.
    QString text;
    // All branches instead of the current one.
    bool allBranches = false;
    // The filter belongs to the search page.
    bool isSearch = false;
    // The file whose history is shown.
    std::optional<QString> path;

    // "Searching the whole branch…" for a search, otherwise "Loading history…".
    QString loadingMessage() const;
    // Empty for a valid text; otherwise the sentence asking for a shorter query without NUL.
    QString validationMessage() const;
    // "all branches" or "the current branch".
    QString scope() const;

    // The query for pages [pageIndex, pageIndex + pages), without an upstream.
    HistoryQuery forPage(int pageIndex, int pages) const;
    // The caption under a history page; noCommitsYet when the branch has no commit yet.
    QString describe(const HistoryPage& page, bool noCommitsYet) const;
    // The same for a listing that shows commits or none.
    QString describe(bool hasCommits, bool noCommitsYet) const;
    // The sentence for a listing that found nothing.
    QString emptyMessage() const;

    QString toString() const;

    bool operator==(const HistoryFilter& other) const = default;
};

} // namespace Orvo::Domain
