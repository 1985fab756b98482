#pragma once

// The members the views bind, owner by owner, as the binding parts list them: for each member its name, its type
// as the meta-object system spells it, and how a view may use it. In Qt the binding vocabulary is the meta-object
// system: each member is a property of its owner's registered type.

#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Presentation/Text/DiscardQuestion.h"
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"
#include "Domain/Views/RepositoryHeader.h"
#include "Domain/Views/RepositoryOverview.h"
#include "Domain/Views/Sync/AccountRow.h"
#include "ViewModels/Accounts/AccountsViewModel.h"
#include "ViewModels/Accounts/DeviceLoginPrompt.h"
#include "ViewModels/Blocks/ConfirmationBase.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/FileStatusPage.h"
#include "ViewModels/Shell/HistoryPage.h"
#include "ViewModels/Shell/MergePage.h"
#include "ViewModels/Shell/PickPage.h"
#include "ViewModels/Shell/RebasePage.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/CoAuthorsViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusRow.h"

#include <QMetaObject>

#include <vector>

namespace Orvo::Tests::Bindings {

enum class Access {
    // A view may write it: writable, with a change signal.
    ReadWrite,
    // Read only; it changes, and says so with a change signal.
    Changing,
    // Read only, fixed for the owner's life: constant.
    Fixed,
    // A command the owner makes once: read only and constant.
    Command,
    // A member of a plain record (a value type): read only through its record, which carries no change signals.
    Record,
};

enum class Presence {
    // On the owner as soon as its type exists; a member whose type does not exist yet cannot be there.
    WithItsType,
    // Lands with the views that bind it: checked once it is there.
    Later,
};

struct Member {
    const char* name;
    const char* type;
    Access access;
    Presence presence = Presence::WithItsType;
};

// An owner that exists; a later part's owner joins the tables when it lands.
struct Owner {
    const char* part;
    // The C++ type, its meta-object, and the QML type it is registered as (none for a record, a value type the
    // views reach through its holder).
    const char* type;
    const QMetaObject* meta;
    const char* qmlName;
    std::vector<Member> members;
};

// Shell, navigator and page bindings.
inline const std::vector<Owner>& shellOwners()
{
    static const std::vector<Owner> owners {
        { "12.102", "Orvo::ViewModels::ShellViewModel", &Orvo::ViewModels::ShellViewModel::staticMetaObject,
            "ShellViewModel",
            {
                { "isSyncDetailsExpanded", "bool", Access::ReadWrite },
                { "fileStatusPage", "Orvo::ViewModels::FileStatusPage", Access::Changing },
                // The repository list while the navigator shows it, else none.
                { "currentPage", "Orvo::ViewModels::RepositoryCatalogViewModel*", Access::Changing },
                // The section's page record; its views land with the history and operation pages.
                { "currentSection", "QVariant", Access::Changing, Presence::Later },
                { "showsRepositoryActions", "bool", Access::Changing },
                { "showsCancel", "bool", Access::Changing },
                { "showsWorkspace", "bool", Access::Changing },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Fixed },
                { "catalog", "Orvo::ViewModels::RepositoryCatalogViewModel*", Access::Fixed },
                { "autoFetch", "Orvo::ViewModels::AutoFetchViewModel*", Access::Fixed },
                { "git", "Orvo::ViewModels::GitSetupViewModel*", Access::Fixed },
                { "statusBar", "Orvo::Application::StatusBarState*", Access::Fixed },
                { "session", "Orvo::Application::RepositorySession*", Access::Fixed },
                { "repository", "Orvo::Application::Repository*", Access::Changing },
                { "header", "Orvo::Domain::RepositoryHeader", Access::Changing },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Changing },
                { "discard", "Orvo::ViewModels::DiscardViewModel*", Access::Changing },
                { "stash", "Orvo::ViewModels::StashViewModel*", Access::Changing },
                { "branches", "Orvo::ViewModels::BranchesViewModel*", Access::Changing },
                { "tags", "Orvo::ViewModels::TagsViewModel*", Access::Changing },
                { "revert", "Orvo::ViewModels::RevertViewModel*", Access::Changing },
                { "cherryPick", "Orvo::ViewModels::CherryPickViewModel*", Access::Changing },
                { "reset", "Orvo::ViewModels::ResetViewModel*", Access::Changing },
                { "rewrite", "Orvo::ViewModels::RewriteViewModel*", Access::Changing },
                { "remoteSettings", "Orvo::ViewModels::RemoteSettingsViewModel*", Access::Changing },
                { "repositoryDetails", "Orvo::ViewModels::RepositoryDetailsViewModel*", Access::Changing },
                { "pick", "Orvo::ViewModels::PickViewModel*", Access::Changing },
                { "goTo", "Orvo::ViewModels::GoToCommitViewModel*", Access::Changing },
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Changing },
                { "merge", "Orvo::ViewModels::MergeViewModel*", Access::Changing },
                { "rebase", "Orvo::ViewModels::RebaseViewModel*", Access::Changing },
                { "mergeDialog", "Orvo::ViewModels::MergeDialogViewModel*", Access::Changing },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Changing },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Changing },
                { "sync", "Orvo::ViewModels::SyncViewModel*", Access::Changing },
                { "publish", "Orvo::ViewModels::PublishViewModel*", Access::Changing },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openTerminalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "refreshCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "closeRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openSuperprojectCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.102", "Orvo::ViewModels::Navigator", &Orvo::ViewModels::Navigator::staticMetaObject, "Navigator",
            {
                { "section", "Orvo::Domain::WorkspaceSection", Access::ReadWrite },
                { "showFileStatusCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showSearchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showRebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showConflictsCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showPickCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.102", "Orvo::ViewModels::FileStatusPage", &Orvo::ViewModels::FileStatusPage::staticMetaObject, nullptr,
            {
                { "fileStatus", "Orvo::ViewModels::FileStatusViewModel*", Access::Record },
                { "commit", "Orvo::ViewModels::CommitViewModel*", Access::Record },
                { "discard", "Orvo::ViewModels::DiscardViewModel*", Access::Record },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "open", "Orvo::ViewModels::Command*", Access::Record },
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Record },
                { "forcePush", "Orvo::ViewModels::ForcePushViewModel*", Access::Record },
                { "history", "Orvo::ViewModels::HistoryViewModel*", Access::Record },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Record },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Record },
            } },
        { "12.102", "Orvo::ViewModels::HistoryPage", &Orvo::ViewModels::HistoryPage::staticMetaObject, nullptr,
            {
                { "history", "Orvo::ViewModels::HistoryViewModel*", Access::Record },
                { "goTo", "Orvo::ViewModels::GoToCommitViewModel*", Access::Record },
                { "stash", "Orvo::ViewModels::StashViewModel*", Access::Record },
                { "branches", "Orvo::ViewModels::BranchesViewModel*", Access::Record },
                { "tags", "Orvo::ViewModels::TagsViewModel*", Access::Record },
                { "revert", "Orvo::ViewModels::RevertViewModel*", Access::Record },
                { "cherryPick", "Orvo::ViewModels::CherryPickViewModel*", Access::Record },
                { "reset", "Orvo::ViewModels::ResetViewModel*", Access::Record },
                { "rewrite", "Orvo::ViewModels::RewriteViewModel*", Access::Record },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Record },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "cancel", "Orvo::ViewModels::Command*", Access::Record },
            } },
        { "12.102", "Orvo::ViewModels::ConflictsPage", &Orvo::ViewModels::ConflictsPage::staticMetaObject, nullptr,
            {
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Record },
                { "conflict", "Orvo::ViewModels::ConflictViewModel*", Access::Record },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "12.102", "Orvo::ViewModels::MergePage", &Orvo::ViewModels::MergePage::staticMetaObject, nullptr,
            {
                { "merge", "Orvo::ViewModels::MergeViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "commit", "Orvo::ViewModels::CommitViewModel*", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "12.102", "Orvo::ViewModels::RebasePage", &Orvo::ViewModels::RebasePage::staticMetaObject, nullptr,
            {
                { "rebase", "Orvo::ViewModels::RebaseViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "12.102", "Orvo::ViewModels::PickPage", &Orvo::ViewModels::PickPage::staticMetaObject, nullptr,
            {
                { "pick", "Orvo::ViewModels::PickViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "12.102", "Orvo::Domain::RepositoryHeader", &Orvo::Domain::RepositoryHeader::staticMetaObject, nullptr,
            {
                { "repositoryName", "QString", Access::Record },
                { "branchText", "QString", Access::Record },
                { "superproject", "QString", Access::Record },
                { "gitVersionText", "QString", Access::Record },
            } },
    };
    return owners;
}

// Dialog block bindings: one confirmation block serves every subject type (its subject is a variant), one form
// every draft.
inline const std::vector<Owner>& blockOwners()
{
    static const std::vector<Owner> owners {
        { "12.109", "Orvo::ViewModels::ConfirmationBase", &Orvo::ViewModels::ConfirmationBase::staticMetaObject,
            "ConfirmationBase",
            {
                { "subject", "QVariant", Access::Changing },
                { "isOpen", "bool", Access::Changing },
                { "text", "QString", Access::Changing },
                { "message", "QString", Access::ReadWrite },
                { "isRunning", "bool", Access::Changing },
                { "confirmCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.109", "Orvo::ViewModels::Form", &Orvo::ViewModels::Form::staticMetaObject, "Form",
            {
                { "isOpen", "bool", Access::ReadWrite },
                { "notice", "QString", Access::ReadWrite },
                { "hasNotice", "bool", Access::Changing },
            } },
        { "12.109", "Orvo::ViewModels::Fold", &Orvo::ViewModels::Fold::staticMetaObject, "Fold",
            {
                { "isOpen", "bool", Access::Changing },
                { "toggleCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    return owners;
}

// Working-tree bindings: the file lists, the diff pane, the composer with its co-author picker, the discard
// questions and the file actions. The records the Part names that no view reaches through the meta-object system
// (the status entry, the identity, a commit file's metadata, an ignore choice) are handed to views as texts and
// variants by their holders and have no rows here.
inline const std::vector<Owner>& workingTreeOwners()
{
    static const std::vector<Owner> owners {
        { "12.104", "Orvo::ViewModels::FileStatusViewModel", &Orvo::ViewModels::FileStatusViewModel::staticMetaObject,
            "FileStatusViewModel",
            {
                { "selectedStaged", "QVariant", Access::ReadWrite },
                { "selectedUnstaged", "QVariant", Access::ReadWrite },
                { "selectedStatus", "QVariant", Access::ReadWrite },
                { "stagedFiles", "Orvo::ViewModels::StatusList*", Access::Changing },
                { "unstagedFiles", "Orvo::ViewModels::StatusList*", Access::Changing },
                { "hasSelection", "bool", Access::Changing },
                { "stagedEmpty", "bool", Access::Changing },
                { "unstagedEmpty", "bool", Access::Changing },
                { "stagedSelection", "Orvo::ViewModels::RowSelection*", Access::Fixed },
                { "unstagedSelection", "Orvo::ViewModels::RowSelection*", Access::Fixed },
                { "submoduleNotice", "QString", Access::Changing },
                { "updateSubmodulesCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::StatusList", &Orvo::ViewModels::StatusList::staticMetaObject, "StatusList",
            {
                { "count", "int", Access::Changing },
            } },
        { "12.104", "Orvo::ViewModels::StatusRow", &Orvo::ViewModels::StatusRow::staticMetaObject, nullptr,
            {
                { "file", "QVariant", Access::Record },
                { "pathText", "QString", Access::Record },
                { "code", "QString", Access::Record },
                { "isFile", "bool", Access::Record },
                { "ignoreFile", "QVariant", Access::Record },
                { "ignoreExtension", "QVariant", Access::Record },
                { "ignoreFolder", "QVariant", Access::Record },
                { "source", "QString", Access::Record },
                { "offersIgnore", "bool", Access::Record },
            } },
        { "12.104", "Orvo::ViewModels::CommitViewModel", &Orvo::ViewModels::CommitViewModel::staticMetaObject,
            "CommitViewModel",
            {
                { "commitMessage", "QString", Access::ReadWrite },
                { "isAmending", "bool", Access::ReadWrite },
                // Set by the view model only; the views read them.
                { "stageActionText", "QString", Access::Changing },
                { "unstageActionText", "QString", Access::Changing },
                { "repository", "Orvo::Application::Repository*", Access::Fixed },
                { "coAuthorPicker", "Orvo::ViewModels::CoAuthorsViewModel*", Access::Fixed },
                { "signingText", "QString", Access::Changing },
                { "amendWarning", "QString", Access::Changing },
                { "canAmend", "bool", Access::Changing },
                { "authorText", "QString", Access::Changing },
                { "committerText", "QString", Access::Changing },
                // The co-authors as their display texts.
                { "coAuthorList", "QStringList", Access::Changing },
                { "messageHint", "QString", Access::Changing },
                { "commitTip", "QString", Access::Changing },
                { "commitActionText", "QString", Access::Changing },
                { "unstageTip", "QString", Access::Changing },
                { "commitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "stageSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "unstageSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "removeCoAuthorCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::CoAuthorsViewModel", &Orvo::ViewModels::CoAuthorsViewModel::staticMetaObject,
            "CoAuthorsViewModel",
            {
                { "search", "QString", Access::ReadWrite },
                { "isOpen", "bool", Access::ReadWrite },
                // The choices as their display texts.
                { "choiceTexts", "QStringList", Access::Changing },
                { "people", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::DiffViewModel", &Orvo::ViewModels::DiffViewModel::staticMetaObject,
            "DiffViewModel",
            {
                // Set by its owner only, from the reader's document.
                { "document", "QVariant", Access::Changing },
                { "isBusy", "bool", Access::Changing },
                { "loadPreviewCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::WorkingDiffViewModel", &Orvo::ViewModels::WorkingDiffViewModel::staticMetaObject,
            "WorkingDiffViewModel",
            {
                { "diff", "Orvo::ViewModels::DiffViewModel*", Access::Fixed },
                { "offer", "QVariant", Access::Changing },
                { "hunkDiscard", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "takeHunkCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "discardHunkCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::DiscardViewModel", &Orvo::ViewModels::DiscardViewModel::staticMetaObject,
            "DiscardViewModel",
            {
                { "confirmation", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "discardSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "stashInsteadOfDiscardCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.104", "Orvo::ViewModels::FileActionsViewModel", &Orvo::ViewModels::FileActionsViewModel::staticMetaObject,
            "FileActionsViewModel",
            {
                { "restore", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed, Presence::Later },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "revealCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "copyPathCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openSubmoduleCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "ignoreCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "saveVersionCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
                { "requestRestoreCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
                { "revertFileCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
            } },
        { "12.104", "Orvo::Domain::DiffDocument", &Orvo::Domain::DiffDocument::staticMetaObject, nullptr,
            {
                { "message", "QString", Access::Record },
                { "canPreview", "bool", Access::Record },
                { "presentation", "Orvo::Domain::DiffPresentation", Access::Record },
            } },
        { "12.104", "Orvo::Domain::DiffPresentation", &Orvo::Domain::DiffPresentation::staticMetaObject, nullptr,
            {
                { "isNewFile", "bool", Access::Record },
                { "isDeletedFile", "bool", Access::Record },
                { "changeLabel", "QString", Access::Record },
                { "addedText", "QString", Access::Record },
                { "removedText", "QString", Access::Record },
                { "syntaxNotice", "QString", Access::Record },
            } },
        { "12.104", "Orvo::Domain::DiscardQuestion", &Orvo::Domain::DiscardQuestion::staticMetaObject, nullptr,
            {
                { "title", "QString", Access::Record },
                { "description", "QString", Access::Record },
            } },
        { "12.104", "Orvo::Domain::HunkDiscardQuestion", &Orvo::Domain::HunkDiscardQuestion::staticMetaObject, nullptr,
            {
                { "title", "QString", Access::Record },
                { "description", "QString", Access::Record },
            } },
    };
    return owners;
}

// The accounts page of the settings window and the repository details dialog, with the records they hand the views.
inline const std::vector<Owner>& accountOwners()
{
    static const std::vector<Owner> owners {
        { "12.108", "Orvo::ViewModels::AccountsViewModel", &Orvo::ViewModels::AccountsViewModel::staticMetaObject,
            "AccountsViewModel",
            {
                { "memoryOnly", "bool", Access::ReadWrite },
                { "gitLabAddress", "QString", Access::ReadWrite },
                // Its setter is the owner's; the entry's open state follows it one way.
                { "showGitLabEntry", "bool", Access::ReadWrite },
                { "login", "Orvo::ViewModels::DeviceLoginPrompt*", Access::Fixed },
                { "vaultText", "QString", Access::Changing },
                { "status", "QString", Access::Changing },
                // AccountRow values.
                { "gitHubAccounts", "QVariantList", Access::Changing },
                { "gitLabAccounts", "QVariantList", Access::Changing },
                { "isBusy", "bool", Access::Changing },
                { "isIdle", "bool", Access::Changing },
                { "openDevicePageCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "addGitLabCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "keepAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestRemovalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "replaceTokenCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "retryStorageCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "addGitHubCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "confirmRemovalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "verifyAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.108", "Orvo::ViewModels::DeviceLoginPrompt", &Orvo::ViewModels::DeviceLoginPrompt::staticMetaObject,
            "DeviceLoginPrompt",
            {
                { "userCode", "QString", Access::Changing },
                { "hasCode", "bool", Access::Changing },
            } },
        { "12.108", "Orvo::Domain::AccountRow", &Orvo::Domain::AccountRow::staticMetaObject, nullptr,
            {
                { "account", "Orvo::Domain::AccountInfo", Access::Record },
                { "confirmsRemoval", "bool", Access::Record },
                { "display", "QString", Access::Record },
                { "storageText", "QString", Access::Record },
                { "identityText", "QString", Access::Record },
            } },
        { "12.108", "Orvo::ViewModels::RepositoryDetailsViewModel",
            &Orvo::ViewModels::RepositoryDetailsViewModel::staticMetaObject, "RepositoryDetailsViewModel",
            {
                { "isOpen", "bool", Access::Changing },
                { "details", "Orvo::Application::LoaderBase*", Access::Fixed },
                // A RepositoryOverview, or nothing while there is nothing to show.
                { "overview", "QVariant", Access::Changing },
                { "closeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "revealCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "copyPathCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showPersonCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "12.108", "Orvo::Domain::RepositoryOverview", &Orvo::Domain::RepositoryOverview::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "path", "QString", Access::Record },
                { "branch", "QString", Access::Record },
                { "commits", "QString", Access::Record },
                { "dates", "QString", Access::Record },
                // ContributorRow values.
                { "people", "QVariantList", Access::Record },
                // DetailColumn values.
                { "factColumns", "QVariantList", Access::Record },
            } },
        { "12.108", "Orvo::Domain::ContributorRow", &Orvo::Domain::ContributorRow::staticMetaObject, nullptr,
            {
                { "identity", "Orvo::Domain::GitIdentity", Access::Record },
                { "commits", "QString", Access::Record },
            } },
        { "12.108", "Orvo::Domain::DetailColumn", &Orvo::Domain::DetailColumn::staticMetaObject, nullptr,
            {
                // DetailFact values.
                { "facts", "QVariantList", Access::Record },
            } },
        { "12.108", "Orvo::Domain::DetailFact", &Orvo::Domain::DetailFact::staticMetaObject, nullptr,
            {
                { "label", "QString", Access::Record },
                { "value", "QString", Access::Record },
            } },
    };
    return owners;
}

} // namespace Orvo::Tests::Bindings
