/*
 * Checks which view resolves the current conflicts and the texts that lead the user there, as
 * ConflictScope derives them from a repository snapshot and the merge files. Builders create a
 * snapshot for a given operation and number of conflicts, and describe() flattens a scope into one
 * string so that a table row can compare it whole. A second table covers the sentences of
 * ConflictOutcomeText through the same fixture. Merge is tested apart, because its scope has to
 * agree with MergeOverview.
 */
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/ConflictScope.h"
#include "Domain/Views/Merge/MergeOverview.h"

#include "Support/Edited.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

const QString head(40, u'a');
const QString picked(40, u'c');

// Sets U on both the index and worktree side, Git's status code for a file that both sides
// modified.
FileStatus conflictRow(const char* path)
{
    return FileStatus { .path = GitPath::fromText(path), .index = u'U', .worktree = u'U', .isConflict = true };
}

// The pick head is set by default even for operations that do not use it; a row passes
// std::nullopt to test a cherry-pick without one. With conflicts = 0 the operation is still
// running but has nothing left to resolve.
std::shared_ptr<const RepositorySnapshot> conflictedSnapshot(
    RepositoryOperation operation, int conflicts, std::optional<QString> pickHead = picked)
{
    QList<FileStatus> files;
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() is valid during the call to conflictRow().
    for (int i = 0; i < conflicts; ++i)
        files.append(conflictRow(QStringLiteral("f%1.txt").arg(i).toUtf8().constData()));
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot {
        .root = "/r",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = head,
        .operation = operation,
        .files = std::move(files),
        .pickHead = std::move(pickHead),
    });
}

// Uses the same f0.txt, f1.txt naming as conflictedSnapshot(), so equal counts give a snapshot and
// merge files that list the same paths.
MergeFiles openConflicts(int count)
{
    MergeFiles files;
    for (int i = 0; i < count; ++i)
        files.conflicts.append(
            MergeConflict { .file = conflictRow(QStringLiteral("f%1.txt").arg(i).toUtf8().constData()) });
    return files;
}

// Joins eleven fields with a bar in a fixed order: section number, lead, banner, shown or hidden,
// resolves, viewLine, icon, openText, resolveText, unstageTip and markersLead. Changing the order
// or adding a field means changing the expected strings that use it. hasView() is tested first
// because section is dereferenced, which is not allowed for an empty optional.
QString describe(const ConflictScope& scope)
{
    return QStringList { scope.hasView() ? QString::number(static_cast<int>(*scope.section)) : QString("none"),
        scope.lead, scope.banner, scope.showsBanner ? QString("shown") : QString("hidden"), scope.resolves,
        scope.viewLine, scope.icon(), scope.openText(), scope.resolveText(), scope.unstageTip(), scope.markersLead() }
        .join('|');
}

class ConflictScopeTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(ConflictScopeTexts, AreExactAndInvariant)
{
    check();
}

// An empty scope reads "Open  view" with two blanks, because the name of the view between them is
// empty. The leading 7 and 6 are the numeric values of WorkspaceSection, so reordering that enum
// breaks these rows even when the texts are right. The stash row prints 1204 without a thousands
// separator.
INSTANTIATE_TEST_SUITE_P(Scope, ConflictScopeTexts,
    testing::Values(TextCase { "None", [] { return describe(ConflictScope::none()); },
                        "none|||hidden|||merge|Open  view|Resolve in  view →||Finish would commit conflict markers." },
        TextCase { "NoSnapshot", [] { return describe(ConflictScope::forSnapshot(nullptr, MergeFiles::empty())); },
            "none|||hidden|||merge|Open  view|Resolve in  view →||Finish would commit conflict markers." },
        TextCase { "CherryPick",
            [] {
                // The merge files are left empty here, so the "2 files" in the expected text can
                // come from the snapshot alone.
                return describe(ConflictScope::forSnapshot(conflictedSnapshot(RepositoryOperation::CherryPick, 2), {}));
            },
            "7|Cherry-pick in progress:|2 files are in conflict. Conflicts are resolved in the cherry-pick view, "
            "not here.|shown|cherry-pick|2 files are in conflict. Resolve each, then finish the cherry-pick.|merge|"
            "Open cherry-pick view|Resolve in cherry-pick view →|A cherry-pick is in progress. To change a file's "
            "resolution, open the cherry-pick view and choose Mark as unresolved.|Finish would commit conflict "
            "markers." },
        TextCase { "RevertResolved",
            [] { return describe(ConflictScope::forSnapshot(conflictedSnapshot(RepositoryOperation::Revert, 0), {})); },
            "7|Revert in progress:|Every conflict is resolved. Finish the revert in the revert view.|shown|revert|"
            "Every conflict is resolved. Finish the revert to commit it.|merge|Open revert view|Resolve in revert "
            "view →|A revert is in progress. To change a file's resolution, open the revert view and choose Mark as "
            "unresolved.|Finish would commit conflict markers." },
        TextCase { "UnsupportedPickIsNone",
            [] {
                // A cherry-pick without a pick head gives the same result as no scope at all,
                // although one file is in conflict.
                return describe(ConflictScope::forSnapshot(
                    conflictedSnapshot(RepositoryOperation::CherryPick, 1, std::nullopt), {}));
            },
            "none|||hidden|||merge|Open  view|Resolve in  view →||Finish would commit conflict markers." },
        TextCase { "StashConflicts",
            [] {
                // Such conflicts have no operation to finish, so the text says that nothing is
                // finished afterwards, and unstaging waits for all conflicts to be resolved
                // instead of pointing to Mark as unresolved.
                return describe(ConflictScope::forSnapshot(conflictedSnapshot(RepositoryOperation::Conflict, 1), {}));
            },
            "6|Conflict resolution:|1 file is in conflict. Conflicts are resolved in the conflict view, not here.|"
            "shown|conflict|1 file is in conflict. A file is done once it is marked as resolved; nothing is "
            "finished afterwards.|merge|Open conflict view|Resolve in conflict view →|Unstaging waits until every "
            "conflict is resolved in the conflict view.|Finish would commit conflict markers." },
        TextCase { "Rebase",
            [] {
                // Compares just four fields, those where a rebase stands out: it has its own icon
                // and says Continue where the other rows say Finish.
                const ConflictScope scope
                    = ConflictScope::forSnapshot(conflictedSnapshot(RepositoryOperation::Rebase, 0), {});
                return QStringList { scope.icon(), scope.markersLead(), scope.resolveText(), scope.lead }.join('|');
            },
            "rebase|Continue would commit conflict markers.|Resolve in rebase view →|Rebase in progress:" },
        TextCase { "OtherOperationIsNone",
            [] { return describe(ConflictScope::forSnapshot(conflictedSnapshot(RepositoryOperation::Bisect, 1), {})); },
            "none|||hidden|||merge|Open  view|Resolve in  view →||Finish would commit conflict markers." },
        TextCase { "UnstageTipWithoutOperation",
            [] { return ConflictScope::unstageTipFor(conflictedSnapshot(RepositoryOperation::None, 0)); },
            "Remove selected whole files from the index; keep working files" },
        TextCase { "UnstageTipWithoutSnapshot", [] { return ConflictScope::unstageTipFor(nullptr); },
            "Remove selected whole files from the index; keep working files" },
        TextCase { "UnstageTipInMerge",
            [] { return ConflictScope::unstageTipFor(conflictedSnapshot(RepositoryOperation::Merge, 0)); },
            "A merge is in progress. To change a file's resolution, open the merge view and choose Mark as "
            "unresolved." },
        TextCase { "StashBannerMany", [] { return ConflictScope::stashBanner(1204); },
            "1204 files are in conflict. Conflicts are resolved in the conflict view, not here." }),
    Orvo::Tests::CaseName {});

