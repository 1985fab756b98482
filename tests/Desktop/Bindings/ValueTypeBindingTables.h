/*
 * Describes value types in two tables that are joined by the C++ type string. The first lists the
 * members of a type together with its meta-object, and the second gives the lowercase name under
 * which a property can be typed with it. Every type in the first table also has a name in the
 * second. The second reaches further: StatusRow and CommitFileRow are named here, while their
 * member rows are in StateBindingTables.h. A new value type that a view binds through a typed
 * property therefore needs a name here as well as its member rows.
 */
#pragma once

// The rows the views bind as value types of the module: each list row, offered branch, previewed commit, person and
// fact a view reads through a typed property, with its members as the views read them.

#include "Desktop/Bindings/BindingTables.h"
#include "ViewModels/Blocks/CodeTokens.h"
#include "ViewModels/Conflicts/ConflictRows.h"
#include "ViewModels/Details/OverviewRows.h"
#include "ViewModels/Merge/BranchOptionRow.h"
#include "ViewModels/Merge/PreviewCommitRow.h"
#include "ViewModels/Status/IdentityRow.h"
#include "ViewModels/Sync/RemoteRow.h"

#include <vector>

namespace Orvo::Tests::Bindings {

// The value types the rows of the merge dialog, the conflict view, the composer, the remotes dialog, the blame view
// and the repository details dialog bind.
inline const std::vector<Owner>& valueTypeOwners()
{
    // The fourth field is nullptr and every member is Access::Record throughout this table, as for
    // the other records such as CommitFileRow; view models carry a class name there instead.
    // CodeTokens has an empty member list but keeps its entry, so the type itself is still listed.
    // The lists people, factColumns and facts are declared as QVariantList, which hides the type
    // of their elements, so a change to an element type does not alter those rows. PersonRow,
    // FactColumnRow and FactRow have entries of their own that hold their members.
    static const std::vector<Owner> owners {
        { "merge dialog", "Orvo::ViewModels::BranchOptionRow", &Orvo::ViewModels::BranchOptionRow::staticMetaObject,
            nullptr,
            {
                { "name", "QString", Access::Record },
                { "isRemote", "bool", Access::Record },
                { "isCurrent", "bool", Access::Record },
            } },
        { "merge dialog", "Orvo::ViewModels::PreviewCommitRow", &Orvo::ViewModels::PreviewCommitRow::staticMetaObject,
            nullptr,
            {
                { "id", "QString", Access::Record },
                { "shortId", "QString", Access::Record },
                { "subject", "QString", Access::Record },
                { "author", "QString", Access::Record },
                { "dateText", "QString", Access::Record },
            } },
        { "conflict resolution", "Orvo::ViewModels::ConflictLineRow",
            &Orvo::ViewModels::ConflictLineRow::staticMetaObject, nullptr,
            {
                { "number", "int", Access::Record },
                { "text", "QString", Access::Record },
            } },
        { "working tree", "Orvo::ViewModels::IdentityRow", &Orvo::ViewModels::IdentityRow::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "email", "QString", Access::Record },
                { "display", "QString", Access::Record },
            } },
        { "sync", "Orvo::ViewModels::RemoteRow", &Orvo::ViewModels::RemoteRow::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "fetchAddress", "QString", Access::Record },
                { "pushAddress", "QString", Access::Record },
            } },
        { "history and blame", "Orvo::ViewModels::CodeTokens", &Orvo::ViewModels::CodeTokens::staticMetaObject, nullptr,
            {} },
        { "repository details", "Orvo::ViewModels::OverviewRow", &Orvo::ViewModels::OverviewRow::staticMetaObject,
            nullptr,
            {
                { "name", "QString", Access::Record },
                { "path", "QString", Access::Record },
                { "branch", "QString", Access::Record },
                { "commits", "QString", Access::Record },
                { "dates", "QString", Access::Record },
                { "people", "QVariantList", Access::Record },
                { "factColumns", "QVariantList", Access::Record },
            } },
        { "repository details", "Orvo::ViewModels::PersonRow", &Orvo::ViewModels::PersonRow::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "email", "QString", Access::Record },
                { "commits", "QString", Access::Record },
            } },
        { "repository details", "Orvo::ViewModels::FactColumnRow", &Orvo::ViewModels::FactColumnRow::staticMetaObject,
            nullptr,
            {
                { "facts", "QVariantList", Access::Record },
            } },
        { "repository details", "Orvo::ViewModels::FactRow", &Orvo::ViewModels::FactRow::staticMetaObject, nullptr,
            {
                { "label", "QString", Access::Record },
                { "value", "QString", Access::Record },
            } },
    };
    // Entries hold the address of each type's staticMetaObject, a static member, so it stays valid
    // for as long as the table does.
    return owners;
}

// A value type's name in the module and the C++ type a property of that type holds.
struct ValueTypeName {
    // Starts with a small letter, as QML requires of value type names; in each entry it is the
    // class name with its first letter lowered, so BranchOptionRow becomes branchOptionRow. Both
    // fields are const char pointers, so swapping them in an entry still compiles.
    const char* qmlName;
    // Fully qualified and without a trailing asterisk, since the property holds the value itself,
    // unlike a pointer type such as Orvo::ViewModels::Command*. The spelling has to equal the one
    // in the owner tables for the two to be matched by text.
    const char* type;
};

// Every row a view binds through a property typed by its value type's name.
inline const std::vector<ValueTypeName>& valueTypeNames()
{
    // Names and types are each listed once, so the table can be read in either direction. Similar
    // names stand for separate types: syncRemoteRow is SyncRemoteRow, and remoteRow is RemoteRow.
    // IgnoreChoice has a record entry in StateBindingTables.h but no name here, so having record
    // members does not by itself put a type in this list.
    static const std::vector<ValueTypeName> names {
        { "statusRow", "Orvo::ViewModels::StatusRow" },
        { "commitFileRow", "Orvo::ViewModels::CommitFileRow" },
        { "refBadgeRow", "Orvo::ViewModels::RefBadgeRow" },
        { "conflictRow", "Orvo::ViewModels::ConflictRow" },
        { "resolvedRow", "Orvo::ViewModels::ResolvedRow" },
        { "conflictPartRow", "Orvo::ViewModels::ConflictPartRow" },
        { "conflictLineRow", "Orvo::ViewModels::ConflictLineRow" },
        { "stashRow", "Orvo::ViewModels::StashRow" },
        { "tagRow", "Orvo::ViewModels::TagRow" },
        { "rebaseStepRow", "Orvo::ViewModels::RebaseStepRow" },
        { "syncRemoteRow", "Orvo::ViewModels::SyncRemoteRow" },
        { "remoteRow", "Orvo::ViewModels::RemoteRow" },
        { "branchOptionRow", "Orvo::ViewModels::BranchOptionRow" },
        { "previewCommitRow", "Orvo::ViewModels::PreviewCommitRow" },
        { "identityRow", "Orvo::ViewModels::IdentityRow" },
        { "codeTokens", "Orvo::ViewModels::CodeTokens" },
        { "overviewRow", "Orvo::ViewModels::OverviewRow" },
        { "personRow", "Orvo::ViewModels::PersonRow" },
        { "factColumnRow", "Orvo::ViewModels::FactColumnRow" },
        { "factRow", "Orvo::ViewModels::FactRow" },
    };
    // As with the owners, callers share one const vector that is filled on the first call.
    return names;
}

} // namespace Orvo::Tests::Bindings
