#pragma once

namespace Orvo::Application {

// Where the update check of the About page stands.
enum class UpdateState {
    NotChecked = 0,
    Checking = 1,
    UpToDate = 2,
    Available = 3,
    Failed = 4,
};

} // namespace Orvo::Application
