// Every control of the program's style, the module's own controls built on them and its free text label (even where a
// view sets it another format) draw their text plainly: markup in a repository's text is shown as the characters it
// is made of, at their plain width, a single "&" stays, an image it names is never fetched, and a hidden direction
// mark shows as its escape.

#include "Desktop/Behaviors/BehaviorRig.h"
#include "Desktop/Views/ViewRig.h"

#include <QFont>
#include <QHostAddress>
#include <QQmlComponent>
#include <QTcpServer>

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Where a case's text is drawn, from the object named "c<n>".
enum class DrawnIn {
    Control, // the control's own items
    Header, // a dialog's header
    ContentItem, // a popup's content (a tool tip)
    PopupList, // the rows of a combo box's drop-down
};

struct PlainCase {
    const char* name;
    // One control showing texts[%1], named "c%1".
    const char* qml;
    DrawnIn drawnIn = DrawnIn::Control;
    // Whether it writes out hidden marks.
    bool revealsMarks = true;
};

void PrintTo(const PlainCase& value, std::ostream* out)
{
    *out << value.name;
}

class PlainTextTest : public ::testing::TestWithParam<PlainCase> {
protected:
    void SetUp() override { ASSERT_TRUE(listener.listen(QHostAddress::LocalHost)); }

    // How wide a plain Text draws the text in the font.
    qreal plainWidth(const QString& text, const QFont& font)
    {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nText { textFormat: Text.PlainText }", QUrl(u"qrc:/plain-test/Reference.qml"_s));
        std::unique_ptr<QObject> reference(component.create());
        if (!reference)
            throw std::runtime_error(component.errorString().toStdString());
        reference->setProperty("font", font);
        reference->setProperty("text", text);
        return reference->property("implicitWidth").toReal();
    }

    // The item the case's control draws its text in.
    static QQuickItem* drawingRoot(QObject& control, DrawnIn where)
    {
        switch (where) {
        case DrawnIn::Control: return qobject_cast<QQuickItem*>(&control);
        case DrawnIn::Header: return control.property("header").value<QQuickItem*>();
        case DrawnIn::ContentItem: return control.property("contentItem").value<QQuickItem*>();
        case DrawnIn::PopupList: {
            auto* popup = control.property("popup").value<QObject*>();
            return popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        }
        }
        return nullptr;
    }

    QTcpServer listener;
    QQmlEngine engine;
};

TEST_P(PlainTextTest, DrawsMarkupAsTheCharactersItIsMadeOf)
{
    const PlainCase& control = GetParam();
    const QString image = u"<img src=\"http://127.0.0.1:%1/x.png\"> second"_s.arg(listener.serverPort());
    const QStringList texts { u"<b>x</b> and <i>y</i>"_s, u"&amp; a&b"_s,
        u"<a href=\"https://example.org/\">link</a>"_s, image, u"rtl-\u202Eexe.txt"_s };
    QStringList shown = texts;
    if (control.revealsMarks)
        shown.last() = u"rtl-\\u202Eexe.txt"_s;

    QString controls;
    for (qsizetype index = 0; index < texts.size(); ++index)
        controls += QString::fromLatin1(control.qml).arg(index) + u'\n';
    BehaviorView view(u"import QtQuick.Controls as Stock\n"
                      "Window {\n"
                      "    id: root\n"
                      "    property var texts: []\n"
                      "    width: 900; height: 700; visible: true\n"
                      "    Column {\n"
                      "        spacing: 4\n"_s
            + controls + u"    }\n}\n"_s,
        { { u"texts"_s, texts } }, QUrl(u"qrc:/Orvo/PlainTextTestView.qml"_s));
    QQuickWindow& window = view.window();
    ASSERT_TRUE(runUntil([&] { return window.isExposed(); }));
    settleWindow(window);

    for (qsizetype index = 0; index < texts.size(); ++index) {
        SCOPED_TRACE(texts[index].toStdString());
        QObject& object = view.named<QObject>(u"c%1"_s.arg(index));
        if (object.property("opened").isValid()) {
            ASSERT_TRUE(runUntil([&] { return object.property("opened").toBool(); }));
        }
        if (control.drawnIn == DrawnIn::PopupList) {
            QMetaObject::invokeMethod(object.property("popup").value<QObject*>(), "open");
            ASSERT_TRUE(
                runUntil([&] { return object.property("popup").value<QObject*>()->property("opened").toBool(); }));
        }
        settleWindow(window);
        const QList<QQuickItem*> drawn = drawnTextItems(drawingRoot(object, control.drawnIn));
        ASSERT_EQ(drawn.size(), 1);
        QQuickItem& text = *drawn.front();
        EXPECT_EQ(text.property("text").toString(), shown[index]);
        if (text.inherits("QQuickText")) {
            EXPECT_EQ(text.property("textFormat").toInt(), 0 /* Text.PlainText */);
        }
        // A text's natural width inside its paddings; a text input's, its content's.
        const qreal width = text.inherits("QQuickText") ? text.property("implicitWidth").toReal()
                - text.property("leftPadding").toReal() - text.property("rightPadding").toReal()
                                                        : text.property("contentWidth").toReal();
        EXPECT_NEAR(width, plainWidth(shown[index], text.property("font").value<QFont>()), 1);
        if (control.drawnIn == DrawnIn::PopupList)
            QMetaObject::invokeMethod(object.property("popup").value<QObject*>(), "close");
    }
    settleWindow(window);
    // No image the texts name was asked for.
    listener.waitForNewConnection(0);
    EXPECT_FALSE(listener.hasPendingConnections());
}

