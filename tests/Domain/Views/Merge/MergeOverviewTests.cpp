/*
 * Checks, word for word, the text shown while a merge is in progress, plus its progress value,
 * banner flag and equality. Small builders make a repository snapshot, conflicted files and
 * resolved files; overview() joins them into the MergeOverview whose methods are then called.
 * Per-file sentences come from MergeText instead, which takes one file and the shared `sides`
 * value. Each text case is a name, a lambda that builds its own input and returns the text, and
 * the expected string. The lambdas share constants only, so the cases can run in any order.
 */
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeOverview.h"
#include "Domain/Views/Merge/MergeRowText.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Forty equal characters give the length of a full SHA-1 object id, and the different letters keep
// the two sides of the merge apart.
const QString currentHead(40, u'a');
const QString incoming(40, u'b');

// Builds the snapshot of a repository stopped in a merge. The defaults give a merge the overview
// can describe. Either argument turns that off: a non-empty `limitations` makes remaining() return
// its first entry, and `sameHead` false makes it return the sentence about a changed HEAD.
std::shared_ptr<const RepositorySnapshot> mergeSnapshot(QStringList limitations = {}, bool sameHead = true)
{
    // The second argument is the HEAD recorded for the merge. It equals the snapshot's own HEAD by
    // default; with `sameHead` false it is forty 'e' against forty 'a', and that mismatch alone
    // selects the fallback text.
    const RepositoryMerge merge(incoming, sameHead ? currentHead : QString(40, u'e'),
        QString("Merge branch 'feature'\n"), std::nullopt, QString());
    // The constructor arguments carry no merge, so the lambda sets it on the value before the
    // result becomes a shared const snapshot. `merge` is captured by reference and outlives the
    // call because it is a local of this function.
    return std::make_shared<const RepositorySnapshot>(
        Orvo::Tests::edited(RepositorySnapshot("/r", "2.47.3", QString("main"), currentHead, std::nullopt, std::nullopt,
                                {}, RepositoryOperation::Merge, std::move(limitations), {}),
            [&](auto& s) { s.merge = merge; }));
}

// Builds one conflicted file. `index` is the state on our side and `worktree` the state on theirs,
// so D then U reads "main deleted this file, feature changed it", while U then D swaps the two.
// `blocks` has three meanings: a positive count is printed, 0 reads "no blocks left", and nullopt
// reads "not shown as text".
MergeConflict conflict(const char* path, QChar index = u'U', QChar worktree = u'U', std::optional<int> blocks = 3)
{
    return MergeConflict {
        .file
        = FileStatus { .path = GitPath::fromText(path), .index = index, .worktree = worktree, .isConflict = true },
        .blocks = blocks,
    };
}

// Builds one file that is no longer in conflict. By default it was resolved with our side, has no
// markers and is staged as modified. The arguments vary one property at a time, so a case shows
// which one changes the wording.
MergeResolved resolved(const char* path, bool markers = false, Resolution how = Resolution::Mine, QChar staged = u'M')
{
    // A '.' for `staged` stands for no staged change and leaves the optional empty, which gives
    // "The merge leaves this file as it is on main." Another letter becomes the index state; D
    // selects the sentence about deleting the file.
    return MergeResolved {
        .path = GitPath::fromText(path),
        .how = how,
        .hasMarkers = markers,
        .staged = staged == u'.' ? std::nullopt
                                 : std::optional(FileStatus { .path = GitPath::fromText(path), .index = staged }),
    };
}

// The default snapshot is built anew on each call, so two overviews made without an explicit
// snapshot hold different pointers. Pass one snapshot to both when they are to be compared.
MergeOverview overview(QList<MergeConflict> conflicts, QList<MergeResolved> done,
    std::shared_ptr<const RepositorySnapshot> snapshot = mergeSnapshot())
{
    return MergeOverview { .snapshot = std::move(snapshot),
        .files = MergeFiles { .conflicts = std::move(conflicts), .resolved = std::move(done) } };
}

