/*
 * Guards one path with a mutex; reading returns a copy, which a later replacement on another
 * thread leaves unchanged.
 */
#include "Infrastructure/Git/Processes/GitExecutable.h"

namespace Orvo::Infrastructure {

GitExecutable::GitExecutable(QString path)
    : path_(std::move(path))
{
}

QString GitExecutable::path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

void GitExecutable::setPath(const QString& path)
{
    std::lock_guard lock(mutex_);
    path_ = path;
}

} // namespace Orvo::Infrastructure
