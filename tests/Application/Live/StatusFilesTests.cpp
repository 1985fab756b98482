/*
 * Checks the list that holds one side of the status, staged or unstaged: which rows it keeps, how
 * it orders them and what it signals while edits are applied. recordEvents turns the signals into
 * texts that include the list's content at that moment, so comparing them proves the order of the
 * signals and also that the list had changed before it told anyone. Edits go in singly through
 * apply or as a group through applyBatch, which puts a starting and a completed signal around
 * them.
 */
#include "Application/Live/StatusFiles.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace StatusFilesSuite {
namespace {

using Application::StatusFiles;
using Domain::FileStatus;
using Domain::StatusDelta;

QStringList pathsIn(const StatusFiles& files)
{
    QStringList paths;
    for (const FileStatus& row : files)
        paths.append(row.path.display());
    return paths;
}

// Every notification of the list, in order, with what the list holds when it arrives.
void recordEvents(StatusFiles& files, QStringList& events)
{
    // The count is taken inside the handler, so "inserted 1 (3 rows)" shows that the new row was
    // already there. The handlers hold references: files and events must live as long as the list
    // can signal.
    QObject::connect(&files, &StatusFiles::rowsInserted, [&](const QModelIndex&, int first, int) {
        events.append(QStringLiteral("inserted %1 (%2 rows)").arg(first).arg(files.count()));
    });
    QObject::connect(&files, &StatusFiles::rowsRemoved, [&](const QModelIndex&, int first, int) {
        events.append(QStringLiteral("removed %1 (%2 rows)").arg(first).arg(files.count()));
    });
    // Joins the display text and the working-tree letter after the change, as in "changed 1 to
    // cM".
    QObject::connect(&files, &StatusFiles::dataChanged, [&](const QModelIndex& top, const QModelIndex&) {
        events.append(QStringLiteral("changed %1 to %2")
                          .arg(top.row())
                          .arg(files.data(top).toString() + files.data(top, StatusFiles::WorktreeRole).toString()));
    });
    // previous carries the row that was removed or replaced, and is empty for an insertion.
    QObject::connect(
        &files, &StatusFiles::edited, [&](const StatusDelta::Edit& edit, const std::optional<FileStatus>& previous) {
            events.append(QStringLiteral("edited %1, previous %2")
                              .arg(edit.index)
                              .arg(previous ? previous->path.display() + previous->worktree : QStringLiteral("none")));
        });
    QObject::connect(&files, &StatusFiles::batchStarting, [&] { events.append(QStringLiteral("batch starting")); });
    QObject::connect(&files, &StatusFiles::batchCompleted, [&] { events.append(QStringLiteral("batch completed")); });
}

TEST(StatusFilesTest, KeepsOnlyItsSideInPathByteOrder)
{
    // Given out of order. "ä.txt" has letters on both sides and so belongs to both lists, while
    // the untracked "Z.txt" belongs to the unstaged one alone.
    const QList<FileStatus> rows { statusRow("b.txt", u'M', u'.'), statusRow("a.txt", u'.', u'M'),
        statusRow("\xc3\xa4.txt", u'A', u'M'), statusRow("Z.txt", u'?', u'?'), statusRow("B.txt", u'M', u'.') };

    const StatusFiles staged(rows, true);
    const StatusFiles unstaged(rows, false);

    EXPECT_TRUE(staged.isStaged());
    EXPECT_FALSE(unstaged.isStaged());
    // Bytes decide the order, not the alphabet: 'B' is 0x42, 'b' is 0x62 and the first byte of "ä"
    // is 0xC3.
    EXPECT_EQ(pathsIn(staged), QStringList({ "B.txt", "b.txt", "ä.txt" }));
    EXPECT_EQ(pathsIn(unstaged), QStringList({ "Z.txt", "a.txt", "ä.txt" }));
    EXPECT_EQ(staged.rowCount(), 3);
    EXPECT_EQ(staged.data(staged.index(2), StatusFiles::IndexRole).toString(), "A");
    // Rows that are already filtered and sorted pass through unchanged.
    EXPECT_EQ(StatusFiles(staged.rows(), true).rows(), staged.rows());
    EXPECT_EQ(staged.indexOf(pathOf("b.txt")), 1);
    EXPECT_EQ(staged.indexOf(pathOf("\xc3\xa4.txt")), 2);
    // An "a" with a combining diaeresis looks like "ä" but has other bytes, so it is another path.
    EXPECT_EQ(staged.indexOf(pathOf("a\xcc\x88.txt")), -1);
    EXPECT_EQ(staged.at(0).path.display(), "B.txt");
    // With three rows, 3 is the first index past the end. at throws there, whereas indexOf reports
    // a missing path as -1.
    EXPECT_THROW(staged.at(3), Domain::ArgumentOutOfRangeException);
    EXPECT_THROW(staged.at(-1), Domain::ArgumentOutOfRangeException);
}

struct EditCase {
    std::string name;
    // No file means removal, a file alone means insertion, and a file with replace set overwrites
    // the row at the index.
    StatusDelta::Edit edit;
    QStringList paths;
    QStringList events;
};

void PrintTo(const EditCase& editCase, std::ostream* out)
{
    *out << editCase.name;
}

class StatusFileEdits : public testing::TestWithParam<EditCase> { };

TEST_P(StatusFileEdits, ChangeTheListBeforeTellingWhatWasThere)
{
    StatusFiles files({ statusRow("a", u'.', u'M'), statusRow("c", u'.', u'D') }, false);
    QStringList events;
    recordEvents(files, events);

    files.apply(GetParam().edit);

    EXPECT_EQ(pathsIn(files), GetParam().paths);
    EXPECT_EQ(events, GetParam().events);
}

// Starting from "a .M" and "c .D", an insertion may use index 2, the row count, to append.
INSTANTIATE_TEST_SUITE_P(StatusFiles, StatusFileEdits,
    testing::Values(
        EditCase { "RemoveTheFirstRow", { .index = 0 }, { "c" }, { "removed 0 (1 rows)", "edited 0, previous aM" } },
        EditCase { "ReplaceTheLastRow", { .index = 1, .file = statusRow("c", u'.', u'M'), .replace = true },
            { "a", "c" }, { "changed 1 to cM", "edited 1, previous cD" } },
        EditCase { "InsertBetween", { .index = 1, .file = statusRow("b", u'?', u'?') }, { "a", "b", "c" },
            { "inserted 1 (3 rows)", "edited 1, previous none" } },
        EditCase { "InsertAtTheEnd", { .index = 2, .file = statusRow("d", u'?', u'?') }, { "a", "c", "d" },
            { "inserted 2 (3 rows)", "edited 2, previous none" } }),
    CaseName());

TEST(StatusFilesTest, AnEditOutsideTheListChangesNothingAndStillEndsItsBatch)
{
    // The batch's first edit grows the list to three rows. Removal then accepts 0 to 2 and
    // insertion 0 to 3, so 3, -1 and 4 are each outside.
    for (const StatusDelta::Edit& outside : { StatusDelta::Edit { .index = 3 },
             StatusDelta::Edit { .index = -1, .file = statusRow("b", u'?', u'?'), .replace = true },
             StatusDelta::Edit { .index = 4, .file = statusRow("e", u'?', u'?') } }) {
        StatusFiles files({ statusRow("a", u'.', u'M'), statusRow("c", u'.', u'D') }, false);
        QStringList events;
        recordEvents(files, events);

        // The last edit would remove "a", but the exception from the middle one ends the batch
        // before it.
        EXPECT_THROW(files.applyBatch({ { .index = 2, .file = statusRow("d", u'?', u'?') }, outside, { .index = 0 } }),
            Domain::ArgumentOutOfRangeException)
            << outside.index;

        // The edit made before the failure stays; nothing is rolled back.
        EXPECT_EQ(pathsIn(files), QStringList({ "a", "c", "d" }));
        EXPECT_EQ(events,
            QStringList({ "batch starting", "inserted 2 (3 rows)", "edited 2, previous none", "batch completed" }));
    }
}

} // namespace
} // namespace StatusFilesSuite
} // namespace Orvo::Tests
