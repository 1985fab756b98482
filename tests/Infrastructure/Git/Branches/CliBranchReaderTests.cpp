#include "Infrastructure/Git/Branches/CliBranchReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Domain {

[[maybe_unused]] void PrintTo(const TagInfo& tag, std::ostream* out)
{
    *out << "{" << tag.name.toStdString() << ", " << tag.commit.toStdString() << ", " << tag.subject.toStdString()
         << "}";
}

} // namespace Orvo::Domain

using namespace Orvo::Infrastructure;
using Orvo::Domain::BranchInfo;
using Orvo::Domain::BranchSet;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::GitPath;
using Orvo::Domain::RewriteAction;
using Orvo::Domain::RewriteRange;
using Orvo::Domain::RewriteStep;
using Orvo::Domain::TagInfo;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

CliBranchReader realReader()
{
    return CliBranchReader(processRunner());
}

// Creates the branches branch-0001 .. branch-<count> at HEAD in one git run.
void createBranches(const TestRepository& repository, int count)
{
    QByteArray commands;
    for (int index = 1; index <= count; ++index)
        commands += "create refs/heads/branch-" + QByteArray::number(index).rightJustified(4, '0') + " HEAD\n";
    repository.git({ "update-ref", "--stdin" }, commands);
}

} // namespace

TEST(CliBranchReaderTest, AnUnbornRepositoryHasNoBranchesOrTags)
{
    const TestRepository repository;
    EXPECT_EQ(realReader().readBranches(repository.root(), {}), BranchSet {});
    EXPECT_TRUE(realReader().readTags(repository.root(), {}).isEmpty());
}

TEST(CliBranchReaderTest, BranchesListTheCheckedOutOneFirstAndMapRemoteNames)
{
    TestRepository remote = TestRepository::bare();
    const TestRepository repository;
    const QString main = repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "remote", "add", "origin", remote.root() });
    repository.git({ "branch", "feature/x" });
    repository.git({ "push", "-q", "-u", "origin", "main", "feature/x" });
    repository.git({ "remote", "set-head", "origin", "main" });
    repository.git({ "switch", "-q", "feature/x" });
    // A ref of a remote without fetch refspecs, and tracking refs that name no branch.
    repository.git({ "update-ref", "refs/remotes/other/topic", "HEAD" });
    repository.git({ "update-ref", "refs/remotes/lone", "HEAD" });

    const BranchSet set = realReader().readBranches(repository.root(), {});
    EXPECT_EQ(set.current, "feature/x");
    EXPECT_FALSE(set.truncated);
    EXPECT_EQ(set.local,
        (QList<BranchInfo> {
            BranchInfo { .name = "feature/x",
                .ref = "refs/heads/feature/x",
                .head = main,
                .upstream = "refs/remotes/origin/feature/x" },
            BranchInfo {
                .name = "main", .ref = "refs/heads/main", .head = main, .upstream = "refs/remotes/origin/main" },
        }));
    EXPECT_EQ(set.remote,
        (QList<BranchInfo> {
            BranchInfo { .name = "origin/feature/x",
                .ref = "refs/remotes/origin/feature/x",
                .head = main,
                .isRemote = true,
                .remote = "origin",
                .nameOnRemote = "feature/x" },
            BranchInfo { .name = "origin/main",
                .ref = "refs/remotes/origin/main",
                .head = main,
                .isRemote = true,
                .remote = "origin",
                .nameOnRemote = "main" },
            BranchInfo { .name = "other/topic",
                .ref = "refs/remotes/other/topic",
                .head = main,
                .isRemote = true,
                .remote = "other" },
        }));
}

struct CapCase {
    const char* name;
    int extraBranches;
    bool truncated;
};

[[maybe_unused]] void PrintTo(const CapCase& test, std::ostream* out)
{
    *out << test.name;
}

class BranchListCap : public testing::TestWithParam<CapCase> { };

