// Hidden marks written out: the characters that are invisible yet reorder or join the text around them show as
// their escapes, and nothing else of the text changes.

#include "Domain/Paths/GitPath.h"
#include "Domain/Paths/HiddenMarks.h"

#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Domain {
namespace {

using namespace Qt::StringLiterals;

struct RevealCase {
    const char* name;
    QString text;
    QString shown;
};

void PrintTo(const RevealCase& value, std::ostream* out)
{
    *out << value.name;
}

class RevealHiddenMarksTest : public ::testing::TestWithParam<RevealCase> { };

TEST_P(RevealHiddenMarksTest, WritesEachHiddenMarkAsItsEscape)
{
    EXPECT_EQ(revealHiddenMarks(GetParam().text), GetParam().shown);
    // A file name shows the same escape in sentences.
    EXPECT_EQ(escapeForDisplay(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, RevealHiddenMarksTest,
    ::testing::Values(RevealCase { "right-to-left override", u"rtl-\u202Eexe.txt"_s, u"rtl-\\u202Eexe.txt"_s },
        RevealCase { "embeddings and pop", u"a\u202Ab\u202Bc\u202Cd"_s, u"a\\u202Ab\\u202Bc\\u202Cd"_s },
        RevealCase { "isolates", u"\u2066x\u2067y\u2068z\u2069"_s, u"\\u2066x\\u2067y\\u2068z\\u2069"_s },
        RevealCase { "marks", u"\u200Ea\u200Fb\u061C"_s, u"\\u200Ea\\u200Fb\\u061C"_s },
        RevealCase { "zero-width characters", u"a\u200Bb\u200Cc\u200Dd\u2060e\uFEFF"_s,
            u"a\\u200Bb\\u200Cc\\u200Dd\\u2060e\\uFEFF"_s },
        RevealCase { "separators", u"a\u2028b\u2029"_s, u"a\\u2028b\\u2029"_s },
        RevealCase { "visible text", u"Grüße <b>x</b> & שלום – 名前"_s, u"Grüße <b>x</b> & שלום – 名前"_s }));

TEST(HiddenMarksTest, LeavesBackslashesAndControlCharactersToTheirOwnViews)
{
    EXPECT_EQ(revealHiddenMarks(u"a\\u202E\tb"_s), u"a\\u202E\tb"_s);
}

} // namespace
} // namespace Orvo::Domain
