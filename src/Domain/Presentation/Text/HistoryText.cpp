/*
 * Turns git's dates, commit counts and running operations into display text. Each function works
 * from its arguments alone, and operationInProgress() takes its opening words from
 * operationName().
 */
#include "Domain/Presentation/Text/HistoryText.h"

#include "Domain/Common/Counted.h"

#include <QDateTime>

namespace Orvo::Domain::HistoryText {

QString operationName(RepositoryOperation operation)
{
    // Only the operations whose sentence name differs from the enumerator's have a case; the rest
    // fall through to repositoryOperationName().
    switch (operation) {
    case RepositoryOperation::CherryPick: return QStringLiteral("Cherry-pick");
    case RepositoryOperation::ApplyMailbox: return QStringLiteral("Patch application");
    case RepositoryOperation::Sequencer: return QStringLiteral("Git sequence");
    case RepositoryOperation::Conflict: return QStringLiteral("Conflict resolution");
    default: return repositoryOperationName(operation);
    }
}

QString count(qint64 commits)
{
    if (commits == 0)
        return QString();
    return Counted::grouped(commits) + (commits == 1 ? QLatin1String(" commit") : QLatin1String(" commits"));
}

QString date(const QString& text)
{
    // Trimming serves the parser only; text that does not parse is returned untrimmed.
    // "2024-05-01T10:00:00+02:00" reads "2024-05-01 08:00" on a machine set to UTC.
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return text;
    return parsed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

std::optional<QString> date(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Dereferencing gives a QString, which selects the other overload, so this does not call
    // itself.
    return date(*text);
}

QString operationInProgress(RepositoryOperation operation, const QString& activity)
{
    return operationName(operation) + QStringLiteral(" in progress. Finish or abort it before ") + activity
        + QLatin1Char('.');
}

} // namespace Orvo::Domain::HistoryText
