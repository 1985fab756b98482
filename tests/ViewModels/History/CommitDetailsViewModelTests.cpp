// The commit details pane over real commits: what the panel says a commit is compared with and how many files it
// changed, that no file is chosen until the user picks one, the chosen file's diff read for that commit, a file
// history that chooses the followed file at once, and the rows' texts.

#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"
#include "ViewModels/History/DetailsRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// One commit and the texts its panel must show. The comparison is a function because it can
// contain a parent's id, which exists only after the commit has been made.
struct PanelCase {
    std::string name;
    // Makes the commit to show in the repository and gives its id.
    std::function<QString(const TestRepository&)> make;
    // The comparison line, given the repository.
    std::function<QString(const TestRepository&)> comparison;
    QString fileNotice;
    int files;
};

void PrintTo(const PanelCase& panelCase, std::ostream* out)
{
    *out << panelCase.name;
}

QString rootCommit(const TestRepository& folder)
{
    // Used alone as the root case and by the other makers as the parent their commit is compared
    // with.
    return folder.commitFile(u"a.txt"_s, "one\n", u"Root"_s);
}

QString threeFiles(const TestRepository& folder)
{
    rootCommit(folder);
    // One file is modified and two are added, one of them in a folder, which makes the three files
    // of the notice.
    folder.write(u"a.txt"_s, "two\n");
    folder.write(u"b.txt"_s, "b\n");
    folder.write(u"docs/c.md"_s, "c\n");
    return folder.commitAll(u"Three files"_s);
}

QString emptyCommit(const TestRepository& folder)
{
    rootCommit(folder);
    // Without --allow-empty git refuses a commit that changes nothing.
    folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Nothing"_s });
    return folder.head();
}

QString mergeCommit(const TestRepository& folder)
{
    rootCommit(folder);
    // The side branch starts at the root commit, before main moves on.
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"side"_s });
    folder.commitFile(u"side.txt"_s, "s\n", u"Side"_s);
    // Relies on the test repository naming its first branch main.
    folder.git({ u"checkout"_s, u"-q"_s, u"main"_s });
    folder.commitFile(u"main.txt"_s, "m\n", u"Main"_s);
    // Both branches have a commit of their own by now, so this makes a commit with two parents.
    // Main is the first parent and already has main.txt, which leaves side.txt as the one changed
    // file.
    folder.git({ u"merge"_s, u"-q"_s, u"--no-ff"_s, u"-m"_s, u"Merge side"_s, u"side"_s });
    return folder.head();
}

QString parentOf(const TestRepository& folder)
{
    // For a merge this is the branch that was merged into. It is right for a case as long as its
    // maker leaves the commit to show at HEAD.
    return folder.git({ u"rev-parse"_s, u"HEAD^1"_s }).text();
}

class CommitPanelTexts : public testing::TestWithParam<PanelCase> { };

TEST_P(CommitPanelTexts, SayWhatTheCommitIsComparedWithAndHowManyFilesItChanged)
{
    const PanelCase& panelCase = GetParam();
    TestRepository folder;
    // The commit is made before the rig is built, so the rig opens a repository that already
    // contains it.
    const QString id = panelCase.make(folder);
    DetailsRig rig(folder);

    rig.select(id);

    const ViewModels::CommitPanel& panel = *rig.details->panel();
    EXPECT_EQ(panel.heading(), id);
    EXPECT_EQ(panel.comparison(), panelCase.comparison(folder));
    EXPECT_EQ(panel.fileNotice(), panelCase.fileNotice);
    EXPECT_EQ(panel.files()->count(), panelCase.files);
    EXPECT_TRUE(rig.details->hasSubject());
    // No file is chosen in the plain history, and the diff side says how to get one.
    EXPECT_FALSE(panel.hasSelection());
    EXPECT_EQ(rig.diff().message, u"Select a changed file to see its diff."_s);
    EXPECT_TRUE(rig.diff().lines().isEmpty());
}

