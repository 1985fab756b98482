// The working diff of the file status page over a real repository: which row's diff is shown and when it is read
// again, the hunk offer of each side, what taking and discarding chosen lines writes, and the texts of diffs that
// cannot be staged by lines.

#include "Domain/Diff/LfsPointer.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"
#include "ViewModels/Diff/WorkingDiffRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// notes.txt committed as twenty lines, then changed at line 2 and line 18: two hunks, one change block each.
TestRepository twoBlocksFixture()
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    folder.commitFile(u"other.txt"_s, "one\ntwo\n", u"Other"_s);
    folder.write(u"notes.txt"_s, numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
    // Gives the unstaged side a second row with a diff of its own, which the tests that move
    // between files need.
    folder.write(u"other.txt"_s, "one\n2\n");
    return folder;
}

// Every document the pane showed, by its message and row count, in order.
struct ShownDocuments {
    // Records what is announced after construction, so a test builds it once the diff it starts
    // from is shown. The handler writes through this, so the object has to stay where it was built
    // and must not be copied or moved while the diff can still announce documents.
    explicit ShownDocuments(const ViewModels::DiffViewModel& diff)
    {
        QObject::connect(&diff, &ViewModels::DiffViewModel::documentChanged, &diff, [this, &diff] {
            messages.append(diff.document().message);
            rows.append(int(diff.document().lines().size()));
        });
    }
    // Both lists grow together: entry i of each describes the same document.
    QStringList messages;
    QList<int> rows;
};

TEST(WorkingDiffViewModelTest, TakingTheFirstOfTwoBlocksStagesExactlyThatBlockAndKeepsTheDiffShown)
{
    const TestRepository folder = twoBlocksFixture();
    WorkingDiffRig rig(folder);
    // Returns once the read of this path has finished, so the offer below belongs to a complete
    // diff and not to a loading one.
    rig.choose(false, u"notes.txt"_s);
    const Domain::HunkOffer offer = rig.working().offer();
    EXPECT_EQ(offer.hunk, u"Stage hunk"_s);
    EXPECT_EQ(offer.lines, u"Stage lines"_s);
    EXPECT_EQ(offer.discardHunk, u"Discard hunk"_s);
    EXPECT_EQ(offer.discardLines, u"Discard lines"_s);
    EXPECT_FALSE(offer.unstages);
    ASSERT_TRUE(rig.working().takeHunkCommand()->canExecute());
    // Built after the first diff is shown, so it holds just the documents that staging causes.
    ShownDocuments shown(*rig.working().diff());

    StatusPageRig::run(rig.working().takeHunkCommand(), rig.choice(rig.block(0)));

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), (QStringList { u"-line 2"_s, u"+second"_s }));
    // Staging writes the index; the working file has to keep both changes.
    EXPECT_EQ(folder.read(u"notes.txt"_s), numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
    EXPECT_EQ(rig.shell.rig.statusBar->status(), u"Hunk staged; the rest of the file is unchanged."_s);
    // The pane kept showing rows while the patch was written.
    for (const int rows : shown.rows)
        EXPECT_GT(rows, 0) << shown.messages.join(u" | "_s).toStdString();
}

TEST(WorkingDiffViewModelTest, TheStagedSideOffersUnstageAndNoDiscardAndUnstagesTheChosenBlock)
{
    const TestRepository folder = twoBlocksFixture();
    // Puts both blocks on the staged side and leaves no unstaged change in this file.
    folder.git({ u"add"_s, u"notes.txt"_s });
    WorkingDiffRig rig(folder);
    rig.choose(true, u"notes.txt"_s);

    const Domain::HunkOffer offer = rig.working().offer();
    EXPECT_EQ(offer.hunk, u"Unstage hunk"_s);
    EXPECT_EQ(offer.lines, u"Unstage lines"_s);
    EXPECT_EQ(offer.discardHunk, QString());
    EXPECT_EQ(offer.discardLines, QString());
    EXPECT_TRUE(offer.unstages);
    // A real block is passed, so the refusal comes from the side that is shown and not from an
    // empty choice.
    EXPECT_FALSE(rig.working().discardHunkCommand()->canExecute(rig.choice(rig.block(0))));
    ASSERT_TRUE(rig.working().takeHunkCommand()->canExecute());

    StatusPageRig::run(rig.working().takeHunkCommand(), rig.choice(rig.block(1)));

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), (QStringList { u"-line 2"_s, u"+second"_s }));
    EXPECT_EQ(folder.read(u"notes.txt"_s), numberedLines({ { 2, "second" }, { 18, "eighteenth" } }));
}

