#include "Domain/Status/SnapshotChange.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Domain/Status/StatusDelta.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString headId = QStringLiteral("1111111111111111111111111111111111111111");
const QString otherId = QStringLiteral("2222222222222222222222222222222222222222");

GitPath path(const char* bytes)
{
    return GitPath(QByteArray(bytes));
}

FileStatus row(const char* bytes, char16_t index, char16_t worktree)
{
    return FileStatus { .path = path(bytes), .index = QChar(index), .worktree = QChar(worktree) };
}

RepositorySnapshot snapshot()
{
    return RepositorySnapshot(QStringLiteral("/repo"), QStringLiteral("2.47.3"), QStringLiteral("main"), headId,
        std::nullopt, std::nullopt, {}, RepositoryOperation::None, {},
        { row("a.txt", u'.', u'M'), row("b.txt", u'?', u'?') })
        .withIndexFingerprint(QStringLiteral("F00D"))
        .withGitDirectory(QStringLiteral("/repo/.git"));
}

RepositoryRebase rebase(std::optional<QString> fingerprint)
{
    return RepositoryRebase { .branch = QStringLiteral("main"),
        .onto = otherId,
        .origHead = headId,
        .linesDone = 1,
        .fingerprint = std::move(fingerprint),
        .limitation = QString() };
}

} // namespace

TEST(SnapshotComparisonTest, MatchesForWriteNeedsAKnownIndexFingerprint)
{
    const RepositorySnapshot s = snapshot();
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s, s));
    EXPECT_FALSE(
        SnapshotComparison::matchesForWrite(s.withIndexFingerprint(QString()), s.withIndexFingerprint(QString())));
    EXPECT_FALSE(SnapshotComparison::matchesForWrite(s.withIndexFingerprint(QString()), s));
}

TEST(SnapshotComparisonTest, MatchesForWriteTable)
{
    const RepositorySnapshot s = snapshot();
    const RepositoryMerge merge(otherId, headId, QStringLiteral("m"), QStringLiteral("M1"), QString());
    struct Case {
        const char* what;
        RepositorySnapshot current;
        bool matches;
    };
    const Case cases[] = {
        { "files differ", s.withFiles({}), true },
        { "remotes and refs differ", s.withRemoteRefs(QStringLiteral("R")).withUpstream(QStringLiteral("o/m")), true },
        { "head moved", s.withHead(otherId), false },
        { "branch changed", s.withBranch(QStringLiteral("topic")), false },
        { "operation started", s.withOperation(RepositoryOperation::Merge), false },
        { "merge appeared", s.withMerge(merge), false },
        { "rebase appeared", s.withRebase(rebase(QStringLiteral("R1"))), false },
        { "rebase without fingerprint", s.withRebase(rebase(std::nullopt)), true },
        { "index changed", s.withIndexFingerprint(QStringLiteral("BEEF")), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapshotComparison::matchesForWrite(s, c.current), c.matches) << c.what;

    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s.withMerge(merge), s.withMerge(merge)));
    EXPECT_FALSE(SnapshotComparison::matchesForWrite(s.withMerge(merge), s.withMerge([&] {
        auto copy = merge;
        copy.message = QString();
        return copy;
    }())));
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s.withRebase(rebase(QStringLiteral("R1"))), s.withRebase([&] {
        auto copy = rebase(QStringLiteral("R1"));
        copy.linesDone = 9;
        return copy;
    }())));
}

TEST(SnapshotComparisonTest, UnchangedAlsoComparesTheRowsByKey)
{
    const RepositorySnapshot s = snapshot();
    EXPECT_TRUE(SnapshotComparison::unchanged(s, s));
    // The same rows in another order are unchanged.
    EXPECT_TRUE(SnapshotComparison::unchanged(s, s.withFiles({ s.files()[1], s.files()[0] })));
    // Only the working-tree state of one file differs.
    const RepositorySnapshot edited = s.withFiles({ row("a.txt", u'.', u'D'), s.files()[1] });
    EXPECT_TRUE(SnapshotComparison::matchesForWrite(s, edited));
    EXPECT_FALSE(SnapshotComparison::unchanged(s, edited));
    // The untracked file became tracked: same path, different key.
    EXPECT_FALSE(SnapshotComparison::unchanged(s, s.withFiles({ s.files()[0], row("b.txt", u'A', u'.') })));
    EXPECT_FALSE(SnapshotComparison::unchanged(s, s.withFiles({ s.files()[0] })));
    // Details that are not part of the change do not count.
    EXPECT_TRUE(SnapshotComparison::unchanged(s,
        s.withFiles({ [&] {
                         auto copy = s.files()[0];
                         copy.submoduleHasOwnChanges = true;
                         return copy;
                     }(),
            s.files()[1] })));
}

