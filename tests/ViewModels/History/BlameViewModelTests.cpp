// The blame view over real files: a working-tree blame from a status row with its uncommitted lines, a blame at a
// commit with its line commands (show the commit, blame before it), a binary file, the options re-reading at once,
// closing that forgets the file, and a long file whose first rows show before the rest joins them.

#include "Support/TaskWaiting.h"
#include "ViewModels/History/DetailsRig.h"

#include <QFile>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Waits until the read ended.
bool landed(const ViewModels::BlameViewModel& blame)
{
    // Also true at once when no read is running, so it has to be called after the command that
    // starts one. Callers assert the result, since false means that the wait ended with the read
    // still going.
    return runUntil([&] { return !blame.isBusy(); });
}

TEST(BlameViewModelTest, AnUnstagedRowBlamesTheWorkingTreeAndItsNewLinesAreNotCommittedYet)
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, "one\ntwo\n", u"Start"_s);
    folder.write(u"notes.txt"_s, "one\ntwo\nthree\n");
    DetailsRig rig(folder);
    ViewModels::BlameViewModel& blame = rig.blame();
    const QVariant row = QVariant::fromValue(rig.row(false, u"notes.txt"_s));
    // The command takes its row as a parameter, so the blame does not depend on what is selected
    // on the status page.
    ASSERT_TRUE(blame.blameStatusCommand()->canExecute(row));

    StatusPageRig::run(blame.blameStatusCommand(), row);
    ASSERT_TRUE(landed(blame));

    EXPECT_TRUE(blame.isOpen());
    EXPECT_EQ(blame.path(), u"notes.txt"_s);
    EXPECT_EQ(blame.version(), u"in the working tree"_s);
    EXPECT_EQ(blame.message(), QString());
    // Two lines come from the commit and the third from the working tree.
    ASSERT_EQ(blame.rows().size(), 3);
    EXPECT_EQ(blame.rowList()->count(), 3);
    EXPECT_EQ(blame.rows().at(2).label, u"Not committed yet"_s);
    // Opening a blame chooses no line; the summary and the line commands are checked after a
    // choice.
    EXPECT_FALSE(blame.hasSelectedRow());

    // An uncommitted line has no commit to show, and so no earlier version to blame either.
    blame.setSelectedIndex(2);
    EXPECT_EQ(blame.summary(), u"Not committed yet"_s);
    EXPECT_FALSE(blame.showCommitCommand()->canExecute());
    EXPECT_FALSE(blame.blameBeforeCommand()->canExecute());

    blame.setSelectedIndex(0);
    // Git gives the full id; the summary shortens it to its first seven characters.
    const QString start = folder.git({ u"rev-parse"_s, u"HEAD"_s }).text();
    EXPECT_EQ(blame.summary(), start.left(7) + u" · Start"_s);
    EXPECT_TRUE(blame.showCommitCommand()->canExecute());
    // The commit that created the file has nothing before it.
    EXPECT_FALSE(blame.blameBeforeCommand()->canExecute());
}

TEST(BlameViewModelTest, AtACommitTheLineCommandsShowItsCommitAndBlameTheFileBeforeIt)
{
    TestRepository folder;
    // These eight lines stay the same in both commits. They make up most of the file, so it
    // remains similar enough for git to see the move as a rename although the last line changes.
    const QByteArray kept = "alpha\nbeta\ngamma\ndelta\nepsilon\nzeta\neta\ntheta\n";
    const QString first = folder.commitFile(u"old.txt"_s, kept + "iota\n", u"First"_s);
    // Renamed and edited in the same commit, so going back before that commit has to change the
    // path as well as the version.
    folder.git({ u"mv"_s, u"old.txt"_s, u"new.txt"_s });
    folder.write(u"new.txt"_s, kept + "iota changed\n");
    const QString second = folder.commitAll(u"Second"_s);
    DetailsRig rig(folder);
    rig.select(second);
    ViewModels::BlameViewModel& blame = rig.blame();
    QStringList found;
    // Stands in for the search in the history: it notes the id and finishes at once, so the test
    // sees which commit was asked for without a history page.
    blame.setFindCommit([&found](QString id) -> QCoro::Task<> {
        found.append(id);
        co_return;
    });
    // The rename is one changed file, listed under its new path, so the first row is the wanted
    // one.
    const ViewModels::CommitFileRow file = rig.details->panel()->files()->rows().constFirst();
    ASSERT_EQ(file.pathText(), u"new.txt"_s);

    StatusPageRig::run(blame.blameCommitFileCommand(), QVariant::fromValue(file));
    ASSERT_TRUE(landed(blame));

    EXPECT_EQ(blame.version(), u"at "_s + second.left(7));
    ASSERT_EQ(blame.rows().size(), 9);
    // Index 8 is the ninth line, the one the second commit changed; the eight before it come from
    // the first commit.
    blame.setSelectedIndex(8);
    EXPECT_EQ(blame.summary(), second.left(7) + u" · Second"_s);
    ASSERT_TRUE(blame.blameBeforeCommand()->canExecute());

    // Goes from the chosen line's commit to the version before it, where the file still has its
    // old name.
    StatusPageRig::run(blame.blameBeforeCommand());
    ASSERT_TRUE(landed(blame));

    EXPECT_TRUE(blame.isOpen());
    EXPECT_EQ(blame.path(), u"old.txt"_s);
    EXPECT_EQ(blame.version(), u"at "_s + first.left(7));
    // The choice belonged to the rows of the later version and must not carry over to the new
    // ones.
    EXPECT_FALSE(blame.hasSelectedRow());
    ASSERT_EQ(blame.rows().size(), 9);
    EXPECT_EQ(blame.rows().at(8).line.text, u"iota"_s);

    blame.setSelectedIndex(8);
    StatusPageRig::run(blame.showCommitCommand());
    // The full id is handed over, not the seven characters that are displayed.
    EXPECT_EQ(found, QStringList { first });
    EXPECT_FALSE(blame.isOpen());
    // Showing the commit also closes the blame, and the repository's model lets go of the file
    // with it.
    EXPECT_FALSE(rig.shell.repository().blame().target().has_value());
}

