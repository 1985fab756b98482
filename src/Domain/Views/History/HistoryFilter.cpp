/*
 * Holds the wording and the query for one history listing. forPage turns the filter into a
 * HistoryQuery, and describe captions the outcome, handing over to emptyMessage when there are no
 * rows. The search flag changes the texts only and is not part of the query, whereas the text, the
 * path and the branch choice are.
 */
#include "Domain/Views/History/HistoryFilter.h"

#include "Domain/Common/Counted.h"
#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString HistoryFilter::loadingMessage() const
{
    return isSearch ? QStringLiteral("Searching the whole branch\u2026") : QStringLiteral("Loading history\u2026");
}

QString HistoryFilter::validationMessage() const
{
    if (HistoryQuery::isValidText(text))
        return QString();
    // The limit in the sentence is the constant of HistoryQuery itself, so the number shown
    // follows it.
    return QStringLiteral("Use a query of at most ") + Counted::grouped(HistoryQuery::maximumTextLength)
        + QStringLiteral(" characters without NUL.");
}

QString HistoryFilter::scope() const
{
    return allBranches ? QStringLiteral("all branches") : QStringLiteral("the current branch");
}

HistoryQuery HistoryFilter::forPage(int pageIndex, int pages) const
{
    // The text goes in as it stands, without a validity test here; validationMessage is where a
    // caller learns that it is unfit. A call with pageIndex 2 and pages 3 asks for pages 2, 3 and
    // 4.
    return HistoryQuery { .text = text,
        .pageIndex = pageIndex,
        .allBranches = allBranches,
        .upstream = std::nullopt,
        .path = path,
        .pages = pages };
}

QString HistoryFilter::describe(const HistoryPage& page, bool noCommitsYet) const
{
    return describe(!page.commits.isEmpty(), noCommitsYet);
}

QString HistoryFilter::describe(bool hasCommits, bool noCommitsYet) const
{
    if (hasCommits) {
        // With rows to show, a search keeps its own caption even if a path is set.
        if (isSearch)
            return QStringLiteral("Matches SHA, full message or author \u00B7 ") + scope();
        if (!path)
            return (allBranches ? QStringLiteral("All branches") : QStringLiteral("Current branch"))
                + QStringLiteral(" \u00B7 newest commits first");
        return QStringLiteral("History of ") + *path + QStringLiteral(" on ") + scope()
            + QStringLiteral(" \u00B7 newest commits first");
    }
    // Only a plain listing is explained by a branch without commits; a search or a file's history
    // keeps the sentence that names what was looked for.
    if (noCommitsYet && !isSearch && !path)
        return QStringLiteral("This branch has no commits yet.");
    return emptyMessage();
}

QString HistoryFilter::emptyMessage() const
{
    if (path)
        return QStringLiteral("No commits on ") + scope() + QStringLiteral(" change ") + *path + QLatin1Char('.');
    return (isSearch ? QStringLiteral("No commits match this query on ") : QStringLiteral("No more commits on "))
        + scope() + QLatin1Char('.');
}

QString HistoryFilter::toString() const
{
    // The derived messages are written next to the fields, so the text also shows what the user
    // would read for this filter.
    return RecordText(QStringLiteral("HistoryFilter"))
        .add("Text", text)
        .add("AllBranches", allBranches)
        .add("IsSearch", isSearch)
        .add("Path", path)
        .add("LoadingMessage", loadingMessage())
        .add("ValidationMessage", validationMessage())
        .add("Scope", scope())
        .text();
}

} // namespace Orvo::Domain