TEST_P(BranchListCap, CountsRefsButNotTheRemoteHead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    createBranches(repository, GetParam().extraBranches);
    repository.git({ "symbolic-ref", "refs/remotes/origin/HEAD", "refs/heads/main" });

    const BranchSet set = realReader().readBranches(repository.root(), {});
    EXPECT_EQ(set.local.size(), 5000);
    EXPECT_TRUE(set.remote.isEmpty());
    EXPECT_EQ(set.truncated, GetParam().truncated);
    EXPECT_EQ(set.local.first().name, "main");
    EXPECT_EQ(set.current, "main");
}

INSTANTIATE_TEST_SUITE_P(Counts, BranchListCap,
    testing::Values(CapCase { "Exactly5000", 4999, false }, CapCase { "Local5001", 5000, true }),
    Orvo::Tests::CaseName());

// The fetch refspecs a snapshot read with its configuration name the remote branches as the branch list's own read of
// the configuration does, without it; a refspec changed outside changes the snapshot's branches key, so the list is
// read again with the new one.
TEST(CliBranchReaderTest, TheSnapshotsFetchRefspecsNameTheRemoteBranchesAsTheConfigurationDoes)
{
    TestRepository remote = TestRepository::bare();
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "remote", "add", "origin", remote.root() });
    repository.git({ "branch", "feature/x" });
    repository.git({ "push", "-q", "-u", "origin", "main", "feature/x" });
    Orvo::Infrastructure::RepositorySnapshotReader snapshots(Orvo::Tests::processRunner());
    const Orvo::Domain::RepositorySnapshot before = snapshots.read(repository.root(), {});
    ASSERT_TRUE(before.fetchRefspecs);
    EXPECT_EQ(*before.fetchRefspecs, QStringList { "origin\t+refs/heads/*:refs/remotes/origin/*" });
    const Orvo::Tests::LoggingGit logging;
    const CliBranchReader counted(Orvo::Tests::processRunner(logging.executable()));
    const BranchSet given = counted.readBranches(repository.root(), *before.fetchRefspecs, {});
    EXPECT_EQ(logging.count(QStringLiteral(" config ")), 0);
    EXPECT_EQ(given, realReader().readBranches(repository.root(), {}));
    ASSERT_EQ(given.remote.size(), 2);
    EXPECT_EQ(given.remote[0].nameOnRemote, "feature/x");

    repository.git({ "config", "remote.origin.fetch", "+refs/heads/main:refs/remotes/origin/main" });
    const Orvo::Domain::RepositorySnapshot after = snapshots.read(repository.root(), {});
    EXPECT_NE(after.branchesKey(), before.branchesKey());
    ASSERT_TRUE(after.fetchRefspecs);
    const BranchSet changed = counted.readBranches(repository.root(), *after.fetchRefspecs, {});
    EXPECT_EQ(changed, realReader().readBranches(repository.root(), {}));
    ASSERT_EQ(changed.remote.size(), 2);
    EXPECT_EQ(changed.remote[0].nameOnRemote, std::nullopt);
    EXPECT_EQ(changed.remote[1].nameOnRemote, "main");
}

TEST(CliBranchReaderTest, TagsNameTheCommitTheyFinallyPointAt)
{
    const TestRepository repository;
    const QString first = repository.commitFile("a.txt", "1\n", "first commit");
    const QString second = repository.commitFile("a.txt", "2\n", "second commit");
    repository.git({ "tag", "v1.0", first });
    repository.git({ "tag", "-a", "v1.1", "-m", "annotated release", second });
    repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", "v1.10", "-m", "tag of a tag", "v1.1" });
    repository.git({ "tag", "v0-tree", "HEAD^{tree}" });
    repository.git({ "tag", "v0-blob", "HEAD:a.txt" });

    EXPECT_EQ(realReader().readTags(repository.root(), {}),
        (QList<TagInfo> {
            TagInfo { .name = "v1.10", .commit = second, .subject = "tag of a tag" },
            TagInfo { .name = "v1.1", .commit = second, .subject = "annotated release" },
            TagInfo { .name = "v1.0", .commit = first, .subject = "first commit" },
        }));
}

// Tags in release order, newest first: a pre-release below its release, numbers compared as numbers, and the user's
// own pre-release suffixes kept in their order.
struct TagOrderCase {
    const char* name;
    QStringList suffixes;
    QStringList expected;
};

