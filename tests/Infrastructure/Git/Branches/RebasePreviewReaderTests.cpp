/*
 * Checks what a rebase of the current branch is predicted to do: which commits are replayed,
 * dropped or already published, and which files changed on both sides. The previews are read from
 * real repositories in which the branch to be moved is checked out, because the reader is given
 * only a target and takes the other side from HEAD. onTopic() and onMain() keep to that order,
 * both ending on topic. The suites at the end call the PreviewReads helpers directly on plain text
 * and need no repository.
 */
#include "Infrastructure/Git/Branches/RebasePreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Branches/PreviewReads.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitPath;
using Orvo::Domain::RebasePreview;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// There is no parameter for the branch being rebased: it is the one HEAD is on, so a test has to
// switch to it before calling this.
RebasePreview rebasePreview(const TestRepository& repository, const QString& target = QStringLiteral("refs/heads/main"))
{
    return RebasePreviewReader(plainRunner()).read(repository.root(), target, CancellationToken());
}

QString git(const TestRepository& repository, const QStringList& arguments)
{
    return repository.git(arguments).text();
}

// main with one commit; HEAD on topic, branched from it.
TestRepository onTopic()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("topic") });
    return repository;
}

// Moves the target ahead by one commit and returns to topic, since a preview read while on main
// would describe the wrong branch. A topic branch must exist already.
void onMain(const TestRepository& repository, const QString& file, const QByteArray& content)
{
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
    repository.commitFile(file, content, QStringLiteral("main ") + file);
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("topic") });
}

} // namespace

TEST(RebasePreviewReaderTest, ShortTargetIsRefusedBeforeGitRuns)
{
    QTemporaryDir empty;
    const RebasePreviewReader reader(plainRunner(std::make_shared<GitExecutable>(empty.filePath("git"))));
    // git itself would resolve "main" and "heads/main" as short names, but the reader insists on
    // the full form.
    for (const char* target : { "main", "refs", "heads/main" }) {
        try {
            reader.read(empty.path(), QString::fromUtf8(target), CancellationToken());
            // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining targets are still
            // tried.
            ADD_FAILURE() << target;
        } catch (const Orvo::Domain::ArgumentException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Expected the full ref name of a branch."));
        }
    }
}

TEST(RebasePreviewReaderTest, UpToDateBranchReplaysNothing)
{
    const TestRepository repository = onTopic();
    // Only main gains a commit. topic has none of its own, so the rebase would merely move it
    // forward by one.
    onMain(repository, QStringLiteral("m.txt"), "m\n");
    const RebasePreview result = rebasePreview(repository);
    EXPECT_EQ(result.replayedCount, 0);
    EXPECT_TRUE(result.replayed.isEmpty());
    EXPECT_EQ(result.merges, 0);
    EXPECT_EQ(result.ontoCount, 1);
    EXPECT_TRUE(result.onlyMoves());
    EXPECT_EQ(result.head, repository.head());
}

TEST(RebasePreviewReaderTest, CommitAlreadyCherryPickedOntoTargetIsDropped)
{
    const TestRepository repository = onTopic();
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("a"));
    const QString picked = repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("b"));
    repository.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("c"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
    // This commit gives the cherry-picked one a different parent and so a different id. The copy
    // can then be matched to the original only by its change.
    repository.commitFile(QStringLiteral("m.txt"), "m\n", QStringLiteral("m"));
    git(repository, { QStringLiteral("cherry-pick"), picked });
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("topic") });

    const RebasePreview result = rebasePreview(repository);
    // Of a, b and c, the change of b is already on main, so a and c are replayed: 2 + 1 = 3 own
    // commits. The target is ahead by m and the copy of b, which makes two.
    EXPECT_EQ(result.replayedCount, 2);
    EXPECT_EQ(result.alreadyOnto, 1);
    EXPECT_EQ(result.merges, 0);
    EXPECT_EQ(result.ownCount(), 3);
    EXPECT_EQ(result.ontoCount, 2);
    ASSERT_EQ(result.replayed.size(), 2);
    // The list runs newest first, the reverse of the order in which a rebase applies the commits.
    EXPECT_EQ(result.replayed[0].subject, QStringLiteral("c"));
    EXPECT_EQ(result.replayed[1].subject, QStringLiteral("a"));
}

