/*
 * Checks how the bytes of a git index are judged: whether the file is complete, which object
 * format applies and which root tree the index has cached. Real indexes written by git in many
 * shapes have to count as whole, while every shorter beginning of them must not. Small handmade
 * indexes cover the headers and extensions that git would not write on request. The last suite
 * compares the cached root tree with the output of write-tree and expects nothing where the cache
 * does not stand for the whole index.
 */
#include "Infrastructure/Git/Status/IndexFileCheck.h"

#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;
using Format = IndexFileCheck::ObjectFormat;

namespace {

struct IndexCase {
    const char* name;
    QStringList initArguments;
    // Brings the index into the shape the case is about, after a first commit of a.txt and b.txt.
    std::function<void(const TestRepository&)> shape;
    // Chooses the length of the trailing hash and must match the format that initArguments gives
    // the repository.
    Format format = Format::Sha1;
    // git writes zeros in place of the trailing hash.
    bool skipHash = false;
};

[[maybe_unused]] void PrintTo(const IndexCase& test, std::ostream* out)
{
    *out << test.name;
}

// Returns the bytes alone; the repository object ends with the call.
QByteArray indexOf(const IndexCase& c)
{
    const TestRepository repository(c.initArguments);
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("dir/b.txt"), "b\n");
    repository.commitAll(QStringLiteral("first"));
    // Staging a second change makes git write the index again, now with an entry that differs from
    // the commit.
    repository.write(QStringLiteral("a.txt"), "changed\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    if (c.shape)
        c.shape(repository);
    return repository.read(QStringLiteral(".git/index"));
}

class WholeIndexFiles : public testing::TestWithParam<IndexCase> { };

TEST_P(WholeIndexFiles, AreWholeAndNoneOfTheirBeginningsIs)
{
    const IndexCase& c = GetParam();
    const QByteArray index = indexOf(c);
    // A SHA-256 hash takes 32 bytes, a SHA-1 hash 20.
    const qsizetype hashSize = c.format == Format::Sha256 ? 32 : 20;
    // Makes sure git did what the case is about: if it ignored index.skipHash, the case would stop
    // here and not test an ordinary index under the wrong name.
    ASSERT_EQ(index.right(hashSize) == QByteArray(hashSize, '\0'), c.skipHash);

    EXPECT_TRUE(IndexFileCheck::isWhole(index, c.format));
    for (qsizetype size = 0; size < index.size(); ++size)
        EXPECT_FALSE(IndexFileCheck::isWhole(index.first(size), c.format)) << size << " of " << index.size();
    // Without a real hash nothing can reveal a changed byte inside an entry, so these checks apply
    // only to hashed indexes.
    if (!c.skipHash) {
        QByteArray changed = index;
        // Flipping one bit always gives a different byte, and one in the middle leaves the length
        // and most of the structure as they were.
        changed[index.size() / 2] = char(changed[index.size() / 2] ^ 1);
        EXPECT_FALSE(IndexFileCheck::isWhole(changed, c.format));
        EXPECT_FALSE(IndexFileCheck::isWhole(index, c.format == Format::Sha1 ? Format::Sha256 : Format::Sha1));
    }
}

void run(const TestRepository& repository, const QStringList& arguments)
{
    repository.git(arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeIndexFiles,
    testing::Values(IndexCase { "Version2", {}, nullptr },
        IndexCase { "Version3WithAnIntentToAdd", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("new.txt"), "new\n");
                // The flag for intent to add does not fit the version 2 entry, so git moves the
                // index to version 3 with longer entries.
                run(repository, { "add", "--intent-to-add", "new.txt" });
            } },
        IndexCase { "Version4", {},
            [](const TestRepository& repository) {
                // Entries lose their padding and hold shortened paths, so their ends are found in
                // another way than in versions 2 and 3.
                run(repository, { "update-index", "--index-version", "4" });
            } },
        IndexCase { "UntrackedCacheExtension", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("loose.txt"), "loose\n");
                run(repository, { "-c", "core.untrackedCache=true", "update-index", "--untracked-cache" });
                run(repository, { "-c", "core.untrackedCache=true", "status" });
            } },
        IndexCase { "PathOfMoreThan4095Bytes", {},
            [](const TestRepository& repository) {
                const QString blob = repository.git({ "hash-object", "-w", "a.txt" }).text();
                // 50 times 100 letters and 49 slashes are 5049 bytes, more than the 4095 an
                // entry's length field can hold.
                const QString path = QStringList(50, QString(100, u'd')).join(u'/');
                run(repository, { "update-index", "--add", "--cacheinfo", "100644," + blob + "," + path });
            } },
        IndexCase { "Sha256", { QStringLiteral("--object-format=sha256") }, nullptr, Format::Sha256 },
        IndexCase { "SkipHash", {},
            [](const TestRepository& repository) {
                run(repository, { "config", "index.skipHash", "true" });
                repository.write(QStringLiteral("c.txt"), "c\n");
                // The setting alone leaves the index file as it was; this command writes it again,
                // now with zeros at the end.
                run(repository, { "add", "c.txt" });
            },
            Format::Sha1, true },
        IndexCase { "SkipHashVersion4", {},
            [](const TestRepository& repository) {
                run(repository, { "config", "index.skipHash", "true" });
                // With no hash to compare, a cut can be noticed only by walking the entries, here
                // in the version 4 layout.
                run(repository, { "update-index", "--index-version", "4" });
                repository.write(QStringLiteral("c.txt"), "c\n");
                run(repository, { "add", "c.txt" });
            },
            Format::Sha1, true },
        IndexCase { "SkipHashSha256", { QStringLiteral("--object-format=sha256") },
            [](const TestRepository& repository) {
                // Here the zeros take 32 bytes, so the check must use the object format for a
                // skipped hash as well.
                run(repository, { "config", "index.skipHash", "true" });
                repository.write(QStringLiteral("c.txt"), "c\n");
                run(repository, { "add", "c.txt" });
            },
            Format::Sha256, true }),
    Orvo::Tests::CaseName());