// Adds more rows to the same suite; the prefix Outcome has to differ from Scope so that the test
// names stay unique. For the side, 0 is mine and 1 is theirs, while the other values tested, 2, -1
// and 7, read as both sides. In BlockUses the arguments 2 and 1204 are the conflict's position and
// the total.
INSTANTIATE_TEST_SUITE_P(Outcome, ConflictScopeTexts,
    testing::Values(TextCase { "SideMine", [] { return ConflictOutcomeText::side(0); }, "mine" },
        TextCase { "SideTheirs", [] { return ConflictOutcomeText::side(1); }, "theirs" },
        TextCase { "SideBoth", [] { return ConflictOutcomeText::side(2); }, "both sides" },
        TextCase { "SideOutOfRange", [] { return ConflictOutcomeText::side(-1); }, "both sides" },
        TextCase { "ResolvedWith", [] { return ConflictOutcomeText::resolvedWith("a.txt", 1); },
            "a.txt resolved with theirs." },
        TextCase { "ResolvedAsDeleted", [] { return ConflictOutcomeText::resolvedAsDeleted("a.txt", 0); },
            "a.txt resolved as deleted, as mine had it." },
        TextCase { "BlockUses", [] { return ConflictOutcomeText::blockUses(2, 1204, "a.txt", 7); },
            "Conflict 2 of 1204 in a.txt now uses both sides." }),
    Orvo::Tests::CaseName {});

// Compares against a MergeOverview built from the same snapshot and files instead of repeating its
// sentences, so a change of wording there does not break this test, but a difference between the
// two does.
TEST(ConflictScopeTest, MergeScopeTakesTheMergeOverviewsBannerAndSides)
{
    const auto merging = conflictedSnapshot(RepositoryOperation::Merge, 1);
    const MergeFiles files = openConflicts(1);
    const ConflictScope scope = ConflictScope::forSnapshot(merging, files);
    const MergeOverview overview { .snapshot = merging, .files = files };
    EXPECT_EQ(scope.section, WorkspaceSection::Merge);
    EXPECT_EQ(scope.lead, "Merge in progress:");
    EXPECT_EQ(scope.banner, overview.fileStatusBanner());
    EXPECT_EQ(scope.showsBanner, overview.showsFileStatusBanner());
    EXPECT_EQ(scope.sides, ConflictSides::forSnapshot(merging));
    // For a merge the line stays empty, unlike in the cherry-pick, revert and stash rows, where it
    // tells the user what to do next.
    EXPECT_TRUE(scope.viewLine.isEmpty());
}

// Two scopes built separately from one snapshot must be equal, so a caller can compare them to see
// whether anything changed.
TEST(ConflictScopeTest, EqualScopesForEqualInputs)
{
    const auto picking = conflictedSnapshot(RepositoryOperation::CherryPick, 1);
    EXPECT_EQ(ConflictScope::forSnapshot(picking, {}), ConflictScope::forSnapshot(picking, {}));
    EXPECT_NE(ConflictScope::forSnapshot(picking, {}), ConflictScope::none());
    // Even the empty scope has sides, the same ones that a null snapshot gives.
    EXPECT_EQ(ConflictScope::none().sides, ConflictSides::forSnapshot(nullptr));
}

} // namespace
