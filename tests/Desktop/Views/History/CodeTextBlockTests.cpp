// A line of source text coloured by its tokens: which stretches take a token's colour and which stay plain, the
// two fixed palettes, and the recolouring when the theme switches between light and dark.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/SyntaxColors.h"
#include "Desktop/Themes/DiffStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/History/CodeTextBlock.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::CodeTextBlock;
using Domain::SyntaxKind;
using Domain::SyntaxToken;

const QString codeView = uR"(
Item {
    CodeTextBlock { objectName: "code"; width: 400; height: 20 }
}
)"_s;

// A run as the test reads it: its stretch and its colour's name ("plain" for none).
struct ShownRun {
    int start;
    int length;
    QString colour;
    bool operator==(const ShownRun& other) const = default;
};

void PrintTo(const ShownRun& run, std::ostream* out)
{
    *out << "(" << run.start << ", " << run.length << ", " << run.colour.toStdString() << ")";
}

QList<ShownRun> shownRuns(const CodeTextBlock& block)
{
    QList<ShownRun> runs;
    for (const CodeTextBlock::Run& run : block.runs())
        runs.append({ run.start, run.length, run.colour ? run.colour->name(QColor::HexRgb).toUpper() : u"plain"_s });
    return runs;
}

struct CodeCase {
    const char* name;
    std::optional<QString> code;
    Domain::SyntaxTokens tokens;
    QList<ShownRun> light;
};

void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CodeTextBlockTest : public ::testing::TestWithParam<CodeCase> {
protected:
    ~CodeTextBlockTest() override { Desktop::Theme::current().setVariant(Desktop::AppThemes::Default); }
};

