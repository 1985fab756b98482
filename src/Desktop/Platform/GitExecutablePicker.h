#pragma once

#include "Desktop/Platform/StorageProvider.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace Orvo::Desktop {

// The picker that chooses the git program: one file named "git".
class GitExecutablePicker {
public:
    // The chosen file's local path; none when nothing was chosen or the choice is not a local file.
    static QCoro::Task<std::optional<QString>> pickAsync(StorageProvider& storage);
};

} // namespace Orvo::Desktop
