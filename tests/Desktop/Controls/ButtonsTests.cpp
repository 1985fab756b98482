// The shared buttons in a real window: the command button, the tool bars' tool button and the sidebar's navigation
// button, driven by real clicks, keys and the pointer.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/LineIcon.h"
#include "Desktop/Themes/StyleClass.h"
#include "Desktop/Themes/Theme.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::StyleClass;
using Desktop::Theme;
using ViewModels::Command;
using ViewModels::RelayCommand;

const QString commandButtonsView = uR"(
Column {
    id: page
    required property Command plain
    required property Command forRow
    property string tip
    CommandButton { objectName: "plainButton"; text: "Refresh"; command: page.plain; toolTip: page.tip }
    CommandButton { objectName: "rowButton"; text: "Remove"; command: page.forRow; commandParameter: "row-2"
        accessibleName: "Remove the row" }
    CommandButton { objectName: "idleButton"; text: "Nothing" }
}
)"_s;

class CommandButtonTest : public ::testing::Test {
protected:
    bool plainAllowed = true;
    int plainRuns = 0;
    bool rowAllowed = true;
    QVariantList rowRuns;
    RelayCommand plain { [this] { ++plainRuns; }, [this] { return plainAllowed; } };
    RelayCommand forRow { [this](const QVariant& row) { rowRuns.append(row); },
        [this](const QVariant& row) { return rowAllowed && row.toString() == u"row-2"_s; } };
    ControlRig rig { commandButtonsView,
        { { u"plain"_s, QVariant::fromValue(static_cast<Command*>(&plain)) },
            { u"forRow"_s, QVariant::fromValue(static_cast<Command*>(&forRow)) } } };
};

// A button's state changes the colours of its look, not its sizes: turning it off and on and pointing at it tell of
// new colours only, so the bindings on its paddings and least width (its layout's among them) are not asked again;
// a class of other sizes tells of them, and the button takes them.
TEST_F(CommandButtonTest, AStateChangeTellsOfNewColoursAndAClassOfNewSizes)
{
    QQuickItem& button = rig.named(u"plainButton"_s);
    auto* look = qobject_cast<StyleClass*>(qmlAttachedPropertiesObject<StyleClass>(&button, false));
    ASSERT_NE(look, nullptr);
    const qreal padding = look->leftPadding();
    QSignalSpy colours(look, &StyleClass::lookChanged);
    QSignalSpy sizes(look, &StyleClass::metricsChanged);
    plainAllowed = false;
    plain.notifyCanExecuteChanged();
    plainAllowed = true;
    plain.notifyCanExecuteChanged();
    rig.hover(u"plainButton"_s);
    EXPECT_GE(colours.count(), 3);
    EXPECT_EQ(sizes.count(), 0);
    EXPECT_EQ(look->leftPadding(), padding);

    look->setNames({ u"tool"_s });
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_NE(look->leftPadding(), padding);
    EXPECT_EQ(look->leftPadding(), Theme::current().toolbar()->toolPadding);
    // The button's own padding, bound to the look's, follows.
    EXPECT_EQ(button.property("leftPadding").toReal(), Theme::current().toolbar()->toolPadding);
}

TEST_F(CommandButtonTest, AClickRunsTheCommandOnceWhileItCanRun)
{
    ASSERT_TRUE(rig.click(u"plainButton"_s));
    EXPECT_EQ(plainRuns, 1);
    plainAllowed = false;
    plain.notifyCanExecuteChanged();
    EXPECT_FALSE(rig.named(u"plainButton"_s).isEnabled());
    EXPECT_FALSE(rig.click(u"plainButton"_s));
    plainAllowed = true;
    plain.notifyCanExecuteChanged();
    ASSERT_TRUE(rig.click(u"plainButton"_s));
    EXPECT_EQ(plainRuns, 2);
    // Without a command there is nothing to run.
    EXPECT_FALSE(rig.named(u"idleButton"_s).isEnabled());
}

TEST_F(CommandButtonTest, ACommandWithAParameterIsAskedAndRunWithIt)
{
    ASSERT_TRUE(rig.click(u"rowButton"_s));
    EXPECT_EQ(rowRuns, QVariantList { u"row-2"_s });
    rowAllowed = false;
    forRow.notifyCanExecuteChanged();
    EXPECT_FALSE(rig.named(u"rowButton"_s).isEnabled());
    rowAllowed = true;
    forRow.notifyCanExecuteChanged();
    EXPECT_TRUE(rig.named(u"rowButton"_s).isEnabled());
    // Space on the focused button runs it as a click does.
    rig.named(u"rowButton"_s).forceActiveFocus(Qt::TabFocusReason);
    rig.press(Qt::Key_Space);
    EXPECT_EQ(rowRuns.size(), 2);
}

TEST_F(CommandButtonTest, TheAccessibleNameIsTheLabelUnlessSet)
{
    EXPECT_EQ(rig.readPath(u"plainButton"_s, u"Accessible.name"_s).toString(), u"Refresh"_s);
    EXPECT_EQ(rig.readPath(u"rowButton"_s, u"Accessible.name"_s).toString(), u"Remove the row"_s);
}

