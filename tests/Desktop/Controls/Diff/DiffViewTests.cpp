// The diff view in a window: its rows and gutters as painted, the reader's place across layout switches and
// re-reads, the hunk buttons and the context menu under real mouse input, keyboard navigation, and bad input.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/Diff/DiffRowControl.h"
#include "Desktop/Controls/Diff/DiffRowItems.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Support/DiffLines.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::DiffViewItem;
using Domain::DiffPresentation;

// Shows presentations built in memory in a DiffView and checks its pixels, offsets, selection and
// the choices its commands receive. Most tests take their document from numberedDiff, pass it to
// show, and aim mouse events with atRow, which turns a row number and the list's contentY into a
// window point. In the unified layout a row number is the index of a display line; in the split
// layout toSplit gives the row. Changes to the view are followed by settle before the result is
// read, since part of the work is posted. The theme is shared by the process, so the fixture sets
// it to Light for each test.
const QString diffView = uR"(
DiffView {
}
)"_s;

// A file of `count` numbered lines whose line `changed` (counted from 1) was replaced, and whose lines from
// `added` on gained two more: one hunk covering the whole file, so every line is a display line. The first line is
// 300 columns wide, so the text scrolls sideways.
DiffPresentation numberedDiff(
    int count, int changed, int added, const QString& path = u"long.txt"_s, const QString& version = u"working"_s)
{
    QStringList texts { u"@@ -1,%1 +1,%2 @@"_s.arg(count).arg(count + 2) };
    for (int number = 1; number <= count; ++number) {
        if (number == changed) {
            texts << u"-line %1"_s.arg(number) << u"+LINE %1"_s.arg(number);
        } else {
            texts << u" line %1"_s.arg(number) + (number == 1 ? QString(300, u'x') : QString());
        }
        if (number == added)
            texts << u"+extra a"_s << u"+extra b"_s;
    }
    Domain::FileDiff diff;
    diff.lines = diffLines(texts);
    DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, path);
    // The view recognises a re-read by this source, so two calls with the same path and version
    // count as the same file.
    presentation.source = Domain::DiffSource { .path = path, .version = version };
    return presentation;
}

// The colour of a tint laid over an opaque ground.
QColor over(QColor tint, QColor ground)
{
    // Plain alpha blending per channel: a tint with alpha 0x24 (36 / 255, about 0.14) and red 219
    // over a ground of 255 gives about 250.
    const double alpha = tint.alphaF();
    const auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return QColor::fromRgbF(static_cast<float>(mix(tint.redF(), ground.redF())),
        static_cast<float>(mix(tint.greenF(), ground.greenF())), static_cast<float>(mix(tint.blueF(), ground.blueF())));
}

testing::AssertionResult near(QColor shown, QColor expected)
{
    // The largest difference of the three channels decides. Up to 2 is accepted, which absorbs
    // rounding in the blending; alpha is not compared.
    const int distance = std::max({ std::abs(shown.red() - expected.red()), std::abs(shown.green() - expected.green()),
        std::abs(shown.blue() - expected.blue()) });
    if (distance <= 2)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shown " << shown.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

class DiffViewTest : public ::testing::Test {
protected:
    // The rig is a member and already exists when this body runs, so the view gets the variant as
    // a change of theme.
    DiffViewTest() { Desktop::Theme::current().setVariant(Desktop::AppThemes::Light); }

    DiffViewItem& view() const { return *qobject_cast<DiffViewItem*>(&rig.root()); }
    QQuickItem& rows() const { return rig.named(u"Rows"_s); }
    double contentY() const { return rows().property("contentY").toDouble(); }
    void show(const DiffPresentation& presentation)
    {
        view().setPresentation(presentation);
        settle();
    }
    void settle()
    {
        runPosted();
        rig.settle();
    }
    void scrollTo(double offset)
    {
        // Sets the list's offset directly in pixels, with no wheel event: 150 * 22 + 5 puts row
        // 150 at the top with 5 of its pixels cut off.
        rows().setProperty("contentY", offset);
        settle();
    }
    // A point in the window over the list's row (in list coordinates, x from the list's left).
    QPoint atRow(int row, double x = 200, double within = 11) const
    {
        // With contentY at 3305, row 152 gives 152 * 22 - 3305 + 11 = 50, the middle of that row
        // as it is on screen. The row must be scrolled into view for a click there to reach it.
        return rows().mapToScene(QPointF(x, row * 22 - contentY() + within)).toPoint();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&rig.window(), Qt::LeftButton, modifiers, atRow(row));
        settle();
    }
    void hoverRow(int row)
    {
        QTest::mouseMove(&rig.window(), atRow(row));
        settle();
    }
    static int lineOf(const DiffPresentation& presentation, const QString& text)
    {
        // Texts carry their marker ("-", "+" or a space), and -1 means that no line matches.
        for (qsizetype index = 0; index < presentation.lines.size(); ++index)
            if (presentation.lines.at(index).text == text)
                return static_cast<int>(index);
        return -1;
    }

    mutable ControlRig rig { diffView, {}, QSize(900, 500) };
};

