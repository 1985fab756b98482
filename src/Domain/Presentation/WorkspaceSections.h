#pragma once

#include "Domain/Status/RepositoryOperation.h"

namespace Orvo::Domain {

// The pages of an open repository's workspace.
enum class WorkspaceSection {
    FileStatus = 0,
    History = 1,
    Search = 2,
    Merge = 3,
    Rebase = 4,
    Repositories = 5,
    Conflicts = 6,
    Pick = 7,
};

// Which workspace sections exist during which git operation, and which show the decided diff.
namespace WorkspaceSections {

// The section to show when a repository opens in that operation.
WorkspaceSection open(RepositoryOperation operation) noexcept;
// Whether the section is available in that operation; an unknown section never is.
bool exists(WorkspaceSection section, RepositoryOperation operation) noexcept;
// Whether the section shows the decided diff of an operation rather than the working diff.
bool showsDecidedDiff(WorkspaceSection section) noexcept;

} // namespace WorkspaceSections

} // namespace Orvo::Domain