// The tool tip shows its text as it stands: markup shows its angle brackets, and an image in it is never fetched.
TEST_F(CommandButtonTest, TheToolTipIsPlainTextAndFetchesNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString tip = u"<b>x</b> <img src=\"http://127.0.0.1:%1/x.png\">"_s.arg(server.serverPort());
    rig.root().setProperty("tip", tip);
    rig.hover(u"plainButton"_s);
    auto* toolTip = rig.named(u"plainButton"_s).findChild<QObject*>(u"plainButtonToolTip"_s);
    ASSERT_NE(toolTip, nullptr);
    ASSERT_TRUE(runUntil([toolTip] { return toolTip->property("opened").toBool(); }));
    auto* shown = qvariant_cast<QQuickItem*>(toolTip->property("contentItem"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(), tip);
    EXPECT_EQ(shown->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    rig.settle();
    EXPECT_FALSE(server.waitForNewConnection(300));

    // Pressing the button takes the tip away.
    QTest::mousePress(&rig.window(), Qt::LeftButton, {}, centreOf(rig.named(u"plainButton"_s)));
    EXPECT_TRUE(runUntil([toolTip] { return !toolTip->property("visible").toBool(); }));
    QTest::mouseRelease(&rig.window(), Qt::LeftButton, {}, centreOf(rig.named(u"plainButton"_s)));
}

// A button's tip is a popup of its own: none is made until the pointer first rests on a button that has a tip, and
// the one made is kept for the next time.
TEST_F(CommandButtonTest, TheToolTipIsMadeWhenThePointerFirstRestsOnTheButtonAndKept)
{
    rig.root().setProperty("tip", u"Read the repository again"_s);
    rig.settle();
    EXPECT_EQ(rig.named(u"plainButton"_s).findChild<QObject*>(u"plainButtonToolTip"_s), nullptr);

    // A button without a tip makes none under the pointer.
    rig.hover(u"idleButton"_s);
    EXPECT_EQ(rig.named(u"idleButton"_s).findChild<QObject*>(u"idleButtonToolTip"_s), nullptr);

    rig.hover(u"plainButton"_s);
    QObject* tip = rig.named(u"plainButton"_s).findChild<QObject*>(u"plainButtonToolTip"_s);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), u"Read the repository again"_s);

    rig.hover(u"idleButton"_s);
    EXPECT_TRUE(runUntil([tip] { return !tip->property("visible").toBool(); }));
    rig.hover(u"plainButton"_s);
    EXPECT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
    EXPECT_EQ(rig.named(u"plainButton"_s).findChildren<QObject*>(u"plainButtonToolTip"_s).size(), 1);
}

const QString toolButtonView = uR"qml(
Row {
    id: page
    required property Command run
    property bool accent
    property bool highlighted
    property bool pending
    ToolButton { objectName: "tool"; kind: "push"; text: "Push"; command: page.run
        accent: page.accent; highlighted: page.highlighted; pending: page.pending; toolTip: "Push (Ctrl+Shift+P)" }
}
)qml"_s;

struct ToolCase {
    const char* name;
    bool accent;
    bool highlighted;
    bool pending;
    bool accentTile;
    bool accentGlyph;
    bool accentLabel;
};

void PrintTo(const ToolCase& toolCase, std::ostream* out)
{
    *out << toolCase.name;
}

class ToolButtonLooks : public ::testing::TestWithParam<ToolCase> {
protected:
    RelayCommand run { [] {} };
};

TEST_P(ToolButtonLooks, FollowTheFlags)
{
    ControlRig rig { toolButtonView, { { u"run"_s, QVariant::fromValue(static_cast<Command*>(&run)) } } };
    rig.set("accent", GetParam().accent);
    rig.set("highlighted", GetParam().highlighted);
    rig.set("pending", GetParam().pending);
    const Theme& theme = Theme::current();
    const auto accentOr = [&theme](bool accent, const QColor& other) { return accent ? theme.accentBrush() : other; };
    EXPECT_EQ(rig.readPath(u"IconTile"_s, u"border.color"_s).value<QColor>(),
        accentOr(GetParam().accentTile, theme.dividerBrush()));
    EXPECT_EQ(
        rig.read(u"ToolGlyph"_s, "foreground").value<QColor>(), accentOr(GetParam().accentGlyph, theme.textBrush()));
    EXPECT_EQ(rig.read(u"ToolLabel"_s, "color").value<QColor>(), accentOr(GetParam().accentLabel, theme.textBrush()));
    EXPECT_EQ(rig.readPath(u"ToolLabel"_s, u"font.weight"_s).toInt(), GetParam().accentLabel ? 600 : 400);
    EXPECT_EQ(rig.read(u"ToolGlyph"_s, "kind").toString(), u"push"_s);
    EXPECT_EQ(rig.read(u"ToolLabel"_s, "text").toString(), u"Push"_s);
}

