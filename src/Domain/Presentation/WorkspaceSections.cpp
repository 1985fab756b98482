/*
 * Ties the git operation in progress to the workspace pages: which page a repository opens on, and
 * which pages are available meanwhile. The two switches have to agree, because the page that open
 * picks must also exist for that operation.
 */
#include "Domain/Presentation/WorkspaceSections.h"

namespace Orvo::Domain::WorkspaceSections {

WorkspaceSection open(RepositoryOperation operation) noexcept
{
    switch (operation) {
    case RepositoryOperation::Merge: return WorkspaceSection::Merge;
    case RepositoryOperation::Rebase: return WorkspaceSection::Rebase;
    case RepositoryOperation::CherryPick:
    case RepositoryOperation::Revert: return WorkspaceSection::Pick;
    // Conflict ends up here as well: its Conflicts page exists, but the repository still opens on
    // the file status page.
    default: return WorkspaceSection::FileStatus;
    }
}

bool exists(WorkspaceSection section, RepositoryOperation operation) noexcept
{
    switch (section) {
    case WorkspaceSection::FileStatus:
    case WorkspaceSection::History:
    case WorkspaceSection::Search:
    case WorkspaceSection::Repositories: return true;
    case WorkspaceSection::Merge: return operation == RepositoryOperation::Merge;
    case WorkspaceSection::Rebase: return operation == RepositoryOperation::Rebase;
    case WorkspaceSection::Conflicts: return operation == RepositoryOperation::Conflict;
    case WorkspaceSection::Pick:
        return operation == RepositoryOperation::CherryPick || operation == RepositoryOperation::Revert;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new section is not handled.
    return false;
}

bool showsDecidedDiff(WorkspaceSection section) noexcept
{
    return section == WorkspaceSection::Merge || section == WorkspaceSection::Rebase
        || section == WorkspaceSection::Pick;
}

} // namespace Orvo::Domain::WorkspaceSections
