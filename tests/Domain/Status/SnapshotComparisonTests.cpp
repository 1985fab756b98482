#include "Domain/Status/SnapshotChange.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Domain/Status/StatusDelta.h"
#include "Support/Edited.h"
#include "Support/ObjectIds.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::pathOf;
using Orvo::Tests::sampleHeadId;
using Orvo::Tests::sampleOtherId;
using Orvo::Tests::statusRow;

namespace {

RepositorySnapshot snapshot()
{
    return RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = QStringLiteral("main"),
        .head = sampleHeadId,
        .operation = RepositoryOperation::None,
        .files = { statusRow("a.txt", u'.', u'M'), statusRow("b.txt", u'?', u'?') },
        .gitDirectory = QStringLiteral("/repo/.git"),
        .indexFingerprint = QStringLiteral("F00D") };
}

RepositoryRebase rebase(std::optional<QString> fingerprint)
{
    return RepositoryRebase { .branch = QStringLiteral("main"),
        .onto = sampleOtherId,
        .origHead = sampleHeadId,
        .linesDone = 1,
        .fingerprint = std::move(fingerprint),
        .limitation = QString() };
}

} // namespace

TEST(SnapshotComparisonTest, MatchesForWriteNeedsAKnownIndexFingerprint)
{
    const RepositorySnapshot s = snapshot();
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s, s));
    EXPECT_FALSE(SnapshotComparison::matchesForWrite(edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); }),
        edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); })));
    EXPECT_FALSE(
        SnapshotComparison::matchesForWrite(edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); }), s));
}

TEST(SnapshotComparisonTest, MatchesForWriteTable)
{
    const RepositorySnapshot s = snapshot();
    const RepositoryMerge merge { .incomingHead = sampleOtherId,
        .originalHead = sampleHeadId,
        .message = QStringLiteral("m"),
        .fingerprint = QStringLiteral("M1"),
        .limitation = QString() };
    struct Case {
        const char* what;
        RepositorySnapshot current;
        bool matches;
    };
    const Case cases[] = {
        { "files differ", edited(s, [&](auto& copy) { copy.files = {}; }), true },
        { "remotes and refs differ",
            edited(s,
                [&](auto& copy) {
                    copy.remoteRefs = QStringLiteral("R");
                    copy.upstream = QStringLiteral("o/m");
                }),
            true },
        { "head moved", edited(s, [&](auto& copy) { copy.head = sampleOtherId; }), false },
        { "branch changed", edited(s, [&](auto& copy) { copy.branch = QStringLiteral("topic"); }), false },
        { "operation started", edited(s, [&](auto& copy) { copy.operation = RepositoryOperation::Merge; }), false },
        { "merge appeared", edited(s, [&](auto& copy) { copy.merge = merge; }), false },
        { "rebase appeared", edited(s, [&](auto& copy) { copy.rebase = rebase(QStringLiteral("R1")); }), false },
        { "rebase without fingerprint", edited(s, [&](auto& copy) { copy.rebase = rebase(std::nullopt); }), true },
        { "index changed", edited(s, [&](auto& copy) { copy.indexFingerprint = QStringLiteral("BEEF"); }), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapshotComparison::matchesForWrite(s, c.current), c.matches) << c.what;

    EXPECT_TRUE(SnapshotComparison::matchesForWrite(
        edited(s, [&](auto& copy) { copy.merge = merge; }), edited(s, [&](auto& copy) { copy.merge = merge; })));
    EXPECT_FALSE(SnapshotComparison::matchesForWrite(edited(s, [&](auto& copy) { copy.merge = merge; }),
        edited(s, [&](auto& copy) { copy.merge = edited(merge, [&](auto& inner) { inner.message = QString(); }); })));
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(
        edited(s, [&](auto& copy) { copy.rebase = rebase(QStringLiteral("R1")); }), edited(s, [&](auto& copy) {
            copy.rebase = edited(rebase(QStringLiteral("R1")), [&](auto& inner) { inner.linesDone = 9; });
        })));
}