TEST_F(DiffViewTest, PaintsTheTintsGuttersAndDividerOfBothLayouts)
{
    const DiffPresentation presentation = numberedDiff(150, 3, 5);
    // The gutter widths used below (58 and 29 pixels) hold for three-digit numbers, so another
    // digit count has to stop the test here.
    ASSERT_EQ(presentation.numberDigits, 3);
    show(presentation);
    // The rows lie on the surface colour.
    const QColor ground = Desktop::Theme::current().surfaceBrush();
    const int removed = lineOf(presentation, u"-line 3"_s);
    const int added = lineOf(presentation, u"+LINE 3"_s);
    const int context = lineOf(presentation, u" line 2"_s);

    // Unified: two numbers in a 58-pixel gutter ending 4 pixels before it; the text starts 4 pixels after it.
    QImage image = rig.grab();
    // The image is captured by reference, so after the second grab this helper and inkIn read the
    // split painting.
    const auto pixel = [&](int row, double x, double within = 11) {
        return image.pixelColor(rows().mapToScene(QPointF(x, row * 22 - contentY() + within)).toPoint());
    };
    // At x = 300 these short lines have no glyphs any more, which leaves the bare tint over the
    // ground.
    EXPECT_TRUE(near(pixel(removed, 300), over(QColor::fromRgba(0x24DB6464), ground)));
    EXPECT_TRUE(near(pixel(added, 300), over(QColor::fromRgba(0x2443A477), ground)));
    EXPECT_TRUE(near(pixel(context, 300), ground));
    const auto inkIn = [&](int row, double from, double to) {
        // The reference is a pixel one below the row's top, above the glyphs, so the search also
        // works on a tinted row. Any pixel from y = 4 to 17 that differs from it counts as ink.
        const QColor plain = pixel(row, from, 1);
        for (double x = from; x < to; ++x)
            for (double y = 4; y < 18; ++y)
                if (!near(pixel(row, x, y), plain))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(context, 0, 54)) << "the numbers";
    EXPECT_FALSE(inkIn(context, 54.5, 61.5)) << "the gap between numbers and text";
    EXPECT_TRUE(inkIn(context, 62, 80)) << "the text";

    // Split: one number in a 29-pixel gutter per side, the divider where the ratio puts it.
    view().setMode(1);
    settle();
    image = rig.grab();
    const double rowWidth = view().rowWidth();
    // The divider takes 5 pixels and the ratio is at one half: a row of 885 pixels has a left side
    // of 440, the divider from 440 to 445, and the right side after it.
    const double left = 0.5 * (rowWidth - 5);
    const int splitRemoved = presentation.toSplit(removed);
    EXPECT_TRUE(near(pixel(splitRemoved, left / 2), over(QColor::fromRgba(0x24DB6464), ground)));
    EXPECT_TRUE(near(pixel(splitRemoved, left + 5 + 200), over(QColor::fromRgba(0x2443A477), ground)));
    EXPECT_TRUE(near(pixel(splitRemoved, left + 2.5), over(QColor::fromRgba(0x087F7F7F), ground)));
    const int splitContext = presentation.toSplit(context);
    // The 29-pixel gutter also ends its number 4 pixels early, so digits may reach 25 and the gap
    // runs from there to the text at 33.
    EXPECT_TRUE(inkIn(splitContext, 0, 25)) << "the old number";
    EXPECT_FALSE(inkIn(splitContext, 25.5, 32.5)) << "the gap on the old side";
    EXPECT_TRUE(inkIn(splitContext, left + 5, left + 5 + 25)) << "the new number";
    // A row whose old side is empty fills it with the filler tint, without numbers or text.
    const int extra = presentation.toSplit(lineOf(presentation, u"+extra a"_s));
    // A side index of -1 marks the side that has no line.
    ASSERT_EQ(presentation.splitRows.at(extra).left, -1);
    EXPECT_FALSE(inkIn(extra, 0, left - 1));
    EXPECT_TRUE(near(pixel(extra, left / 2), over(QColor::fromRgba(0x087F7F7F), ground)));
}

TEST_F(DiffViewTest, SwitchingLayoutKeepsTheTopLineSevenPixelsInAndTheSelection)
{
    const DiffPresentation presentation = numberedDiff(400, 121, 300);
    const int line = 120;
    ASSERT_EQ(presentation.lines.at(line).text, u"-line 121"_s);
    show(presentation);
    // The offset is 120 * 22 + 7 = 2647, so 7 pixels of the top row are cut off. atRow then gives
    // y = 4, still on the visible part, and the click can select that row.
    scrollTo(line * 22 + 7);
    clickRow(line);
    ASSERT_EQ(view().currentRow(), line);
    ASSERT_EQ(view().topSource(), line);

    view().setMode(1);
    settle();
    const int splitRow = presentation.toSplit(line);
    // The remainder of 7 pixels has to survive the switch, not just the row, or the text would
    // jump under the reader's eyes.
    EXPECT_EQ(contentY(), splitRow * 22 + 7);
    EXPECT_EQ(view().currentRow(), splitRow);
    EXPECT_EQ(view().topSource(), line);

    view().setMode(0);
    settle();
    EXPECT_EQ(contentY(), line * 22 + 7);
    EXPECT_EQ(view().currentRow(), line);
}