TEST(BlameViewModelTest, ABinaryFileSaysItHasNoLinesToBlame)
{
    TestRepository folder;
    // The zero byte is added as an array of length 1, because a plain literal would end there. The
    // content has line feeds, so the missing rows are due to the file being binary and not to a
    // lack of lines.
    folder.commitFile(
        u"image.bin"_s, QByteArray("PNG") + QByteArray(1, char(0)) + QByteArray("\x01\nmore\n"), u"Binary"_s);
    DetailsRig rig(folder);
    rig.select(folder.head());
    const ViewModels::CommitFileRow file = rig.details->panel()->files()->rows().constFirst();

    StatusPageRig::run(rig.blame().blameCommitFileCommand(), QVariant::fromValue(file));
    ASSERT_TRUE(landed(rig.blame()));

    EXPECT_EQ(rig.blame().message(), u"This file is binary; it has no lines to blame."_s);
    EXPECT_TRUE(rig.blame().rows().isEmpty());
}

TEST(BlameViewModelTest, AnOptionReReadsAtOnceAndKeepsTheOther)
{
    TestRepository folder;
    folder.commitFile(u"code.c"_s, "int a;\nint b;\n", u"Plain"_s);
    // The two versions differ by one space in the first line, which is enough for a normal blame
    // to give that line to this commit.
    const QString spaced = folder.commitFile(u"code.c"_s, "int  a;\nint b;\n", u"Spaces"_s);
    const QString plain = folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    DetailsRig rig(folder);
    ViewModels::BlameViewModel& blame = rig.blame();
    // Set before the file is opened, as the option that must survive when the other one changes.
    blame.setDetectMoves(true);
    finish(blame.openAsync(u"code.c"_s, spaced));
    ASSERT_TRUE(landed(blame));
    ASSERT_EQ(blame.rows().size(), 2);
    EXPECT_EQ(blame.rows().at(0).line.commit.id, spaced);
    // Counted after the first read has landed, so the next one can be told by a difference of
    // exactly 1.
    const qint64 reads = rig.shell.repository().blame().startedReads();

    blame.setIgnoreWhitespace(true);

    // Checked without any wait: the setter itself has to start the read.
    EXPECT_EQ(rig.shell.repository().blame().startedReads(), reads + 1);
    EXPECT_TRUE(blame.detectMoves());
    EXPECT_TRUE(blame.ignoreWhitespace());
    // With white space ignored the first line goes back to the commit before. The busy check
    // stands first, so the row is looked up once the read is over.
    ASSERT_TRUE(runUntil([&] { return !blame.isBusy() && blame.rows().at(0).line.commit.id == plain; }));
}

TEST(BlameViewModelTest, ClosingForgetsTheFileAndReopeningReadsAgain)
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, "one\n", u"Start"_s);
    folder.write(u"notes.txt"_s, "one\ntwo\n");
    DetailsRig rig(folder);
    ViewModels::BlameViewModel& blame = rig.blame();
    const QVariant row = QVariant::fromValue(rig.row(false, u"notes.txt"_s));
    StatusPageRig::run(blame.blameStatusCommand(), row);
    ASSERT_TRUE(landed(blame));

    // Closing takes effect at once, so the state below is checked without waiting.
    blame.closeCommand()->execute();

    EXPECT_FALSE(blame.isOpen());
    const Application::BlameModel& model = rig.shell.repository().blame();
    EXPECT_FALSE(model.target().has_value());
    // A closed blame must not keep reading the file again whenever the repository changes.
    EXPECT_FALSE(model.followsChanges());
    const qint64 reads = model.startedReads();
    StatusPageRig::run(blame.blameStatusCommand(), row);
    // The same row opens with a new read and not with rows kept from before.
    EXPECT_EQ(model.startedReads(), reads + 1);
    EXPECT_TRUE(blame.isOpen());
}