INSTANTIATE_TEST_SUITE_P(Flags, ToolButtonLooks,
    ::testing::Values(ToolCase { "plain", false, false, false, false, false, false },
        ToolCase { "accent", true, false, false, false, true, false },
        ToolCase { "highlighted", false, true, false, true, false, false },
        ToolCase { "accent and highlighted", true, true, false, true, true, false },
        ToolCase { "pending", false, false, true, true, true, true },
        ToolCase { "pending over accent", true, false, true, true, true, true }));

class ToolButtonTest : public ::testing::Test {
protected:
    bool allowed = true;
    int runs = 0;
    RelayCommand run { [this] { ++runs; }, [this] { return allowed; } };
    ControlRig rig { toolButtonView, { { u"run"_s, QVariant::fromValue(static_cast<Command*>(&run)) } } };
};

// Turning pending off with accent on keeps the accent icon and drops the tile's highlight and the label's accent.
TEST_F(ToolButtonTest, PendingOffKeepsOnlyWhatAccentGives)
{
    const Theme& theme = Theme::current();
    rig.set("accent", true);
    rig.set("pending", true);
    rig.set("pending", false);
    EXPECT_EQ(rig.read(u"ToolGlyph"_s, "foreground").value<QColor>(), theme.accentBrush());
    EXPECT_EQ(rig.readPath(u"IconTile"_s, u"border.color"_s).value<QColor>(), theme.dividerBrush());
    EXPECT_EQ(rig.read(u"ToolLabel"_s, "color").value<QColor>(), theme.textBrush());
}

// A disabled tool button does not look like an enabled one: it fades, and a click does nothing.
TEST_F(ToolButtonTest, ADisabledToolButtonFadesAndIgnoresClicks)
{
    QQuickItem& glyph = rig.named(u"ToolGlyph"_s);
    const QImage enabled = rig.grab();
    allowed = false;
    run.notifyCanExecuteChanged();
    const QImage disabled = rig.grab();
    const QRect glyphArea = QRectF(glyph.mapToScene(QPointF()), glyph.size()).toRect();
    EXPECT_NE(enabled.copy(glyphArea), disabled.copy(glyphArea));
    EXPECT_DOUBLE_EQ(rig.named(u"tool"_s).opacity(), Theme::current().controls()->disabledOpacity);
    EXPECT_FALSE(rig.click(u"tool"_s));
    EXPECT_EQ(runs, 0);
    allowed = true;
    run.notifyCanExecuteChanged();
    ASSERT_TRUE(rig.click(u"tool"_s));
    EXPECT_EQ(runs, 1);
}

TEST_F(ToolButtonTest, KeyboardFocusOutlinesTheButton)
{
    EXPECT_EQ(rig.readPath(u"tool"_s, u"StyleClass.border"_s).value<QColor>().alpha(), 0);
    rig.press(Qt::Key_Tab);
    ASSERT_EQ(rig.focused(), &rig.named(u"tool"_s));
    EXPECT_EQ(rig.readPath(u"tool"_s, u"StyleClass.border"_s).value<QColor>(), Theme::current().accentBrush());
    rig.press(Qt::Key_Space);
    EXPECT_EQ(runs, 1);
}

const QString navView = uR"(
Column {
    id: page
    required property Command show
    property int shown: 0
    NavButton { objectName: "history"; kind: "history"; text: "History"; section: 1; current: page.shown
        command: page.show }
}
)"_s;

TEST(NavButtonTest, IsActiveExactlyWhileItsSectionIsShown)
{
    int runs = 0;
    RelayCommand show { [&runs] { ++runs; } };
    ControlRig rig { navView, { { u"show"_s, QVariant::fromValue(static_cast<Command*>(&show)) } } };
    const Theme& theme = Theme::current();
    EXPECT_FALSE(rig.read(u"history"_s, "active").toBool());
    EXPECT_EQ(rig.readPath(u"NavLabel"_s, u"font.weight"_s).toInt(), 400);
    rig.set("shown", 1);
    EXPECT_TRUE(rig.read(u"history"_s, "active").toBool());
    EXPECT_EQ(rig.readPath(u"history"_s, u"StyleClass.background"_s).value<QColor>(), theme.selectedBrush());
    EXPECT_EQ(rig.readPath(u"NavLabel"_s, u"font.weight"_s).toInt(), 600);
    rig.set("shown", 2);
    EXPECT_FALSE(rig.read(u"history"_s, "active").toBool());
    EXPECT_EQ(rig.read(u"NavGlyph"_s, "foreground").value<QColor>(), theme.accentBrush());
    EXPECT_EQ(rig.read(u"NavGlyph"_s, "kind").toString(), u"history"_s);
    EXPECT_EQ(rig.readPath(u"history"_s, u"Accessible.name"_s).toString(), u"History"_s);
    ASSERT_TRUE(rig.click(u"history"_s));
    EXPECT_EQ(runs, 1);
    // Under the pointer the hover colour shows, also over the active look.
    rig.set("shown", 1);
    rig.hover(u"history"_s);
    EXPECT_EQ(rig.readPath(u"history"_s, u"StyleClass.background"_s).value<QColor>(), theme.hoverBrush());
}

} // namespace
} // namespace Orvo::Tests
