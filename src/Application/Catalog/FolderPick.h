#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Application {

// What asking the desktop shell for a folder came to: the chosen folder, or none, and whether the picker itself
// failed (as opposed to being closed).
struct FolderPick {
    // Shows a folder picker; gives the chosen folder, or none when the user closed it.
    using Picker = std::function<QCoro::Task<std::optional<QString>>()>;

    std::optional<QString> path;
    bool failed = false;

    bool operator==(const FolderPick& other) const = default;

    // Runs the picker. Never fails: a cancellation is no folder, any other failure no folder and failed.
    static QCoro::Task<FolderPick> askAsync(Picker picker);
};

} // namespace Orvo::Application