TEST_F(DiffViewTest, ReReadingTheSameFileKeepsThePlaceAndAnotherFileStartsAtTheTop)
{
    const DiffPresentation presentation = numberedDiff(400, 200, 300);
    show(presentation);
    scrollTo(150 * 22 + 5);
    clickRow(152);
    view().setHorizontalOffset(30);
    settle();
    ASSERT_EQ(view().horizontalOffset(), 30);

    // The reader shows an empty document of the same file while it reads, then the same file again.
    DiffPresentation loading;
    // This document has the source but no rows, so the list itself cannot hold an offset or a
    // selection meanwhile. The view has to remember both and put them back when rows of the same
    // source return.
    loading.source = presentation.source;
    show(loading);
    show(numberedDiff(400, 200, 300));
    // Both the view's own record and the list's real position are checked, as one could be
    // restored without the other.
    EXPECT_EQ(view().verticalOffset(), 150 * 22 + 5);
    EXPECT_EQ(contentY(), 150 * 22 + 5);
    EXPECT_EQ(view().currentRow(), 152);
    EXPECT_EQ(view().horizontalOffset(), 30);
    // The keyboard stays in the list: the next key moves on from the kept selection.
    EXPECT_TRUE(rows().hasActiveFocus());
    rig.press(Qt::Key_Down);
    EXPECT_EQ(view().currentRow(), 153);

    // Same rows but another path, so nothing may be carried over: offsets go to 0, the current row
    // to -1 and the selection is empty.
    show(numberedDiff(400, 200, 300, u"other.txt"_s));
    EXPECT_EQ(contentY(), 0);
    EXPECT_EQ(view().currentRow(), -1);
    EXPECT_TRUE(view().selectedRows().isEmpty());
    EXPECT_EQ(view().horizontalOffset(), 0);
}

const Domain::HunkOffer workingOffer { .hunk = u"Stage hunk"_s,
    .lines = u"Stage lines"_s,
    .discardHunk = u"Discard hunk"_s,
    .discardLines = u"Discard lines"_s };
// It has no discard texts, and the staged-side test expects no discard button and a minus icon
// from it.
const Domain::HunkOffer stagedOffer { .hunk = u"Unstage hunk"_s, .lines = u"Unstage lines"_s, .unstages = true };

TEST_F(DiffViewTest, HoveringABlockOffersItsHunkAndTheButtonTakesExactlyThatBlock)
{
    QList<Domain::HunkChoice> taken;
    QList<Domain::HunkChoice> discarded;
    ViewModels::RelayCommand take([&](const QVariant& choice) { taken.append(choice.value<Domain::HunkChoice>()); },
        [](const QVariant& choice) { return choice.canConvert<Domain::HunkChoice>(); });
    ViewModels::RelayCommand discard(
        [&](const QVariant& choice) { discarded.append(choice.value<Domain::HunkChoice>()); },
        [](const QVariant&) { return true; });
    view().setOffer(QVariant::fromValue(workingOffer));
    view().setHunkCommand(&take);
    view().setDiscardHunkCommand(&discard);
    const DiffPresentation presentation = numberedDiff(40, 5, 10);
    show(presentation);
    QQuickItem& hunk = rig.named(u"HunkButton"_s);
    QQuickItem& discardButton = rig.named(u"DiscardHunkButton"_s);
    EXPECT_FALSE(hunk.isVisible());

    // The second block: the two added lines.
    const int first = lineOf(presentation, u"+extra a"_s);
    hoverRow(first + 1);
    ASSERT_TRUE(hunk.isVisible());
    EXPECT_TRUE(discardButton.isVisible());
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Stage hunk"_s);
    EXPECT_EQ(rig.readPath(u"DiscardHunkButton"_s, u"Accessible.name"_s).toString(), u"Discard hunk"_s);
    EXPECT_EQ(rig.read(u"HunkIcon"_s, "kind").toString(), u"plus"_s);
    // The buttons float one pixel below the block's top.
    EXPECT_NEAR(hunk.mapToItem(&rows(), QPointF(0, 0)).y(), first * 22 - contentY() + 1, 0.5);

    QTest::mouseMove(&rig.window(), centreOf(hunk));
    settle();
    QTest::mouseClick(&rig.window(), Qt::LeftButton, {}, centreOf(hunk));
    settle();
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken.first().lines, (QList<int> { first, first + 1 }));
    // The choice carries the whole document beside the row indexes, because the indexes mean
    // nothing without the lines they point into.
    EXPECT_EQ(taken.first().document.presentation, presentation);
    EXPECT_TRUE(discarded.isEmpty());

    // Leaving the rows area with nothing chosen puts the buttons away.
    QTest::mouseMove(&rig.window(), QPoint(rig.window().width() - 2, 2));
    settle();
    EXPECT_FALSE(hunk.isVisible());
}

TEST_F(DiffViewTest, TheStagedSideOffersUnstagingAndNoDiscard)
{
    view().setOffer(QVariant::fromValue(stagedOffer));
    const DiffPresentation presentation = numberedDiff(40, 5, 20);
    show(presentation);
    hoverRow(lineOf(presentation, u"-line 5"_s));
    EXPECT_TRUE(rig.named(u"HunkButton"_s).isVisible());
    EXPECT_FALSE(rig.named(u"DiscardHunkButton"_s).isVisible());
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Unstage hunk"_s);
    EXPECT_EQ(rig.read(u"HunkIcon"_s, "kind").toString(), u"minus"_s);
    // A chosen line that is not a whole block is offered as lines.
    clickRow(lineOf(presentation, u"+LINE 5"_s));
    hoverRow(lineOf(presentation, u"+LINE 5"_s));
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Unstage lines"_s);
}