void PrintTo(const TagOrderCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class TagOrder : public ::testing::TestWithParam<TagOrderCase> { };

TEST_P(TagOrder, ListsTheTagsInReleaseOrder)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    for (const char* tag : { "v1.0", "v1.0-rc1", "v1.0.1", "v1.10", "v1.2", "1.0-beta", "v2.0-pre1", "v2.0-rc1" })
        repository.git({ "tag", tag });
    repository.git({ "tag", "-a", "v2.0", "-m", "release" });
    repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", "v2.0.1-rc1", "-m", "tag of a tag", "v2.0" });
    for (const QString& suffix : GetParam().suffixes)
        repository.git({ "config", "--add", "versionsort.suffix", suffix });
    QStringList names;
    for (const TagInfo& tag : realReader().readTags(repository.root(), {}))
        names.append(tag.name);
    EXPECT_EQ(names, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, TagOrder,
    ::testing::Values(TagOrderCase { "no suffixes of the user's", {},
                          { "v2.0.1-rc1", "v2.0", "v2.0-rc1", "v2.0-pre1", "v1.10", "v1.2", "v1.0.1", "v1.0",
                              "v1.0-rc1", "1.0-beta" } },
        TagOrderCase { "the user's suffixes, release candidates last", { "-pre", "-rc" },
            { "v2.0.1-rc1", "v2.0", "v2.0-rc1", "v2.0-pre1", "v1.10", "v1.2", "v1.0.1", "v1.0", "v1.0-rc1",
                "1.0-beta" } },
        TagOrderCase { "the user's suffixes, release candidates first", { "-rc", "-pre" },
            { "v2.0.1-rc1", "v2.0", "v2.0-pre1", "v2.0-rc1", "v1.10", "v1.2", "v1.0.1", "v1.0", "v1.0-rc1",
                "1.0-beta" } }));

// Every kind of tag git makes, a branch and a tag of the same name, and names and subjects that are not UTF-8.
TestRepository everyKindOfTag()
{
    TestRepository repository;
    TestRepository remote = TestRepository::bare();
    const QString first = repository.commitFile("a.txt", "1\n", "first commit");
    repository.commitFile("a.txt", "2\n", "second commit");
    repository.git({ "tag", "light", first });
    repository.git({ "tag", "-a", "annotated", "-m", "annotated release" });
    repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", "nested", "-m", "tag of a tag", "annotated" });
    repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", "twice", "-m", "tag of a tag of a tag", "nested" });
    repository.git({ "tag", "-a", "tree", "-m", "a tree", "HEAD^{tree}" });
    repository.git({ "tag", "blob", "HEAD:a.txt" });
    repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", "tree-again", "-m", "tag of a tree tag", "tree" });
    repository.git({ "branch", "same", first });
    repository.git({ "tag", "-a", "same", "-m", "same name as a branch" });
    repository.git({ "tag", "-a", "latin", "-F", "-" }, "caf\xe9 subject\n");
    repository.git({ "update-ref", "--stdin" }, "create refs/tags/caf\xe9 HEAD\ncreate refs/heads/na\xefve HEAD\n");
    repository.git({ "remote", "add", "origin", remote.root() });
    repository.git({ "push", "-q", "origin", "main" });
    return repository;
}

TEST(CliBranchReaderTest, BranchesAndTagsReadTogetherAnswerAsTheirOwnReadsAndAsGitSays)
{
    const TestRepository repository = everyKindOfTag();
    const QString first = QString::fromUtf8(repository.git({ "rev-parse", "HEAD~1" }).standardOutput.trimmed());
    const QString second = QString::fromUtf8(repository.git({ "rev-parse", "HEAD" }).standardOutput.trimmed());
    const QList<TagInfo> expected {
        TagInfo { .name = "twice", .commit = second, .subject = "tag of a tag of a tag" },
        TagInfo { .name = "same", .commit = second, .subject = "same name as a branch" },
        TagInfo { .name = "nested", .commit = second, .subject = "tag of a tag" },
        TagInfo { .name = "light", .commit = first, .subject = "first commit" },
        TagInfo { .name = "latin", .commit = second, .subject = QString::fromUtf8("caf\xef\xbf\xbd subject") },
        TagInfo { .name = QString::fromUtf8("caf\xef\xbf\xbd"), .commit = second, .subject = "second commit" },
        TagInfo { .name = "annotated", .commit = second, .subject = "annotated release" },
    };
    EXPECT_EQ(realReader().readTags(repository.root(), {}), expected);

    const CliBranchReader::BranchesAndTags both = realReader().readBranchesAndTags(repository.root(), {});
    EXPECT_EQ(both.branches, realReader().readBranches(repository.root(), {}));
    EXPECT_EQ(both.tags, expected);
    EXPECT_EQ(both.branches.local.size(), 3);
    EXPECT_EQ(both.branches.remote.size(), 1);
}

TEST(CliBranchReaderTest, ATagListingTakesOneGitRunAndBothListingsTwo)
{
    const TestRepository repository = everyKindOfTag();
    const Orvo::Tests::LoggingGit git;
    const CliBranchReader reader(processRunner(git.executable()));
    reader.readTags(repository.root(), {});
    EXPECT_EQ(git.takeRuns().size(), 1);
    reader.readBranchesAndTags(repository.root(), {});
    // The two listings and the fetch refspecs the remote branch needs.
    EXPECT_EQ(git.takeRuns().size(), 3);
}

TEST(CliBranchReaderTest, TagNamesAndSubjectsCutInsideACharacterReadAsGitsBytesDecoded)
{
    const TestRepository repository;
    const QString commit = repository.commitFile("a.txt", "1\n", "first commit");
    repository.git({ "tag", "-a", "euro", "-F", "-" }, "price \xe2\x82\n");
    repository.git({ "update-ref", "--stdin" }, "create refs/tags/cut\xf0\x9f\x98 HEAD\n");

    EXPECT_EQ(realReader().readTags(repository.root(), {}),
        (QList<TagInfo> {
            TagInfo {
                .name = "euro", .commit = commit, .subject = QString::fromUtf8("price \xef\xbf\xbd\xef\xbf\xbd") },
            TagInfo { .name = QString::fromUtf8("cut\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"),
                .commit = commit,
                .subject = "first commit" },
        }));
}

// Git before 2.45 peels a tag of a tag only once; the reader then peels the rest in one batched run, asking about each
// tag object once however many tags name it.
TEST(CliBranchReaderTest, TagsOfATagPeeledOnlyOnceByGitArePeeledInOneRun)
{
    const TestRepository repository;
    const QString commit = repository.commitFile("a.txt", "1\n", "first commit");
    repository.git({ "tag", "-a", "release", "-m", "release" });
    for (const char* name : { "again", "once-more" })
        repository.git({ "-c", "advice.nestedTag=false", "tag", "-a", name, "-m", "tag of a tag", "release" });
    const auto id = [&](const char* name) { return repository.git({ "rev-parse", name }).standardOutput.trimmed(); };
    const Orvo::Tests::StandInPrograms programs;
    QFile listing(programs.path("listing"));
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
    for (const char* name : { "once-more", "again" })
        listing.write(QByteArray("refs/tags/") + name + '\0' + "tag" + '\0' + id(name) + '\0' + "tag" + '\0'
            + id("release") + '\0' + "tag of a tag\n");
    listing.write(QByteArray("refs/tags/release") + '\0' + "tag" + '\0' + id("release") + '\0' + "commit" + '\0'
        + commit.toUtf8() + '\0' + "release\n");
    listing.close();
    const QByteArray asked = QFile::encodeName(programs.path("asked"));
    const auto git = programs.script("git",
        "case \"$*\" in\n*for-each-ref*) cat '" + QFile::encodeName(listing.fileName()) + "' ;;\n*) tee '" + asked
            + "' | '" + QFile::encodeName(Orvo::Tests::realGit()) + "' \"$@\" ;;\nesac\n");

    EXPECT_EQ(CliBranchReader(processRunner(git)).readTags(repository.root(), {}),
        (QList<TagInfo> {
            TagInfo { .name = "once-more", .commit = commit, .subject = "tag of a tag" },
            TagInfo { .name = "again", .commit = commit, .subject = "tag of a tag" },
            TagInfo { .name = "release", .commit = commit, .subject = "release" },
        }));
    QFile input(programs.path("asked"));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), id("release") + "^{commit}\n");
}

