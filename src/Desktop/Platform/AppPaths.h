#pragma once

#include "Desktop/Platform/LaunchMode.h"

#include <QString>

#include <optional>

namespace Orvo::Desktop {

// Where this run keeps each of its settings files: all six set, or all six none when the run has no settings file
// (and then keeps nothing).
struct AppPaths {
    // "settings.json" in the folder "Orvo" of the user's local application data, or the probe settings path.
    std::optional<QString> settingsFile;
    // The following four beside the settings file.
    std::optional<QString> accountsFile;
    std::optional<QString> repositoriesFile;
    std::optional<QString> gitChoiceFile;
    // The settings file's path followed by ".diff.json".
    std::optional<QString> layoutFile;
    std::optional<QString> crashLogFolder;

    bool operator==(const AppPaths&) const = default;

    // A probe or smoke run uses its probe settings path and never the user's folder; any other run the user's
    // local application data folder when it is an absolute path. No or an empty candidate: no settings file.
    static AppPaths resolve(const LaunchMode& mode, const QString& localApplicationData);
    // The folder of the settings file's full path, joined with the name.
    static QString sibling(const QString& settingsFile, const QString& name);
};

} // namespace Orvo::Desktop