TEST_F(DiffViewTest, RightClickOpensTheOfferedEntriesAndNothingWithoutAnOffer)
{
    const DiffPresentation presentation = numberedDiff(40, 5, 20);
    show(presentation);
    // A menu is a popup and not an item of the scene, so it is looked up among the view's child
    // objects.
    QObject* menu = view().findChild<QObject*>(u"DiffRowMenu"_s);
    ASSERT_NE(menu, nullptr);
    const int removed = lineOf(presentation, u"-line 5"_s);

    // No offer (the commit details): nothing opens.
    QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atRow(removed));
    settle();
    EXPECT_FALSE(menu->property("opened").toBool());
    EXPECT_EQ(menu->property("count").toInt(), 0);

    // The working tree's offer: the chosen line, the block, a separator and both discards.
    view().setOffer(QVariant::fromValue(workingOffer));
    settle();
    // Nothing was selected before, so "Stage lines" in the list below also shows that a right
    // click chooses the row it hits.
    QTest::mouseMove(&rig.window(), atRow(removed));
    QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atRow(removed));
    settle();
    EXPECT_TRUE(menu->property("opened").toBool());
    QStringList headers;
    QStringList icons;
    for (int index = 0; index < menu->property("count").toInt(); ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        // A separator has no "text" property, so the read gives an invalid value and a dash is
        // recorded. A missing item is recorded the same way.
        const bool entry = item != nullptr && item->property("text").isValid();
        headers << (entry ? item->property("text").toString() : u"—"_s);
        icons << (entry ? item->property("iconKind").toString() : u"—"_s);
    }
    EXPECT_EQ(
        headers, (QStringList { u"Stage lines"_s, u"Stage hunk"_s, u"—"_s, u"Discard lines"_s, u"Discard hunk"_s }));
    // The discards carry the discard icon.
    EXPECT_EQ(icons, (QStringList { QString(), QString(), u"—"_s, u"discard"_s, u"discard"_s }));
    // Closes the popup, so that it is not still open when the fixture is taken down.
    QTest::keyClick(&rig.window(), Qt::Key_Escape);
    settle();
}

TEST_F(DiffViewTest, PageDownMovesByTheListHeightLessOneRowAndModifiedKeysAreLeftAlone)
{
    const DiffPresentation presentation = numberedDiff(400, 200, 300);
    show(presentation);
    clickRow(0);
    ASSERT_EQ(view().currentRow(), 0);
    // One row less than fits, so the reader keeps a line of overlap: a list 440 pixels high shows
    // 20 rows and moves by 19. The step never drops below one row.
    const int page = std::max(1, static_cast<int>(rows().height() / 22) - 1);
    rig.press(Qt::Key_PageDown);
    EXPECT_EQ(view().currentRow(), page);
    rig.press(Qt::Key_PageDown);
    EXPECT_EQ(view().currentRow(), 2 * page);
    // The selected row is scrolled into view.
    EXPECT_LE(contentY(), 2 * page * 22);
    EXPECT_GE(contentY() + rows().height(), (2 * page + 1) * 22);
    rig.press(Qt::Key_PageDown, Qt::ControlModifier);
    rig.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view().currentRow(), 2 * page);
    rig.press(Qt::Key_Up);
    EXPECT_EQ(view().currentRow(), 2 * page - 1);
    rig.press(Qt::Key_End);
    // The document has 403 display lines (400, one more for the replacement, two extras), so the
    // last row is 402. Paging further must stay there, as Page Up must stay on row 0.
    EXPECT_EQ(view().currentRow(), presentation.lines.size() - 1);
    rig.press(Qt::Key_PageDown);
    EXPECT_EQ(view().currentRow(), presentation.lines.size() - 1);
    rig.press(Qt::Key_Home);
    EXPECT_EQ(view().currentRow(), 0);
    EXPECT_EQ(contentY(), 0);
    rig.press(Qt::Key_PageUp);
    EXPECT_EQ(view().currentRow(), 0);
}

TEST_F(DiffViewTest, RowsAreNamedByTheirLines)
{
    const DiffPresentation presentation = numberedDiff(30, 5, 20);
    show(presentation);
    const QList<QQuickItem*> shown = findItems(&rig.root(), u"DiffRow"_s);
    ASSERT_FALSE(shown.isEmpty());
    for (QQuickItem* row : shown) {
        // The items may come in any order and cover just the rows the list has created, so each
        // one is compared by its own row number.
        const int index = row->property("row").toInt();
        EXPECT_EQ(QQmlProperty(row, u"Accessible.name"_s, qmlContext(row)).read().toString(),
            presentation.lines.at(index).text);
    }
}