// The cases cover each wording of the comparison line: no parent, one parent and two. The files
// column must agree with the notice, where one file is singular and none becomes a sentence of its
// own.
INSTANTIATE_TEST_SUITE_P(Commits, CommitPanelTexts,
    testing::Values(PanelCase { "Root", &rootCommit,
                        [](const TestRepository&) { return u"Root commit · compared with an empty tree"_s; },
                        u"1 changed file"_s, 1 },
        PanelCase { "ThreeFiles", &threeFiles,
            [](const TestRepository& folder) { return u"Compared with parent "_s + parentOf(folder); },
            u"3 changed files"_s, 3 },
        PanelCase { "NoChanges", &emptyCommit,
            [](const TestRepository& folder) { return u"Compared with parent "_s + parentOf(folder); },
            u"This commit has no file changes against this parent."_s, 0 },
        PanelCase { "Merge", &mergeCommit,
            [](const TestRepository& folder) {
                return u"Merge commit · diff against first parent "_s + parentOf(folder);
            },
            u"1 changed file"_s, 1 }),
    CaseName());

TEST(CommitDetailsViewModelTest, ChoosingAFileReadsItsDiffInThatCommitAndANewSubjectStartsOver)
{
    TestRepository folder;
    const QString first = threeFiles(folder);
    // Changes the same file again in a later commit, so that a diff read from HEAD or the working
    // tree would show a different text from the chosen commit's.
    folder.write(u"b.txt"_s, "b changed later\n");
    folder.commitAll(u"Later"_s);
    DetailsRig rig(folder);
    EXPECT_EQ(rig.details->panel()->heading(), u"Select a commit to see its details."_s);
    EXPECT_FALSE(rig.details->hasSubject());
    // Selects the older of the two commits, which is not the one at HEAD.
    rig.select(first);
    ViewModels::CommitPanel* panel = rig.details->panel();
    const QList<ViewModels::CommitFileRow>& rows = panel->files()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).pathText(), u"b.txt"_s);
    // Each row carries the commit it was listed for, which is what ties its diff to that version.
    EXPECT_EQ(rows.at(1).commit, first);

    panel->setSelectedIndex(1);

    EXPECT_TRUE(panel->hasSelection());
    // The placeholder is in place as soon as the row is chosen, before the read has finished.
    EXPECT_EQ(rig.diff().message, u"Loading commit diff…"_s);
    ASSERT_TRUE(rig.diffLanded());
    const Domain::DiffDocument& document = rig.diff();
    ASSERT_TRUE(document.presentation.source.has_value());
    EXPECT_EQ(document.presentation.source->path, u"b.txt"_s);
    EXPECT_EQ(document.presentation.source->version, first);
    QStringList texts;
    for (const Domain::PatchLine& line : document.lines())
        texts.append(line.text);
    // The list is searched for a whole entry, marker included, so "+b changed later" would not
    // count as "+b".
    EXPECT_TRUE(texts.contains(u"+b"_s)) << texts.join(u"|"_s).toStdString();
    EXPECT_FALSE(texts.contains(u"+b changed later"_s));

    // Choosing the same row again reads nothing and announces nothing.
    NotificationRecorder recorder(*panel);
    // The number of rows before the repeated choice, compared afterwards to show that the diff was
    // left as it was.
    const qint64 builds = document.lines().size();
    // Chooses by the file instead of the index; both ways have to recognise the row that is
    // already chosen.
    panel->setSelectedFile(rows.at(1));
    EXPECT_TRUE(recorder.take().isEmpty());
    EXPECT_FALSE(rig.details->diffReader()->isBusy());
    EXPECT_EQ(rig.diff().lines().size(), builds);

    // Another commit: the invitation, then the loader's placeholder, then the commit, with the diff cleared at once
    // and nothing chosen when the commit lands.
    QStringList headings;
    // Connected before the next commit is selected, so the short-lived headings on the way are
    // caught too.
    QObject::connect(rig.details.get(), &ViewModels::CommitDetailsViewModel::panelChanged,
        [&] { headings.append(rig.details->panel()->heading()); });
    // Set on the history directly, so the cleared diff can be checked before the new commit has
    // been read.
    rig.shell.repository().history().setSelected(Domain::HistoryCommit { .id = folder.head() });
    EXPECT_EQ(rig.diff().message, u"Select a changed file to see its diff."_s);
    // Details are there once the commit has landed; the invitation and the placeholder have none.
    ASSERT_TRUE(runUntil([&] { return rig.details->panel()->details().has_value(); }));
    EXPECT_EQ(
        headings, (QStringList { u"Select a commit to see its details."_s, u"Loading commit…"_s, folder.head() }));
    EXPECT_FALSE(rig.details->panel()->hasSelection());

    // Without a selected commit the pane returns to its invitation at once, with nothing to wait
    // for.
    rig.shell.repository().history().setSelected(std::nullopt);
    EXPECT_FALSE(rig.details->hasSubject());
    EXPECT_EQ(rig.details->panel()->heading(), u"Select a commit to see its details."_s);
}