struct LinesCase {
    // Kept apart from the data so that the parameter can be printed by it.
    std::string name;
    // The file's new content, and the texts of the lines chosen in its diff.
    QByteArray content;
    // Each text has to match exactly one changed line of the diff, because the test expects as
    // many rows as texts.
    QStringList chosen;
    // What `git diff --cached` then shows as added and removed lines.
    QStringList staged;
};

// GoogleTest finds this overload by the argument's type and prints the name in a failure instead
// of the raw content of the parameter.
void PrintTo(const LinesCase& linesCase, std::ostream* out)
{
    *out << linesCase.name;
}

class ChosenLines : public testing::TestWithParam<LinesCase> { };

// The choice is made by text, turned into display rows, staged through the command and then
// compared with git's own diff of the index, so an error in any of these steps shows up as a
// different list of lines.
TEST_P(ChosenLines, StagedFromTheViewEqualWhatGitShowsStaged)
{
    const LinesCase& linesCase = GetParam();
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    folder.write(u"notes.txt"_s, linesCase.content);
    WorkingDiffRig rig(folder);
    rig.choose(false, u"notes.txt"_s);
    const QList<int> rows = rig.rowsOf(linesCase.chosen);
    // Stops before anything is staged when a text is not in the diff or matches more than one
    // line.
    ASSERT_EQ(rows.size(), linesCase.chosen.size());

    StatusPageRig::run(rig.working().takeHunkCommand(), rig.choice(rows));

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), linesCase.staged);
    // Taking part of a change must not rewrite the working file, even where the index then holds a
    // text that neither HEAD nor the file has.
    EXPECT_EQ(folder.read(u"notes.txt"_s), linesCase.content);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChosenLines,
    testing::Values(LinesCase { "OneAddedLineOfThree", numberedLines({ { 5, "line 5\nnew a\nnew b\nnew c" } }),
                        { u"+new b"_s }, { u"+new b"_s } },
        LinesCase {
            "OneRemovedLineOfAReplacement", numberedLines({ { 7, "seven" } }), { u"-line 7"_s }, { u"-line 7"_s } },
        LinesCase { "LinesOfTwoHunks", numberedLines({ { 3, "three" }, { 16, "sixteen" } }),
            { u"+three"_s, u"-line 16"_s }, { u"+three"_s, u"-line 16"_s } },
        LinesCase { "AWholeReplacement", numberedLines({ { 10, "ten" } }), { u"-line 10"_s, u"+ten"_s },
            { u"-line 10"_s, u"+ten"_s } }),
    CaseName());

// Both paths hold a character that git writes escaped and inside double quotes in the headers of a
// patch.
struct PathCase {
    std::string name;
    QString path;
};

void PrintTo(const PathCase& pathCase, std::ostream* out)
{
    *out << pathCase.name;
}

class UnpatchablePaths : public testing::TestWithParam<PathCase> { };

TEST_P(UnpatchablePaths, OfferNothingAndDisableBothCommands)
{
    TestRepository folder;
    // Needs a file system that takes a backslash and a double quote in a file name; Windows does
    // not.
    folder.commitFile(GetParam().path, numberedLines(), u"Start"_s);
    folder.write(GetParam().path, numberedLines({ { 4, "four" } }));
    WorkingDiffRig rig(folder);
    // The one changed file gives the one unstaged row, so the first row is taken and its path is
    // checked afterwards, without a lookup by name.
    const ViewModels::StatusRow row = rig.lists().unstagedFiles()->rows().first();
    ASSERT_EQ(row.file.path.display(), GetParam().path);
    rig.selection().setSelectedUnstaged(row);
    rig.waitForDiff(row.pathText());
    // A complete block of the shown document, so the path is what is left as the reason for the
    // refusals below.
    const QVariant choice = rig.choice(rig.block(0));

    EXPECT_EQ(rig.working().offer(), Domain::HunkOffer::none());
    EXPECT_FALSE(rig.working().takeHunkCommand()->canExecute(choice));
    EXPECT_FALSE(rig.working().discardHunkCommand()->canExecute(choice));
    // Runs the command although it is disabled, to show that the index stays unchanged even then.
    StatusPageRig::run(rig.working().takeHunkCommand(), choice);
    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnpatchablePaths,
    testing::Values(PathCase { "Backslash", u"back\\slash.txt"_s }, PathCase { "DoubleQuote", u"say \"hi\".txt"_s }),
    CaseName());

