// The line icon vocabulary and the control that draws it, drawn in a real window and read back from its pixels.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/IconGeometry.h"
#include "Desktop/Controls/LineIcon.h"

#include <QPainterPath>
#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::IconGeometry;

// Every name the Parts give a line icon, in the order of the vocabulary's table.
const QStringList partNames = { u"open"_s, u"commit"_s, u"pull"_s, u"push"_s, u"fetch"_s, u"refresh"_s, u"close"_s,
    u"file"_s, u"history"_s, u"search"_s, u"merge"_s, u"arrow"_s, u"rebase"_s, u"skip"_s, u"swap"_s, u"info"_s,
    u"warning"_s, u"blocked"_s, u"branch"_s, u"plus"_s, u"minus"_s, u"grip"_s, u"trash"_s, u"folder"_s, u"monitor"_s,
    u"cloud"_s, u"publish"_s, u"globe"_s, u"check"_s, u"link"_s, u"clock"_s, u"lock"_s, u"external"_s, u"back"_s,
    u"chevron"_s, u"book"_s, u"github"_s, u"gitlab"_s, u"discard"_s, u"tag"_s, u"cherrypick"_s, u"more"_s, u"reset"_s,
    u"terminal"_s, u"edit"_s, u"stash"_s, u"settings"_s };

// One icon, black on the window's white, at the window's top left corner.
const QString iconView
    = u"Item { property alias icon: icon\n"
      "    LineIcon { id: icon; objectName: \"icon\"; width: 48; height: 48; foreground: \"black\" } }"_s;

// How much ink the window shows in a rectangle: the sum of each pixel's darkness (0 white, 1 black).
double inkIn(const QImage& image, const QRect& area)
{
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += 1.0 - image.pixelColor(x, y).valueF();
    return ink;
}

class LineIconTest : public ::testing::Test {
protected:
    Desktop::LineIcon& icon() const { return *qobject_cast<Desktop::LineIcon*>(&rig.named(u"icon"_s)); }
    // What the icon's square shows when drawn as this kind.
    QImage drawn(const QString& kind)
    {
        icon().setKind(kind);
        return rig.grab().copy(0, 0, static_cast<int>(icon().width()), static_cast<int>(icon().height()));
    }

    mutable ControlRig rig { iconView };
};

TEST(IconGeometryTest, TheVocabularyHoldsEveryNameThePartsGiveInTheTablesOrder)
{
    EXPECT_EQ(IconGeometry::names(), partNames);
    for (const QString& name : partNames) {
        EXPECT_TRUE(IconGeometry::contains(name)) << name.toStdString();
        EXPECT_GT(IconGeometry::get(name).elementCount(), 1) << name.toStdString() << " has no geometry";
        if (name != u"file"_s) {
            EXPECT_NE(IconGeometry::get(name), IconGeometry::get(u"file"_s)) << name.toStdString();
        }
    }
}

struct BoundsCase {
    const char* kind;
    QRectF bounds; // of the path in the 24 by 24 box
};

void PrintTo(const BoundsCase& bounds, std::ostream* out)
{
    *out << bounds.kind;
}

class IconBounds : public ::testing::TestWithParam<BoundsCase> { };