TEST(CommitDetailsViewModelTest, AFileHistoryChoosesTheFollowedFileUnderItsNewPathAtOnce)
{
    TestRepository folder;
    folder.commitFile(u"old/name.txt"_s, "line one\nline two\nline three\n", u"Add"_s);
    folder.commitFile(u"other.txt"_s, "o\n", u"Other"_s);
    // The content stays the same, so git sees a rename and the row can name both paths.
    folder.git({ u"mv"_s, u"old/name.txt"_s, u"new-name.txt"_s });
    // A second changed file, so the panel has to pick the followed one out of two rows.
    folder.write(u"other.txt"_s, "o2\n");
    const QString renamed = folder.commitAll(u"Rename"_s);
    DetailsRig rig(folder);

    // The path passed along is the one the file has in this commit, not the one it had before the
    // rename.
    rig.select(renamed, Domain::GitPath::fromText(u"new-name.txt"_s));

    const ViewModels::CommitPanel& panel = *rig.details->panel();
    ASSERT_TRUE(panel.selectedFile().has_value());
    EXPECT_EQ(panel.selectedFile()->pathText(), u"new-name.txt"_s);
    EXPECT_EQ(panel.selectedFile()->description(), u"old/name.txt → new-name.txt"_s);
    // The chosen file and the chosen index are two views of one choice and must not drift apart.
    EXPECT_EQ(panel.selectedIndex(), panel.files()->indexOf(*panel.selectedFile()));
    ASSERT_TRUE(rig.diffLanded());
    ASSERT_TRUE(rig.diff().presentation.source.has_value());
    EXPECT_EQ(rig.diff().presentation.source->path, u"new-name.txt"_s);
}

TEST(CommitDetailsViewModelTest, ACommitThatCannotBeReadShowsTheLoadersSentenceAsItsHeading)
{
    TestRepository folder;
    rootCommit(folder);
    DetailsRig rig(folder);

    // A well-formed id of 40 digits that no commit of this repository has, so the read itself
    // fails and not the parsing of the id.
    rig.shell.repository().history().setSelected(
        Domain::HistoryCommit { .id = u"0123456789012345678901234567890123456789"_s });

    // Waits for the reader to become idle, because details never arrive for a commit that cannot
    // be read.
    ASSERT_TRUE(runUntil([&] { return !rig.details->isBusy(); }));
    EXPECT_EQ(rig.details->panel()->heading(), u"This commit could not be read. Refresh and select it again."_s);
    // A failed read leaves the files, the notice and the identity empty, so nothing beside the
    // sentence looks like data of a commit.
    EXPECT_TRUE(rig.details->panel()->files()->rows().isEmpty());
    EXPECT_EQ(rig.details->panel()->fileNotice(), QString());
    EXPECT_EQ(rig.details->panel()->identity(), QString());
}

TEST(CommitDetailsViewModelTest, TheIdentityCoAuthorsAndBodyComeFromTheCommit)
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    // Committed through git directly to set the author and a message with a body. The co-author
    // line stands in a last paragraph of its own, where git looks for trailers.
    folder.git({ u"commit"_s, u"-q"_s, u"--author=Ada Lovelace <ada@example.com>"_s, u"-m"_s,
        u"Add a\n\nBody line <img src=x>\n\nCo-authored-by: Grace Hopper <grace@example.com>"_s });
    DetailsRig rig(folder);

    rig.select(folder.head());

    const ViewModels::CommitPanel& panel = *rig.details->panel();
    // Just the beginning is compared; what follows the separator is left open.
    EXPECT_TRUE(panel.identity().startsWith(u"Ada Lovelace <ada@example.com> · "_s)) << panel.identity().toStdString();
    EXPECT_EQ(panel.coAuthorText(), u"with Grace Hopper"_s);
    // The body starts with the subject line, and the markup in it has to come through as plain
    // characters, neither removed nor escaped.
    EXPECT_TRUE(panel.body().startsWith(u"Add a\n\nBody line <img src=x>"_s)) << panel.body().toStdString();
    // An unsigned commit gives an empty text, not a sentence about a missing signature.
    EXPECT_EQ(panel.signature(), QString());
}

} // namespace
} // namespace Orvo::Tests
