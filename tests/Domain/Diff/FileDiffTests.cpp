#include "Domain/Diff/FileDiff.h"

#include "Domain/Diff/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString oldId = QString(40, u'a');
const QString newId = QString(40, u'b');

FileDiffMetadata modified()
{
    return FileDiffMetadata(GitPath(QByteArray("src/a.txt")), "M", "100644", "100644", oldId, newId);
}

} // namespace

TEST(FileDiffTests, SameContentIgnoresOnlyTheLfsFlag)
{
    const FileDiff diff({ modified() }, { PatchLine(u'h', "@@ -1 +1 @@"), PatchLine(u'+', "+a", std::nullopt, 1) },
        DiffContentKind::Text, "", false, false);
    const FileDiff lfs = diff.withIsLfsContent(true);
    EXPECT_TRUE(FileDiff::hasSameContent(diff, lfs));
    EXPECT_NE(diff, lfs);
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withMessage("x")));
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withKind(DiffContentKind::Limited)));
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withCanPreview(true)));
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withMetadata({})));
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withMetadata({ modified().withNewMode("100755") })));
    EXPECT_FALSE(FileDiff::hasSameContent(diff, diff.withLines({ PatchLine(u'+', "+a", std::nullopt, 1) })));
}

TEST(FileDiffTests, UnavailableHasNoLinesAndNoFlags)
{
    const FileDiff diff = FileDiff::unavailable({ modified() }, "Gone.");
    EXPECT_EQ(diff, FileDiff({ modified() }, {}, DiffContentKind::Unavailable, "Gone.", false, false));
    EXPECT_EQ(static_cast<int>(DiffContentKind::Text), 0);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Binary), 1);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Limited), 2);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Unavailable), 3);
}