// Lines, arcs (whole circles of two halves, quarter and small arcs) and curves land where their path data puts them.
TEST_P(IconBounds, ThePathCoversWhatItsDataDraws)
{
    const QRectF bounds = IconGeometry::get(QString::fromLatin1(GetParam().kind)).boundingRect();
    const QRectF expected = GetParam().bounds;
    EXPECT_NEAR(bounds.left(), expected.left(), 0.02);
    EXPECT_NEAR(bounds.top(), expected.top(), 0.02);
    EXPECT_NEAR(bounds.right(), expected.right(), 0.02);
    EXPECT_NEAR(bounds.bottom(), expected.bottom(), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Icons, IconBounds,
    ::testing::Values(BoundsCase { "close", QRectF(6, 6, 12, 12) }, BoundsCase { "chevron", QRectF(6, 9, 12, 6) },
        // A circle of radius 7 about (10, 10) and its handle to (21, 21).
        BoundsCase { "search", QRectF(3, 3, 18, 18) },
        // A circle of radius 4 about (12, 12) between two lines at height 12.
        BoundsCase { "commit", QRectF(3, 8, 18, 8) },
        // Three dots of radius 0.9.
        BoundsCase { "more", QRectF(5.1, 11.1, 13.8, 1.8) },
        // A circle of radius 9 about (12, 12).
        BoundsCase { "info", QRectF(3, 3, 18, 18) }, BoundsCase { "folder", QRectF(3, 6, 18, 13) },
        // Quadratic curves inside a circle of radius 9.
        BoundsCase { "globe", QRectF(3, 3, 18, 18) }));

struct MalformedCase {
    const char* name;
    const char* data;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out)
{
    *out << malformed.name;
}

class MalformedPaths : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedPaths, AreRefusedWhole)
{
    EXPECT_FALSE(IconGeometry::parse(QString::fromLatin1(GetParam().data)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Paths, MalformedPaths,
    ::testing::Values(MalformedCase { "empty", "" }, MalformedCase { "only a move", "M3,4" },
        MalformedCase { "a number without a command", "3,4 L5,6" }, MalformedCase { "an unknown command", "M1,1 X2,2" },
        MalformedCase { "a missing coordinate", "M1,1 L2" },
        MalformedCase { "a flag that is no flag", "M1,1 A2,2 0 2 1 3,3" },
        MalformedCase { "numbers after a close", "M1,1 L2,2 Z 3,3" }, MalformedCase { "a lone sign", "M1,1 L-,2" },
        MalformedCase { "an infinite number", "M1,1 L1e999,2" }));

TEST(IconGeometryTest, RelativeCommandsAndRepeatedPairsFollowTheLanguage)
{
    const std::optional<QPainterPath> path = IconGeometry::parse(u"m2,2 l4,0 0,4 h-4 z M10,10 20,20"_s);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->boundingRect(), QRectF(2, 2, 18, 18));
    const std::optional<QPainterPath> square = IconGeometry::parse(u"m2,2 l4,0 0,4 h-4 z"_s);
    ASSERT_TRUE(square.has_value());
    EXPECT_EQ(square->boundingRect(), QRectF(2, 2, 4, 4));
}

TEST_F(LineIconTest, EveryKindDrawsAPictureOfItsOwn)
{
    QList<QImage> pictures;
    for (const QString& name : partNames) {
        const QImage picture = drawn(name);
        EXPECT_GT(inkIn(picture, picture.rect()), 20) << name.toStdString() << " draws next to nothing";
        for (qsizetype other = 0; other < pictures.size(); ++other)
            EXPECT_NE(picture, pictures[other]) << name.toStdString() << " draws as " << partNames[other].toStdString();
        pictures.append(picture);
    }
}

// A kind outside the vocabulary, an empty one or one holding markup draws the "file" icon, never anything else.
TEST_F(LineIconTest, AnUnknownKindDrawsTheFileIcon)
{
    const QImage file = drawn(u"file"_s);
    for (const QString& kind :
        { u"folders"_s, QString(), u"<b>x</b>"_s, u"FILE"_s, u"file "_s, QString(5000, u'x'), u"\u00e9\u0000\u202e"_s })
        EXPECT_EQ(drawn(kind), file) << kind.left(20).toStdString();
}

// The stroke is 1.6 units of the 24-unit box: 2.4 pixels in a 36-pixel icon; an icon squeezed to 12 by 24 draws its
// upright strokes half as wide and its level strokes as wide as before.
TEST_F(LineIconTest, StrokesScaleWithTheIconInEachDirection)
{
    icon().setSize(QSizeF(36, 36));
    QImage picture = drawn(u"minus"_s);
    // The line runs at height 18 from x 7.5 to 28.5; one column across it.
    EXPECT_NEAR(inkIn(picture, QRect(18, 0, 1, 36)), 2.4, 0.1);

    icon().setSize(QSizeF(12, 24));
    picture = drawn(u"plus"_s);
    // The upright stroke at x 6 from y 5 to 19, read along row 7; the level one at y 12 from x 2.5 to 9.5, read down
    // column 3.
    EXPECT_NEAR(inkIn(picture, QRect(0, 7, 12, 1)), 0.8, 0.1);
    EXPECT_NEAR(inkIn(picture, QRect(3, 0, 1, 24)), 1.6, 0.1);
}

TEST_F(LineIconTest, ClosedFiguresStayHollow)
{
    // A point well inside each figure's outline, in box units.
    const struct {
        const char* kind;
        QPointF inside;
    } figures[] = { { "warning", QPointF(8, 17) }, { "tag", QPointF(13, 13) }, { "folder", QPointF(12, 14) } };
    for (const auto& figure : figures) {
        const QImage picture = drawn(QString::fromLatin1(figure.kind));
        const QPoint inside = (figure.inside * 2).toPoint();
        EXPECT_EQ(picture.pixelColor(inside), QColor(Qt::white)) << figure.kind;
        EXPECT_GT(inkIn(picture, picture.rect()), 20) << figure.kind;
    }
}

TEST_F(LineIconTest, WithoutAForegroundNothingIsDrawn)
{
    icon().setForeground(Qt::transparent);
    EXPECT_EQ(inkIn(drawn(u"file"_s), QRect(0, 0, 48, 48)), 0);
    icon().resetForeground();
    EXPECT_FALSE(icon().foreground().isValid());
    EXPECT_EQ(inkIn(drawn(u"settings"_s), QRect(0, 0, 48, 48)), 0);
    // Undefined from QML resets it too.
    icon().setForeground(Qt::black);
    QQmlProperty(&icon(), u"foreground"_s).reset();
    EXPECT_EQ(inkIn(drawn(u"branch"_s), QRect(0, 0, 48, 48)), 0);
}

// Empty and absurd sizes draw nothing outside the icon and never fail.
TEST_F(LineIconTest, ZeroAndAbsurdSizesDrawNothingAroundTheIcon)
{
    for (const QSizeF size : { QSizeF(0, 0), QSizeF(0, 24), QSizeF(24, 0), QSizeF(-10, -10), QSizeF(1, 1) }) {
        icon().setSize(size);
        const QImage picture = rig.grab();
        EXPECT_EQ(inkIn(picture, QRect(2, 2, 100, 100)), 0) << size.width() << " x " << size.height();
    }
    icon().setSize(QSizeF(qQNaN(), qInf()));
    EXPECT_NO_THROW(rig.grab());
}

} // namespace
} // namespace Orvo::Tests
