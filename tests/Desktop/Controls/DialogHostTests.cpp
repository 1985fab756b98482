// The overlay dialog host in a real window: one dialog at a time over the view, Escape, Tab and the focus coming back.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/DialogHost.h"
#include "Desktop/Themes/Theme.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::DialogHost;

// Two buttons under a panel of two dialogs, the later above the earlier, and a window shortcut on Escape that
// stands for the operation behind the dialogs (the shell's cancel).
const QString dialogsView = uR"(
Item {
    id: page
    required property Command closeFirst
    property bool firstOpen: false
    property bool secondOpen: false
    property int behindClicks: 0
    property int shortcutRuns: 0
    Shortcut { sequence: "Escape"; onActivated: page.shortcutRuns++ }
    Column {
        Button { objectName: "outside"; text: "Outside" }
        Button { objectName: "behind"; text: "Behind"; onClicked: page.behindClicks++ }
    }
    Item {
        objectName: "panel"
        anchors.fill: parent
        DialogHost {
            objectName: "firstDialog"
            anchors.fill: parent
            isOpen: page.firstOpen
            title: "First dialog"
            closeCommand: page.closeFirst
            TextField { objectName: "firstField"; text: "name" }
            Button { objectName: "firstButton"; text: "Open the second" }
        }
        DialogHost {
            objectName: "secondDialog"
            anchors.fill: parent
            isOpen: page.secondOpen
            title: "Second dialog"
            Button { objectName: "secondButton"; text: "Second" }
        }
    }
}
)"_s;

class DialogHostTest : public ::testing::Test {
protected:
    DialogHost& host(const char* name) const { return *qobject_cast<DialogHost*>(&rig.named(QLatin1String(name))); }
    QQuickItem& item(const char* name) const { return rig.named(QLatin1String(name)); }
    void open(const char* flag, bool open)
    {
        rig.root().setProperty(flag, open);
        runPosted();
    }
    int count(const char* name) const { return rig.root().property(name).toInt(); }

    bool closable = true;
    ViewModels::RelayCommand closeFirst { [this] { rig.root().setProperty("firstOpen", false); },
        [this] { return closable; } };
    mutable ControlRig rig { dialogsView,
        { { u"closeFirst"_s, QVariant::fromValue(static_cast<ViewModels::Command*>(&closeFirst)) } } };
};

TEST_F(DialogHostTest, AHostIsShownExactlyWhileItIsOpen)
{
    DialogHost& first = host("firstDialog");
    EXPECT_FALSE(first.isVisible());
    QSignalSpy changes(&first, &DialogHost::isOpenChanged);
    first.setIsOpen(true);
    EXPECT_TRUE(first.isVisible());
    first.setIsOpen(true);
    EXPECT_EQ(changes.count(), 1);
    first.setIsOpen(false);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DialogHostTest, OpeningTakesTheFocusAndClosingGivesItBack)
{
    ASSERT_TRUE(rig.click(u"outside"_s));
    ASSERT_EQ(rig.focused(), &item("outside"));
    open("firstOpen", true);
    EXPECT_EQ(rig.focused(), &host("firstDialog"));
    EXPECT_EQ(host("firstDialog").rememberedFocus(), &item("outside"));
    EXPECT_TRUE(DialogHost::holdsFocus(&rig.window()));
    open("firstOpen", false);
    EXPECT_EQ(rig.focused(), &item("outside"));
    EXPECT_FALSE(DialogHost::holdsFocus(&rig.window()));
}

// The dialog's own focus target, set to run when it is shown, keeps the focus: the host's step runs after it.
TEST_F(DialogHostTest, TheDialogsOwnFocusTargetKeepsTheFocus)
{
    QQmlProperty(&host("firstDialog"), u"FocusOnOpen.target"_s, qmlContext(&rig.root()))
        .write(QVariant::fromValue(&item("firstField")));
    ASSERT_TRUE(rig.click(u"outside"_s));
    open("firstOpen", true);
    EXPECT_EQ(rig.focused(), &item("firstField"));
}

TEST_F(DialogHostTest, OpeningWithNothingFocusedRemembersNothing)
{
    ASSERT_TRUE(rig.focused() == nullptr || rig.focused() == rig.window().contentItem());
    open("firstOpen", true);
    EXPECT_EQ(host("firstDialog").rememberedFocus(), nullptr);
    open("firstOpen", false);
    EXPECT_TRUE(rig.focused() == nullptr || rig.focused() == rig.window().contentItem());
}

