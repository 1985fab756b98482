/*
 * Checks that a saved layout is brought back into range, whether it was built in memory or read
 * from JSON. The parameterised cases each spoil one member, run normalize and compare the whole
 * layout, so a side effect on another member shows up as well. The plain tests cover the defaults,
 * the exact JSON text and the reading of bad JSON values. Reading has to end in the same ranges as
 * normalize.
 */
#include "Domain/Presentation/SavedLayout.h"

#include "Support/CaseNames.h"
#include "Support/ForeignCulture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Orvo::Domain;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Both callbacks edit their own default-constructed layout, so a case names only the member it is
// about. An empty expected callback means the stored value is rejected and the default comes back.
struct NormalizeCase {
    std::string name;
    std::function<void(SavedLayout&)> stored;
    std::function<void(SavedLayout&)> expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
// bytes of the struct and its callbacks.
void PrintTo(const NormalizeCase& test, std::ostream* out)
{
    *out << test.name;
}

class SavedLayoutNormalize : public testing::TestWithParam<NormalizeCase> { };

TEST_P(SavedLayoutNormalize, KeepsEveryMemberInRange)
{
    SavedLayout stored;
    GetParam().stored(stored);
    SavedLayout expected;
    GetParam().expected(expected);
    EXPECT_EQ(SavedLayout::normalize(stored), expected);
}

// Finite split ratios are clamped, 1.7 to 1 and -0.2 to 0, while NaN and the infinities fall back
// to the default, having no sensible nearest value. The commit ratio differs: 0.2 rises to 0.5,
// but 0 gives the default 1. Members with fixed choices are not rounded to a neighbour, so an
// autoFetch of 10 becomes the default and not 5 or 15. A message height of -5 becomes the default
// -1, and 1e6 passes unchanged.
INSTANTIATE_TEST_SUITE_P(Members, SavedLayoutNormalize,
    testing::Values(NormalizeCase { "SplitAbove", [](SavedLayout& l) { l.splitRatio = 1.7; },
                        [](SavedLayout& l) { l.splitRatio = 1; } },
        NormalizeCase {
            "SplitBelow", [](SavedLayout& l) { l.splitRatio = -0.2; }, [](SavedLayout& l) { l.splitRatio = 0; } },
        NormalizeCase { "SplitNan", [](SavedLayout& l) { l.splitRatio = nan; }, [](SavedLayout&) {} },
        NormalizeCase { "FilesInfinite", [](SavedLayout& l) { l.filesRatio = infinity; }, [](SavedLayout&) {} },
        NormalizeCase {
            "HistoryKept", [](SavedLayout& l) { l.historyRatio = 0.7; }, [](SavedLayout& l) { l.historyRatio = 0.7; } },
        NormalizeCase {
            "StageNegativeInfinite", [](SavedLayout& l) { l.stageRatio = -infinity; }, [](SavedLayout&) {} },
        NormalizeCase {
            "CommitLow", [](SavedLayout& l) { l.commitRatio = 0.2; }, [](SavedLayout& l) { l.commitRatio = 0.5; } },
        NormalizeCase { "CommitZero", [](SavedLayout& l) { l.commitRatio = 0; }, [](SavedLayout&) {} },
        NormalizeCase { "CommitHigh", [](SavedLayout& l) { l.commitRatio = 3; }, [](SavedLayout&) {} },
        NormalizeCase { "CommitInfinite", [](SavedLayout& l) { l.commitRatio = infinity; }, [](SavedLayout&) {} },
        NormalizeCase { "CommitNan", [](SavedLayout& l) { l.commitRatio = nan; }, [](SavedLayout&) {} },
        NormalizeCase { "AutoFetchTen", [](SavedLayout& l) { l.autoFetch = 10; }, [](SavedLayout&) {} },
        NormalizeCase {
            "AutoFetchFifteen", [](SavedLayout& l) { l.autoFetch = 15; }, [](SavedLayout& l) { l.autoFetch = 15; } },
        NormalizeCase {
            "AutoFetchOff", [](SavedLayout& l) { l.autoFetch = 0; }, [](SavedLayout& l) { l.autoFetch = 0; } },
        NormalizeCase { "ThemeNine", [](SavedLayout& l) { l.theme = 9; }, [](SavedLayout&) {} },
        NormalizeCase { "ThemeFive", [](SavedLayout& l) { l.theme = 5; }, [](SavedLayout& l) { l.theme = 5; } },
        NormalizeCase { "ThemeNegative", [](SavedLayout& l) { l.theme = -1; }, [](SavedLayout&) {} },
        NormalizeCase { "ModeTwo", [](SavedLayout& l) { l.mode = 2; }, [](SavedLayout&) {} },
        NormalizeCase { "ModeSplit", [](SavedLayout& l) { l.mode = 1; }, [](SavedLayout& l) { l.mode = 1; } },
        NormalizeCase { "HeightNegative", [](SavedLayout& l) { l.messageHeight = -5; }, [](SavedLayout&) {} },
        NormalizeCase { "HeightNan", [](SavedLayout& l) { l.messageHeight = nan; }, [](SavedLayout&) {} },
        NormalizeCase { "HeightKept", [](SavedLayout& l) { l.messageHeight = 120.5; },
            [](SavedLayout& l) { l.messageHeight = 120.5; } },
        NormalizeCase { "HeightLarge", [](SavedLayout& l) { l.messageHeight = 1e6; },
            [](SavedLayout& l) { l.messageHeight = 1e6; } }),
    Orvo::Tests::CaseName());

// Text that does not parse yields an empty object, which then reads as the defaults, so a typo in
// a test literal shows up as default values and not as a parse error.
QJsonObject objectOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(SavedLayoutTest, EmptyObjectReadsAsDefaults)
{
    EXPECT_EQ(SavedLayout::fromJson(QJsonObject()), SavedLayout::defaults());
    EXPECT_EQ(SavedLayout {}, SavedLayout::defaults());
    EXPECT_EQ(SavedLayout::defaults().commitRatio, 1.0);
    EXPECT_EQ(SavedLayout::defaults().messageHeight, -1.0);
}

TEST(SavedLayoutTest, JsonKeepsMemberOrderAndInvariantNumbers)
{
    // The files, history and stage ratios are left out, so the expected text also pins their
    // defaults of 0.36, 0.45 and 0.5.
    const SavedLayout layout { .mode = 1, .splitRatio = 0.25, .theme = 3, .autoFetch = 5, .messageHeight = 120.5 };
    const QByteArray expected = R"({"Mode":1,"SplitRatio":0.25,"FilesRatio":0.36,"Theme":3,"HistoryRatio":0.45,)"
                                R"("StageRatio":0.5,"CommitRatio":1,"AutoFetch":5,"MessageHeight":120.5})";
    // Compared as raw bytes because QJsonObject sorts its keys, which would hide a change in the
    // order of members.
    EXPECT_EQ(layout.toJson(), expected);
    EXPECT_EQ(SavedLayout::fromJson(objectOf(layout.toJson())), layout);
    // Stays in scope for the second write, whose text must equal the first byte for byte: 120.5
    // keeps its point whatever the culture.
    Orvo::Tests::ForeignCulture culture;
    EXPECT_TRUE(Orvo::Tests::ForeignCulture::groupsWithDot());
    EXPECT_EQ(layout.toJson(), expected);
}

TEST(SavedLayoutTest, ReadValuesAreNormalised)
{
    // A ratio stored as a string counts as absent and an unknown key is ignored; neither stops the
    // other members from being read.
    const SavedLayout read = SavedLayout::fromJson(
        objectOf(R"({"Mode":2,"SplitRatio":1.7,"Theme":9,"AutoFetch":10,"CommitRatio":0.2,"MessageHeight":-5,)"
                 R"("FilesRatio":"wide","Unknown":3})"));
    EXPECT_EQ(read, (SavedLayout { .splitRatio = 1, .commitRatio = 0.5 }));
    // A fractional mode is not truncated to 1; it leaves the default, and the valid theme beside
    // it is still taken.
    EXPECT_EQ(SavedLayout::fromJson(objectOf(R"({"Mode":1.5,"Theme":4})")), (SavedLayout { .theme = 4 }));
}

} // namespace