TEST(WorkingDiffViewModelTest, AChoiceFromAnotherFilesDiffWritesNothing)
{
    const TestRepository folder = twoBlocksFixture();
    WorkingDiffRig rig(folder);
    rig.choose(false, u"other.txt"_s);
    // The choice carries the document it was made from along with its rows, "-two" and "+2". It is
    // kept while the pane moves on to the other file.
    const QVariant otherChoice = rig.choice(rig.block(0));
    rig.choose(false, u"notes.txt"_s);

    // The same row numbers can exist in the diff shown now, so the numbers alone would not tell
    // that the choice belongs elsewhere.
    StatusPageRig::run(rig.working().takeHunkCommand(), otherChoice);
    rig.working().discardHunkCommand()->execute(otherChoice);

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), QStringList());
    // Discarding starts with a question, so for a foreign choice not even the question may open.
    EXPECT_FALSE(rig.working().hunkDiscard()->isOpen());
}

TEST(WorkingDiffViewModelTest, AnotherFileStartsFromTheLoadingDocumentAndTheSameFileIsReadAgainInPlace)
{
    const TestRepository folder = twoBlocksFixture();
    WorkingDiffRig rig(folder);
    rig.choose(false, u"notes.txt"_s);
    ShownDocuments shown(*rig.working().diff());

    rig.choose(false, u"other.txt"_s);
    ASSERT_FALSE(shown.messages.isEmpty());
    // The old rows have to go before the new file is read; otherwise they would stand under the
    // new path for a while.
    EXPECT_EQ(shown.messages.first(), Domain::DiffMessages::workingTree().loading);
    EXPECT_EQ(shown.rows.first(), 0);

    // Forgets the change of file, so the loop below judges just the second read.
    shown.messages.clear();
    shown.rows.clear();
    // Written straight to the folder, without a command of the page, so the new read has to come
    // from the change on disk.
    folder.write(u"other.txt"_s, "one\n2\nthree\n");
    // Waits for the new line first. The pane already shows a finished read of this path, so
    // waiting for the path alone could end at once with the old document.
    ASSERT_TRUE(runUntil([&] { return rig.rowsOf({ u"+three"_s }).size() == 1; }));
    rig.waitForDiff(u"other.txt"_s);
    // Read again in place: never emptied on the way, and the same row stays shown.
    for (const int rows : shown.rows)
        EXPECT_GT(rows, 0) << shown.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(rig.working().shownRow()->pathText(), u"other.txt"_s);
    EXPECT_EQ(rig.working().takeHunkCommand()->canExecute(), true);
}

TEST(WorkingDiffViewModelTest, SectionsWithoutAWorkingDiffClearItAndFileStatusShowsTheSelectedRowAgain)
{
    const TestRepository folder = twoBlocksFixture();
    WorkingDiffRig rig(folder);
    rig.choose(false, u"notes.txt"_s);

    rig.shell.navigator.setSection(Domain::WorkspaceSection::History);
    EXPECT_EQ(rig.document().lines().size(), 0);
    EXPECT_EQ(rig.working().offer(), Domain::HunkOffer::none());
    EXPECT_FALSE(rig.working().takeHunkCommand()->canExecute());
    // The selection changes while the other section is open. The pane must stay empty, but the new
    // row has to be remembered for the return.
    rig.selection().setSelectedUnstaged(rig.row(false, u"other.txt"_s));
    EXPECT_EQ(rig.document().lines().size(), 0);
    // The empty message, not the loading one: selecting a row here does not put the pane into
    // loading.
    EXPECT_EQ(rig.document().message, Domain::DiffMessages::workingTree().empty);

    rig.shell.navigator.setSection(Domain::WorkspaceSection::FileStatus);
    // No row is selected again after the return, and the row that comes up is the one chosen
    // meanwhile, not notes.txt from before.
    rig.waitForDiff(u"other.txt"_s);
    EXPECT_GT(rig.document().lines().size(), 0);
    EXPECT_EQ(rig.working().offer().hunk, u"Stage hunk"_s);
}

