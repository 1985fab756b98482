/*
 * Builds two tables that describe view model classes as data: one for the repository page with its
 * clone dialog, one for publishing. An entry pairs a group label, a class name and the class's Qt
 * meta-object with a list of members, and a member is a name, a type written as text and an Access
 * value. Nothing here reads a view model or needs an instance; the meta-object pointer is what
 * lets a caller hold the listed texts against the real class. Both functions build their table on
 * the first call and hand out the same constant vector afterwards, and neither depends on the
 * other having run.
 */
#pragma once

// The members the repository list page and the publish dialog bind, owner by owner (see BindingTables.h). The
// selectors of the publish dialog show texts and select by index, so a selection is an integer the view writes.

#include "Desktop/Bindings/BindingTables.h"
#include "ViewModels/Publish/PublishViewModel.h"
#include "ViewModels/Repositories/AccountGroup.h"
#include "ViewModels/Repositories/CatalogFilterViewModel.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/CloneViewModel.h"
#include "ViewModels/Repositories/LocalRepositoriesViewModel.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"
#include "ViewModels/Repositories/RemoteRepositoryList.h"
#include "ViewModels/Repositories/RemoteRepositoryRow.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <vector>

namespace Orvo::Tests::Bindings {

// The repository list page: its view model, the selection state, the filter, the account groups and their rows.
inline const std::vector<Owner>& catalogOwners()
{
    // Entries follow the object tree. The first class exposes clone, filter, local and state as
    // Fixed pointers, and each of those four classes has its own entry below. accountGroups is a
    // QList<QObject*>, so its type text does not tell which class the elements have; AccountGroup
    // is described by a separate entry, and selectedRemote is a plain QObject* in the same way.
    // Group labels are not keys: seven entries share "repository catalog" and CloneViewModel alone
    // has "clone dialog". Member names repeat too, for example iconKind is Fixed in AccountGroup
    // but Changing in RemoteRepositoryRow, so a member is identified by class and name together.
    static const std::vector<Owner> owners {
        { "repository catalog", "Orvo::ViewModels::RepositoryCatalogViewModel",
            &Orvo::ViewModels::RepositoryCatalogViewModel::staticMetaObject, "RepositoryCatalogViewModel",
            {
                { "accountGroups", "QList<QObject*>", Access::ReadWrite },
                { "clone", "Orvo::ViewModels::CloneViewModel*", Access::Fixed },
                { "filter", "Orvo::ViewModels::CatalogFilterViewModel*", Access::Fixed },
                { "local", "Orvo::ViewModels::LocalRepositoriesViewModel*", Access::Fixed },
                { "state", "Orvo::ViewModels::CatalogState*", Access::Fixed },
                { "allCountText", "QString", Access::Changing },
                { "hasAccounts", "bool", Access::Changing },
                { "repository", "Orvo::Application::Repository*", Access::Changing },
                { "activateRemoteCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openEntryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "beginCloneCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openWebCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "revealCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestSettingsCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "backCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openSelectedRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "refreshCatalogCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "repository catalog", "Orvo::ViewModels::CatalogState", &Orvo::ViewModels::CatalogState::staticMetaObject,
            "CatalogState",
            {
                { "selectedLocal", "Orvo::ViewModels::LocalRepositoryRow*", Access::ReadWrite },
                { "selectedRemote", "QObject*", Access::ReadWrite },
                { "message", "QString", Access::ReadWrite },
                { "isCloning", "bool", Access::Changing },
                { "isBusy", "bool", Access::Changing },
                { "hasSelection", "bool", Access::Changing },
                { "hasSelectedLocal", "bool", Access::Changing },
                { "hasSelectedRemote", "bool", Access::Changing },
            } },
        { "repository catalog", "Orvo::ViewModels::CatalogFilterViewModel",
            &Orvo::ViewModels::CatalogFilterViewModel::staticMetaObject, "CatalogFilterViewModel",
            {
                { "catalogSearch", "QString", Access::ReadWrite },
                { "visibleLocalList", "Orvo::ViewModels::LocalRepositoryList*", Access::Fixed },
                { "hasVisibleLocalRows", "bool", Access::Changing },
                { "isAllFilter", "bool", Access::Changing },
                { "isLocalFilter", "bool", Access::Changing },
                { "showLocalGroup", "bool", Access::Changing },
                { "showAllRepositoriesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showLocalRepositoriesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "repository catalog", "Orvo::ViewModels::AccountGroup", &Orvo::ViewModels::AccountGroup::staticMetaObject,
            "AccountGroup",
            {
                { "selectedRow", "Orvo::ViewModels::RemoteRepositoryRow*", Access::ReadWrite },
                { "visibleList", "Orvo::ViewModels::RemoteRepositoryList*", Access::Fixed },
                { "fold", "Orvo::ViewModels::Fold*", Access::Fixed },
                { "loadCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "iconKind", "QString", Access::Fixed },
                { "title", "QString", Access::Fixed },
                { "headerText", "QString", Access::Changing },
                { "countText", "QString", Access::Changing },
                { "loadText", "QString", Access::Changing },
                { "isVisible", "bool", Access::Changing },
                { "isFiltered", "bool", Access::ReadWrite },
                { "hasVisibleRows", "bool", Access::Changing },
                { "isLoading", "bool", Access::Changing },
                { "message", "QString", Access::Changing },
                { "hasMessage", "bool", Access::Changing },
            } },
        { "repository catalog", "Orvo::ViewModels::RemoteRepositoryRow",
            &Orvo::ViewModels::RemoteRepositoryRow::staticMetaObject, "RemoteRepositoryRow",
            {
                { "local", "Orvo::ViewModels::LocalRepositoryRow*", Access::ReadWrite },
                { "fullName", "QString", Access::Fixed },
                { "isCloned", "bool", Access::Changing },
                { "iconKind", "QString", Access::Changing },
                { "stateText", "QString", Access::Changing },
                { "subtitleText", "QString", Access::Changing },
                { "note", "QString", Access::Changing },
                { "visibilityText", "QString", Access::Fixed },
                { "defaultBranchText", "QString", Access::Fixed },
                { "updatedText", "QString", Access::Fixed },
                { "webText", "QString", Access::Fixed },
                { "providerIconKind", "QString", Access::Fixed },
                { "viewText", "QString", Access::Fixed },
            } },
        { "repository catalog", "Orvo::ViewModels::LocalRepositoriesViewModel",
            &Orvo::ViewModels::LocalRepositoriesViewModel::staticMetaObject, "LocalRepositoriesViewModel",
            {
                { "localRows", "Orvo::ViewModels::LocalRepositoryList*", Access::Fixed },
                { "localCountText", "QString", Access::Changing },
                { "localHeaderText", "QString", Access::Changing },
                { "fold", "Orvo::ViewModels::Fold*", Access::Fixed },
                { "removal", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "initialization", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "addRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestRemoveRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "repository catalog", "Orvo::ViewModels::LocalRepositoryRow",
            &Orvo::ViewModels::LocalRepositoryRow::staticMetaObject, "LocalRepositoryRow",
            {
                { "name", "QString", Access::Changing },
                { "path", "QString", Access::Changing },
                { "branchText", "QString", Access::Changing },
                { "remoteText", "QString", Access::Changing },
                { "lastOpenedText", "QString", Access::Changing },
                { "isChecking", "bool", Access::Changing },
                { "isValid", "bool", Access::Changing },
                { "isBroken", "bool", Access::Changing },
                { "statusText", "QString", Access::Changing },
                { "linkText", "QString", Access::Changing },
            } },
        { "clone dialog", "Orvo::ViewModels::CloneViewModel", &Orvo::ViewModels::CloneViewModel::staticMetaObject,
            "CloneViewModel",
            {
                { "isCloneDialogOpen", "bool", Access::Changing },
                { "cloneSource", "Orvo::ViewModels::RemoteRepositoryRow*", Access::ReadWrite },
                { "cloneTarget", "QString", Access::ReadWrite },
                { "cloneOpenAfter", "bool", Access::ReadWrite },
                { "cloneSubmodules", "bool", Access::ReadWrite },
                { "cloneStatus", "QString", Access::ReadWrite },
                { "cloneDetails", "QString", Access::ReadWrite },
                { "cloneTitle", "QString", Access::Changing },
                { "cloneSubtitle", "QString", Access::Changing },
                { "canEditClone", "bool", Access::Changing },
                { "hasCloneStatus", "bool", Access::Changing },
                { "hasCloneDetails", "bool", Access::Changing },
                { "confirmCloneCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCloneCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "pickCloneFolderCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    // The reference stays valid until static objects are destroyed at program exit, so a caller
    // may keep it, or pointers to single entries, without copying. As the vector is const and
    // never grows after construction, no element moves. The function is inline, so all source
    // files that include this header share one vector rather than one each. The language also
    // guards the first call: when two threads arrive together, one builds the table and the other
    // waits, and if building throws, the next call tries again.
    return owners;
}

// The publish dialog, the tool bar's Publish button and the dialog's parts.
inline const std::vector<Owner>& publishOwners()
{
    // Starting at PublishViewModel, draft and accounts lead to the next two classes, draft.targets
    // leads to PublishTargetList, and accounts.urlAccounts leads to PublishUrlAccountList. The two
    // lists differ in what is replaced. targets is a Fixed pointer to an object whose items are
    // Changing. urlAccounts is itself Changing, while the items and hasChoices of the object it
    // points to are Fixed. The writable part is the same in both: selectedIndex, an int marked
    // ReadWrite. In PublishDraft, isPrivate is ReadWrite but isPublic is Changing, so the pair has
    // one writable side; mode is likewise the writable int beside the Changing flags
    // isProviderMode, isUrlMode and isBranchMode.
    static const std::vector<Owner> owners {
        { "publish", "Orvo::ViewModels::PublishViewModel", &Orvo::ViewModels::PublishViewModel::staticMetaObject,
            "PublishViewModel",
            {
                { "draft", "Orvo::ViewModels::PublishDraft*", Access::Fixed },
                { "accounts", "Orvo::ViewModels::PublishAccountsViewModel*", Access::Fixed },
                { "showPublish", "bool", Access::Changing },
                { "tip", "QString", Access::Changing },
                { "pushLabel", "QString", Access::Changing },
                { "canPush", "bool", Access::Changing },
                { "publishDetails", "QString", Access::Changing },
                { "hasPublishDetails", "bool", Access::Changing },
                { "isPublishing", "bool", Access::Changing },
                { "canEditPublish", "bool", Access::Changing },
                { "openPublishCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "publishCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelPublishCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "usePublishProviderCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "usePublishUrlCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "setPublishPrivateCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "setPublishPublicCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "choosePublishGitHubCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "choosePublishGitLabCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "publish", "Orvo::ViewModels::PublishDraft", &Orvo::ViewModels::PublishDraft::staticMetaObject,
            "PublishDraft",
            {
                { "name", "QString", Access::ReadWrite },
                { "remoteName", "QString", Access::ReadWrite },
                { "remoteUrl", "QString", Access::ReadWrite },
                { "pushAfter", "bool", Access::ReadWrite },
                { "isPrivate", "bool", Access::ReadWrite },
                { "existingRemoteIndex", "int", Access::ReadWrite },
                { "mode", "int", Access::ReadWrite },
                { "targets", "Orvo::ViewModels::PublishTargetList*", Access::Fixed },
                { "remoteNames", "QStringList", Access::Changing },
                { "title", "QString", Access::Changing },
                { "subtitle", "QString", Access::Changing },
                { "isProviderMode", "bool", Access::Changing },
                { "isUrlMode", "bool", Access::Changing },
                { "isBranchMode", "bool", Access::Changing },
                { "showModeSwitch", "bool", Access::Changing },
                { "showRemoteName", "bool", Access::Changing },
                { "isPublic", "bool", Access::Changing },
                { "nameError", "QString", Access::Changing },
                { "hasNameError", "bool", Access::Changing },
                { "remoteError", "QString", Access::Changing },
                { "hasRemoteError", "bool", Access::Changing },
                { "summary", "QString", Access::Changing },
                { "isValid", "bool", Access::Changing },
            } },
        { "publish", "Orvo::ViewModels::PublishTargetList", &Orvo::ViewModels::PublishTargetList::staticMetaObject,
            "PublishTargetList",
            {
                { "items", "QStringList", Access::Changing },
                { "selectedIndex", "int", Access::ReadWrite },
                { "warning", "QString", Access::Changing },
                { "hasWarning", "bool", Access::Changing },
                { "summary", "QString", Access::Changing },
            } },
        { "publish", "Orvo::ViewModels::PublishAccountsViewModel",
            &Orvo::ViewModels::PublishAccountsViewModel::staticMetaObject, "PublishAccountsViewModel",
            {
                { "isGitHub", "bool", Access::Changing },
                { "isGitLab", "bool", Access::Changing },
                { "visible", "QStringList", Access::Changing },
                { "selectedAccountIndex", "int", Access::ReadWrite },
                { "urlAccounts", "Orvo::ViewModels::PublishUrlAccountList*", Access::Changing },
                { "hasAccounts", "bool", Access::Changing },
                { "hasGitHubAccounts", "bool", Access::Changing },
                { "hasGitLabAccounts", "bool", Access::Changing },
                { "owners", "QStringList", Access::Changing },
                { "hasOwnerChoice", "bool", Access::Changing },
                { "selectedOwnerIndex", "int", Access::ReadWrite },
                { "isBusy", "bool", Access::Changing },
                { "message", "QString", Access::Changing },
                { "emptyMessage", "QString", Access::Fixed },
                { "canCreateRepository", "bool", Access::Changing },
            } },
        { "publish", "Orvo::ViewModels::PublishUrlAccountList",
            &Orvo::ViewModels::PublishUrlAccountList::staticMetaObject, "PublishUrlAccountList",
            {
                { "items", "QStringList", Access::Fixed },
                { "hasChoices", "bool", Access::Fixed },
                { "selectedIndex", "int", Access::ReadWrite },
            } },
    };
    // When a class here is renamed, the compiler catches just the meta-object expression; the
    // qualified name, the short name and the type texts in other entries are plain strings and
    // must be edited by hand. PublishTargetList, for instance, is spelled in its own entry twice
    // as text and once more as the type of targets in PublishDraft. A renamed property gives no
    // compile error at all, because its name exists here as text. Pointer types keep their
    // asterisk and full namespace in the text, so "PublishDraft*" and
    // "Orvo::ViewModels::PublishDraft*" are different strings.
    return owners;
}

} // namespace Orvo::Tests::Bindings