TEST(RebasePreviewReaderTest, MergeCommitsAreCountedNotReplayed)
{
    const TestRepository repository = onTopic();
    for (int index = 0; index < 6; ++index)
        repository.commitFile(QStringLiteral("t%1.txt").arg(index), "t\n", QStringLiteral("topic %1").arg(index));
    git(repository,
        { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("side"),
            QStringLiteral("main") });
    repository.commitFile(QStringLiteral("side.txt"), "s\n", QStringLiteral("side"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("topic") });
    // Both branches have commits the other lacks, so this adds a real merge commit to topic and
    // brings the side commit into its history.
    git(repository,
        { QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("--no-ff"), QStringLiteral("-m"),
            QStringLiteral("merge side"), QStringLiteral("side") });
    onMain(repository, QStringLiteral("m.txt"), "m\n");

    const RebasePreview result = rebasePreview(repository);
    // Six topic commits and the one from side make seven to replay. The merge commit is counted
    // apart, which gives eight own commits in all.
    EXPECT_EQ(result.replayedCount, 7);
    EXPECT_EQ(result.merges, 1);
    // Five of the seven are listed, which leaves two for moreCount().
    ASSERT_EQ(result.replayed.size(), 5);
    EXPECT_EQ(result.moreCount(), 2);
    EXPECT_EQ(result.ownCount(), 8);
}

TEST(RebasePreviewReaderTest, UnrelatedHistoriesHaveNoBothSidesList)
{
    const TestRepository repository = onTopic();
    // The new branch shares no commit with main, so there is no common base from which changes on
    // each side could be worked out.
    git(repository,
        { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("--orphan"), QStringLiteral("other") });
    repository.commitFile(QStringLiteral("o.txt"), "o\n", QStringLiteral("o"));
    repository.commitFile(QStringLiteral("p.txt"), "p\n", QStringLiteral("p"));
    const RebasePreview result = rebasePreview(repository);
    // No value means that the comparison could not be made; an empty list would say that no file
    // changed on both sides.
    EXPECT_FALSE(result.bothSides.has_value());
    EXPECT_EQ(result.replayedCount, 2);
    // All of main is new to this branch, and main holds just the base commit.
    EXPECT_EQ(result.ontoCount, 1);
}