struct BothListingsCase {
    const char* name;
    // What the stand-in does for the branch listing and for the tag listing: "git" runs git, "fail" exits 128,
    // "hang" sleeps until it is ended, "garbled" prints a branch record of two fields.
    QByteArray branches;
    QByteArray tags;
    // The failure the read ends with: a git failure ("git") or a format failure ("format").
    QByteArray failure;
};

[[maybe_unused]] void PrintTo(const BothListingsCase& test, std::ostream* out)
{
    *out << test.name;
}

class BothListingsFailing : public testing::TestWithParam<BothListingsCase> { };

// One listing failing fails both, with the failure the two reads one after the other would meet first; a failed
// branch listing ends the tag listing at once instead of waiting for it.
TEST_P(BothListingsFailing, FailAsTheReadsOneAfterTheOther)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const Orvo::Tests::StandInPrograms programs;
    const auto behaviour = [](const QByteArray& name) -> QByteArray {
        if (name == "fail")
            return "echo 'fatal: listing broken' >&2; exit 128";
        if (name == "hang")
            return "exec sleep 60";
        if (name == "garbled")
            return "printf 'refs/heads/main\\000abc\\n'";
        return "exec '" + QFile::encodeName(Orvo::Tests::realGit()) + "' \"$@\"";
    };
    const auto git = programs.script("git",
        "case \"$*\" in\n*refs/tags*) " + behaviour(GetParam().tags) + " ;;\n*) " + behaviour(GetParam().branches)
            + " ;;\nesac\n");
    const CliBranchReader reader(processRunner(git));
    try {
        reader.readBranchesAndTags(repository.root(), {});
        FAIL() << "no failure";
    } catch (const GitCommandException& error) {
        EXPECT_EQ(GetParam().failure, "git");
        EXPECT_EQ(error.exitCode(), 128);
    } catch (const Orvo::Domain::FormatException& error) {
        EXPECT_EQ(GetParam().failure, "format");
        EXPECT_EQ(QString::fromUtf8(error.what()), "Invalid branch record.");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BothListingsFailing,
    testing::Values(BothListingsCase { "TagListingFails", "git", "fail", "git" },
        BothListingsCase { "BranchListingFailsWhileTagsHang", "fail", "hang", "git" },
        BothListingsCase { "GarbledBranchesAndFailedTags", "garbled", "fail", "git" },
        BothListingsCase { "GarbledBranches", "garbled", "git", "format" }),
    Orvo::Tests::CaseName());

