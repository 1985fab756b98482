/*
 * Lists where git's global configuration may lie, from environment variables given through a
 * lookup; the returned files need not exist.
 */
#include "Infrastructure/Watching/GlobalConfigFiles.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure::GlobalConfigFiles {

namespace {

QString nonEmpty(const EnvironmentLookup& environment, const char* name)
{
    // Unset and empty become the same here, so an empty variable falls through to the next choice.
    return environment(name).value_or(QString());
}

} // namespace

QStringList of(const EnvironmentLookup& environment)
{
    const QString global = nonEmpty(environment, "GIT_CONFIG_GLOBAL");
    if (!global.isEmpty())
        return { global };
    QString home = nonEmpty(environment, "HOME");
    if (home.isEmpty()) {
        const QString drive = nonEmpty(environment, "HOMEDRIVE") + nonEmpty(environment, "HOMEPATH");
        // HOMEDRIVE and HOMEPATH count only if joined they name an existing folder, as "C:" and
        // "\Users\a" may; otherwise USERPROFILE is taken without that check.
        home = !drive.isEmpty() && QFileInfo(drive).isDir() ? drive : nonEmpty(environment, "USERPROFILE");
    }
    if (home.isEmpty())
        return {};
    QString configuration = nonEmpty(environment, "XDG_CONFIG_HOME");
    if (configuration.isEmpty())
        configuration = QDir(home).filePath(QStringLiteral(".config"));
    return { QDir(configuration).filePath(QStringLiteral("git/config")),
        QDir(home).filePath(QStringLiteral(".gitconfig")) };
}

QStringList ofProcess()
{
    return of([](const char* name) -> std::optional<QString> {
        // Tested first because qEnvironmentVariable alone gives an empty string for an unset
        // variable.
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qEnvironmentVariable(name);
    });
}

} // namespace Orvo::Infrastructure::GlobalConfigFiles
