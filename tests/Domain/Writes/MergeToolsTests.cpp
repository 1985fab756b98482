/*
 * Checks which merge tool names count as needing a terminal, using accepted names, near misses and
 * the list size.
 */
#include "Domain/Writes/MergeTools.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(MergeToolsTest, NamesTheTerminalMergeToolsExactly)
{
    for (const char16_t* tool :
        { u"vimdiff", u"vimdiff1", u"vimdiff2", u"vimdiff3", u"nvimdiff", u"nvimdiff1", u"nvimdiff2", u"nvimdiff3" })
        EXPECT_TRUE(MergeTools::needsTerminal(tool)) << QString::fromUtf16(tool).toStdString();
    // Case, a leading space, a prefix and the digit all matter.
    for (const char16_t* tool : { u"VimDiff", u"vimdiff4", u"meld", u"", u" vimdiff", u"gvimdiff" })
        EXPECT_FALSE(MergeTools::needsTerminal(tool)) << QString::fromUtf16(tool).toStdString();
    EXPECT_EQ(MergeTools::terminalTools().size(), 8);
}
