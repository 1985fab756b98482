#include "Infrastructure/Git/Processes/GitProgramIdentity.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Whether git reads the variable (an entry "NAME=value") for an answer that depends on no
// repository: its own variables (the configuration files, the identity, the attribute files, the
// program folder), where the user's configuration lives, where programs are found, the language of
// its messages, and the e-mail fallback of the identity. The trace variables only say where git
// reports what it does.
bool readByGit(const QByteArray& entry)
{
    const qsizetype equals = entry.indexOf('=');
    const QByteArray name = equals < 0 ? entry : entry.first(equals);
    if (name.startsWith("GIT_"))
        return !name.startsWith("GIT_TRACE");
    if (name.startsWith("LC_"))
        return true;
    for (const char* known : { "HOME", "XDG_CONFIG_HOME", "PATH", "LANG", "LANGUAGE", "EMAIL" }) {
        if (name == known)
            return true;
    }
    return false;
}

} // namespace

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
    QByteArrayList read;
    std::copy_if(info.environment.begin(), info.environment.end(), std::back_inserter(read), readByGit);
    std::sort(read.begin(), read.end());
    for (const QByteArray& variable : read) {
        identity += '\0';
        identity += variable;
    }
    return identity;
}

} // namespace Orvo::Infrastructure