TEST_F(DiffViewTest, BadInputShowsWhatItCanAndNeverFails)
{
    // Not a presentation at all, then an empty one.
    view().setDocument(QVariant(42));
    settle();
    EXPECT_EQ(view().rowItems()->rowCount(), 0);
    view().setDocument(QVariant());
    settle();
    EXPECT_EQ(view().rowItems()->rowCount(), 0);
    // With no rows there is nothing to select or to open a menu on; key and right click must
    // simply pass.
    rig.press(Qt::Key_PageDown);
    QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atRow(0));
    settle();

    // Lines with CRLF, lone CR and mixed endings, invalid UTF-8 as git's bytes decode, split surrogates and
    // tokens that reach past their lines; shown in both layouts with ratios that are not numbers or out of range.
    DiffPresentation odd = numberedDiff(20, 3, 10);
    // The texts are exchanged after the build, so the tables in the presentation still describe
    // the old lines.
    QList<Domain::PatchLine> lines = odd.lines.toList();
    lines[1].text = u"+crlf\r"_s;
    lines[1].hasCarriageReturn = true;
    lines[2].text = QString::fromUtf8("\xff\xfe+bad \xc3(");
    // The high and the low surrogate are kept apart by " low ", so neither forms a character.
    lines[3].text = u"+split "_s + QChar(0xD83D) + u" low "_s + QChar(0xDE00) + QString(3000, u'x');
    odd.lines = lines;
    odd.showsLineEndings = true;
    // Set by hand, because the builder measured the old texts; the longest new line has a little
    // over 3000 characters.
    odd.maxColumns = 4000;
    show(odd);
    for (const double ratio : { std::numeric_limits<double>::quiet_NaN(), -3.0, 7.0, 0.0, 1.0 }) {
        view().setSplitRatio(ratio);
        view().setMode(1);
        view().setHorizontalOffset(std::numeric_limits<double>::infinity());
        settle();
        // The comparison with the maximum would pass if both were infinite, so finiteness is
        // checked on its own.
        EXPECT_TRUE(std::isfinite(view().horizontalOffset()));
        EXPECT_LE(view().horizontalOffset(), view().horizontalMaximum());
        view().setHorizontalOffset(140);
        view().setMode(0);
        settle();
        // The grab forces the rows to be painted. The picture is dropped, as the point is that
        // painting gets through.
        static_cast<void>(rig.grab());
    }
    // A presentation whose own tables disagree: split rows and row maps past its lines, numbers of absurd width,
    // negative measures.
    DiffPresentation broken = numberedDiff(20, 3, 10);
    // The document has 23 lines, so 5000 and 90000 are past its end. -7 is negative but not the -1
    // that marks an empty side.
    broken.splitRows.append(Domain::DiffPair { .left = 5000, .right = -7 });
    broken.splitRows.append(Domain::DiffPair { .left = -1, .right = 90000 });
    broken.unifiedToSplit[2] = 77777;
    broken.numberDigits = std::numeric_limits<int>::max();
    broken.maxColumns = -40;
    view().setOffer(QVariant::fromValue(workingOffer));
    for (const int mode : { 1, 0, 1 }) {
        view().setMode(mode);
        show(broken);
        // End goes to the last row, which in the split layout is one of the two bad pairs appended
        // above.
        rig.press(Qt::Key_End);
        QTest::mouseMove(&rig.window(), atRow(2));
        QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atRow(2));
        settle();
        static_cast<void>(rig.grab());
        QTest::keyClick(&rig.window(), Qt::Key_Escape);
        // Another document goes in between, so the next round shows the broken one anew and not
        // over itself.
        show(odd);
    }
    // A window too narrow for any text.
    rig.window().resize(3, 200);
    settle();
    static_cast<void>(rig.grab());
    // Three pixels are narrower than the gutter. The width left for text must still count as at
    // least 1, so that the scroll range is worked out from a positive number.
    EXPECT_GE(view().horizontalViewport(), 1);
}

TEST_F(DiffViewTest, HunkButtonsPinToTheTopEdgeAndHideWhenTheBlockIsOutOfView)
{
    view().setOffer(QVariant::fromValue(workingOffer));
    // A block of 15 added lines from display line 40.
    QStringList texts { u"@@ -1,80 +1,95 @@"_s };
    for (int number = 1; number <= 80; ++number) {
        texts << u" line %1"_s.arg(number);
        if (number == 40)
            for (int added = 0; added < 15; ++added)
                texts << u"+added %1"_s.arg(added);
    }
    Domain::FileDiff diff;
    diff.lines = diffLines(texts);
    const DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, u"a.txt"_s);
    show(presentation);
    const int first = lineOf(presentation, u"+added 0"_s);
    // The whole block chosen by Shift+click, then scrolled so that it starts 50 pixels above the view.
    scrollTo(first * 22);
    clickRow(first);
    scrollTo(first * 22 + 50);
    // The list is at 40 * 22 + 50 = 930, so row 54 is hit at y = 269. Shift extends the choice
    // from the row clicked before, which has scrolled out of view by now.
    QTest::mouseClick(&rig.window(), Qt::LeftButton, Qt::ShiftModifier, atRow(first + 14));
    settle();
    // With the pointer off the rows, the selection alone must keep the button there.
    QTest::mouseMove(&rig.window(), QPoint(rig.window().width() - 2, 2));
    settle();
    ASSERT_EQ(view().chosen().size(), 15);
    QQuickItem& hunk = rig.named(u"HunkButton"_s);
    ASSERT_TRUE(hunk.isVisible());
    EXPECT_EQ(rig.readPath(u"HunkButton"_s, u"Accessible.name"_s).toString(), u"Stage hunk"_s);
    // The block's top is at -50, so a button tied to it would be out of sight; it stops 1 pixel
    // below the list's top edge.
    EXPECT_NEAR(hunk.mapToItem(&rows(), QPointF(0, 0)).y(), 1, 0.5);
    // Scrolled past its end, the block offers nothing.
    scrollTo((first + 15) * 22);
    EXPECT_FALSE(hunk.isVisible());
    // The block ends at 55 * 22 = 1210. At that offset nothing of it is left, and at 1209 its last
    // pixel row still shows, which is enough for the button.
    scrollTo((first + 15) * 22 - 1);
    EXPECT_TRUE(hunk.isVisible());
}