// A dialog opened from inside another lies above it; closing it gives the focus back inside the lower one, and
// closing the lower one while the upper one stays open hands the focus to the upper one.
TEST_F(DialogHostTest, StackedDialogsHandTheFocusBetweenThem)
{
    ASSERT_TRUE(rig.click(u"outside"_s));
    open("firstOpen", true);
    ASSERT_TRUE(rig.click(u"firstField"_s));
    open("secondOpen", true);
    EXPECT_EQ(rig.focused(), &host("secondDialog"));
    // The upper dialog covers the lower one: a click aimed at the lower one's button reaches nothing.
    ASSERT_TRUE(rig.click(u"firstButton"_s));
    EXPECT_EQ(rig.focused(), &host("secondDialog"));
    open("secondOpen", false);
    EXPECT_EQ(rig.focused(), &item("firstField"));

    open("secondOpen", true);
    open("firstOpen", false);
    EXPECT_TRUE(host("secondDialog").containsFocus());
    // The item the upper one remembered lies in the closed lower one now: nothing hidden takes the focus.
    open("secondOpen", false);
    EXPECT_FALSE(rig.focused() != nullptr && !rig.focused()->isVisible());
}

// Closing a dialog whose field has the focus, with nothing to give it back to, leaves no key to the hidden field.
TEST_F(DialogHostTest, AClosedDialogKeepsNoKeys)
{
    open("firstOpen", true);
    ASSERT_TRUE(rig.click(u"firstField"_s));
    ASSERT_EQ(rig.focused(), &item("firstField"));
    open("firstOpen", false);
    EXPECT_FALSE(host("firstDialog").containsFocus());
    rig.press(Qt::Key_X);
    EXPECT_EQ(item("firstField").property("text").toString(), u"name"_s);
}

TEST_F(DialogHostTest, AFocusStepOfADialogClosedAgainDoesNothing)
{
    ASSERT_TRUE(rig.click(u"outside"_s));
    rig.root().setProperty("firstOpen", true);
    rig.root().setProperty("firstOpen", false);
    runPosted();
    EXPECT_EQ(rig.focused(), &item("outside"));
}

// Escape closes the dialog that holds the focus and never reaches the window's shortcut behind it, also when the
// dialog may not close now; with no dialog open the shortcut gets it.
TEST_F(DialogHostTest, EscapeClosesTheDialogNotTheOperationBehindIt)
{
    ASSERT_TRUE(rig.click(u"outside"_s));
    rig.press(Qt::Key_Escape);
    EXPECT_EQ(count("shortcutRuns"), 1);

    open("firstOpen", true);
    ASSERT_TRUE(rig.click(u"firstField"_s));
    closable = false;
    closeFirst.notifyCanExecuteChanged();
    rig.press(Qt::Key_Escape);
    EXPECT_TRUE(host("firstDialog").isOpen());
    EXPECT_EQ(count("shortcutRuns"), 1);

    closable = true;
    closeFirst.notifyCanExecuteChanged();
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(host("firstDialog").isOpen());
    EXPECT_EQ(count("shortcutRuns"), 1);
    runPosted();
    EXPECT_EQ(rig.focused(), &item("outside"));

    // A dialog without a close command keeps Escape too.
    open("secondOpen", true);
    rig.press(Qt::Key_Escape);
    EXPECT_TRUE(host("secondDialog").isOpen());
    EXPECT_EQ(count("shortcutRuns"), 1);
}

// The item holding the focus inside an open dialog is disabled (a button whose command now runs): the dialog keeps
// the keys, so Escape still reaches it and never the window's shortcut behind it.
TEST_F(DialogHostTest, ADialogKeepsItsKeysWhenItsFocusedButtonIsDisabled)
{
    open("firstOpen", true);
    ASSERT_TRUE(rig.click(u"firstButton"_s));
    ASSERT_EQ(rig.focused(), &item("firstButton"));
    item("firstButton").setEnabled(false);
    runPosted();
    EXPECT_EQ(rig.focused(), &host("firstDialog"));
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(host("firstDialog").isOpen());
    EXPECT_EQ(count("shortcutRuns"), 0);
}