INSTANTIATE_TEST_SUITE_P(EveryStyledControl, PlainTextTest,
    ::testing::Values(PlainCase { "Button", R"(Stock.Button { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "ToolButton", R"(Stock.ToolButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "ToolButtonBesideAnIcon",
            R"(Stock.ToolButton {
                objectName: "c%1"; text: root.texts[%1]
                icon.source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png"
            })" },
        PlainCase { "ItemDelegate", R"(Stock.ItemDelegate { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "CheckBox", R"(Stock.CheckBox { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "RadioButton", R"(Stock.RadioButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "Switch", R"(Stock.Switch { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "TabButton", R"(Stock.TabButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "Label", R"(Stock.Label { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "MenuItem",
            R"(Stock.Menu { x: 400; y: %1 * 50; visible: true
                Stock.MenuItem { objectName: "c%1"; text: root.texts[%1] } })" },
        PlainCase { "ComboBoxDisplay", R"(Stock.ComboBox { objectName: "c%1"; width: 360; model: [root.texts[%1]] })" },
        PlainCase { "ComboBoxRows", R"(Stock.ComboBox { objectName: "c%1"; width: 360; model: [root.texts[%1]] })",
            DrawnIn::PopupList },
        PlainCase { "DialogTitle",
            R"(Stock.Dialog { objectName: "c%1"; y: %1 * 120; width: 400; height: 100; title: root.texts[%1]; visible: true })",
            DrawnIn::Header },
        PlainCase { "ToolTip",
            R"(Item { width: 10; height: 30
                Stock.ToolTip { objectName: "c%1"; text: root.texts[%1]; visible: true } })",
            DrawnIn::ContentItem },
        PlainCase { "CommandButton", R"(CommandButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "RowMenuItem",
            R"(Stock.Menu { x: 400; y: %1 * 50; visible: true
                RowMenuItem { objectName: "c%1"; text: root.texts[%1] } })" },
        PlainCase { "NavButton", R"(NavButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "ToolBarButton", R"(ToolButton { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "PlainText", R"(PlainText { objectName: "c%1"; text: root.texts[%1] })" },
        PlainCase { "PlainTextGivenAnotherFormat",
            R"(PlainText { objectName: "c%1"; textFormat: Text.RichText; text: root.texts[%1] })" },
        PlainCase { "PlainToolTip",
            R"(Item { width: 10; height: 30
                PlainToolTip { objectName: "c%1"; text: root.texts[%1]; shown: true; delay: 0 } })",
            DrawnIn::ContentItem }),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// A label whose text follows a name writes every new name's marks out, and shows a name without marks as it is: the
// escape never cuts the label off from what it shows.
TEST(PlainTextFollowing, EveryNewTextOfItsBindingIsWrittenOut)
{
    for (const QString& label : { u"PlainText"_s, u"Stock.Label"_s }) {
        SCOPED_TRACE(label.toStdString());
        BehaviorView view(u"import QtQuick.Controls as Stock\n"
                          "Window {\n"
                          "    id: root\n"
                          "    property string name: \"zw\u200B-space\"\n"
                          "    width: 300; height: 100; visible: true\n"_s
                + label + u" { objectName: \"label\"; text: \"branch \" + root.name }\n}\n"_s,
            {}, QUrl(u"qrc:/Orvo/PlainTextFollowingView.qml"_s));
        QObject& shown = view.named<QObject>(u"label"_s);
        EXPECT_EQ(shown.property("text").toString(), u"branch zw\\u200B-space"_s);
        QObject* root = &view.window();
        root->setProperty("name", u"rtl-\u202Eexe.txt"_s);
        EXPECT_EQ(shown.property("text").toString(), u"branch rtl-\\u202Eexe.txt"_s);
        root->setProperty("name", u"zw-space"_s);
        EXPECT_EQ(shown.property("text").toString(), u"branch zw-space"_s);
        root->setProperty("name", u"\u2066iso\u2069"_s);
        EXPECT_EQ(shown.property("text").toString(), u"branch \\u2066iso\\u2069"_s);
    }
}

} // namespace
} // namespace Orvo::Tests
