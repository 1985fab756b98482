#include "Domain/Paths/WorkingFile.h"

#include <QDir>

namespace Orvo::Domain {

QString WorkingFile::pathIn(const QString& root, const GitPath& path)
{
    // "/" is already the local separator; cleaning removes "." and ".." steps and doubled separators.
    return QDir::cleanPath(QDir(root).absoluteFilePath(path.display()));
}

} // namespace Orvo::Domain
