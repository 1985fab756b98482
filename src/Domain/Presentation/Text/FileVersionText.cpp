#include "Domain/Presentation/Text/FileVersionText.h"

#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain::FileVersionText {

QString saved(const QString& path, const QString& commitId, const QString& destination)
{
    return QStringLiteral("Saved ") + path + QStringLiteral(" from ") + GitObjectId::shortId(commitId, 7)
        + QStringLiteral(" as ") + destination + QLatin1Char('.');
}

QString notSaved(const QString& path)
{
    return path + QStringLiteral(" could not be saved.");
}

QString restored(const QString& path, const QString& commitId)
{
    return QStringLiteral("Restored ") + path + QStringLiteral(" from ") + GitObjectId::shortId(commitId, 7)
        + QLatin1Char('.');
}

QString filesInTheWay(const QString& paths)
{
    return QStringLiteral("Files with changes are where the restored file goes: ") + paths
        + QStringLiteral(". Git would delete them; move or delete them first.");
}

QString reverted(const QString& path, const QString& commitId)
{
    return QStringLiteral("Undid the changes ") + GitObjectId::shortId(commitId, 7) + QStringLiteral(" made to ") + path
        + QLatin1Char('.');
}

QString restoreQuestion(const QString& path, const QString& commitId)
{
    return path + QStringLiteral(" has changes that are not committed. Restoring it from ")
        + GitObjectId::shortId(commitId, 7) + QStringLiteral(" replaces them.");
}

} // namespace Orvo::Domain::FileVersionText