TEST_P(CodeTextBlockTest, ColoursOnlyTheTokensThatFollowTheLastAndFitTheText)
{
    const CodeCase& c = GetParam();
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
    ControlRig rig(codeView);
    auto& block = *qobject_cast<CodeTextBlock*>(&rig.named(u"code"_s));
    if (c.code)
        block.setCode(*c.code);
    block.setTokens(c.tokens);
    EXPECT_EQ(shownRuns(block), c.light);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeTextBlockTest,
    ::testing::Values(CodeCase { "AnOverlappingTokenIsSkipped", u"int abc"_s,
                          { SyntaxToken { 0, 3, SyntaxKind::Keyword }, SyntaxToken { 2, 3, SyntaxKind::String } },
                          { { 0, 3, u"#0033B3"_s }, { 3, 4, u"plain"_s } } },
        CodeCase { "ATokenPastTheEndStaysPlain", u"say \"hi"_s, { SyntaxToken { 4, 9, SyntaxKind::String } },
            { { 0, 7, u"plain"_s } } },
        CodeCase { "PlainStretchesBetweenAndAfterTokens", u"a = 12 // n"_s,
            { SyntaxToken { 4, 2, SyntaxKind::Number }, SyntaxToken { 7, 4, SyntaxKind::Comment } },
            { { 0, 4, u"plain"_s }, { 4, 2, u"#1750EB"_s }, { 6, 1, u"plain"_s }, { 7, 4, u"#8C8C8C"_s } } },
        CodeCase { "NoCodeShowsNothing", std::nullopt, { SyntaxToken { 0, 1, SyntaxKind::Tag } }, {} },
        CodeCase { "NoTokensIsOnePlainRun", u"text"_s, {}, { { 0, 4, u"plain"_s } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SyntaxColorsTest, BothPalettesHoldTheEightKindsInOrder)
{
    const QStringList dark { u"#6C95EB"_s, u"#C9A26D"_s, u"#85C46C"_s, u"#ED94C0"_s, u"#C191FF"_s, u"#39CC9B"_s,
        u"#66C3CC"_s, u"#E8BF6A"_s };
    const QStringList light { u"#0033B3"_s, u"#067D17"_s, u"#8C8C8C"_s, u"#1750EB"_s, u"#7B2FBE"_s, u"#00627A"_s,
        u"#871094"_s, u"#9E6A03"_s };
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(Desktop::SyntaxColors::dark()[size_t(kind)].name().toUpper(), dark[kind]) << kind;
        EXPECT_EQ(Desktop::SyntaxColors::light()[size_t(kind)].name().toUpper(), light[kind]) << kind;
        EXPECT_EQ(Desktop::SyntaxColors::dark()[size_t(kind)].alphaF(), 1.0);
    }
}

// Within a few steps of each channel: the edges of drawn text blend with the ground.
bool near(const QColor& seen, const QColor& wanted)
{
    return std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green())
        + std::abs(seen.blue() - wanted.blue())
        < 24;
}

TEST(CodeTextBlockThemeTest, SwitchingToDarkRecoloursAtOnce)
{
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
    ControlRig rig(codeView);
    auto& block = *qobject_cast<CodeTextBlock*>(&rig.named(u"code"_s));
    block.setCode(u"class A"_s);
    block.setTokens({ SyntaxToken { 0, 5, SyntaxKind::Keyword }, SyntaxToken { 6, 1, SyntaxKind::Type } });
    ASSERT_EQ(shownRuns(block).front().colour, u"#0033B3"_s);

    Desktop::Theme::current().setVariant(Desktop::AppThemes::Dark);
    EXPECT_EQ(
        shownRuns(block), (QList<ShownRun> { { 0, 5, u"#6C95EB"_s }, { 5, 1, u"plain"_s }, { 6, 1, u"#C191FF"_s } }));
    // The window shows the keyword's colour where its first letter is drawn.
    const QImage shown = rig.grab();
    bool keywordDrawn = false;
    for (int x = 0; x < 12 && !keywordDrawn; ++x)
        for (int y = 0; y < 20 && !keywordDrawn; ++y)
            keywordDrawn = near(pixelAt(shown, block, QPointF(x, y)), QColor(u"#6C95EB"_s));
    EXPECT_TRUE(keywordDrawn);
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
}

// A hidden mark in a line is drawn as its escape, in the escape colour, and the tokens after it keep their colours on
// the letters they cover: the colours painted over each stretch of the shown text, as the layout is given them.
TEST(CodeTextBlockMarksTest, DrawsAHiddenMarkAsItsEscapeInItsOwnColour)
{
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
    ControlRig rig(codeView);
    auto& block = *qobject_cast<CodeTextBlock*>(&rig.named(u"code"_s));
    block.setCode(u"x\u202Eclass\u200B"_s);
    block.setTokens({ SyntaxToken { 2, 5, SyntaxKind::Keyword } });
    EXPECT_EQ(block.shown(), u"x\\u202Eclass\\u200B"_s);
    EXPECT_DOUBLE_EQ(block.implicitWidth(), QFontMetricsF(block.font()).horizontalAdvance(block.shown()));
    // The runs stay on the code itself.
    EXPECT_EQ(
        shownRuns(block), (QList<ShownRun> { { 0, 2, u"plain"_s }, { 2, 5, u"#0033B3"_s }, { 7, 1, u"plain"_s } }));

    QList<ShownRun> painted;
    for (const QTextLayout::FormatRange& range : block.drawnFormats())
        painted.append({ range.start, range.length, range.format.foreground().color().name(QColor::HexRgb).toUpper() });
    const QString plain = block.foreground().name(QColor::HexRgb).toUpper();
    const QString escape = Desktop::DiffStyle::lightEscapeText().name(QColor::HexRgb).toUpper();
    EXPECT_EQ(painted,
        (QList<ShownRun> {
            { 0, 7, plain }, { 7, 5, u"#0033B3"_s }, { 12, 6, plain }, { 1, 6, escape }, { 12, 6, escape } }));

    // Dark, the escapes take the dark escape colour.
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Dark);
    const QString darkEscape = Desktop::DiffStyle::darkEscapeText().name(QColor::HexRgb).toUpper();
    const QList<QTextLayout::FormatRange> dark = block.drawnFormats();
    ASSERT_EQ(dark.size(), 5);
    EXPECT_EQ(dark.at(3).format.foreground().color().name(QColor::HexRgb).toUpper(), darkEscape);
    EXPECT_EQ(dark.at(4).format.foreground().color().name(QColor::HexRgb).toUpper(), darkEscape);
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
}

} // namespace
} // namespace Orvo::Tests