// Adds a correct SHA-1 hash, so that a rejected example fails for its header and not for its hash.
QByteArray hashed(const QByteArray& body)
{
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha1);
}

TEST(IndexFileCheckTest, OnlyGitsOwnHeaderCounts)
{
    // Four bytes of signature, four of version and four for the number of entries, highest byte
    // first. The length is given because the text would otherwise end at the first zero byte.
    const QByteArray empty("DIRC\0\0\0\2\0\0\0\0", 12);
    // With a zero hash only the structure can decide. One promised entry without bytes fails; an
    // extension that claims 16 bytes and has none fails; one that claims 2 and is followed by "xy"
    // ends exactly at the hash and passes.
    const struct {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        { "no entries", hashed(empty), true },
        { "nothing", QByteArray(), false },
        { "header without hash", empty, false },
        { "version 1", hashed(QByteArray("DIRC\0\0\0\1\0\0\0\0", 12)), false },
        { "version 5", hashed(QByteArray("DIRC\0\0\0\5\0\0\0\0", 12)), false },
        { "other signature", hashed(QByteArray("DIRD\0\0\0\2\0\0\0\0", 12)), false },
        { "zero hash without entries", empty + QByteArray(20, '\0'), true },
        { "zero hash, one entry promised", QByteArray("DIRC\0\0\0\2\0\0\0\1", 12) + QByteArray(20, '\0'), false },
        { "zero hash, extension cut short", empty + QByteArray("TREE\0\0\0\x10", 8) + QByteArray(20, '\0'), false },
        { "zero hash, whole extension", empty + QByteArray("TREE\0\0\0\2xy", 10) + QByteArray(20, '\0'), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexFileCheck::isWhole(c.bytes, Format::Sha1), c.whole) << c.name;
}

TEST(IndexFileCheckTest, TheObjectFormatComesFromTheRepositorysExtension)
{
    // Each setting is its key, a newline, the value and a zero byte. The explicit length keeps
    // that last byte: 23 for the key, 1, 6 for "sha256" and 1 make 31. The same name under core
    // must not change the format.
    const struct {
        QByteArray configuration;
        Format format;
    } cases[] = {
        { "", Format::Sha1 },
        { QByteArray("extensions.objectformat\nsha256\0", 31), Format::Sha256 },
        { QByteArray("extensions.objectformat\nsha1\0", 29), Format::Sha1 },
        { QByteArray("core.objectformat\nsha256\0", 25), Format::Sha1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexFileCheck::objectFormat(GitConfiguration(GitConfigParser::parse(c.configuration))), c.format)
            << c.configuration.toStdString();
}

struct RootTreeCase {
    const char* name;
    QStringList initArguments;
    // After "write-tree" wrote the whole index's tree: what the case does to the index.
    std::function<void(const TestRepository&)> after;
    // The cache of trees still holds the whole index's tree, the one "write-tree" prints.
    bool holdsTree;
};

[[maybe_unused]] void PrintTo(const RootTreeCase& test, std::ostream* out)
{
    *out << test.name;
}

class IndexRootTrees : public testing::TestWithParam<RootTreeCase> { };

TEST_P(IndexRootTrees, AreWhatWriteTreePrintsOrNothing)
{
    const RootTreeCase& c = GetParam();
    const TestRepository repository(c.initArguments);
    // Derived from the arguments, so a case cannot name a format that its repository does not
    // have.
    const Format format
        = c.initArguments.contains(QStringLiteral("--object-format=sha256")) ? Format::Sha256 : Format::Sha1;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("dir/b.txt"), "b\n");
    repository.git({ QStringLiteral("add"), QStringLiteral(".") });
    // Besides printing the tree's id, this stores it in the index's cache of trees, which the
    // cases then keep or spoil.
    repository.git({ QStringLiteral("write-tree") });
    if (c.after)
        c.after(repository);
    // Must come before the write-tree below, which could itself fill the cache and hide that the
    // case had left it out of date.
    const QByteArray index = repository.read(QStringLiteral(".git/index"));

    const std::optional<QByteArray> tree = IndexFileCheck::rootTree(index, format);

    if (c.holdsTree) {
        ASSERT_TRUE(tree);
        // The id is compared as hexadecimal text, without the newline git prints after it.
        EXPECT_EQ(*tree, repository.git({ QStringLiteral("write-tree") }).standardOutput.trimmed());
    } else {
        EXPECT_EQ(tree, std::nullopt);
    }
    // Cut short, no index holds a tree.
    EXPECT_EQ(IndexFileCheck::rootTree(index.first(index.size() - 1), format), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexRootTrees,
    testing::Values(RootTreeCase { "Written", {}, nullptr, true },
        RootTreeCase { "Sha256", { QStringLiteral("--object-format=sha256") }, nullptr, true },
        RootTreeCase { "Version4", {},
            [](const TestRepository& repository) {
                // Changing the version rewrites the entries but not what they stand for, so the
                // cached tree stays valid.
                repository.git(
                    { QStringLiteral("update-index"), QStringLiteral("--index-version"), QStringLiteral("4") });
            },
            true },
        RootTreeCase { "ChangedSince", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("dir/b.txt"), "changed\n");
                // Staging a file marks the cached trees of its folder and of all folders above as
                // out of date, up to the root.
                repository.git({ QStringLiteral("add"), QStringLiteral("dir/b.txt") });
            },
            false },
        RootTreeCase { "AnEntryIntendedToBeAdded", {},
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("c.txt"), "c\n");
                repository.git({ QStringLiteral("add"), QStringLiteral("-N"), QStringLiteral("c.txt") });
                // Even a new write-tree does not help: the tree it writes leaves out the entry
                // that is only intended, so it does not stand for the whole index.
                repository.git({ QStringLiteral("write-tree") });
            },
            false },
        RootTreeCase { "ASplitIndex", {},
            [](const TestRepository& repository) {
                // The content is the same as before, but the entries are now shared with a second
                // file, so this one alone must give no tree.
                repository.git({ QStringLiteral("update-index"), QStringLiteral("--split-index") });
            },
            false }),
    Orvo::Tests::CaseName());

} // namespace