TEST(SnapshotComparisonTest, UnchangedAlsoComparesTheRowsByKey)
{
    const RepositorySnapshot s = snapshot();
    EXPECT_TRUE(SnapshotComparison::unchanged(s, s));
    // The same rows in another order are unchanged.
    EXPECT_TRUE(SnapshotComparison::unchanged(s, edited(s, [&](auto& copy) {
        copy.files = { s.files[1], s.files[0] };
    })));
    // Only the working-tree state of one file differs.
    const RepositorySnapshot deleted = edited(s, [&](auto& copy) {
        copy.files = { statusRow("a.txt", u'.', u'D'), s.files[1] };
    });
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s, deleted));
    EXPECT_FALSE(SnapshotComparison::unchanged(s, deleted));
    // The untracked file became tracked: same path, different key.
    EXPECT_FALSE(SnapshotComparison::unchanged(s, edited(s, [&](auto& copy) {
        copy.files = { s.files[0], statusRow("b.txt", u'A', u'.') };
    })));
    EXPECT_FALSE(SnapshotComparison::unchanged(s, edited(s, [&](auto& copy) { copy.files = { s.files[0] }; })));
    // Details that are not part of the change do not count.
    EXPECT_TRUE(SnapshotComparison::unchanged(s, edited(s, [&](auto& copy) {
        copy.files = { edited(s.files[0], [&](auto& inner) { inner.submoduleHasOwnChanges = true; }), s.files[1] };
    })));
}

TEST(SnapshotComparisonTest, SyncAndMergeReadiness)
{
    const RepositorySnapshot s = edited(snapshot(), [&](auto& copy) { copy.files = {}; });
    EXPECT_TRUE(SnapshotComparison::sameStateForSync(s, edited(s, [&](auto& copy) {
        copy.files = { statusRow("x", u'M', u'.') };
        copy.remotes = { RepositoryRemote {} };
        copy.localRefs = QStringLiteral("L");
    })));
    EXPECT_FALSE(
        SnapshotComparison::sameStateForSync(s, edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); })));
    EXPECT_FALSE(SnapshotComparison::sameStateForSync(
        s, edited(s, [&](auto& copy) { copy.operation = RepositoryOperation::Conflict; })));
    EXPECT_TRUE(SnapshotComparison::sameStateForSync(edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); }),
        edited(s, [&](auto& copy) { copy.indexFingerprint = QString(); })));

    EXPECT_TRUE(SnapshotComparison::readyForMerge(s, s));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(
        s, edited(s, [&](auto& copy) { copy.files = { statusRow("x", u'.', u'M') }; })));
    FileStatus submodule = statusRow("sub", u'.', u'M');
    submodule.isSubmodule = true;
    EXPECT_TRUE(SnapshotComparison::readyForMerge(s, edited(s, [&](auto& copy) { copy.files = { submodule }; })));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(
        s, edited(s, [&](auto& copy) { copy.limitations = { QStringLiteral("Sparse.") }; })));
    const GitIdentity me { .name = QStringLiteral("Me"), .email = QStringLiteral("me@example.com") };
    EXPECT_FALSE(SnapshotComparison::readyForMerge(s, edited(s, [&](auto& copy) { copy.author = me; })));
    EXPECT_TRUE(SnapshotComparison::readyForMerge(
        edited(s, [&](auto& copy) { copy.author = me; }), edited(s, [&](auto& copy) { copy.author = me; })));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(edited(s, [&](auto& copy) { copy.branch = std::nullopt; }),
        edited(s, [&](auto& copy) { copy.branch = std::nullopt; })));

    EXPECT_TRUE(SnapshotComparison::readyForSync(
        s, edited(s, [&](auto& copy) { copy.files = { statusRow("x", u'.', u'M') }; })));
    EXPECT_FALSE(SnapshotComparison::readyForSync(s, edited(s, [&](auto& copy) { copy.gitDirectory = std::nullopt; })));
}

TEST(SnapshotChangeTest, TouchesAPathOrOneOfItsFolders)
{
    const SnapshotChange docs = SnapshotChange::of({ QStringLiteral("docs") });
    EXPECT_TRUE(docs.touches(QStringLiteral("docs/readme.md")));
    EXPECT_TRUE(docs.touches(QStringLiteral("docs")));
    EXPECT_FALSE(docs.touches(QStringLiteral("docs2/readme.md")));
    EXPECT_TRUE(docs.touches(pathOf("docs/a/b")));
    EXPECT_EQ(SnapshotChange::key(QStringLiteral("é")), GitPath::fromText(QStringLiteral("é")).key());
    EXPECT_TRUE(SnapshotChange::everything().touches(QStringLiteral("anything")));
    EXPECT_FALSE(SnapshotChange::of({}).touches(QStringLiteral("x")));

    FileStatus renamed = statusRow("new", u'R', u'.');
    renamed.originalPath = pathOf("docs/old");
    EXPECT_TRUE(docs.touches(renamed));
    EXPECT_FALSE(docs.touches(statusRow("new", u'M', u'.')));
}

