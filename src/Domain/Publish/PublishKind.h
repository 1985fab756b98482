#pragma once

namespace Orvo::Domain {

// What a publish does.
enum class PublishKind {
    // Create a hosted repository and add it as a remote.
    CreateRepository = 0,
    // Add a remote by its address.
    AddRemote = 1,
    // Push to a remote that is already configured.
    ExistingRemote = 2,
};

} // namespace Orvo::Domain