TEST(RebasePreviewReaderTest, BothSidesListsFilesChangedOnEachSideOnce)
{
    const TestRepository repository;
    repository.write(QStringLiteral("shared.txt"), "1\n");
    repository.write(QStringLiteral("mine.txt"), "1\n");
    repository.write(QStringLiteral("a/z.txt"), "1\n");
    repository.commitAll(QStringLiteral("base"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("topic") });
    repository.write(QStringLiteral("shared.txt"), "2\n");
    repository.write(QStringLiteral("a/z.txt"), "2\n");
    repository.commitAll(QStringLiteral("one"));
    // shared.txt changes in two commits on topic, which must not make it appear twice.
    repository.write(QStringLiteral("shared.txt"), "3\n");
    repository.write(QStringLiteral("mine.txt"), "3\n");
    repository.commitAll(QStringLiteral("two"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
    repository.write(QStringLiteral("shared.txt"), "4\n");
    repository.write(QStringLiteral("a/z.txt"), "4\n");
    // theirs.txt exists only on main and mine.txt changes only on topic, so neither belongs in the
    // result.
    repository.write(QStringLiteral("theirs.txt"), "4\n");
    repository.commitAll(QStringLiteral("main"));
    git(repository, { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("topic") });

    const RebasePreview result = rebasePreview(repository);
    ASSERT_TRUE(result.bothSides.has_value());
    // Of the files touched, only these two changed on both branches. The comparison depends on
    // order, and a/z.txt sorts before shared.txt.
    EXPECT_EQ(
        *result.bothSides, (QList<GitPath> { GitPath(QByteArray("a/z.txt")), GitPath(QByteArray("shared.txt")) }));
    EXPECT_TRUE(result.hasBothSides());
}

TEST(RebasePreviewReaderTest, WithoutUpstreamNothingIsPublished)
{
    const TestRepository repository = onTopic();
    repository.commitFile(QStringLiteral("t.txt"), "t\n", QStringLiteral("t"));
    const RebasePreview result = rebasePreview(repository);
    EXPECT_EQ(result.upstream, std::nullopt);
    EXPECT_EQ(result.published, 0);
    // Without an upstream there is nothing to judge, so the answer is no value and not false.
    EXPECT_EQ(result.upstreamIsDefault, std::nullopt);
}

struct DefaultCase {
    const char* name;
    // What refs/remotes/origin/HEAD points to; empty for no such ref.
    const char* remoteHead;
    // Has three outcomes: true when the remote's HEAD names the upstream branch, false when it
    // names another, and no value when that ref does not exist.
    std::optional<bool> expected;
};

// An empty remoteHead is put into words, so the case does not print as a blank.
[[maybe_unused]] static void PrintTo(const DefaultCase& test, std::ostream* out)
{
    *out << test.name << ": " << (*test.remoteHead ? test.remoteHead : "no remote HEAD");
}

class RebasePreviewUpstreamTest : public testing::TestWithParam<DefaultCase> { };

TEST_P(RebasePreviewUpstreamTest, JudgesPublishedCommitsAndTheDefaultBranch)
{
    const TestRepository remote = TestRepository::bare();
    const TestRepository repository = onTopic();
    git(repository, { QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
    repository.commitFile(QStringLiteral("t1.txt"), "t\n", QStringLiteral("t1"));
    repository.commitFile(QStringLiteral("t2.txt"), "t\n", QStringLiteral("t2"));
    // The -u option records origin/topic as the upstream. The push comes before t3 is committed,
    // so only t1 and t2 count as published.
    git(repository,
        { QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("topic") });
    // Creates refs/remotes/origin/main, the branch that the RemoteHeadElsewhere case points to.
    git(repository, { QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"), QStringLiteral("main") });
    repository.commitFile(QStringLiteral("t3.txt"), "t\n", QStringLiteral("t3"));
    onMain(repository, QStringLiteral("m.txt"), "m\n");
    const QString target = QString::fromUtf8(GetParam().remoteHead);
    // The pushes above do not create this ref, so skipping the step is enough to set up the
    // NoRemoteHead case.
    if (!target.isEmpty())
        git(repository, { QStringLiteral("symbolic-ref"), QStringLiteral("refs/remotes/origin/HEAD"), target });

    const RebasePreview result = rebasePreview(repository);
    EXPECT_EQ(result.upstream, QStringLiteral("origin/topic"));
    EXPECT_EQ(result.published, 2);
    EXPECT_TRUE(result.isPublished());
    // Both sides are optionals, so a missing answer is not equal to false and the three cases stay
    // distinct.
    EXPECT_EQ(result.upstreamIsDefault, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RebasePreviewUpstreamTest,
    testing::Values(DefaultCase { "RemoteHeadOnUpstream", "refs/remotes/origin/topic", true },
        DefaultCase { "RemoteHeadElsewhere", "refs/remotes/origin/main", false },
        DefaultCase { "NoRemoteHead", "", std::nullopt }),
    Orvo::Tests::CaseName());

TEST(RebasePreviewReaderTest, NestedRemoteNamesUseTheMostSpecificHead)
{
    const TestRepository repository = onTopic();
    const QString head = repository.head();
    // A name such as refs/remotes/a/b/main can be read as branch b/main of remote a or as branch
    // main of remote a/b. The refs only have to exist, so all of them share one commit.
    for (const char* ref : { "refs/remotes/a/main", "refs/remotes/a/b/main", "refs/remotes/a/b/dev" })
        git(repository, { QStringLiteral("update-ref"), QString::fromUtf8(ref), head });
    // The two HEADs disagree on purpose: that of a names a/b/main, while that of a/b names
    // a/b/dev.
    git(repository,
        { QStringLiteral("symbolic-ref"), QStringLiteral("refs/remotes/a/HEAD"),
            QStringLiteral("refs/remotes/a/b/main") });
    git(repository,
        { QStringLiteral("symbolic-ref"), QStringLiteral("refs/remotes/a/b/HEAD"),
            QStringLiteral("refs/remotes/a/b/dev") });
    const RebasePreviewReader reader(plainRunner());
    // Judged by a/HEAD this would be true. The longer prefix a/b has a HEAD as well, which points
    // to dev, so the answer is false.
    EXPECT_EQ(
        reader.readIsDefault(repository.root(), QStringLiteral("refs/remotes/a/b/main"), CancellationToken()), false);
    EXPECT_EQ(
        reader.readIsDefault(repository.root(), QStringLiteral("refs/remotes/a/b/dev"), CancellationToken()), true);
    // No ref exists under refs/remotes/c, so there is no HEAD to compare with.
    EXPECT_EQ(reader.readIsDefault(repository.root(), QStringLiteral("refs/remotes/c/main"), CancellationToken()),
        std::nullopt);
}

// An expected value of nullopt stands for text that must be refused with a FormatException, not
// for an empty result.
struct NumberCase {
    const char* name;
    const char* text;
    std::optional<int> expected;
};

// PrintToString quotes the text and escapes line breaks, so the cases " 12\n" and "" stay readable
// in a failure message.
[[maybe_unused]] static void PrintTo(const NumberCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.text);
}

class PreviewReadsNumberTest : public testing::TestWithParam<NumberCase> { };

TEST_P(PreviewReadsNumberTest, DigitsOnly)
{
    const QString text = QString::fromUtf8(GetParam().text);
    if (GetParam().expected)
        EXPECT_EQ(PreviewReads::number(text), *GetParam().expected);
    else
        EXPECT_THROW(PreviewReads::number(text), Orvo::Domain::FormatException);
}

// Space around the digits is dropped, but signs are refused, even the plus in "+1". 2147483647 is
// the largest 32-bit int; one more must throw and not wrap round to a negative count. Empty text
// is an error and does not count as zero.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewReadsNumberTest,
    testing::Values(NumberCase { "Trimmed", " 12\n", 12 }, NumberCase { "Zero", "0", 0 },
        NumberCase { "Largest", "2147483647", 2147483647 }, NumberCase { "TooLarge", "2147483648", std::nullopt },
        NumberCase { "Sign", "+1", std::nullopt }, NumberCase { "Negative", "-1", std::nullopt },
        NumberCase { "Letters", "1a", std::nullopt }, NumberCase { "Empty", "", std::nullopt }),
    Orvo::Tests::CaseName());

struct SubjectCase {
    const char* name;
    const char* message;
    const char* expected;
};

[[maybe_unused]] static void PrintTo(const SubjectCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.message);
}

class PreviewReadsSubjectTest : public testing::TestWithParam<SubjectCase> { };

// The expected subject is the first paragraph of the message with its lines joined by single
// spaces.
TEST_P(PreviewReadsSubjectTest, FirstParagraphOnOneLine)
{
    // The view takes its length from the terminating NUL, so the empty case arrives as a view of
    // length zero.
    EXPECT_EQ(PreviewReads::subject(QByteArrayView(GetParam().message)), QString::fromUtf8(GetParam().expected));
}

// In "Fix\r\nthe thing  \n\nBody\n" the carriage return and the trailing spaces go, the line break
// becomes one space, and the blank line ends the subject before Body. Blank lines at the start are
// skipped, including one holding only a space, while the indent of the first real line is kept.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewReadsSubjectTest,
    testing::Values(SubjectCase { "OneLine", "Fix it\n", "Fix it" },
        SubjectCase { "Paragraph", "Fix\r\nthe thing  \n\nBody\n", "Fix the thing" },
        SubjectCase { "LeadingBlankLines", "\n \n  Indented\nnext\n", "  Indented next" },
        SubjectCase { "Empty", "", "" }),
    Orvo::Tests::CaseName());