TEST_F(DiffViewTest, MenuEntriesRunTheirCommandsWithTheirLines)
{
    QList<Domain::HunkChoice> taken;
    QList<Domain::HunkChoice> discarded;
    ViewModels::RelayCommand take([&](const QVariant& choice) { taken.append(choice.value<Domain::HunkChoice>()); },
        [](const QVariant&) { return true; });
    ViewModels::RelayCommand discard(
        [&](const QVariant& choice) { discarded.append(choice.value<Domain::HunkChoice>()); },
        [](const QVariant&) { return true; });
    view().setOffer(QVariant::fromValue(workingOffer));
    view().setHunkCommand(&take);
    view().setDiscardHunkCommand(&discard);
    const DiffPresentation presentation = numberedDiff(40, 5, 10);
    show(presentation);
    const int removed = lineOf(presentation, u"-line 5"_s);
    QTest::mouseMove(&rig.window(), atRow(removed));
    QTest::mouseClick(&rig.window(), Qt::RightButton, {}, atRow(removed));
    settle();
    QObject* menu = view().findChild<QObject*>(u"DiffRowMenu"_s);
    ASSERT_TRUE(menu->property("opened").toBool());
    QQuickItem* discardHunk = nullptr;
    // Index 4 is the fifth entry, with the separator counted at index 2. The text is checked
    // before the click, so a changed order cannot run another entry.
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, discardHunk), Q_ARG(int, 4));
    ASSERT_NE(discardHunk, nullptr);
    ASSERT_EQ(discardHunk->property("text").toString(), u"Discard hunk"_s);
    QTest::mouseClick(&rig.window(), Qt::LeftButton, {}, centreOf(*discardHunk));
    settle();
    ASSERT_EQ(discarded.size(), 1);
    // The right click chose row 4 alone, but the hunk entry must pass the whole block, rows 4 and
    // 5.
    EXPECT_EQ(discarded.first().lines, (QList<int> { removed, removed + 1 }));
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_FALSE(menu->property("opened").toBool());
}

TEST_F(DiffViewTest, WideningPullsTheOffsetBackAndTheSplitterChangesTheRange)
{
    show(numberedDiff(30, 5, 10));
    const double narrowMaximum = view().horizontalMaximum();
    ASSERT_GT(narrowMaximum, 0);
    // Starting at the far end makes the widening matter: the maximum shrinks, and the old offset
    // would lie beyond it.
    view().setHorizontalOffset(narrowMaximum);
    rig.window().resize(1500, 500);
    settle();
    EXPECT_LT(view().horizontalMaximum(), narrowMaximum);
    EXPECT_EQ(view().horizontalOffset(), view().horizontalMaximum());
    // In split layout the narrower side decides; dragging the division changes it.
    view().setMode(1);
    settle();
    const double halves = view().horizontalMaximum();
    QQuickItem& splitter = rig.named(u"SideSplitter"_s);
    const QPoint from = centreOf(splitter);
    QTest::mousePress(&rig.window(), Qt::LeftButton, {}, from);
    // The drag is made of two moves, so one still follows the move that gets it past the drag
    // threshold.
    QTest::mouseMove(&rig.window(), from + QPoint(150, 0));
    QTest::mouseMove(&rig.window(), from + QPoint(300, 0));
    QTest::mouseRelease(&rig.window(), Qt::LeftButton, {}, from + QPoint(300, 0));
    settle();
    EXPECT_GT(view().splitRatio(), 0.5);
    // The right side is now the narrower one and shows less of the long line. With sides of about
    // 440 pixels, a drag of 300 leaves it about 140, so the text has further to scroll.
    EXPECT_GT(view().horizontalMaximum(), halves);
}

TEST_F(DiffViewTest, LeavingTheWindowAndComingBackKeepsThePlace)
{
    show(numberedDiff(400, 200, 300));
    scrollTo(90 * 22 + 3);
    clickRow(95);
    QQuickItem* parent = rig.root().parentItem();
    // Clearing the visual parent takes the view out of the window without destroying it, as
    // ownership does not follow the visual parent. The old parent is kept to put it back.
    rig.root().setParentItem(nullptr);
    settle();
    // Outside a window the view has no row model, so offset and selection must come from what the
    // view itself kept.
    EXPECT_EQ(view().rowItems(), nullptr);
    rig.root().setParentItem(parent);
    settle();
    EXPECT_EQ(contentY(), 90 * 22 + 3);
    EXPECT_EQ(view().currentRow(), 95);
}