// Tab on the host goes to the dialog's first focusable item, Shift+Tab to its last; from inside, Tab and Shift+Tab
// go round the dialog's items and never leave it.
TEST_F(DialogHostTest, TabGoesRoundInsideTheDialog)
{
    open("firstOpen", true);
    ASSERT_EQ(rig.focused(), &host("firstDialog"));
    QQuickItem* close = findItem(&host("firstDialog"), u"CloseButton"_s);
    ASSERT_NE(close, nullptr);
    const QList<QQuickItem*> order = { close, &item("firstField"), &item("firstButton") };
    for (int step = 1; step <= 4; ++step) {
        rig.press(Qt::Key_Tab);
        EXPECT_EQ(rig.focused(), order[(step - 1) % 3]) << "after " << step << " tabs";
    }
    rig.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rig.focused(), order[2]);
    rig.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rig.focused(), order[1]);

    open("firstOpen", false);
    open("firstOpen", true);
    ASSERT_EQ(rig.focused(), &host("firstDialog"));
    rig.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rig.focused(), order[2]);
}

TEST_F(DialogHostTest, TabInADialogWithNothingToFocusStaysOnTheHost)
{
    open("secondOpen", true);
    item("secondButton").setVisible(false);
    ASSERT_EQ(rig.focused(), &host("secondDialog"));
    rig.press(Qt::Key_Tab);
    EXPECT_EQ(rig.focused(), &host("secondDialog"));
    rig.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rig.focused(), &host("secondDialog"));
}

TEST_F(DialogHostTest, TheOpenDialogCoversThePointerInputToTheViewBeneath)
{
    ASSERT_TRUE(rig.click(u"behind"_s));
    ASSERT_EQ(count("behindClicks"), 1);
    open("firstOpen", true);
    ASSERT_TRUE(rig.click(u"behind"_s));
    EXPECT_EQ(count("behindClicks"), 1);
    // The header's close button runs the close command.
    ASSERT_TRUE(Tests::click(findItem(&host("firstDialog"), u"CloseButton"_s), u"CloseButton"_s));
    EXPECT_FALSE(host("firstDialog").isOpen());
}

TEST_F(DialogHostTest, ScreenReadersSeeAWindowNamedByTheTitle)
{
    EXPECT_EQ(rig.readPath(u"firstDialog"_s, u"Accessible.name"_s).toString(), u"First dialog"_s);
    host("firstDialog").setTitle(u"Renamed"_s);
    EXPECT_EQ(rig.readPath(u"firstDialog"_s, u"Accessible.name"_s).toString(), u"Renamed"_s);
    EXPECT_EQ(rig.readPath(u"firstDialog"_s, u"Accessible.role"_s).toInt(), static_cast<int>(QAccessible::Window));
    const QQuickItem* close = findItem(&host("firstDialog"), u"CloseButton"_s);
    EXPECT_EQ(QQmlProperty(const_cast<QQuickItem*>(close), u"Accessible.name"_s, qmlContext(close)).read().toString(),
        u"Close"_s);
}

// One dialog's frame for each of the header's four layouts.
const QString frameView = uR"(
Item {
    property alias dialog: dialog
    DialogHost {
        id: dialog
        objectName: "dialog"
        anchors.fill: parent
        isOpen: true
        title: "Delete tag"
        subtitle: "The tag goes"
        Text { objectName: "bodyLine"; text: "Body" }
    }
}
)"_s;

struct HeaderCase {
    const char* name;
    bool icon;
    bool plate;
    bool plateShown;
    bool plainIconShown;
    bool subtitleShown;
};

void PrintTo(const HeaderCase& header, std::ostream* out)
{
    *out << header.name;
}

class DialogHeader : public ::testing::TestWithParam<HeaderCase> { };

