/*
 * Words a commit or version for the blame view. Uncommitted lines are recognised first and get one
 * shared phrase, so their id, author and time are not read.
 */
#include "Domain/Presentation/Text/BlameText.h"

#include "Domain/Presentation/Text/RelativeTime.h"

namespace Orvo::Domain::BlameText {

namespace {

const QString notCommitted = QStringLiteral("Not committed yet");

// An id shorter than seven characters is kept whole.
QString shortId(const QString& id)
{
    return id.left(7);
}

} // namespace

QString version(const std::optional<QString>& commit)
{
    return commit ? QStringLiteral("at ") + shortId(*commit) : QStringLiteral("in the working tree");
}

QString summary(const BlameCommit& commit)
{
    if (commit.isUncommitted())
        return notCommitted;
    return shortId(commit.id) + QStringLiteral(" · ") + commit.summary;
}

// The current time comes from the caller and is passed on to RelativeTime::describe, so blocks
// labelled with the same value are measured from the same moment.
QString label(const BlameCommit& commit, const QDateTime& now)
{
    if (commit.isUncommitted())
        return notCommitted;
    return shortId(commit.id) + QLatin1Char(' ') + commit.author + QStringLiteral(" · ")
        + RelativeTime::describe(commit.time, now);
}

} // namespace Orvo::Domain::BlameText