// A long file's first rows show while the rest is read; the whole file then adds its rows after them, the shown rows
// staying in the list and changing in place where the whole file shades them otherwise (their age, once the newer
// commit of the later lines is known), and a line chosen among them staying chosen.
TEST(BlameViewModelTest, TheWholeFileFollowsItsFirstRowsInTheSameList)
{
    TestRepository folder;
    QByteArray older;
    // 250 lines are more than the 200 rows shown first, so the first part consists of lines of the
    // older commit alone.
    for (int line = 1; line <= 250; ++line)
        older += "old " + QByteArray::number(line) + '\n';
    folder.write(u"long.txt"_s, older);
    folder.git({ u"add"_s, u"long.txt"_s });
    // Fixes the author date of the older lines; the shades checked at the end need two commits of
    // different age.
    folder.git({ u"commit"_s, u"-q"_s, u"--date=2020-01-02T03:04:05+00:00"_s, u"-m"_s, u"Older"_s });
    // The old lines stay on top unchanged and the new ones follow, so rows 0 to 249 keep the older
    // commit and rows 250 to 499 get the newer one.
    QByteArray newer = older;
    for (int line = 1; line <= 250; ++line)
        newer += "new " + QByteArray::number(line) + '\n';
    const QString head = folder.commitFile(u"long.txt"_s, newer, u"Newer"_s);
    DetailsRig rig(folder);
    ViewModels::BlameViewModel& blame = rig.blame();
    ViewModels::BlameRowList& list = *blame.rowList();
    // One list for all three signals, so that their order is checked as well as their ranges.
    QStringList seen;
    QObject::connect(
        &list, &QAbstractItemModel::modelReset, [&] { seen.append(u"reset to "_s + QString::number(list.count())); });
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        seen.append(u"inserted "_s + QString::number(first) + u'-' + QString::number(last));
    });
    QObject::connect(&list, &QAbstractItemModel::dataChanged, [&](const QModelIndex& top, const QModelIndex& bottom) {
        seen.append(u"changed "_s + QString::number(top.row()) + u'-' + QString::number(bottom.row()));
    });

    // A line is chosen while only the first rows show.
    QObject::connect(&blame, &ViewModels::BlameViewModel::rowsChanged, [&] {
        // Chooses at the first announcement, when 200 rows are present and index 10 exists; the
        // check leaves an existing choice alone.
        if (!blame.hasSelectedRow())
            blame.setSelectedIndex(10);
    });

    finish(blame.openAsync(u"long.txt"_s, head));
    ASSERT_TRUE(landed(blame));

    // The first part resets the list to 200 rows, the other 300 are inserted behind them, and then
    // rows 0 to 199 change their shade. A second reset would mean that the shown rows had been
    // replaced instead of kept.
    EXPECT_EQ(seen, (QStringList { u"reset to 200"_s, u"inserted 200-499"_s, u"changed 0-199"_s }));
    // It stays chosen, with the whole file's shade.
    EXPECT_EQ(blame.selectedIndex(), 10);
    ASSERT_TRUE(blame.selectedRow().has_value());
    // Indexes start at 0 and the line texts at 1, so index 10 is "old 11".
    EXPECT_EQ(blame.selectedRow()->line.text, u"old 11"_s);
    EXPECT_EQ(blame.selectedRow()->age, 0);
    ASSERT_EQ(list.count(), 500);
    EXPECT_EQ(list.rows(), blame.rows());
    EXPECT_EQ(list.data(list.index(0), ViewModels::BlameRowList::TextRole), u"old 1"_s);
    EXPECT_EQ(list.data(list.index(0), ViewModels::BlameRowList::AgeRole), 0);
    EXPECT_EQ(list.data(list.index(499), ViewModels::BlameRowList::TextRole), u"new 250"_s);
    // The newer commit's lines have shade 4 and the older ones 0.
    EXPECT_EQ(list.data(list.index(499), ViewModels::BlameRowList::AgeRole), 4);
    EXPECT_EQ(blame.message(), QString());
}

TEST(BlameViewModelTest, AWorkingTreeBlameIsNotOfferedWithoutAnyCommit)
{
    TestRepository folder;
    // The file is written but never committed. The repository has no HEAD yet, so there is no
    // version to compare the lines with.
    folder.write(u"new.txt"_s, "n\n");
    DetailsRig rig(folder);

    EXPECT_FALSE(rig.blame().blameStatusCommand()->canExecute(QVariant::fromValue(rig.row(false, u"new.txt"_s))));
}

} // namespace
} // namespace Orvo::Tests
