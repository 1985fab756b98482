#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

// Whether nothing at all is at the path (not even a dangling link).
bool absent(const QByteArray& path)
{
    struct stat status { };
    return ::lstat(path.constData(), &status) != 0 && errno == ENOENT;
}

} // namespace

QString WorkingFileKeeper::besideName(const QString& fullPath, int number)
{
    return fullPath + QStringLiteral(".orvo-mine")
        + (number > 1 ? QLatin1Char('-') + QString::number(number) : QString());
}

WorkingFileKeeper::WorkingFileKeeper(QString fullPath, QString keptPath)
    : fullPath_(std::move(fullPath))
    , keptPath_(std::move(keptPath))
{
    const QByteArray from = QFile::encodeName(fullPath_);
    const QByteArray to = QFile::encodeName(keptPath_);
    struct stat status { };
    if (::lstat(from.constData(), &status) != 0)
        return;
    existed_ = true;
    if (!S_ISREG(status.st_mode))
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
    if (!kept_ || !absent(QFile::encodeName(fullPath_)))
        return;
    if (::rename(QFile::encodeName(keptPath_).constData(), QFile::encodeName(fullPath_).constData()) == 0)
        kept_ = false;
}

bool WorkingFileKeeper::putBack()
{
    const QByteArray path = QFile::encodeName(fullPath_);
    if (!existed_) {
        struct stat status { };
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(path.constData());
        return absent(path);
    }
    if (!kept_)
        return false;
    // Where git never replaced the file, both names are links to it and rename leaves them be; the destructor then
    // removes the second name.
    if (::rename(QFile::encodeName(keptPath_).constData(), path.constData()) != 0)
        return false;
    struct stat kept { };
    if (::lstat(QFile::encodeName(keptPath_).constData(), &kept) != 0)
        kept_ = false;
    return true;
}

std::optional<QString> WorkingFileKeeper::keepForUser()
{
    if (!kept_)
        return std::nullopt;
    kept_ = false;
    // A hard link is made only under a free name, so an earlier copy of the user's is never replaced.
    for (int number = 1; number <= maxBesideNames; ++number) {
        const QString beside = besideName(fullPath_, number);
        if (::link(QFile::encodeName(keptPath_).constData(), QFile::encodeName(beside).constData()) == 0) {
            ::unlink(QFile::encodeName(keptPath_).constData());
            return beside;
        }
        if (errno != EEXIST)
            break;
    }
    return keptPath_;
}

} // namespace Orvo::Infrastructure
