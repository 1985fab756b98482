/*
 * Compares the attribute files found in the raw bytes of a git index with what git itself lists
 * for the same repository. Each parameterized case sets up a repository, brings its index into one
 * shape, reads the index file and expects either git's entries or none at all. Git's own listing
 * is parsed into the same entry type, so path, mode, object id and stage are all compared. Two
 * further tests cover reading with the wrong object format and computing blob ids.
 */
#include "Infrastructure/Git/Status/IndexAttributeFiles.h"

#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;
using AttributeEntries = QList<IndexAttributeFiles::Entry>;

namespace {

// Filled by position in the cases below, so the order of the fields matters.
struct AttributeIndexCase {
    const char* name;
    QStringList initArguments;
    // Brings the index into the shape the case is about, after a first commit with attribute files at the top, in a
    // folder and in a folder of a folder, and files whose names only end like one.
    std::function<void(const TestRepository&)> shape;
    // Has to agree with initArguments: those decide which ids git writes, while this tells the
    // reader how long they are.
    IndexFileCheck::ObjectFormat format = IndexFileCheck::ObjectFormat::Sha1;
    // The reader gives no entries: git keeps this index in a way it does not read.
    bool unread = false;
};

[[maybe_unused]] void PrintTo(const AttributeIndexCase& test, std::ostream* out)
{
    *out << test.name;
}

void gitIn(const TestRepository& repository, const QStringList& arguments)
{
    repository.git(arguments);
}

// The entries as "ls-files --stage" lists them for the pathspec the LFS detection used to hand git.
AttributeEntries listedByGit(const TestRepository& repository)
{
    AttributeEntries entries;
    // With -z each record ends in a zero byte and paths are not quoted. The glob matches the file
    // at the top as well as in any folder.
    const QByteArray listing
        = repository.git({ "ls-files", "--stage", "-z", "--", ":(glob)**/.gitattributes" }).standardOutput;
    for (const QByteArray& record : listing.split('\0')) {
        // The zero byte after the last record leaves one empty piece at the end.
        if (record.isEmpty())
            continue;
        // A record is mode, id and stage separated by spaces, then a tab and the path. Cutting at
        // the first tab keeps any tab within the path.
        const qsizetype tab = record.indexOf('\t');
        const QList<QByteArray> fields = record.first(tab).split(' ');
        // The mode is octal text: "100644" becomes 33188.
        entries.append(IndexAttributeFiles::Entry { .path = record.sliced(tab + 1),
            .mode = fields[0].toUInt(nullptr, 8),
            .objectId = fields[1],
            .stage = fields[2].toInt() });
    }
    return entries;
}

class IndexAttributeFilesTest : public testing::TestWithParam<AttributeIndexCase> { };

TEST_P(IndexAttributeFilesTest, AreTheEntriesGitListsOrNoneWhereGitKeepsTheIndexOtherwise)
{
    const AttributeIndexCase& c = GetParam();
    const TestRepository repository(c.initArguments);
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository.write(QStringLiteral("sub/.gitattributes"), "*.txt text\n");
    repository.write(QStringLiteral("sub/deeper/.gitattributes"), "*.c diff=cpp\n");
    // Must not be found: a test for the mere ending of the path would take this one, and a search
    // for the text anywhere would take the folder in the next line too.
    repository.write(QStringLiteral("sub/not.gitattributes"), "x\n");
    repository.write(QStringLiteral("sub.gitattributes/a.txt"), "a\n");
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.commitAll(QStringLiteral("first"));
    if (c.shape)
        c.shape(repository);
    // Read after the shaping, since each git command there may write the index anew.
    const QByteArray index = repository.read(QStringLiteral(".git/index"));

    const std::optional<AttributeEntries> entries = IndexAttributeFiles::read(index, c.format);

    if (c.unread) {
        EXPECT_EQ(entries, std::nullopt);
        return;
    }
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(*entries, listedByGit(repository));
    // Three attribute files are committed, so two empty lists cannot pass as equal.
    EXPECT_GE(entries->size(), 3);
    // A beginning of the file gives no entries, or (cut after them) the same.
    for (qsizetype size = 0; size < index.size(); size += 7) {
        // Steps of 7 keep the test short and still vary where a cut falls, since entries of
        // versions 2 and 3 are padded to multiples of 8. A list that is merely shorter counts as a
        // failure: the reader must give all the entries or none.
        const std::optional<AttributeEntries> cut = IndexAttributeFiles::read(index.first(size), c.format);
        EXPECT_TRUE(!cut || *cut == *entries) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, IndexAttributeFilesTest,
    testing::Values(AttributeIndexCase { "Version2", {}, nullptr },
        AttributeIndexCase { "Version3WithIntentToAddAndSkipWorktree", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("new/.gitattributes"), "new\n");
                // Intent to add and skip-worktree are kept in a second field of flags, which needs
                // version 3 and moves the start of the path in those entries.
                gitIn(repository, { "add", "--intent-to-add", "new/.gitattributes" });
                gitIn(repository, { "update-index", "--skip-worktree", "sub/.gitattributes" });
            } },
        AttributeIndexCase { "Version4", {},
            [](const TestRepository& repository) {
                // Version 4 stores each path as a change to the one before and drops the padding,
                // so a path can be known only by following all the entries ahead of it.
                gitIn(repository, { "update-index", "--index-version", "4" });
            } },
        AttributeIndexCase { "ConflictStages", {},
            [](const TestRepository& repository) {
                const QString blob = repository.git({ "hash-object", "-w", "a.txt" }).text();
                // The normal entry has to go first: a path is either at stage 0 or at the conflict
                // stages.
                gitIn(repository, { "rm", "--cached", "--quiet", "sub/.gitattributes" });
                QByteArray stages;
                // One path gets three entries that differ only in stage, as in an unresolved
                // merge, and all three have to be returned.
                for (int stage = 1; stage <= 3; ++stage)
                    stages += "100644 " + blob.toUtf8() + ' ' + QByteArray::number(stage) + "\tsub/.gitattributes\n";
                repository.git({ "update-index", "--index-info" }, stages);
            } },
        AttributeIndexCase { "AttributeFileOfALongPath", {},
            [](const TestRepository& repository) {
                const QString blob = repository.git({ "hash-object", "-w", "a.txt" }).text();
                // 50 names of 100 letters with 49 slashes, plus 15 for "/.gitattributes", make
                // 5064 bytes. An entry's length field stops at 4095, so the end of the path must
                // be found by its zero byte.
                const QString path = QStringList(50, QString(100, u'd')).join(u'/') + QStringLiteral("/.gitattributes");
                // Adds the entry straight to the index, so no file with such a long path has to
                // exist on disk.
                gitIn(repository, { "update-index", "--add", "--cacheinfo", "100644," + blob + "," + path });
            } },
        AttributeIndexCase { "UntrackedCacheExtension", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("loose.txt"), "loose\n");
                gitIn(repository, { "-c", "core.untrackedCache=true", "update-index", "--untracked-cache" });
                // The status run fills the untracked cache, so the index carries real extension
                // data after its entries.
                gitIn(repository, { "-c", "core.untrackedCache=true", "status" });
            } },
        AttributeIndexCase {
            "Sha256", { QStringLiteral("--object-format=sha256") }, nullptr, IndexFileCheck::ObjectFormat::Sha256 },
        AttributeIndexCase { "SplitIndex", {},
            [](const TestRepository& repository) {
                // Most entries now live in a separate shared file, and .git/index alone can no
                // longer answer.
                gitIn(repository, { "update-index", "--split-index" });
            },
            IndexFileCheck::ObjectFormat::Sha1, true },
        AttributeIndexCase { "SparseIndex", {},
            [](const TestRepository& repository) {
                gitIn(repository, { "sparse-checkout", "init", "--cone", "--sparse-index" });
                // Folders outside the chosen cone, such as sub, shrink to one entry each, which
                // hides the attribute files in them.
                gitIn(repository, { "sparse-checkout", "set", "other" });
            },
            IndexFileCheck::ObjectFormat::Sha1, true }),
    Orvo::Tests::CaseName());

