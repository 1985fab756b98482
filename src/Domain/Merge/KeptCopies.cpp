/*
 * Joins the folder's path as text, without creating or looking for it.
 */
#include "Domain/Merge/KeptCopies.h"

#include <QDir>

namespace Orvo::Domain::KeptCopies {

QString folderIn(const QString& gitDirectory)
{
    return QDir(gitDirectory).filePath(QStringLiteral("orvo/kept"));
}

} // namespace Orvo::Domain::KeptCopies