TEST(CliBranchReaderTest, ACancelledCallerEndsTheReadOfBothListings)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(realReader().readBranchesAndTags(repository.root(), cancelled.token()),
        Orvo::Domain::OperationCanceledException);
}

struct AncestryCase {
    const char* name;
    QString commit;
    bool contained;
    std::optional<int> distance;
};

[[maybe_unused]] void PrintTo(const AncestryCase& test, std::ostream* out)
{
    *out << test.name;
}

class HeadAncestry : public testing::TestWithParam<AncestryCase> {
protected:
    static void SetUpTestSuite()
    {
        repository_ = new TestRepository();
        repository_->commitFile("a.txt", "1\n", "first");
        repository_->commitFile("a.txt", "2\n", "second");
        repository_->git({ "switch", "-q", "-c", "side" });
        repository_->commitFile("b.txt", "side\n", "side");
        repository_->git({ "tag", "side-tip" });
        repository_->git({ "switch", "-q", "main" });
        repository_->commitFile("a.txt", "3\n", "third");
    }
    static void TearDownTestSuite()
    {
        delete repository_;
        repository_ = nullptr;
    }
    static TestRepository* repository_;
};

TestRepository* HeadAncestry::repository_ = nullptr;

TEST_P(HeadAncestry, ContainmentAndDistanceAgree)
{
    EXPECT_EQ(realReader().contains(repository_->root(), GetParam().commit, {}), GetParam().contained);
    EXPECT_EQ(realReader().distance(repository_->root(), GetParam().commit, {}), GetParam().distance);
}

