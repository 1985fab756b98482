#pragma once

// The members the views bind, owner by owner, as the binding parts list them: for each member its name, its type
// as the meta-object system spells it, and how a view may use it. In Qt the binding vocabulary is the meta-object
// system: each member is a property of its owner's registered type.

#include "Domain/Views/RepositoryHeader.h"
#include "ViewModels/Blocks/ConfirmationBase.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/FileStatusPage.h"
#include "ViewModels/Shell/HistoryPage.h"
#include "ViewModels/Shell/MergePage.h"
#include "ViewModels/Shell/PickPage.h"
#include "ViewModels/Shell/RebasePage.h"
#include "ViewModels/Shell/ShellViewModel.h"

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

} // namespace Orvo::Tests::Bindings
