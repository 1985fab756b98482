// Counting the Git LFS files of a commit's tree on real repositories: the attributes come from that tree, never from
// the working tree.

#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"

#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

// Builds an inspector on a git of its own unless a test passes one in; tests that count git's runs
// pass the executable of their LoggingGit.
LfsTreeInspector inspector(std::shared_ptr<GitExecutable> git = std::make_shared<GitExecutable>())
{
    return LfsTreeInspector(PresetGitRunner(processRunner(std::move(git)), LocalGitPreset::fsmonitorOff()));
}

// Reads two commits of one repository while the working tree holds a third answer: its attributes
// would send c.txt through LFS and give 1, so neither expected count, 2 or 0, can come from there.
TEST(LfsTreeInspectorTest, CountsThePathsTheTreesOwnAttributesSendThroughLfs)
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    repository.write(QStringLiteral("a.bin"), "a");
    repository.write(QStringLiteral("deep/b.bin"), "b");
    repository.write(QStringLiteral("c.txt"), "c");
    const QString withLfs = repository.commitAll(QStringLiteral("lfs"));
    // The working tree says otherwise; only the commit's tree counts.
    repository.write(QStringLiteral(".gitattributes"), "*.txt filter=lfs\n");
    // Removes the file from the index alone. The next commit then has no attributes, while the
    // misleading file stays in the working tree.
    repository.git({ "rm", "--quiet", "--cached", ".gitattributes" });
    repository.git({ "commit", "--quiet", "-m", "no attributes" });
    const QString without = repository.head();

    EXPECT_EQ(inspector().countLfs(repository.root(), withLfs, {}), 2);
    EXPECT_TRUE(inspector().hasLfs(repository.root(), withLfs, {}));
    EXPECT_EQ(inspector().countLfs(repository.root(), without, {}), 0);
    EXPECT_FALSE(inspector().hasLfs(repository.root(), without, {}));
}

TEST(LfsTreeInspectorTest, AnEmptyTreeAnswersZeroWithoutAskingForAttributes)
{
    TestRepository repository;
    // Nothing was written before, so the commit's tree has no entries.
    const QString empty = repository.commitAll(QStringLiteral("empty"));
    const LoggingGit git;

    EXPECT_EQ(inspector(git.executable()).countLfs(repository.root(), empty, {}), 0);
    // The one listing shows there are no paths, and with no paths there is nothing to ask
    // check-attr about.
    EXPECT_EQ(git.count(QStringLiteral("ls-tree")), 1);
    EXPECT_EQ(git.count(QStringLiteral("check-attr")), 0);
}

// Where an attribute line routing "*.bin" through the filter lives, besides the tree's own files.
struct BesideCase {
    const char* name;
    // Puts the line in place for the repository.
    void (*place)(const TestRepository&, const QByteArray& line);
};

void PrintTo(const BesideCase& value, std::ostream* out)
{
    *out << value.name;
}

class LfsTreeInspectorBeside : public testing::TestWithParam<BesideCase> { };

// Counts the same files before and after the attribute line is put in place. The first count also
// shows that check-attr is not run while no source of attributes exists, although the tree has
// three files.
TEST_P(LfsTreeInspectorBeside, AttributesGitReadsBesideTheTreeCountToo)
{
    TestRepository repository;
    repository.write(QStringLiteral("a.bin"), "a");
    repository.write(QStringLiteral("deep/b.bin"), "b");
    repository.write(QStringLiteral("c.txt"), "c");
    const QString commit = repository.commitAll(QStringLiteral("files"));
    const LoggingGit git;
    EXPECT_EQ(inspector(git.executable()).countLfs(repository.root(), commit, {}), 0);
    EXPECT_EQ(git.count(QStringLiteral("check-attr")), 0);

    GetParam().place(repository, "*.bin filter=lfs\n");

    // HEAD is read again because one of the cases amends the commit; the id taken earlier would
    // still name the tree without attributes.
    EXPECT_EQ(inspector().countLfs(repository.root(), repository.head(), {}), 2);
    EXPECT_TRUE(inspector().hasLfs(repository.root(), repository.head(), {}));
}