// Ids take 20 bytes here but would be read as 32, so every later field would be misplaced; the
// result has to be none instead of wrong entries.
TEST(IndexAttributeFileFormats, ReadAsTheOtherObjectFormatTheIndexIsNone)
{
    const TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository.commitAll(QStringLiteral("first"));

    EXPECT_EQ(
        IndexAttributeFiles::read(repository.read(QStringLiteral(".git/index")), IndexFileCheck::ObjectFormat::Sha256),
        std::nullopt);
}

// Git hashes a short header with the type and length ahead of the content, here "blob 17" and a
// zero byte, so a plain hash of the content would not match.
TEST(IndexAttributeFileIds, AreGitsOwnBlobIds)
{
    const TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "*.bin filter=lfs\n");
    const TestRepository sha256({ QStringLiteral("--object-format=sha256") });
    sha256.write(QStringLiteral("a.txt"), "*.bin filter=lfs\n");

    EXPECT_EQ(IndexAttributeFiles::blobId("*.bin filter=lfs\n", IndexFileCheck::ObjectFormat::Sha1),
        repository.git({ "hash-object", "a.txt" }).text().toUtf8());
    EXPECT_EQ(IndexAttributeFiles::blobId("*.bin filter=lfs\n", IndexFileCheck::ObjectFormat::Sha256),
        sha256.git({ "hash-object", "a.txt" }).text().toUtf8());
    EXPECT_EQ(IndexAttributeFiles::blobId("", IndexFileCheck::ObjectFormat::Sha1),
        "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
}

} // namespace