TEST_F(DiffViewTest, TheThemesDarknessRepaintsTheText)
{
    show(numberedDiff(30, 5, 10));
    // Measures row 1, a context line without tint, in an unscrolled list. It takes the extremes
    // because glyph edges are blended, so an average would say little about text or ground.
    const auto textInk = [this](const QImage& image) {
        // The darkest and the lightest pixel over a context row's text.
        int darkest = 255;
        int lightest = 0;
        for (int x = 62; x < 160; ++x) {
            for (int y = 4; y < 18; ++y) {
                const int value = qGray(image.pixel(rows().mapToScene(QPointF(x, 22 + y)).toPoint()));
                darkest = std::min(darkest, value);
                lightest = std::max(lightest, value);
            }
        }
        return std::pair(darkest, lightest);
    };
    const auto [lightDarkest, lightLightest] = textInk(rig.grab());
    EXPECT_LT(lightDarkest, 120) << "dark text on the light ground";
    // The theme changes while the document stays, so the rows have to repaint on the theme's
    // signal alone.
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Dark);
    settle();
    const auto [darkDarkest, darkLightest] = textInk(rig.grab());
    EXPECT_LT(darkDarkest, 60) << "the dark ground";
    EXPECT_GT(darkLightest, 150) << "light text on the dark ground";
    // The theme outlives this test, so the variant is put back for whatever runs next.
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
    EXPECT_GT(lightLightest, 200) << "the light ground";
}

TEST_F(DiffViewTest, TokensAreDrawnInTheirSyntaxColours)
{
    Domain::FileDiff diff;
    diff.lines = diffLines({ u"@@ -1 +1 @@"_s, u"-return 0;"_s, u"+return 12345;"_s });
    const DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, u"main.cpp"_s);
    // The .cpp path selects a highlighter; the .txt documents elsewhere report "Plain text".
    // Without colouring the pixel search below would be pointless, so the test stops here.
    ASSERT_EQ(presentation.syntaxNotice, u"Syntax colors"_s);
    show(presentation);
    const QImage image = rig.grab();
    // The pixel nearest to a colour along the added row's text.
    const auto nearest = [&](QColor wanted) {
        // The distance is the sum over three channels, 765 at most, so 1000 is above any real
        // value.
        int best = 1000;
        for (int x = 62; x < 260; ++x) {
            for (int y = 3; y < 19; ++y) {
                const QColor shown = image.pixelColor(rows().mapToScene(QPointF(x, 22 + y)).toPoint());
                best = std::min(best,
                    std::abs(shown.red() - wanted.red()) + std::abs(shown.green() - wanted.green())
                        + std::abs(shown.blue() - wanted.blue()));
            }
        }
        return best;
    };
    // "return" is a keyword, "12345" a number, in the light palette.
    EXPECT_LT(nearest(QColor(0x00, 0x33, 0xB3)), 60);
    EXPECT_LT(nearest(QColor(0x17, 0x50, 0xEB)), 60);
}

TEST_F(DiffViewTest, TheHeaderShowsTheLabelCountsAndNotice)
{
    // The header fields are overwritten after the build, so the checks show that the view passes
    // on the presentation's texts and does not count lines itself. The empty removed text must
    // hide its label.
    DiffPresentation presentation = numberedDiff(30, 5, 10);
    presentation.changeLabel = u"New File"_s;
    presentation.isNewFile = true;
    presentation.addedText = u"3 lines added"_s;
    presentation.removedText = QString();
    show(presentation);
    EXPECT_EQ(rig.read(u"ChangeLabel"_s, "text").toString(), u"New File"_s);
    EXPECT_EQ(rig.read(u"ChangeLabel"_s, "color").value<QColor>(), Desktop::Theme::current().diffAddedBrush());
    EXPECT_EQ(rig.read(u"ChangeBadge"_s, "color").value<QColor>(), Desktop::Theme::current().diffAddedTintBrush());
    EXPECT_EQ(rig.read(u"AddedLinesLabel"_s, "text").toString(), u"3 lines added"_s);
    EXPECT_TRUE(rig.named(u"AddedLinesLabel"_s).isVisible());
    EXPECT_FALSE(rig.named(u"RemovedLinesLabel"_s).isVisible());
    EXPECT_EQ(rig.read(u"SyntaxNotice"_s, "text").toString(), u"Plain text"_s);
    EXPECT_FALSE(rig.named(u"SideHeaders"_s).isVisible());
    // The layout switch by a user's click.
    ASSERT_TRUE(rig.click(u"DiffModeSelector"_s));
    settle();
    // The click opens the selector, Down moves from the first layout to the second, and Return
    // takes it.
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Return);
    settle();
    EXPECT_EQ(view().mode(), 1);
    EXPECT_TRUE(rig.named(u"SideHeaders"_s).isVisible());
}

TEST_F(DiffViewTest, ButtonsAndEntriesFollowWhetherTheCommandsCanRun)
{
    bool allowed = false;
    int runs = 0;
    ViewModels::RelayCommand take(
        [&runs](const QVariant&) { ++runs; }, [&allowed](const QVariant&) { return allowed; });
    view().setOffer(QVariant::fromValue(workingOffer));
    view().setHunkCommand(&take);
    const DiffPresentation presentation = numberedDiff(40, 5, 10);
    show(presentation);
    hoverRow(lineOf(presentation, u"+LINE 5"_s));
    QQuickItem& hunk = rig.named(u"HunkButton"_s);
    // The offer decides whether the button is shown, and the command whether it is enabled, so a
    // blocked command leaves a visible, disabled button.
    ASSERT_TRUE(hunk.isVisible());
    EXPECT_FALSE(hunk.isEnabled());
    // No discard command: the discard button is shown but cannot run.
    EXPECT_FALSE(rig.named(u"DiscardHunkButton"_s).isEnabled());
    QTest::mouseClick(&rig.window(), Qt::LeftButton, {}, centreOf(hunk));
    settle();
    EXPECT_EQ(runs, 0);
    allowed = true;
    // The flag is a plain local variable, so the view learns of the change only through this
    // notification.
    take.notifyCanExecuteChanged();
    settle();
    EXPECT_TRUE(hunk.isEnabled());
    ASSERT_TRUE(rig.click(u"HunkButton"_s));
    EXPECT_EQ(runs, 1);
    // The menu's take entries can run, its discard entries (without a command) cannot.
    const QVariantList entries = view().menuEntries();
    ASSERT_FALSE(entries.isEmpty());
    for (const QVariant& entry : entries)
        EXPECT_EQ(entry.toMap().value(u"enabled"_s).toBool(), !entry.toMap().value(u"discards"_s).toBool())
            << entry.toMap().value(u"header"_s).toString().toStdString();
}