TEST(WorkingDiffViewModelTest, AWriteThatIsNotAPatchClearsTheDiffWhenItStarts)
{
    const TestRepository folder = twoBlocksFixture();
    WorkingDiffRig rig(folder);
    rig.choose(false, u"notes.txt"_s);
    // The count is taken at the moment the write starts, because looking at the pane after the
    // command would not tell when it was cleared.
    QList<int> rowsWhenWriting;
    QObject::connect(&rig.shell.repository(), &Application::Repository::isWritingChanged, &rig.working(), [&] {
        // Keeps the start of a write and passes over the change back to idle.
        if (rig.shell.repository().isWriting())
            rowsWhenWriting.append(int(rig.document().lines().size()));
    });

    // Stages the selected file as a whole, unlike the hunk command, whose patch leaves the rows in
    // view.
    StatusPageRig::run(rig.composer().stageSelectedCommand());
    ASSERT_EQ(rowsWhenWriting.size(), 1);
    EXPECT_EQ(rowsWhenWriting.first(), 0);
    EXPECT_FALSE(rig.working().takeHunkCommand()->canExecute());
}

TEST(WorkingDiffViewModelTest, DiscardingAsksFirstAndConfirmingKeepsTheStagedChange)
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    folder.write(u"notes.txt"_s, numberedLines({ { 1, "first" } }));
    folder.git({ u"add"_s, u"notes.txt"_s });
    folder.write(u"notes.txt"_s, numberedLines({ { 1, "first" }, { 12, "twelve\nmore" } }));
    WorkingDiffRig rig(folder);
    rig.choose(false, u"notes.txt"_s);
    ViewModels::WorkingDiffViewModel& working = rig.working();

    // One row of the three-row block counts as selected lines; the whole block further down counts
    // as a hunk, and the title differs accordingly.
    working.discardHunkCommand()->execute(rig.choice(rig.rowsOf({ u"+more"_s })));
    EXPECT_EQ(working.discardTitle(), u"Discard the selected lines?"_s);
    working.hunkDiscard()->cancel();
    // Cancelling must leave the command ready for the next question.
    ASSERT_TRUE(working.discardHunkCommand()->canExecute());
    working.discardHunkCommand()->execute(rig.choice(rig.block(0)));
    ASSERT_TRUE(working.hunkDiscard()->isOpen());
    EXPECT_EQ(working.discardTitle(), u"Discard this hunk?"_s);
    EXPECT_EQ(working.discardSubtitle(), u"notes.txt"_s);
    EXPECT_EQ(working.discardDescription(),
        u"The working file loses 2 added lines and gets 1 removed line back; the rest of it and what is staged stay "
        "as they are. There is no undo."_s);
    // Nothing is written while the question is still open.
    EXPECT_EQ(folder.read(u"notes.txt"_s), numberedLines({ { 1, "first" }, { 12, "twelve\nmore" } }));

    StatusPageRig::run(working.hunkDiscard()->confirmCommand());

    EXPECT_FALSE(working.hunkDiscard()->isOpen());
    EXPECT_EQ(folder.read(u"notes.txt"_s), numberedLines({ { 1, "first" } }));
    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), (QStringList { u"-line 1"_s, u"+first"_s }));
}

struct WithheldCase {
    std::string name;
    // Runs after the first commit and before the rig is built; it has to leave the path with an
    // unstaged change, or there is no row to choose.
    std::function<void(const TestRepository&)> change;
    QString path;
    QString message;
    // Also decides whether the test goes on to load the preview.
    bool canPreview;
};

void PrintTo(const WithheldCase& withheldCase, std::ostream* out)
{
    *out << withheldCase.name;
}

class WithheldDiffs : public testing::TestWithParam<WithheldCase> { };

// The digit is repeated 64 times, the length of a SHA-256 in hexadecimal, so it has to be a
// hexadecimal digit. Different digits give pointers to different objects without hashing any
// content.
QByteArray lfsPointerText(char digit, int size)
{
    return Domain::LfsPointer::versionLine().toUtf8() + "\noid sha256:" + QByteArray(64, digit) + "\nsize "
        + QByteArray::number(size) + "\n";
}