TEST(SnapshotComparisonTest, SyncAndMergeReadiness)
{
    const RepositorySnapshot s = snapshot().withFiles({});
    EXPECT_TRUE(SnapshotComparison::sameStateForSync(s,
        s.withFiles({ row("x", u'M', u'.') }).withRemotes({ RepositoryRemote {} }).withLocalRefs(QStringLiteral("L"))));
    EXPECT_FALSE(SnapshotComparison::sameStateForSync(s, s.withIndexFingerprint(QString())));
    EXPECT_FALSE(SnapshotComparison::sameStateForSync(s, s.withOperation(RepositoryOperation::Conflict)));
    EXPECT_TRUE(
        SnapshotComparison::sameStateForSync(s.withIndexFingerprint(QString()), s.withIndexFingerprint(QString())));

    EXPECT_TRUE(SnapshotComparison::readyForMerge(s, s));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(s, s.withFiles({ row("x", u'.', u'M') })));
    FileStatus submodule = row("sub", u'.', u'M');
    submodule.isSubmodule = true;
    EXPECT_TRUE(SnapshotComparison::readyForMerge(s, s.withFiles({ submodule })));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(s, s.withLimitations({ QStringLiteral("Sparse.") })));
    const GitIdentity me { .name = QStringLiteral("Me"), .email = QStringLiteral("me@example.com") };
    EXPECT_FALSE(SnapshotComparison::readyForMerge(s, s.withAuthor(me)));
    EXPECT_TRUE(SnapshotComparison::readyForMerge(s.withAuthor(me), s.withAuthor(me)));
    EXPECT_FALSE(SnapshotComparison::readyForMerge(s.withBranch(std::nullopt), s.withBranch(std::nullopt)));

    EXPECT_TRUE(SnapshotComparison::readyForSync(s, s.withFiles({ row("x", u'.', u'M') })));
    EXPECT_FALSE(SnapshotComparison::readyForSync(s, s.withGitDirectory(std::nullopt)));
}

TEST(SnapshotChangeTest, TouchesAPathOrOneOfItsFolders)
{
    const SnapshotChange docs = SnapshotChange::of({ QStringLiteral("docs") });
    EXPECT_TRUE(docs.touches(QStringLiteral("docs/readme.md")));
    EXPECT_TRUE(docs.touches(QStringLiteral("docs")));
    EXPECT_FALSE(docs.touches(QStringLiteral("docs2/readme.md")));
    EXPECT_TRUE(docs.touches(path("docs/a/b")));
    EXPECT_EQ(SnapshotChange::key(QStringLiteral("é")), GitPath::fromText(QStringLiteral("é")).key());
    EXPECT_TRUE(SnapshotChange::everything().touches(QStringLiteral("anything")));
    EXPECT_FALSE(SnapshotChange::of({}).touches(QStringLiteral("x")));

    FileStatus renamed = row("new", u'R', u'.');
    renamed.originalPath = path("docs/old");
    EXPECT_TRUE(docs.touches(renamed));
    EXPECT_FALSE(docs.touches(row("new", u'M', u'.')));
}

TEST(SnapshotChangeTest, RereadsUnlessTheSameChangeAndUntouched)
{
    const SnapshotChange docs = SnapshotChange::of({ QStringLiteral("docs") });
    FileStatus oldRow = row("new", u'R', u'.');
    oldRow.originalPath = path("docs/old");
    EXPECT_TRUE(SnapshotChange::rereads(docs, oldRow, [&] {
        auto copy = oldRow;
        copy.originalPath = path("elsewhere");
        return copy;
    }()));
    EXPECT_TRUE(SnapshotChange::rereads(docs, oldRow, oldRow)); // the rename source is touched
    const FileStatus plain = row("src/a", u'M', u'.');
    EXPECT_FALSE(SnapshotChange::rereads(docs, plain, plain));
    EXPECT_TRUE(SnapshotChange::rereads(docs, plain, [&] {
        auto copy = plain;
        copy.worktree = u'M';
        return copy;
    }()));
    EXPECT_TRUE(SnapshotChange::rereads(SnapshotChange::everything(), plain, plain));
}

TEST(SnapshotChangeTest, BetweenKeepsThePathsOnlyForTheSameState)
{
    const auto before = std::make_shared<const RepositorySnapshot>(snapshot());
    const auto sameState = std::make_shared<const RepositorySnapshot>(snapshot().withFiles({}));
    const auto moved = std::make_shared<const RepositorySnapshot>(snapshot().withHead(otherId));
    const QStringList paths { QStringLiteral("a.txt") };
    EXPECT_EQ(SnapshotChange::between(before, sameState, paths), SnapshotChange::of(paths));
    EXPECT_EQ(SnapshotChange::between(before, sameState, std::nullopt), SnapshotChange::everything());
    EXPECT_EQ(SnapshotChange::between(before, moved, paths), SnapshotChange::everything());
    EXPECT_EQ(SnapshotChange::between(nullptr, sameState, paths), SnapshotChange::everything());
    EXPECT_FALSE(SnapshotChange::everything().keys);
}

TEST(StatusDeltaTest, OrderedSortsByBytesAndLeavesConflictsOut)
{
    FileStatus conflict = row("c.txt", u'U', u'U');
    conflict.isConflict = true;
    const QList<FileStatus> rows { row("a.txt", u'M', u'M'), conflict, row("B.txt", u'.', u'M'),
        row("n/x.txt", u'?', u'?'), row("s.txt", u'A', u'.') };
    EXPECT_EQ(StatusDelta::ordered(rows, true), (QList<FileStatus> { rows[0], rows[4] }));
    EXPECT_EQ(StatusDelta::ordered(rows, false), (QList<FileStatus> { rows[2], rows[0], rows[3] }));
}

TEST(StatusDeltaTest, PlanTable)
{
    const FileStatus a = row("a", u'.', u'M'), b = row("b", u'.', u'M'), c = row("c", u'.', u'M'),
                     d = row("d", u'.', u'M'), x = row("x", u'.', u'M'), y = row("y", u'.', u'M');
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
        { "changed row", { a, b },
            { a,
                [&] {
                    auto copy = b;
                    copy.worktree = u'D';
                    return copy;
                }() },
            { Edit { 1,
                [&] {
                    auto copy = b;
                    copy.worktree = u'D';
                    return copy;
                }(),
                true } } },
        { "moved submodule only", { [&] {
             auto copy = a;
             copy.isSubmodule = true;
             return copy;
         }() },
            { [&] {
                auto copy = a;
                copy.isSubmodule = true;
                copy.isSubmoduleMoved = true;
                return copy;
            }() },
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
