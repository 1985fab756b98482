/*
 * Collects the view model classes behind the branch, tag, stash and go-to views and the update
 * check into one constant table of Qt meta-objects and expected members. The branch, tag and stash
 * parts share a shape: a view model with a writable isPickerOpen, a Fixed list loader, a Fixed
 * draft for the create dialog, a Fixed confirmation, and a separate entry for the row record. Some
 * type texts name just a general class, so the comments inside the table tell which record stands
 * behind them. The table is built on the first call and the same vector is returned from then on.
 */
#pragma once

// The members the branch, tag, stash and go-to views and the update check bind, owner by owner, in the form of
// BindingTables.h.

#include "Desktop/Bindings/BindingTables.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Branches/BranchDrafts.h"
#include "ViewModels/Branches/BranchList.h"
#include "ViewModels/Branches/BranchPickerRows.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/Stash/StashDraft.h"
#include "ViewModels/Stash/StashRow.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Tags/TagDraft.h"
#include "ViewModels/Tags/TagsViewModel.h"
#include "ViewModels/Updates/UpdateViewModel.h"

#include <vector>

namespace Orvo::Tests::Bindings {

// The pickers, their dialogs and the records they hand the views; the About page's update check.
inline const std::vector<Owner>& pickerOwners()
{
    // One entry can serve several properties. ValueRows has its own label, "rows", since both
    // visible in TagsViewModel and rows in StashViewModel use it; the branch picker uses
    // BranchPickerRows instead, with its own entry for count. BranchNameDraft stands once although
    // GoToCommitViewModel exposes it twice, as target and as keep. BranchRow, TagRow and StashRow
    // pass nullptr for the short name, and their members are Record; the other entries have a
    // short name and no Record member, so change both together. ConfirmationBase* and ValueRows*
    // do not say which record they carry, so a changed record type leaves those texts as they are.
    static const std::vector<Owner> owners {
        { "branches", "Orvo::ViewModels::BranchesViewModel", &Orvo::ViewModels::BranchesViewModel::staticMetaObject,
            "BranchesViewModel",
            {
                { "branchSearch", "QString", Access::ReadWrite },
                { "isPickerOpen", "bool", Access::ReadWrite },
                { "list", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "truncatedText", "QString", Access::Changing },
                { "visibleRows", "Orvo::ViewModels::BranchPickerRows*", Access::Fixed },
                { "hasAnyVisible", "bool", Access::Changing },
                { "draft", "Orvo::ViewModels::BranchDraft*", Access::Fixed },
                { "rename", "Orvo::ViewModels::BranchRenameDraft*", Access::Fixed },
                // The subject is a BranchRow.
                { "deleteConfirmation", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "openBranchPickerCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "switchToFirstMatchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "switchToBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestRenameCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createPullRequestCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestDeleteCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openCreateBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createBranchFromCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCreateBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "renameBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelRenameCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "rows", "Orvo::ViewModels::ValueRows", &Orvo::ViewModels::ValueRows::staticMetaObject, "ValueRows",
            {
                { "count", "int", Access::Changing },
            } },
        { "branches", "Orvo::ViewModels::BranchPickerRows", &Orvo::ViewModels::BranchPickerRows::staticMetaObject,
            "BranchPickerRows",
            {
                { "count", "int", Access::Changing },
            } },
        { "branches", "Orvo::ViewModels::BranchRow", &Orvo::ViewModels::BranchRow::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "deleteTitle", "QString", Access::Record },
                { "deleteText", "QString", Access::Record },
            } },
        { "branches", "Orvo::ViewModels::BranchDraft", &Orvo::ViewModels::BranchDraft::staticMetaObject, "BranchDraft",
            {
                { "name", "QString", Access::ReadWrite },
                { "selectedIndex", "int", Access::ReadWrite },
                { "switchAfterCreate", "bool", Access::ReadWrite },
                { "startPoints", "QList<QObject*>", Access::Changing },
                { "startPointTexts", "QStringList", Access::Changing },
                { "nameError", "QString", Access::Changing },
                { "hasNameError", "bool", Access::Changing },
                { "subtitle", "QString", Access::Changing },
            } },
        { "branches", "Orvo::ViewModels::StartPointOption", &Orvo::ViewModels::StartPointOption::staticMetaObject,
            "StartPointOption",
            {
                { "display", "QString", Access::Fixed },
            } },
        { "branches", "Orvo::ViewModels::BranchRenameDraft", &Orvo::ViewModels::BranchRenameDraft::staticMetaObject,
            "BranchRenameDraft",
            {
                { "name", "QString", Access::ReadWrite },
                { "nameError", "QString", Access::Changing },
                { "hasNameError", "bool", Access::Changing },
                { "subtitle", "QString", Access::Changing },
            } },
        { "go to commit", "Orvo::ViewModels::BranchNameDraft", &Orvo::ViewModels::BranchNameDraft::staticMetaObject,
            "BranchNameDraft",
            {
                { "name", "QString", Access::ReadWrite },
                { "nameError", "QString", Access::Changing },
                { "hasNameError", "bool", Access::Changing },
            } },
        { "go to commit", "Orvo::ViewModels::GoToCommitViewModel",
            &Orvo::ViewModels::GoToCommitViewModel::staticMetaObject, "GoToCommitViewModel",
            {
                { "repository", "Orvo::Application::Repository*", Access::Fixed },
                { "target", "Orvo::ViewModels::BranchNameDraft*", Access::Fixed },
                { "keep", "Orvo::ViewModels::BranchNameDraft*", Access::Fixed },
                { "dialogTitle", "QString", Access::Changing },
                { "dialogSubtitle", "QString", Access::Changing },
                { "isTip", "bool", Access::Changing },
                { "tipText", "QString", Access::Changing },
                { "isBlocked", "bool", Access::Changing },
                { "isBlockedByOperation", "bool", Access::Changing },
                { "isBlockedByRebase", "bool", Access::Changing },
                { "blockedTitle", "QString", Access::Changing },
                { "blockedText", "QString", Access::Changing },
                { "operationViewText", "QString", Access::Changing },
                { "isDetachedHead", "bool", Access::Changing },
                { "keepCommitsTitle", "QString", Access::Changing },
                { "isLeavingDetached", "bool", Access::Changing },
                { "openStash", "Orvo::ViewModels::Command*", Access::Command },
                { "goToSelectedCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelGoToCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "reviewChangesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openOperationViewCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "switchToTipCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createBranchAtCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "detachAtCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelKeepCommitsCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "keepCommitsCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "discardCommitsCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "tags", "Orvo::ViewModels::TagsViewModel", &Orvo::ViewModels::TagsViewModel::staticMetaObject,
            "TagsViewModel",
            {
                { "tagSearch", "QString", Access::ReadWrite },
                { "isPickerOpen", "bool", Access::ReadWrite },
                { "deleteOnRemote", "bool", Access::ReadWrite },
                { "list", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "draft", "Orvo::ViewModels::TagDraft*", Access::Fixed },
                // The subject is a TagRow.
                { "deleteConfirmation", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                // The shown tags: rows of TagRow records.
                { "visible", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "hasTags", "bool", Access::Changing },
                { "canPushTags", "bool", Access::Changing },
                { "tagButtonText", "QString", Access::Changing },
                { "tagCountText", "QString", Access::Changing },
                { "pushTip", "QString", Access::Changing },
                { "deleteOnRemoteLabel", "QString", Access::Changing },
                { "deleteOnRemoteHint", "QString", Access::Changing },
                { "showsDeleteOnRemoteHint", "bool", Access::Changing },
                { "deleteTitle", "QString", Access::Changing },
                { "openTagPickerCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "pushCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestDeleteCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openCreateTagCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCreateTagCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createTagCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "tags", "Orvo::ViewModels::TagRow", &Orvo::ViewModels::TagRow::staticMetaObject, nullptr,
            {
                { "title", "QString", Access::Record },
                { "detail", "QString", Access::Record },
            } },
        { "tags", "Orvo::ViewModels::TagDraft", &Orvo::ViewModels::TagDraft::staticMetaObject, "TagDraft",
            {
                { "name", "QString", Access::ReadWrite },
                { "message", "QString", Access::ReadWrite },
                { "push", "bool", Access::ReadWrite },
                { "nameError", "QString", Access::Changing },
                { "hasNameError", "bool", Access::Changing },
                { "subtitle", "QString", Access::Changing },
                { "messageLabel", "QString", Access::Changing },
                { "messageHint", "QString", Access::Changing },
                { "canPush", "bool", Access::Changing },
                { "pushLabel", "QString", Access::Changing },
            } },
        { "stash", "Orvo::ViewModels::StashViewModel", &Orvo::ViewModels::StashViewModel::staticMetaObject,
            "StashViewModel",
            {
                { "isPickerOpen", "bool", Access::ReadWrite },
                { "list", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "repository", "Orvo::Application::Repository*", Access::Fixed },
                { "draft", "Orvo::ViewModels::StashDraft*", Access::Fixed },
                // The subject is a StashRow.
                { "drop", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                // The entries: rows of StashRow records.
                { "rows", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "hasStashes", "bool", Access::Changing },
                { "stashButtonText", "QString", Access::Changing },
                { "stashCountText", "QString", Access::Changing },
                { "stashDefaultHint", "QString", Access::Changing },
                { "openStashPickerCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "previewCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "applyCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestDropCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openStashCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelStashCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createStashCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "stash", "Orvo::ViewModels::StashRow", &Orvo::ViewModels::StashRow::staticMetaObject, nullptr,
            {
                { "title", "QString", Access::Record },
                { "detail", "QString", Access::Record },
                { "tooltip", "QString", Access::Record },
            } },
        { "stash", "Orvo::ViewModels::StashDraft", &Orvo::ViewModels::StashDraft::staticMetaObject, "StashDraft",
            {
                { "message", "QString", Access::ReadWrite },
                { "includeUntracked", "bool", Access::ReadWrite },
            } },
        { "application state", "Orvo::ViewModels::UpdateViewModel",
            &Orvo::ViewModels::UpdateViewModel::staticMetaObject, "UpdateViewModel",
            {
                { "status", "QString", Access::Changing },
                { "canCheck", "bool", Access::Changing },
                { "hasStatus", "bool", Access::Changing },
                { "offersDownload", "bool", Access::Changing },
                { "checkCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "downloadCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    // The vector holds all groups in one sequence, so a caller that wants a single view has to
    // compare the label, and entries of one label need not be looked up by position. Access
    // follows the owner and not the member name: repository is Fixed in GoToCommitViewModel and
    // StashViewModel, and openStash is marked Command in GoToCommitViewModel. StartPointOption is
    // reached through startPoints, whose text is QList<QObject*>, so its class appears just in its
    // own entry; selectedIndex in the same draft is the writable int. The returned reference is to
    // const, so a caller that needs a filtered or sorted table must make its own copy.
    return owners;
}

} // namespace Orvo::Tests::Bindings
