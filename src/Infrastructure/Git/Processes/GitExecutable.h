#pragma once

#include <QString>

#include <mutex>

namespace Orvo::Infrastructure {

// The one shared holder of the git program's path: a bare name resolved through the
// program search path, or the full path of the installation the locator accepted.
// Safe to read and replace from any thread.
class GitExecutable {
public:
    explicit GitExecutable(QString path = QStringLiteral("git"));

    QString path() const;
    void setPath(const QString& path);

private:
    mutable std::mutex mutex_;
    QString path_;
};

} // namespace Orvo::Infrastructure