INSTANTIATE_TEST_SUITE_P(Sources, LfsTreeInspectorBeside,
    testing::Values(BesideCase { "InfoAttributes",
                        [](const TestRepository& repository, const QByteArray& line) {
                            repository.write(QStringLiteral(".git/info/attributes"), line);
                        } },
        BesideCase { "GlobalAttributesFile",
            [](const TestRepository& repository, const QByteArray& line) {
                repository.write(QStringLiteral(".git/global-attributes"), line);
                // Git reads this file only once the setting names it; lying in the git directory
                // is not enough.
                repository.git({ "config", "core.attributesFile", repository.gitDir() + "/global-attributes" });
            } },
        BesideCase { "MacroInTheTree",
            [](const TestRepository& repository, const QByteArray&) {
                // The pattern line names just the macro, and the filter comes from the macro's
                // definition. A search for patterns that set the filter directly would miss it.
                // The line handed to the case is not used.
                repository.write(QStringLiteral(".gitattributes"), "[attr]big filter=lfs\n*.bin big\n");
                repository.git({ "add", ".gitattributes" });
                repository.git({ "commit", "--quiet", "--amend", "--no-edit" });
            } }),
    CaseName());

// A tree whose attribute files (at any depth, a link among them) route paths through LFS or not: whether it holds
// LFS files is answered as the count answers, and without listing the tree when no attribute file mentions "lfs".
struct TreeCase {
    const char* name;
    // Commits the tree on top of a file "a.bin" and "deep/b.bin".
    void (*commit)(const TestRepository&);
    bool lfs;
};

void PrintTo(const TreeCase& value, std::ostream* out)
{
    *out << value.name;
}

class LfsTreeInspectorTree : public testing::TestWithParam<TreeCase> { };

// Compares the short answer with the full count on one commit, and bounds its cost: one listing of
// the tree when the answer is yes, none when it is no.
TEST_P(LfsTreeInspectorTree, HasLfsAsTheCountSays)
{
    TestRepository repository;
    repository.write(QStringLiteral("a.bin"), "a");
    repository.write(QStringLiteral("deep/b.bin"), "b");
    GetParam().commit(repository);
    const QString commit = repository.head();
    const LoggingGit git;

    EXPECT_EQ(inspector(git.executable()).hasLfs(repository.root(), commit, {}), GetParam().lfs);
    // The spaces around the name make it match as a whole argument of the logged command line.
    EXPECT_EQ(git.count(QStringLiteral(" ls-tree ")), GetParam().lfs ? 1 : 0);
    EXPECT_EQ(inspector().countLfs(repository.root(), commit, {}) > 0, GetParam().lfs);
}

INSTANTIATE_TEST_SUITE_P(Trees, LfsTreeInspectorTree,
    testing::Values(
        TreeCase { "NoAttributeFiles",
            [](const TestRepository& repository) { repository.commitAll(QStringLiteral("files")); }, false },
        TreeCase { "AttributesThatDoNotMentionLfs",
            [](const TestRepository& repository) {
                // binary is a macro built into git that unsets diff, merge and text; it leaves the
                // filter alone.
                repository.write(QStringLiteral(".gitattributes"), "*.bin binary\n");
                repository.write(QStringLiteral("deep/.gitattributes"), "*.txt text\n");
                repository.commitAll(QStringLiteral("files"));
            },
            false },
        TreeCase { "DeepAttributesWithLfs",
            [](const TestRepository& repository) {
                // Attributes in a folder reach only what lies below it, so deep/b.bin goes through
                // LFS and a.bin does not. The count is 1, which is enough for a yes.
                repository.write(QStringLiteral("deep/.gitattributes"), "*.bin filter=lfs\n");
                repository.commitAll(QStringLiteral("files"));
            },
            true },
        // Git reads a linked attribute file of a tree as the link's text.
        TreeCase { "ALinkedAttributeFile",
            [](const TestRepository& repository) {
                // The link's target is the attribute line itself and names no existing file. Git
                // stores a link as a blob holding its target text, so the committed blob reads
                // like an attribute file.
                QFile::link(QStringLiteral("*.bin filter=lfs"), repository.path(QStringLiteral(".gitattributes")));
                repository.git({ "add", "--all" });
                repository.git({ "commit", "--quiet", "-m", "files" });
                // Makes sure that git itself reads the link this way; otherwise the expected
                // answer of this case would have no ground.
                ASSERT_EQ(repository.git({ "check-attr", "--source=HEAD", "filter", "a.bin" }).text(),
                    QStringLiteral("a.bin: filter: lfs"));
            },
            true }),
    CaseName());

// The id is well formed but names no object. It must end in an exception, since a count of zero
// would read as a commit without LFS files.
TEST(LfsTreeInspectorTest, AMissingRevisionIsAGitFailure)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));

    EXPECT_THROW(
        inspector().countLfs(repository.root(), QStringLiteral("1234567890123456789012345678901234567890"), {}),
        GitCommandException);
}

} // namespace
