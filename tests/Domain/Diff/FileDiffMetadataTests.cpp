/*
 * Starts from one modified entry, changes a few members at a time and checks what FileDiffMetadata
 * then derives or permits. Blame and version depend on the new side, while revert also looks at
 * the old side and at the original path. The last test covers the content comparison between two
 * entries.
 */
#include "Domain/Diff/FileDiffMetadata.h"

#include "Support/DiffEntries.h"
#include "Support/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::modifiedEntry;
using Orvo::Tests::modifiedNewId;
using Orvo::Tests::modifiedOldId;

namespace {

const QString zero40 = QString(40, u'0');

} // namespace

TEST(FileDiffMetadataTests, ComputedMembers)
{
    const FileDiffMetadata entry = modifiedEntry();
    EXPECT_TRUE(entry.hasOldObject());
    EXPECT_TRUE(entry.hasNewObject());
    EXPECT_EQ(entry.objects(), QStringList({ modifiedOldId, modifiedNewId }));
    EXPECT_EQ(entry.previewObject(), modifiedNewId);
    EXPECT_TRUE(entry.canBlame());
    EXPECT_TRUE(entry.hasVersion());
    EXPECT_TRUE(entry.hasHistory());
    EXPECT_TRUE(entry.canRevert());
    EXPECT_FALSE(entry.isSubmodule());

    // A deletion has no new object, so the preview falls back to the old one and objects() lists a
    // single id.
    FileDiffMetadata deleted = entry;
    deleted.status = "D";
    deleted.newMode = "000000";
    deleted.newObject = zero40;
    EXPECT_EQ(deleted.previewObject(), modifiedOldId);
    EXPECT_EQ(deleted.objects(), QStringList({ modifiedOldId }));
    EXPECT_FALSE(deleted.canBlame());
    EXPECT_FALSE(deleted.hasVersion());

    // Built on the deleted entry, so now neither side has an object to offer.
    FileDiffMetadata nothing = deleted;
    nothing.oldObject = "";
    EXPECT_EQ(nothing.previewObject(), std::nullopt);
    EXPECT_TRUE(nothing.objects().isEmpty());

    // 160000 is Git's mode for a submodule. On the old side alone it already makes the entry a
    // submodule and rules out revert, but blame still works because the new side is a file.
    FileDiffMetadata oldSubmodule = entry;
    oldSubmodule.oldMode = "160000";
    EXPECT_TRUE(oldSubmodule.isSubmodule());
    EXPECT_TRUE(oldSubmodule.canBlame());
    EXPECT_FALSE(oldSubmodule.canRevert());
    FileDiffMetadata newSubmodule = entry;
    newSubmodule.newMode = "160000";
    EXPECT_FALSE(newSubmodule.canBlame());
    EXPECT_FALSE(newSubmodule.hasVersion());

    FileDiffMetadata garbled = entry;
    // A lone 0xE9 at the end is not valid UTF-8, so the path cannot be turned into text without
    // loss.
    garbled.path = GitPath(QByteArray("caf\xe9"));
    EXPECT_FALSE(garbled.canBlame());
    EXPECT_FALSE(garbled.hasHistory());
    EXPECT_FALSE(garbled.hasVersion());
    FileDiffMetadata renamed = entry;
    // Revert also needs the original path: an undecodable one blocks it, and a readable one allows
    // it again.
    renamed.originalPath = GitPath(QByteArray("\xff"));
    EXPECT_FALSE(renamed.canRevert());
    renamed.originalPath = GitPath(QByteArray("old.txt"));
    EXPECT_TRUE(renamed.canRevert());
}

TEST(FileDiffMetadataTests, SameContentComparesEveryMemberByBytes)
{
    const FileDiffMetadata entry = modifiedEntry();
    EXPECT_TRUE(FileDiffMetadata::hasSameContent(entry, modifiedEntry()));
    FileDiffMetadata added = entry;
    added.status = "A";
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, added));
    FileDiffMetadata moved = entry;
    moved.path = GitPath(QByteArray("src/A.txt"));
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, moved));
    FileDiffMetadata renamed = entry;
    renamed.originalPath = GitPath(QByteArray("x"));
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, renamed));
    // An original path is no obstacle to equality when both sides have the same one.
    EXPECT_TRUE(FileDiffMetadata::hasSameContent(renamed, renamed));
}