TEST(SnapshotChangeTest, RereadsUnlessTheSameChangeAndUntouched)
{
    const SnapshotChange docs = SnapshotChange::of({ QStringLiteral("docs") });
    FileStatus oldRow = statusRow("new", u'R', u'.');
    oldRow.originalPath = pathOf("docs/old");
    EXPECT_TRUE(SnapshotChange::rereads(
        docs, oldRow, edited(oldRow, [&](auto& copy) { copy.originalPath = pathOf("elsewhere"); })));
    EXPECT_TRUE(SnapshotChange::rereads(docs, oldRow, oldRow)); // the rename source is touched
    const FileStatus plain = statusRow("src/a", u'M', u'.');
    EXPECT_FALSE(SnapshotChange::rereads(docs, plain, plain));
    EXPECT_TRUE(SnapshotChange::rereads(docs, plain, edited(plain, [&](auto& copy) { copy.worktree = u'M'; })));
    EXPECT_TRUE(SnapshotChange::rereads(SnapshotChange::everything(), plain, plain));
}

TEST(SnapshotChangeTest, BetweenKeepsThePathsOnlyForTheSameState)
{
    const auto before = std::make_shared<const RepositorySnapshot>(snapshot());
    const auto sameState
        = std::make_shared<const RepositorySnapshot>(edited(snapshot(), [&](auto& copy) { copy.files = {}; }));
    const auto moved = std::make_shared<const RepositorySnapshot>(
        edited(snapshot(), [&](auto& copy) { copy.head = sampleOtherId; }));
    const QStringList paths { QStringLiteral("a.txt") };
    EXPECT_EQ(SnapshotChange::between(before, sameState, paths), SnapshotChange::of(paths));
    EXPECT_EQ(SnapshotChange::between(before, sameState, std::nullopt), SnapshotChange::everything());
    EXPECT_EQ(SnapshotChange::between(before, moved, paths), SnapshotChange::everything());
    EXPECT_EQ(SnapshotChange::between(nullptr, sameState, paths), SnapshotChange::everything());
    EXPECT_FALSE(SnapshotChange::everything().keys);
}

TEST(StatusDeltaTest, OrderedSortsByBytesAndLeavesConflictsOut)
{
    FileStatus conflict = statusRow("c.txt", u'U', u'U');
    conflict.isConflict = true;
    const QList<FileStatus> rows { statusRow("a.txt", u'M', u'M'), conflict, statusRow("B.txt", u'.', u'M'),
        statusRow("n/x.txt", u'?', u'?'), statusRow("s.txt", u'A', u'.') };
    EXPECT_EQ(StatusDelta::ordered(rows, true), (QList<FileStatus> { rows[0], rows[4] }));
    EXPECT_EQ(StatusDelta::ordered(rows, false), (QList<FileStatus> { rows[2], rows[0], rows[3] }));
}

TEST(StatusDeltaTest, PlanTable)
{
    const FileStatus a = statusRow("a", u'.', u'M'), b = statusRow("b", u'.', u'M'), c = statusRow("c", u'.', u'M'),
                     d = statusRow("d", u'.', u'M'), x = statusRow("x", u'.', u'M'), y = statusRow("y", u'.', u'M');
    using Edit = StatusDelta::Edit;
    struct Case {
        const char* what;
        QList<FileStatus> shown, next;
        QList<Edit> edits;
    };
    const Case cases[] = {
        { "insert and remove", { a, b, c }, { a, c, d }, { Edit { 3, d, false }, Edit { 1, std::nullopt, false } } },
        { "from empty", {}, { x, y }, { Edit { 0, y, false }, Edit { 0, x, false } } },
        { "equal lists", { a, b }, { a, b }, {} },
        { "to empty", { a, b }, {}, { Edit { 1, std::nullopt, false }, Edit { 0, std::nullopt, false } } },
        { "changed row", { a, b }, { a, edited(b, [&](auto& copy) { copy.worktree = u'D'; }) },
            { Edit { 1, edited(b, [&](auto& copy) { copy.worktree = u'D'; }), true } } },
        { "moved submodule only", { edited(a, [&](auto& copy) { copy.isSubmodule = true; }) },
            { edited(a,
                [&](auto& copy) {
                    copy.isSubmodule = true;
                    copy.isSubmoduleMoved = true;
                }) },
            {} },
    };
    for (const Case& item : cases) {
        const QList<Edit> edits = StatusDelta::plan(item.shown, item.next);
        EXPECT_EQ(edits, item.edits) << item.what;
        // Applying the edits in order gives the new list (up to rows with the same change).
        QList<FileStatus> list = item.shown;
        for (const Edit& edit : edits) {
            if (edit.replace)
                list[edit.index] = *edit.file;
            else if (edit.file)
                list.insert(edit.index, *edit.file);
            else
                list.removeAt(edit.index);
        }
        ASSERT_EQ(list.size(), item.next.size()) << item.what;
        for (qsizetype at = 0; at < list.size(); ++at)
            EXPECT_TRUE(list[at].path.isSame(item.next[at].path) && list[at].hasSameChange(item.next[at])) << item.what;
    }
}