// The two sides that the MergeText cases speak about. `word` appears in phrases such as "Use mine"
// and in the tags, while the branch names fill the rest of the sentence. Changing a value here
// changes many expected strings below.
const ConflictSides sides {
    .yours = ConflictSide { .word = "mine", .name = "main", .shortName = "main", .git = ConflictChoice::Mine },
    .other
    = ConflictSide { .word = "theirs", .name = "feature", .shortName = "feature", .git = ConflictChoice::Theirs },
    .change = "the merge",
    .base = "main",
};

// An empty subclass is enough: TEST_P uses the class name as the suite name, so these cases stay
// separate from other suites built on the same base.
class MergeTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(MergeTexts, AreExactAndInvariant)
{
    check();
}

// The last argument supplies the name of each instance. GoogleTest accepts only letters, digits
// and underscores in such names and rejects duplicates, so a new case needs a unique name without
// spaces.
INSTANTIATE_TEST_SUITE_P(Merge, MergeTexts,
    testing::Values(
        TextCase { "OneOfFourInConflict",
            [] {
                // The total is open plus resolved files, 1 + 3 = 4. The verb follows the number
                // still open, hence "is".
                return overview({ conflict("a") }, { resolved("b"), resolved("c"), resolved("d") }).remaining();
            },
            "1 of 4 files is still in conflict." },
        TextCase { "TwoOfFiveProgress",
            [] {
                // Progress counts the resolved files rather than the open ones: 2 resolved out of
                // 3 + 2 = 5.
                return overview({ conflict("a"), conflict("b"), conflict("c") }, { resolved("d"), resolved("e") })
                    .progressText();
            },
            "2 of 5 resolved" },
        TextCase { "NoFilesProgress", [] { return overview({}, {}).progressText(); }, "0 of 0 resolved" },
        TextCase { "NoFilesRemaining", [] { return overview({}, {}).remaining(); },
            "All conflicts are resolved. Review the result and finish." },
        TextCase { "NoFilesSidebar", [] { return overview({}, {}).sidebarCount(); }, "" },
        TextCase { "MarkersRemaining",
            [] {
                // With nothing left in conflict, remaining() turns to files staged with markers.
                // One of the two resolved files has them, so the total here is the resolved files.
                return overview({}, { resolved("a", true), resolved("b") }).remaining();
            },
            "1 of 2 resolved files still contains conflict markers." },
        TextCase { "Direction", [] { return overview({}, {}).direction(); }, "feature → main" },
        TextCase { "FinishHintOpen",
            [] {
                // The hint counts open conflicts, so two conflicts and no resolved file end in "2
                // left".
                return overview({ conflict("a"), conflict("b") }, {}).finishHint();
            },
            "Finish is available once every conflict is resolved · 2 left" },
        TextCase { "FinishHintMarkers", [] { return overview({}, { resolved("a", true) }).finishHint(); },
            "Blocked: a staged file still has conflict markers" },
        TextCase { "FinishHintDone", [] { return overview({}, { resolved("a") }).finishHint(); },
            "Finish commits the entire staged result with both parents." },
        TextCase { "BannerOne", [] { return overview({ conflict("a") }, {}).fileStatusBanner(); },
            "1 file is still in conflict. Conflicts are resolved in the merge view, not here." },
        TextCase { "SidebarTipMarkers",
            [] {
                // Files with markers still need work even though they are resolved, so they are
                // counted in the sidebar as well; the case after this one expects the count "1"
                // for a single such file.
                return overview({}, { resolved("a", true), resolved("b", true) }).sidebarTip();
            },
            "2 files still have conflict markers" },
        TextCase { "SidebarCountMarkers", [] { return overview({}, { resolved("a", true) }).sidebarCount(); }, "1" },
        TextCase { "SidebarTipDone", [] { return overview({}, {}).sidebarTip(); }, "All conflicts are resolved" },
        TextCase { "UnsupportedByLimitation",
            [] {
                // There are no files, which would otherwise read as all resolved. The limitation
                // takes precedence, and only the first of the two reasons is shown.
                return overview({}, {}, mergeSnapshot({ "First reason.", "Second." })).remaining();
            },
            "First reason." },
        TextCase { "UnsupportedFallback", [] { return overview({}, {}, mergeSnapshot({}, false)).remaining(); },
            "The original HEAD or repository state changed. Continue this merge in your Git tools." },
        TextCase { "UnsupportedDirection", [] { return overview({}, {}, mergeSnapshot({}, false)).direction(); }, "" },
        TextCase { "EmptyRemaining", [] { return MergeOverview::empty().remaining(); }, "" },
        TextCase { "EmptyDirection", [] { return MergeOverview::empty().direction(); }, "" },
        TextCase { "ConflictLineBlocks", [] { return MergeText::conflictLine(conflict("a"), sides); },
            "Conflict · 3 blocks left · mine = main · theirs = feature" },
        TextCase { "ConflictLineNoBlocks", [] { return MergeText::conflictLine(conflict("a", u'U', u'U', 0), sides); },
            "Conflict · no blocks left · mine = main · theirs = feature" },
        TextCase { "ConflictLineUncounted",
            [] { return MergeText::conflictLine(conflict("a", u'U', u'U', std::nullopt), sides); },
            "Conflict · not shown as text" },
        TextCase { "ConflictLineBothDeleted", [] { return MergeText::conflictLine(conflict("a", u'D', u'D'), sides); },
            "Conflict · main and feature both deleted this file" },
        TextCase { "ConflictLineMineDeleted", [] { return MergeText::conflictLine(conflict("a", u'D', u'U'), sides); },
            "Conflict · main deleted this file, feature changed it" },
        TextCase { "ConflictLineTheirsAdded", [] { return MergeText::conflictLine(conflict("a", u'U', u'A'), sides); },
            "Conflict · feature added this file, main has none" },
        TextCase { "ConflictLineTheirsDeleted",
            [] { return MergeText::conflictLine(conflict("a", u'U', u'D'), sides); },
            "Conflict · feature deleted this file, main changed it" },
        TextCase { "ConflictLineMineAdded", [] { return MergeText::conflictLine(conflict("a", u'A', u'U'), sides); },
            "Conflict · main added this file, feature has none" },
        TextCase { "DeletionTheirs", [] { return MergeText::deletionChoice(conflict("a", u'U', u'D'), sides); },
            "Use mine to keep the version from main, or Use theirs to delete the file, as feature did." },
        TextCase { "DeletionMineHasNone", [] { return MergeText::deletionChoice(conflict("a", u'U', u'A'), sides); },
            "Use mine to delete the file, as main has none, or Use theirs to keep the version from feature." },
        TextCase { "DeletionBoth", [] { return MergeText::deletionChoice(conflict("a", u'D', u'D'), sides); },
            "Use mine or theirs to delete the file, as both sides did." },
        TextCase { "TagsAndTitles",
            [] {
                // Runs the five kinds of resolved file through both the short tag and the title,
                // so the two stay in step.
                QStringList parts;
                // The first entry is resolved as Mine but has markers, and it is expected to read
                // "markers left" rather than "mine": markers outrank the way the file was
                // resolved.
                for (const MergeResolved& file :
                    { resolved("a", true), resolved("a"), resolved("a", false, Resolution::Theirs),
                        resolved("a", false, Resolution::Edited), resolved("a", false, Resolution::Automatic) })
                    parts << MergeText::tag(file, sides) + " = " + MergeText::resolvedTitle(file, sides);
                // Joining into one string lets a single case check all five pairs and their order.
                return parts.join(" | ");
            },
            "markers left = Marked resolved · still has conflict markers | mine = Resolved · kept mine | theirs = "
            "Resolved · took theirs | edited = Resolved · edited | auto = Merged automatically" },
        TextCase { "ResolvedLineMarkers", [] { return MergeText::resolvedLine(resolved("a", true), sides); },
            "Staged with its conflict markers still in the file. Mark it as unresolved and resolve it again." },
        TextCase { "ResolvedLineDeleted",
            [] { return MergeText::resolvedLine(resolved("a", false, Resolution::Mine, u'D'), sides); },
            "Resolved by deleting the file. The diff shows what the merge removes from main." },
        TextCase { "ResolvedLineOther",
            [] { return MergeText::resolvedLine(resolved("a", false, Resolution::Theirs), sides); },
            "Resolved with the whole file from feature. The diff shows what the merge changes on main." },
        TextCase { "ResolvedLineEdited",
            [] { return MergeText::resolvedLine(resolved("a", false, Resolution::Edited), sides); },
            "Resolved with your own edit. The diff shows what the merge changes on main." },
        TextCase { "ResolvedLineUnstaged",
            [] { return MergeText::resolvedLine(resolved("a", false, Resolution::Automatic, u'.'), sides); },
            "The merge leaves this file as it is on main." },
        TextCase { "MarkersOne", [] { return MergeText::markersText({ resolved("a.txt", true) }); },
            "a.txt still contains <<<<<<< / >>>>>>> lines." },
        TextCase { "MarkersFour",
            [] {
                // Three paths are named and the rest are counted, so four files end in "and 1
                // more". A single file is named in full, and an empty list gives no text.
                return MergeText::markersText(
                    { resolved("a", true), resolved("b", true), resolved("c", true), resolved("d", true) });
            },
            "4 files still contain <<<<<<< / >>>>>>> lines: a, b, c and 1 more." },
        TextCase { "MarkersNone", [] { return MergeText::markersText({}); }, "" },
        TextCase { "Reopen", [] { return MergeText::reopenQuestion(resolved("src/x.c")); },
            "Bring the conflict back in src/x.c? Your edits to this file are replaced by the conflicted content." },
        TextCase { "FlowSentences",
            [] {
                // The optional reason selects the sentence. For a push, nullopt means there is no
                // upstream to push to, which is a different message from a failed push; for
                // switching back, nullopt merely drops the reason after the colon.
                return QStringList { MergeText::pushed("main"), MergeText::notPushed("main", QString("rejected")),
                    MergeText::notPushed("main", std::nullopt), MergeText::switchedBack("topic"),
                    MergeText::notSwitchedBack("topic", QString("busy")),
                    MergeText::notSwitchedBack("topic", std::nullopt), MergeText::staysForConflicts("main") }
                    .join("\n");
            },
            "Pushed main to its upstream.\nThe push of main did not complete: rejected\nmain has no upstream Orvo can "
            "push to; publish or push it from the sidebar.\nBack on topic.\nOrvo could not switch back to topic: "
            "busy\nOrvo could not switch back to topic.\nYou stay on main until the merge is finished or aborted." }),
    Orvo::Tests::CaseName());

