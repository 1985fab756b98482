#include "Infrastructure/Git/Processes/GitProgramIdentity.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

std::optional<QByteArray> GitProgramIdentity::of(const PresetGitRunner& runner)
{
    const GitStartInfo info = runner.runner().commandLine().create(QString(), {}, runner.with(std::nullopt), false);
    const QString path
        = info.program.contains(QChar(u'/')) ? info.program : QStandardPaths::findExecutable(info.program);
    if (path.isEmpty())
        return std::nullopt;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    QByteArray identity = path.toUtf8();
    identity += '\0';
    identity += QByteArray::number(static_cast<qulonglong>(status.st_dev)) + ':'
        + QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_size)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_sec)) + '.'
        + QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_nsec)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_ctim.tv_sec)) + '.'
        + QByteArray::number(static_cast<qlonglong>(status.st_ctim.tv_nsec));
    for (const QByteArray& variable : info.environment) {
        identity += '\0';
        identity += variable;
    }
    return identity;
}

} // namespace Orvo::Infrastructure
