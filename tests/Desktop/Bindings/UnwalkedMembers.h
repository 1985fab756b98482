/*
 * Pairs the C++ name of an owner type with the names of its properties that have no row in the
 * binding tables. The data is plain text: an entry is matched to an owner through the type string,
 * and its names complete the rows of that owner. For LayoutPreferences that means the eight rows
 * in applicationStateOwners plus autoFetchMinutes here. Nothing from the application is included,
 * so the compiler does not tie these strings to the classes, and renaming a class or a property
 * still compiles with the old text left in place.
 */
#pragma once

// The properties of the walked owners that no table holds: members only C++ reads, and members the views bind that
// the walk does not take in yet. With the tables they account for every property an owner's type declares, so a
// property added to an owner joins a table (or, if no view binds it, this list) and a row taken out of a table
// shows.

#include <vector>

namespace Orvo::Tests::Bindings {

// Entries are aggregate-initialised in the order of the fields, the type first and then its names,
// so reordering the fields means rewriting the list below.
struct Unwalked {
    // The owner's C++ type, as the tables spell it.
    const char* type;
    // Bare names without a value type or access kind, so a changed property type does not show
    // here. These are const char pointers, and == between two of them compares addresses; compare
    // the text instead. CommitPanel shows the split: selectedFile has a row in its table, and
    // selectedIndex stands here.
    std::vector<const char*> names;
};

// A type with nothing left out has no entry at all: LiveRefresh has a table with its status row
// but does not appear here. A lookup that finds nothing therefore stands for an empty list of
// names, not for an unknown type.
inline const std::vector<Unwalked>& unwalkedMembers()
{
    // Built on the first call and shared by later ones. Types are sorted by their full name, and
    // so are the names within an entry, with capitals before small letters, which puts BranchRow
    // ahead of BranchesViewModel. Each type has one entry, so a further name joins the existing
    // entry. When a property gets a row in its owner's table, take its name out here, and drop the
    // entry once its last name is gone.
    static const std::vector<Unwalked> members {
        { "Orvo::Application::LayoutPreferences", { "autoFetchMinutes" } },
        { "Orvo::Application::Repository", { "canWrite", "isReading", "needsReview" } },
        { "Orvo::Application::RepositorySession", { "canClose", "canRefresh", "current", "path" } },
        { "Orvo::Application::StatusBarState", { "syncDetails", "syncOperationText", "writeDetails" } },
        { "Orvo::Domain::DiffDocument", { "isCompleteText" } },
        { "Orvo::Domain::DiscardQuestion", { "subtitle" } },
        { "Orvo::Domain::HunkDiscardQuestion", { "subtitle" } },
        { "Orvo::Domain::RepositoryHeader", { "warning" } },
        { "Orvo::ViewModels::AccountGroup", { "isLoaded", "providerName", "rows", "visibleRows" } },
        { "Orvo::ViewModels::BlameViewModel", { "hasSelectedRow" } },
        { "Orvo::ViewModels::BranchDraft", { "isValid" } },
        { "Orvo::ViewModels::BranchNameDraft", { "isValid" } },
        { "Orvo::ViewModels::BranchRenameDraft", { "currentName", "isUnchanged", "isValid" } },
        { "Orvo::ViewModels::BranchRow",
            { "canDelete", "canMerge", "canRename", "canRequest", "deleteSubtitle", "hasRequest", "isCurrent",
                "isRemote", "mergeTip", "requestIcon", "requestLabel", "tooltip" } },
        { "Orvo::ViewModels::BranchesViewModel", { "repository" } },
        { "Orvo::ViewModels::CatalogFilterViewModel", { "filterGroup", "scope", "visibleLocalRows" } },
        { "Orvo::ViewModels::CatalogState", { "isChoosingFolder" } },
        { "Orvo::ViewModels::CloneViewModel", { "state" } },
        { "Orvo::ViewModels::CoAuthorsViewModel", { "choiceRows" } },
        { "Orvo::ViewModels::CommitFileRow", { "commit" } },
        { "Orvo::ViewModels::CommitPanel", { "selectedIndex" } },
        { "Orvo::ViewModels::CommitViewModel", { "coAuthorRows" } },
        { "Orvo::ViewModels::ConflictPartRow", { "block" } },
        { "Orvo::ViewModels::ConflictRow", { "canMarkResolved" } },
        { "Orvo::ViewModels::DiffViewModel", { "canPreview", "message", "presentation" } },
        { "Orvo::ViewModels::DiscardViewModel", { "description", "title" } },
        { "Orvo::ViewModels::FileStatusViewModel", { "selection" } },
        { "Orvo::ViewModels::GoToCommitViewModel", { "currentHeadId", "detachedCardText" } },
        { "Orvo::ViewModels::HistoryViewModel", { "loadMoreHistoryCommand" } },
        { "Orvo::ViewModels::LocalRepositoriesViewModel", { "additionMessage" } },
        { "Orvo::ViewModels::LocalRepositoryRow", { "entry", "source", "status" } },
        { "Orvo::ViewModels::MergeBranchesViewModel", { "openCommand" } },
        { "Orvo::ViewModels::MergeViewModel", { "branch", "incoming" } },
        { "Orvo::ViewModels::Navigator", { "operation" } },
        { "Orvo::ViewModels::RemoteRepositoryRow", { "providerName" } },
        { "Orvo::ViewModels::RemoteSettingsViewModel", { "editing", "removing" } },
        { "Orvo::ViewModels::RepositoryCatalogViewModel", { "hasRepository" } },
        { "Orvo::ViewModels::ResetViewModel", { "mode" } },
        { "Orvo::ViewModels::ResolutionViewModel", { "otherName", "showConflictCommand", "yoursName" } },
        { "Orvo::ViewModels::ResolvedRow", { "kind" } },
        { "Orvo::ViewModels::ShellViewModel",
            { "branchText", "forcePush", "gitVersionText", "hasRepository", "history", "isBusy", "layout",
                "prepareCommitCommand", "preview", "recoveryIndex", "repositoryName", "sectionNumber",
                "showsFileStatus", "showsHistory", "superproject", "watcher" } },
        { "Orvo::ViewModels::StashDraft", { "isValid" } },
        { "Orvo::ViewModels::StashRow", { "id", "reference" } },
        { "Orvo::ViewModels::StatusList", { "isStaged" } },
        { "Orvo::ViewModels::StatusRow",
            { "description", "ignoreExtensionLabel", "ignoreFileLabel", "ignoreFolderLabel", "originalPathText",
                "submoduleIsCheckedOut" } },
        { "Orvo::ViewModels::SyncSelection", { "branches", "remoteName", "selectedBranch" } },
        { "Orvo::ViewModels::SyncViewModel", { "fetchFailure", "hasFetchFailure" } },
        { "Orvo::ViewModels::TagDraft", { "isValid", "remote", "signsTags" } },
        { "Orvo::ViewModels::TagsViewModel", { "repository" } },
        { "Orvo::ViewModels::WorkingDiffViewModel",
            { "discardDescription", "discardHunkText", "discardLinesText", "discardSubtitle", "discardTitle",
                "hunkText", "linesText", "unstages" } },
    };
    // The vector is const and lives until static objects are destroyed at exit, so references to
    // its entries stay good between calls.
    return members;
}

} // namespace Orvo::Tests::Bindings