TEST(MergeOverviewTest, ProgressAndFlags)
{
    // No files at all counts as complete, 100 rather than the undefined result of 0 / 0.
    EXPECT_DOUBLE_EQ(overview({}, {}).progress(), 100.0);
    // One resolved file of three gives 100 / 3, about 33.3; the value is not rounded to a whole
    // percent.
    EXPECT_DOUBLE_EQ(overview({ conflict("a"), conflict("b") }, { resolved("c") }).progress(), 100.0 / 3);
    EXPECT_TRUE(overview({ conflict("a") }, {}).showsFileStatusBanner());
    // The same conflict as above, but a limitation hides the banner, since the banner sends the
    // user to a merge view that cannot handle this merge.
    EXPECT_FALSE(overview({ conflict("a") }, {}, mergeSnapshot({ "x" })).showsFileStatusBanner());
    EXPECT_FALSE(MergeOverview::empty().showsFileStatusBanner());
    // Both operands share this pointer, so the comparisons below depend only on the files and hold
    // whether snapshots compare by address or by content.
    const auto snapshot = mergeSnapshot();
    EXPECT_EQ(overview({ conflict("a") }, {}, snapshot), overview({ conflict("a") }, {}, snapshot));
    // Only the path differs here, which shows that equality looks into the conflict list and not
    // just at its length.
    EXPECT_NE(overview({ conflict("a") }, {}, snapshot), overview({ conflict("b") }, {}, snapshot));
}

} // namespace
