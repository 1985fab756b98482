#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

WorkingFileKeeper::WorkingFileKeeper(QString fullPath, QString keptPath)
    : fullPath_(std::move(fullPath))
    , keptPath_(std::move(keptPath))
{
    const QByteArray from = QFile::encodeName(fullPath_);
    const QByteArray to = QFile::encodeName(keptPath_);
    struct stat status { };
    if (::lstat(from.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    kept_ = ::link(from.constData(), to.constData()) == 0 || QFile::copy(fullPath_, keptPath_);
}

WorkingFileKeeper::~WorkingFileKeeper()
{
    if (kept_)
        ::unlink(QFile::encodeName(keptPath_).constData());
}

void WorkingFileKeeper::restoreIfGone()
{
    struct stat status { };
    if (!kept_ || ::lstat(QFile::encodeName(fullPath_).constData(), &status) == 0 || errno != ENOENT)
        return;
    if (::rename(QFile::encodeName(keptPath_).constData(), QFile::encodeName(fullPath_).constData()) == 0)
        kept_ = false;
}

} // namespace Orvo::Infrastructure
