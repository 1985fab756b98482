/*
 * Derives the paths of a run's files from one settings file path, or leaves them all unset when
 * there is none.
 */
#include "Desktop/Platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Desktop {

AppPaths AppPaths::resolve(const LaunchMode& mode, const QString& localApplicationData)
{
    std::optional<QString> candidate;
    // A probe run without a path ends up with no candidate instead of falling through to the
    // user's folder.
    if (mode.isProbeMode)
        candidate = mode.probeSettingsPath;
    else if (!localApplicationData.isEmpty() && QDir::isAbsolutePath(localApplicationData))
        candidate = QDir(localApplicationData).filePath(QStringLiteral("Orvo/settings.json"));
    if (!candidate || candidate->isEmpty())
        return {};
    const QString& settings = *candidate;
    return AppPaths {
        .settingsFile = settings,
        .accountsFile = sibling(settings, QStringLiteral("accounts.json")),
        .repositoriesFile = sibling(settings, QStringLiteral("repositories.json")),
        .gitChoiceFile = sibling(settings, QStringLiteral("git.json")),
        .layoutFile = settings + QStringLiteral(".diff.json"),
        .crashLogFolder = sibling(settings, QStringLiteral("crash-logs")),
    };
}

QString AppPaths::sibling(const QString& settingsFile, const QString& name)
{
    // A relative "p/s.json" in working directory "/w" gives "/w/p/accounts.json", while
    // settingsFile itself stays relative.
    return QDir(QFileInfo(settingsFile).absolutePath()).filePath(name);
}

} // namespace Orvo::Desktop
