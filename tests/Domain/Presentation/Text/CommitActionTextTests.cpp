/*
 * Pins the sentences shown around cherry-picking, resetting and rewriting commits. Most cases vary
 * a count or an id, because that is where the wording changes: singular against plural, short ids
 * and shortened file lists. The helpers supply a full-length id and numbered untracked paths.
 */
#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Presentation/Text/ResetText.h"
#include "Domain/Presentation/Text/RewriteText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Has the full 40 digits, so the tests can see that a title or subtitle cuts it to the first
// seven, abcdef0.
const QString commitId = QStringLiteral("abcdef0123456789abcdef0123456789abcdef01");

// Numbering starts at 1, so a count of 3 gives f1, f2 and f3, and a count of 0 gives an empty
// list.
QList<GitPath> untrackedPaths(int count)
{
    QList<GitPath> result;
    for (int i = 1; i <= count; ++i)
        result.append(GitPath(QByteArray("f") + QByteArray::number(i)));
    return result;
}

} // namespace

TEST(CherryPickTextTest, Sentences)
{
    EXPECT_EQ(CherryPickText::title(commitId), "Cherry-pick commit abcdef0?");
    // With no value for the first argument the sentence speaks of the current commit.
    EXPECT_EQ(CherryPickText::question(std::nullopt, QStringLiteral("Fix")),
        "A new commit on top of the current commit applies “Fix” again. The original commit stays where it is.");
    EXPECT_EQ(CherryPickText::alreadyOnBranch(QStringLiteral("abcdef0"), QStringLiteral("main")),
        "Commit abcdef0 is already on main. To bring back a reverted commit, revert its revert.");
    // The id is printed as passed in; only the title shortens a full one.
    EXPECT_EQ(CherryPickText::nothingToApply(QStringLiteral("abc")),
        "Nothing to apply: the changes of abc are already here.");
    EXPECT_EQ(CherryPickText::picked(QStringLiteral("abc"), QStringLiteral("def")),
        "Commit abc cherry-picked: the new commit def applies it.");
    // The count changes two words, the noun and the later pronoun: 1 file with it, 3 files with
    // them.
    EXPECT_EQ(CherryPickText::stopped(QStringLiteral("abc"), 1),
        "Cherry-picking abc stopped at 1 conflicted file. Resolve it, then finish the cherry-pick.");
    EXPECT_EQ(CherryPickText::stopped(QStringLiteral("abc"), 3),
        "Cherry-picking abc stopped at 3 conflicted files. Resolve them, then finish the cherry-pick.");
}

TEST(ResetTextTest, Sentences)
{
    EXPECT_EQ(ResetText::distanceUnreadable(QStringLiteral("main")),
        "How far main would go back could not be read. Refresh and try again.");
    EXPECT_EQ(ResetText::title(QStringLiteral("main"), QStringLiteral("abc")), "Reset main to abc?");
    EXPECT_EQ(ResetText::summary(QStringLiteral("main"), 1, "a", "b"), "main moves back 1 commit, from a to b.");
    // Zero takes the plural, so only a count of exactly 1 may select the singular.
    EXPECT_EQ(ResetText::summary(QStringLiteral("main"), 0, "a", "b"), "main moves back 0 commits, from a to b.");
    EXPECT_EQ(ResetText::pushed(1, QStringLiteral("origin/main")),
        "1 of these commits is already on origin/main; a Pull would bring it back.");
    // The number has no group separator, and both the verb and the final pronoun turn plural.
    EXPECT_EQ(ResetText::pushed(1500, QStringLiteral("origin/main")),
        "1500 of these commits are already on origin/main; a Pull would bring them back.");
}

TEST(ResetTextTest, HardLoss)
{
    struct Row {
        int changed;
        int untracked;
        const char* expected;
    };
    // Changed and untracked files are worded separately, so either can be zero. Up to three lost
    // untracked files are named in full; with five the list stops after f3 and ends in "and 2
    // more". A single one gets a sentence of its own with no list. When untracked files are lost
    // the ending speaks of other untracked files, as those named do not stay.
    const Row rows[] = {
        { 0, 0, "No uncommitted change is lost. Untracked files stay." },
        { 1, 1,
            "1 changed file loses its uncommitted changes for good. The untracked file f1 is lost for good: the "
            "commit has a file in its place. Other untracked files stay." },
        { 2, 3,
            "2 changed files lose their uncommitted changes for good. 3 untracked files are lost for good, as the "
            "commit has files in their place: f1, f2, f3. Other untracked files stay." },
        { 0, 5,
            "No uncommitted change is lost. 5 untracked files are lost for good, as the commit has files in their "
            "place: f1, f2, f3 and 2 more. Other untracked files stay." },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ResetText::hardLoss(row.changed, untrackedPaths(row.untracked)), QString::fromUtf8(row.expected));
    // A tab in a file name must appear in its escaped form, so the expected part comes from the
    // path's own display function.
    EXPECT_TRUE(
        ResetText::hardLoss(0, { GitPath(QByteArray("a\tb")) }).contains(GitPath(QByteArray("a\tb")).displayEscaped()));
}

TEST(RewriteTextTest, SentencesAndChoices)
{
    EXPECT_EQ(RewriteText::rewritten(QStringLiteral("main")), "Edited the commits of main.");
    // A single commit is given by its id alone; the range up to the tip is mentioned from two
    // commits on.
    EXPECT_EQ(RewriteText::subtitle(1, commitId), "1 commit: abcdef0");
    EXPECT_EQ(RewriteText::subtitle(4, commitId), "4 commits, from abcdef0 to the tip");
    EXPECT_EQ(RewriteText::pushed(2, QStringLiteral("origin/main")),
        "2 of these commits are already on origin/main; after the edit, a push will have to replace them there.");
    // A value outside the enum falls back to the wording for keeping the commit and does not
    // throw.
    EXPECT_EQ(RewriteText::name(static_cast<RewriteAction>(7)), "Pick");
    EXPECT_EQ(RewriteText::hint(static_cast<RewriteAction>(7)), "Keep the commit as it is");

    const QList<RewriteChoice>& choices = RewriteText::choices();
    // Stops the test here if the size is wrong, since the lines below index up to 4.
    ASSERT_EQ(choices.size(), 5);
    // Two calls must return the same list object, so a reference to it or to one of its entries
    // stays usable.
    EXPECT_EQ(&choices, &RewriteText::choices());
    EXPECT_EQ(choices[2],
        (RewriteChoice { RewriteAction::Squash, QStringLiteral("Squash"),
            QStringLiteral("Join it into the commit above, messages together") }));
    EXPECT_EQ(choices[4].hint, "Leave the commit out");
}