TEST_P(DialogHeader, ShowsThePlateTheIconAndTheSubtitleAsItsSettingsSay)
{
    ControlRig rig { frameView };
    auto& dialog = *qobject_cast<DialogHost*>(&rig.named(u"dialog"_s));
    dialog.setIcon(GetParam().icon ? u"trash"_s : QString());
    if (GetParam().plate)
        dialog.setPlateColor(Desktop::Theme::current().dangerTintBrush());
    rig.settle();
    EXPECT_EQ(dialog.hasIcon(), GetParam().icon);
    EXPECT_EQ(dialog.hasPlate(), GetParam().plate);
    EXPECT_EQ(rig.named(u"Plate"_s).isVisible(), GetParam().plateShown);
    EXPECT_EQ(rig.named(u"PlainIcon"_s).isVisible(), GetParam().plainIconShown);
    EXPECT_EQ(rig.named(u"SubtitleText"_s).isVisible(), GetParam().subtitleShown);
    const QStringList texts = shownTexts(&rig.root());
    EXPECT_TRUE(texts.contains(u"Delete tag"_s));
    EXPECT_EQ(texts.contains(u"The tag goes"_s), GetParam().subtitleShown);
    // Without an icon the title starts at the card's inner edge.
    if (!GetParam().icon && !GetParam().plate) {
        EXPECT_NEAR(rig.named(u"TitleText"_s).mapToItem(&rig.named(u"Card"_s), QPointF()).x(),
            Desktop::Theme::current().dialogHost()->cardPadding, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, DialogHeader,
    ::testing::Values(HeaderCase { "plate and icon", true, true, true, false, true },
        HeaderCase { "plate without icon", false, true, true, false, true },
        HeaderCase { "icon without plate", true, false, false, true, false },
        HeaderCase { "neither", false, false, false, false, false }));

// The scrim dims everything beneath at #66000000 in every variant; the card is the variant's dialog colour with a
// divider border, as wide as the dialog asks, centred; without a footer no footer row shows.
TEST(DialogFrameTest, TheScrimAndTheCardTakeThePalettesColours)
{
    ControlRig rig { frameView, {}, QSize(800, 600) };
    Desktop::Theme& theme = Desktop::Theme::current();
    const Desktop::AppThemes::Variant before = theme.variant();
    for (const auto variant : { Desktop::AppThemes::Light, Desktop::AppThemes::DarkVantablack }) {
        theme.setVariant(variant);
        EXPECT_EQ(rig.read(u"DialogScrim"_s, "color").value<QColor>(), QColor::fromRgba(0x66000000));
        const QImage shown = rig.grab();
        // #66000000 over the window's white.
        EXPECT_TRUE(blendsTo(shown.pixelColor(5, 5), QColor(0x99, 0x99, 0x99)));
        QQuickItem& card = rig.named(u"Card"_s);
        EXPECT_EQ(card.width(), 520);
        EXPECT_NEAR(card.mapToScene(QPointF(card.width() / 2, 0)).x(), 400, 0.5);
        EXPECT_EQ(pixelAt(shown, card, QPointF(card.width() / 2, 3)), theme.dialogBrush());
        EXPECT_EQ(pixelAt(shown, card, QPointF(card.width() / 2, 0)), theme.dividerBrush());
    }
    theme.setVariant(before);
    EXPECT_FALSE(rig.named(u"FooterPresenter"_s).isVisible());
}

TEST(DialogFrameTest, AFooterShowsBelowTheBodyAndAnEmptyRegionDrawsNoGarbage)
{
    ControlRig rig { frameView, {}, QSize(800, 600) };
    auto& dialog = *qobject_cast<DialogHost*>(&rig.named(u"dialog"_s));
    QQmlComponent row(qmlEngine(&dialog));
    row.setData(
        "import QtQuick\nimport QtQuick.Controls\nRow { Button { objectName: \"footerButton\"; text: \"OK\" } }",
        QUrl(u"qrc:/control-test/Footer.qml"_s));
    std::unique_ptr<QObject> footer(row.create());
    ASSERT_NE(footer, nullptr) << row.errorString().toStdString();
    dialog.setProperty("footer", QVariant::fromValue(footer.get()));
    rig.settle();
    EXPECT_TRUE(rig.named(u"FooterPresenter"_s).isVisible());
    QQuickItem& button = rig.named(u"footerButton"_s);
    EXPECT_GT(button.mapToScene(QPointF()).y(), rig.named(u"bodyLine"_s).mapToScene(QPointF()).y());
    // Right-aligned in the card.
    const QQuickItem& card = rig.named(u"Card"_s);
    EXPECT_NEAR(button.mapToItem(&card, QPointF(button.width(), 0)).x(),
        card.width() - Desktop::Theme::current().dialogHost()->cardPadding, 0.5);

    QQmlProperty(&dialog, u"anchors.fill"_s, qmlContext(&dialog)).write(QVariant::fromValue<QQuickItem*>(nullptr));
    dialog.setSize(QSizeF(0, 0));
    EXPECT_NO_THROW(rig.grab());
    EXPECT_LE(rig.named(u"Card"_s).width(), 0);
    dialog.setTitle(QString(5000, u'W'));
    dialog.setDialogWidth(-5);
    dialog.setSize(QSizeF(800, 600));
    EXPECT_NO_THROW(rig.grab());
    EXPECT_EQ(rig.named(u"Card"_s).width(), 0);
    dialog.setProperty("footer", QVariant::fromValue<QQuickItem*>(nullptr));
    footer.reset();
}

} // namespace
} // namespace Orvo::Tests