TEST_F(DiffViewTest, TheHorizontalBarScrollsEveryRowsText)
{
    show(numberedDiff(30, 5, 10));
    ASSERT_GT(view().horizontalMaximum(), 0);
    QQuickItem& bar = rig.named(u"HorizontalBar"_s);
    // At offset 0 the bar's handle lies at its left end, so a press 5 pixels in catches the
    // handle.
    const QPoint from = bar.mapToScene(QPointF(5, bar.height() / 2)).toPoint();
    QTest::mouseMove(&rig.window(), from);
    QTest::mousePress(&rig.window(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&rig.window(), from + QPoint(60, 0));
    QTest::mouseMove(&rig.window(), from + QPoint(120, 0));
    QTest::mouseRelease(&rig.window(), Qt::LeftButton, {}, from + QPoint(120, 0));
    settle();
    EXPECT_GT(view().horizontalOffset(), 0);
    EXPECT_LE(view().horizontalOffset(), view().horizontalMaximum());
}

TEST_F(DiffViewTest, RowsOfAnOlderShowingPaintNothingAndANarrowSplitRowOnlyItsDivider)
{
    show(numberedDiff(30, 5, 10));
    // Paints a row control straight into an image, with no window or list around it, so the
    // showing and row number can be set to values a live list would not keep.
    const auto painted = [](Desktop::DiffRowControl& row, int width) {
        row.setSize(QSizeF(width, 22));
        QImage image(width, 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        row.paint(&painter);
        painter.end();
        return image;
    };
    // Nothing but the rows' ground.
    const QRgb ground = Desktop::Theme::current().surfaceBrush().rgba();
    const auto blank = [ground](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != ground)
                    return false;
        return true;
    };
    Desktop::DiffRowControl row;
    row.setView(&view());
    // The identity stamps the row with the showing it belongs to. Painting compares nothing but
    // this stamp's validity from the outside: the same row draws now and must draw nothing once
    // the view has moved on.
    row.setShowing(view().identity());
    row.setRow(4);
    row.setSplit(false);
    // Proves first that the row does paint, so the blank picture below can come from the old stamp
    // alone.
    EXPECT_FALSE(blank(painted(row, 400)));
    // The view shows its rows anew (here by a layout switch and back): the row is of the older showing.
    view().setMode(1);
    view().setMode(0);
    settle();
    EXPECT_TRUE(blank(painted(row, 400)));

    // Three pixels of a split row: both sides get no width, the divider's filler is all that is drawn.
    view().setMode(1);
    settle();
    Desktop::DiffRowControl narrow;
    narrow.setView(&view());
    // The switch to split made another showing, so this row needs the identity as it is now.
    narrow.setShowing(view().identity());
    narrow.setRow(4);
    narrow.setSplit(true);
    // The divider alone wants 5 pixels, so (3 - 5) / 2 would make the sides negative. They must
    // count as empty, with no tint or text spilling out.
    const QImage image = painted(narrow, 3);
    const QColor divider = over(QColor::fromRgba(0x087F7F7F), Desktop::Theme::current().surfaceBrush());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 22; ++y)
            EXPECT_TRUE(near(image.pixelColor(x, y), divider)) << x << ", " << y;
}

TEST(DiffNotice, ShowsTheMessageAndOffersThePreviewOnlyWhenItCan)
{
    int previews = 0;
    ViewModels::RelayCommand load([&previews] { ++previews; });
    ControlRig rig(uR"(
DiffNotice {
    message: "Large file · exceeds 5 MB, 50,000 rows or 8,192 characters per line."
}
)"_s);
    // The cast makes the variant hold a pointer to the base type Command and not to RelayCommand.
    rig.set("loadPreviewCommand", QVariant::fromValue(static_cast<ViewModels::Command*>(&load)));
    rig.settle();
    EXPECT_TRUE(rig.root().isVisible());
    // A command by itself is not enough: the button waits for canPreview.
    EXPECT_FALSE(rig.named(u"LoadPreviewButton"_s).isVisible());
    rig.set("canPreview", true);
    EXPECT_EQ(rig.read(u"LoadPreviewButton"_s, "text").toString(), u"Load limited preview"_s);
    ASSERT_TRUE(rig.click(u"LoadPreviewButton"_s));
    EXPECT_EQ(previews, 1);
    // An empty message hides the whole notice, even though canPreview is still true.
    rig.set("message", QString());
    EXPECT_FALSE(rig.root().isVisible());
}

} // namespace
} // namespace Orvo::Tests