TEST_P(WithheldDiffs, ShowTheirSentenceAndOfferNoHunkActions)
{
    const WithheldCase& withheld = GetParam();
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    withheld.change(folder);
    WorkingDiffRig rig(folder);
    // The wait works for withheld diffs too: their document names the path as its source and has a
    // message other than the loading one.
    rig.choose(false, withheld.path);

    EXPECT_EQ(rig.document().message, withheld.message);
    EXPECT_EQ(rig.working().diff()->canPreview(), withheld.canPreview);
    EXPECT_EQ(rig.working().diff()->loadPreviewCommand()->canExecute(), withheld.canPreview);
    EXPECT_EQ(rig.working().offer(), Domain::HunkOffer::none());
    EXPECT_FALSE(rig.working().takeHunkCommand()->canExecute());
    EXPECT_FALSE(rig.working().discardHunkCommand()->canExecute());
    if (!withheld.canPreview)
        return;
    StatusPageRig::run(rig.working().diff()->loadPreviewCommand());
    rig.waitForDiff(withheld.path);
    EXPECT_GT(rig.document().lines().size(), 0);
    // The preview holds just the beginning of the file. Rows are visible now, but the text is
    // incomplete, so lines still cannot be staged from it.
    EXPECT_FALSE(rig.document().isCompleteText);
    EXPECT_FALSE(rig.working().takeHunkCommand()->canExecute());
}

INSTANTIATE_TEST_SUITE_P(Files, WithheldDiffs,
    testing::Values(
        WithheldCase { "LargeFile",
            [](const TestRepository& folder) {
                folder.commitFile(u"big.txt"_s, "small\n", u"Small"_s);
                QByteArray text;
                // Stops at the first size above 5,242,880 bytes. With 54 bytes a line that is
                // 97,091 lines or 5,242,914 bytes, just past the limit.
                while (text.size() <= 5 * 1024 * 1024)
                    text += "a line of a large text file that grows past the limit\n";
                folder.write(u"big.txt"_s, text);
            },
            u"big.txt"_s, u"Large file · exceeds 5 MB. Load a bounded content preview to inspect the beginning."_s,
            true },
        WithheldCase { "Binary",
            [](const TestRepository& folder) {
                // The length is given because the literal contains zero bytes; without it the text
                // would end at the first one. Those zero bytes are also what makes git treat the
                // file as binary.
                folder.commitFile(u"image.bin"_s, QByteArray("\x89PNG\0\0\x01", 7), u"Binary"_s);
                folder.write(u"image.bin"_s, QByteArray("\x89PNG\0\0\x02\x03", 8));
            },
            u"image.bin"_s, u"Binary file · a text diff is not available."_s, false },
        WithheldCase { "LfsPointer",
            [](const TestRepository& folder) {
                folder.commitFile(u"data.bin"_s, lfsPointerText('1', 123), u"Pointer"_s);
                // The sizes in the expected sentence come from the pointers' size lines: 123 stays
                // in bytes and 2048 becomes 2 KB.
                folder.write(u"data.bin"_s, lfsPointerText('2', 2048));
            },
            u"data.bin"_s, u"Git LFS file · 123 bytes → 2 KB. Its content is not downloaded."_s, false }),
    CaseName());

TEST(WorkingDiffViewModelTest, AFileThatVanishesWhileItIsReadLosesNoStagedChange)
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, numberedLines(), u"Start"_s);
    folder.write(u"notes.txt"_s, numberedLines({ { 3, "three" } }));
    folder.git({ u"add"_s, u"notes.txt"_s });
    folder.write(u"notes.txt"_s, numberedLines({ { 3, "three" }, { 9, "nine" } }));
    WorkingDiffRig rig(folder);
    const QStringList staged = WorkingDiffRig::changedLines(folder, true);

    // Selects without waiting for the diff, unlike choose, so the file can be removed while its
    // read is still under way.
    rig.selection().setSelectedUnstaged(rig.row(false, u"notes.txt"_s));
    folder.remove(u"notes.txt"_s);
    // The pane being idle is not enough; the list must also have noticed the deletion and show the
    // row with code D.
    ASSERT_TRUE(runUntil([&] {
        return !rig.working().diff()->isBusy() && rig.lists().unstagedFiles()->count() == 1
            && rig.lists().unstagedFiles()->rows().first().code() == u"D"_s;
    }));
    // Waits once more for a read that the changed row may have started.
    ASSERT_TRUE(runUntil([&] { return !rig.working().diff()->isBusy(); }));

    EXPECT_EQ(WorkingDiffRig::changedLines(folder, true), staged);
    // Whether the deletion can be staged by lines is left open. The source is looked at just in
    // this branch, where a shown diff can be expected.
    if (rig.working().takeHunkCommand()->canExecute()) {
        // What is shown now is the deletion's diff; nothing of the staged change is touched by looking at it.
        EXPECT_EQ(rig.document().presentation.source->path, u"notes.txt"_s);
    }
}

} // namespace
} // namespace Orvo::Tests
