#include "Domain/Diff/FileDiffMetadata.h"

#include "Domain/Diff/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString zero40 = QString(40, u'0');
const QString oldId = QString(40, u'a');
const QString newId = QString(40, u'b');

FileDiffMetadata modified()
{
    return FileDiffMetadata(GitPath(QByteArray("src/a.txt")), "M", "100644", "100644", oldId, newId);
}

} // namespace

TEST(FileDiffMetadataTests, ComputedMembers)
{
    const FileDiffMetadata entry = modified();
    EXPECT_TRUE(entry.hasOldObject());
    EXPECT_TRUE(entry.hasNewObject());
    EXPECT_EQ(entry.objects(), QStringList({ oldId, newId }));
    EXPECT_EQ(entry.previewObject(), newId);
    EXPECT_TRUE(entry.canBlame());
    EXPECT_TRUE(entry.hasVersion());
    EXPECT_TRUE(entry.hasHistory());
    EXPECT_TRUE(entry.canRevert());
    EXPECT_FALSE(entry.isSubmodule());

    const FileDiffMetadata deleted = entry.withStatus("D").withNewMode("000000").withNewObject(zero40);
    EXPECT_EQ(deleted.previewObject(), oldId);
    EXPECT_EQ(deleted.objects(), QStringList({ oldId }));
    EXPECT_FALSE(deleted.canBlame());
    EXPECT_FALSE(deleted.hasVersion());

    const FileDiffMetadata nothing = deleted.withOldObject("");
    EXPECT_EQ(nothing.previewObject(), std::nullopt);
    EXPECT_TRUE(nothing.objects().isEmpty());

    const FileDiffMetadata oldSubmodule = entry.withOldMode("160000");
    EXPECT_TRUE(oldSubmodule.isSubmodule());
    EXPECT_TRUE(oldSubmodule.canBlame());
    EXPECT_FALSE(oldSubmodule.canRevert());
    EXPECT_FALSE(entry.withNewMode("160000").canBlame());
    EXPECT_FALSE(entry.withNewMode("160000").hasVersion());

    const FileDiffMetadata garbled = entry.withPath(GitPath(QByteArray("caf\xe9")));
    EXPECT_FALSE(garbled.canBlame());
    EXPECT_FALSE(garbled.hasHistory());
    EXPECT_FALSE(garbled.hasVersion());
    EXPECT_FALSE(entry.withOriginalPath(GitPath(QByteArray("\xff"))).canRevert());
    EXPECT_TRUE(entry.withOriginalPath(GitPath(QByteArray("old.txt"))).canRevert());
}

TEST(FileDiffMetadataTests, SameContentComparesEveryMemberByBytes)
{
    const FileDiffMetadata entry = modified();
    EXPECT_TRUE(FileDiffMetadata::hasSameContent(entry, modified()));
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, entry.withStatus("A")));
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, entry.withPath(GitPath(QByteArray("src/A.txt")))));
    EXPECT_FALSE(FileDiffMetadata::hasSameContent(entry, entry.withOriginalPath(GitPath(QByteArray("x")))));
    EXPECT_TRUE(FileDiffMetadata::hasSameContent(
        entry.withOriginalPath(GitPath(QByteArray("x"))), entry.withOriginalPath(GitPath(QByteArray("x")))));
}
