// The details pane as the composition hangs it under the history list: a commit chosen in the list shows its panel,
// Copy SHA copies the full id, a commit's file opens that file's history (a renamed file under its new path, the
// graph hidden, the old path on its rows, the followed file chosen at once), and Show commit in the blame view
// selects the line's commit in the list.

#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryPageRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;

// A missing pane throws, so the test fails with a sentence instead of following a null pointer.
ViewModels::CommitDetailsViewModel& detailsOf(const HistoryPageRig& rig)
{
    ViewModels::CommitDetailsViewModel* details = rig.history().details();
    if (!details)
        throw std::runtime_error("the history has no details pane");
    return *details;
}

// Both conditions are needed: a pane that has not been given a commit is not busy either, but has
// no details. The result goes back to the caller, which asserts it.
bool detailsLanded(const HistoryPageRig& rig)
{
    return runUntil([&] { return !detailsOf(rig).isBusy() && detailsOf(rig).panel()->details().has_value(); });
}

// main: a.txt; then old/name.txt; then the rename of old/name.txt to new-name.txt with a.txt edited.
TestRepository renamedFile()
{
    // In the list, index 0 is then Rename and index 1 Add name. The moved file keeps its four
    // lines unchanged, so git can pair the two paths as a rename, and the edit of a.txt gives that
    // commit a second file.
    TestRepository folder = mainRepository();
    folder.commitFile(u"old/name.txt"_s, "one\ntwo\nthree\nfour\n", u"Add name"_s);
    folder.git({ u"mv"_s, u"old/name.txt"_s, u"new-name.txt"_s });
    folder.write(u"a.txt"_s, "a changed\n");
    folder.commitAll(u"Rename"_s);
    return folder;
}

TEST(HistoryDetailsTest, TheChosenCommitsPanelShowsAndCopySHACopiesItsFullId)
{
    const TestRepository folder = renamedFile();
    HistoryPageRig rig(folder);
    rig.show(WorkspaceSection::History);
    EXPECT_FALSE(detailsOf(rig).hasSubject());

    // Index 1 is HEAD~1, Add name, which wrote a single file; hence the notice of one changed file
    // below.
    rig.history().setSelectedIndex(1);
    ASSERT_TRUE(detailsLanded(rig));

    const QString id = folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    EXPECT_TRUE(detailsOf(rig).hasSubject());
    EXPECT_EQ(detailsOf(rig).panel()->heading(), id);
    EXPECT_EQ(detailsOf(rig).panel()->fileNotice(), u"1 changed file"_s);
    rig.history().copyCommitIdCommand()->execute();
    // The host records each request as text, here "copy " and the full id; the joined list is
    // printed if the entry is missing.
    EXPECT_TRUE(rig.host.calls.contains(u"copy "_s + id)) << rig.host.calls.join(u"|"_s).toStdString();
}

TEST(HistoryDetailsTest, ARenamedFilesHistoryFollowsItsNewPathWithoutTheGraphAndChoosesTheFileAtOnce)
{
    const TestRepository folder = renamedFile();
    HistoryPageRig rig(folder);
    rig.show(WorkspaceSection::History);
    rig.history().setSelectedIndex(0);
    ASSERT_TRUE(detailsLanded(rig));
    ViewModels::CommitFileRow renamed;
    for (const ViewModels::CommitFileRow& row : detailsOf(rig).panel()->files()->rows())
        if (row.pathText() == u"new-name.txt"_s)
            renamed = row;
    // The loop leaves an empty row when the path isn't listed, and this stops the test before the
    // command is given one.
    ASSERT_EQ(renamed.pathText(), u"new-name.txt"_s);
    const QVariant parameter = QVariant::fromValue(renamed);
    ASSERT_TRUE(rig.history().showCommitFileHistoryCommand()->canExecute(parameter));

    // The command returns before the new list is read, so the checks wait for the history to
    // settle.
    rig.history().showCommitFileHistoryCommand()->execute(parameter);
    rig.settle();

    EXPECT_EQ(rig.history().filePath(), u"new-name.txt"_s);
    EXPECT_FALSE(rig.history().showsGraph());
    // Add name knew the file only as old/name.txt, so its presence shows that the list follows the
    // file through the rename.
    EXPECT_EQ(rig.subjects(), (QStringList { u"Rename"_s, u"Add name"_s }));
    EXPECT_EQ(rig.history().commits()->commits().at(0).originalPathText(), u"from old/name.txt"_s);

    rig.history().setSelectedIndex(0);
    ASSERT_TRUE(detailsLanded(rig));
    const ViewModels::CommitPanel& panel = *detailsOf(rig).panel();
    // Nothing in the test picks a file: Rename also changed a.txt, and the pane must choose the
    // followed one by itself.
    ASSERT_TRUE(panel.selectedFile().has_value());
    EXPECT_EQ(panel.selectedFile()->pathText(), u"new-name.txt"_s);
    EXPECT_EQ(panel.selectedFile()->description(), u"old/name.txt → new-name.txt"_s);
    EXPECT_TRUE(runUntil([&] { return !detailsOf(rig).diffReader()->isBusy(); }));
    const Domain::DiffDocument& diff = detailsOf(rig).diffReader()->document();
    ASSERT_TRUE(diff.presentation.source.has_value());
    EXPECT_EQ(diff.presentation.source->path, u"new-name.txt"_s);
    // The diff's source is the file as the selected commit holds it, not its parent's version
    // under the old path.
    EXPECT_EQ(diff.presentation.source->version, rig.history().selectedCommit()->id);
}

TEST(HistoryDetailsTest, ShowCommitInTheBlameSelectsTheLinesCommitInTheListAndASectionChangeCloses)
{
    const TestRepository folder = renamedFile();
    const QString added = folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    HistoryPageRig rig(folder);
    rig.show(WorkspaceSection::History);
    ViewModels::BlameViewModel& blame = *rig.shell.current.blame;
    finish(blame.openAsync(u"new-name.txt"_s, folder.head()));
    ASSERT_TRUE(runUntil([&] { return !blame.isBusy() && !blame.rows().isEmpty(); }));
    blame.setSelectedIndex(0);
    // The rename left the lines as they were, so blame at HEAD must pass through it and credit
    // line one to Add name.
    ASSERT_EQ(blame.rows().at(0).line.commit.id, added);

    // Awaited through executeAsync, so the command has ended before the history is asked to
    // settle. The cast holds only while the command is an AsyncCommand.
    finish(static_cast<ViewModels::AsyncCommand*>(blame.showCommitCommand())->executeAsync());
    rig.settle();

    EXPECT_FALSE(blame.isOpen());
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::Search);
    ASSERT_TRUE(rig.history().selectedCommit().has_value());
    EXPECT_EQ(rig.history().selectedCommit()->id, added);

    finish(blame.openAsync(u"new-name.txt"_s, folder.head()));
    EXPECT_TRUE(blame.isOpen());
    // Showing the commit left the navigator on Search, so choosing History is a real change of
    // section, and it must close the reopened blame.
    rig.navigator().setSection(WorkspaceSection::History);
    EXPECT_FALSE(blame.isOpen());
}

} // namespace
} // namespace Orvo::Tests