INSTANTIATE_TEST_SUITE_P(Commits, HeadAncestry,
    testing::Values(AncestryCase { "Head", "HEAD", true, 0 }, AncestryCase { "TwoBack", "HEAD~2", true, 2 },
        AncestryCase { "OtherBranch", "side-tip", false, std::nullopt },
        AncestryCase { "Unknown", "no-such-commit", false, std::nullopt },
        AncestryCase { "LooksLikeAnOption", "--all", false, std::nullopt },
        AncestryCase { "Empty", "", false, std::nullopt }),
    Orvo::Tests::CaseName());

TEST(CliBranchReaderTest, PathsOfACommitMissingFromTheIndexKeepTheirBytes)
{
    const TestRepository repository;
    repository.write("keep.txt", "k\n");
    repository.write("gone.txt", "g\n");
    repository.commitAll("first");
    const QByteArray notUtf8("caf\xE9.txt");
    const QByteArray blob = repository.git({ "hash-object", "-w", "--stdin" }, "c\n").standardOutput.trimmed();
    repository.git({ "update-index", "--add", "--index-info" }, "100644 " + blob + "\t" + notUtf8 + "\n");
    repository.git({ "commit", "-q", "-m", "second" });
    repository.git({ "rm", "-q", "--cached", "gone.txt" });
    repository.git({ "update-index", "-z", "--force-remove", "--stdin" }, notUtf8 + '\0');
    const QList<GitPath> missing = realReader().readNotInIndex(repository.root(), "HEAD", {});
    EXPECT_EQ(missing, (QList<GitPath> { GitPath(notUtf8), GitPath(QByteArray("gone.txt")) }));
    EXPECT_TRUE(realReader().readNotInIndex(repository.root(), "HEAD~1", {}).size() == 1);
    EXPECT_THROW(realReader().readNotInIndex(repository.root(), "--output=x", {}), Orvo::Domain::ArgumentException);
    EXPECT_THROW(realReader().readNotInIndex(repository.root(), "no-such-commit", {}), GitCommandException);
}

TEST(CliBranchReaderTest, RewriteRangesReplayFromTheFirstParentOfTheCommit)
{
    const TestRepository repository;
    const QString root = repository.commitFile("a.txt", "1\n", "root");
    const QString second = repository.commitFile("a.txt", "2\n", "second\n\nwith a body\n");
    repository.git({ "switch", "-q", "-c", "side" });
    const QString side = repository.commitFile("b.txt", "b\n", "side");
    repository.git({ "switch", "-q", "main" });
    const QString third = repository.commitFile("a.txt", "3\n", "third");
    repository.git({ "merge", "-q", "--no-ff", "-m", "merge side", "side" });
    const QString merge = repository.head();

    const std::optional<RewriteRange> range = realReader().readRewrite(repository.root(), second, {});
    ASSERT_TRUE(range);
    EXPECT_EQ(range->base, root);
    EXPECT_EQ(range->merges, 1);
    EXPECT_FALSE(range->startsAtShallowBoundary);
    QStringList ids;
    for (const RewriteStep& step : range->steps)
        ids.append(step.id);
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(ids.first(), second);
    EXPECT_EQ(ids.last(), merge);
    EXPECT_TRUE(ids.contains(side) && ids.contains(third));
    EXPECT_EQ(range->steps.first(),
        (RewriteStep { .id = second,
            .subject = "second",
            .original = "second\n\nwith a body",
            .action = RewriteAction::Pick,
            .message = "second\n\nwith a body" }));

    const std::optional<RewriteRange> fromRoot = realReader().readRewrite(repository.root(), root, {});
    ASSERT_TRUE(fromRoot);
    EXPECT_EQ(fromRoot->base, "");
    EXPECT_EQ(fromRoot->steps.size(), 5);
    EXPECT_FALSE(fromRoot->startsAtShallowBoundary);

    repository.git({ "switch", "-q", "--detach", third });
    EXPECT_EQ(realReader().readRewrite(repository.root(), side, {}), std::nullopt);
}

TEST(CliBranchReaderTest, TheOldestCommitOfAShallowCloneStartsAtItsBoundary)
{
    const TestRepository origin;
    origin.commitFile("a.txt", "1\n", "first");
    origin.commitFile("a.txt", "2\n", "second");
    QTemporaryDir parent;
    const QString clone = parent.filePath("clone");
    ASSERT_EQ(TestRepository::runGit(parent.path(), { "clone", "-q", "--depth", "1", "file://" + origin.root(), clone })
                  .exitCode,
        0);
    const std::optional<RewriteRange> range = realReader().readRewrite(clone, "HEAD", {});
    ASSERT_TRUE(range);
    EXPECT_EQ(range->base, "");
    EXPECT_EQ(range->steps.size(), 1);
    EXPECT_TRUE(range->startsAtShallowBoundary);
}

TEST(CliBranchReaderTest, RemoteAddressesComeBackAsConfigured)
{
    const TestRepository repository;
    const QString address = "https://user:secret@example.com/team/repo.git";
    repository.git({ "remote", "add", "origin", address });
    EXPECT_EQ(realReader().remoteUrl(repository.root(), "origin", {}), address);
    EXPECT_EQ(realReader().remoteUrl(repository.root(), "missing", {}), std::nullopt);
    // Git's failure to read is an answer of none, never an error that could carry the address along.
    QTemporaryDir notARepository;
    EXPECT_EQ(realReader().remoteUrl(notARepository.path(), "origin", {}), std::nullopt);
}

struct MalformedCase {
    const char* name;
    QByteArray output;
    std::function<void(const CliBranchReader&, const QString&)> read;
    QString message;
};

[[maybe_unused]] void PrintTo(const MalformedCase& test, std::ostream* out)
{
    *out << test.name;
}

class MalformedOutput : public testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedOutput, FailsWithAFormatError)
{
    // Real git does not print these; a stand-in prints the case's output for every command.
    QTemporaryDir folder;
    const QString git = folder.filePath("git");
    QFile output(folder.filePath("output"));
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    output.write(GetParam().output);
    output.close();
    Orvo::Tests::makeExecutable(git, "#!/bin/sh\ncat '" + QFile::encodeName(output.fileName()) + "'\n");
    const CliBranchReader reader(processRunner(git));
    try {
        GetParam().read(reader, folder.path());
        FAIL() << "expected FormatException";
    } catch (const Orvo::Domain::FormatException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), GetParam().message);
    }
}

const std::function<void(const CliBranchReader&, const QString&)> branches
    = [](const CliBranchReader& reader, const QString& root) { reader.readBranches(root, {}); };
const std::function<void(const CliBranchReader&, const QString&)> tags
    = [](const CliBranchReader& reader, const QString& root) { reader.readTags(root, {}); };
const std::function<void(const CliBranchReader&, const QString&)> rewrite
    = [](const CliBranchReader& reader, const QString& root) { reader.readRewrite(root, "HEAD", {}); };
const std::function<void(const CliBranchReader&, const QString&)> notInIndex
    = [](const CliBranchReader& reader, const QString& root) { reader.readNotInIndex(root, "HEAD", {}); };

INSTANTIATE_TEST_SUITE_P(Outputs, MalformedOutput,
    testing::Values(
        MalformedCase { "BranchFields", QByteArray("refs/heads/main\0abc\n", 20), branches, "Invalid branch record." },
        MalformedCase {
            "BranchId", QByteArray("refs/heads/main\0abc\0\0\0*\n", 24), branches, "Invalid branch object ID." },
        MalformedCase {
            "TagId", QByteArray("refs/tags/v1\0commit\0abc\0\0\0subject\n", 35), tags, "Invalid tag object ID." },
        MalformedCase { "MergeCount", "not a number\n", rewrite, "Invalid merge count." },
        MalformedCase { "PathList", "path-without-terminator", notInIndex, "Missing NUL terminator." }),
    Orvo::Tests::CaseName());

TEST(CliBranchReaderTest, ACancelledCallerEndsTheRead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(
        realReader().readBranches(repository.root(), cancelled.token()), Orvo::Domain::OperationCanceledException);
}
