// What the rig's input proves: a click reaches only a control a user could reach. A hidden, disabled, empty or
// off-window control fails the click before any event is sent; a covered one gets no event, since the cover takes it.
// And what the rigs hear: a warning of their engine fails the test, naming the file, the line and what went wrong.

#include "Desktop/Views/ViewRig.h"

#include <QQmlComponent>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

constexpr const char* buttons = R"(
import QtQuick
import QtQuick.Controls

Item {
    property int pressed: 0
    property string last

    component Counted: Button {
        width: 80; height: 30
        onClicked: { parent.pressed++; parent.last = objectName }
    }
    Counted { objectName: "Plain"; x: 10; y: 10 }
    Counted { objectName: "Hidden"; x: 100; y: 10; visible: false }
    Counted { objectName: "Disabled"; x: 190; y: 10; enabled: false }
    Counted { objectName: "Empty"; x: 280; y: 10; width: 0 }
    Counted { objectName: "Outside"; x: 2000; y: 10 }
    Counted { objectName: "Covered"; x: 10; y: 60 }
    MouseArea { objectName: "Cover"; x: 0; y: 50; width: 120; height: 50 }
    Counted { objectName: "Focused"; x: 10; y: 110 }
}
)";

class ViewRigInputTest : public ::testing::Test {
protected:
    ViewRigInputTest()
    {
        component.setData(buttons, QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root)
            throw std::runtime_error(component.errorString().toStdString());
        window.resize(400, 200);
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        if (!runUntil([this] { return window.isExposed() && QGuiApplication::focusWindow() == &window; }))
            throw std::runtime_error("the window was not shown");
    }
    testing::AssertionResult clickOn(const char* name)
    {
        return click(findItem(root.get(), QLatin1String(name)), QLatin1String(name));
    }
    int pressed() const { return root->property("pressed").toInt(); }

    QQmlEngine engine;
    QQmlComponent component { &engine };
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(ViewRigInputTest, AClickReachesOnlyWhatAUserCouldReach)
{
    EXPECT_TRUE(clickOn("Plain"));
    EXPECT_EQ(pressed(), 1);
    EXPECT_EQ(root->property("last").toString(), QStringLiteral("Plain"));

    for (const char* name : { "Hidden", "Disabled", "Empty", "Outside", "Missing" })
        EXPECT_FALSE(clickOn(name)) << name;
    EXPECT_EQ(pressed(), 1);

    // Aimed at, but the cover on top takes the event.
    EXPECT_TRUE(clickOn("Covered"));
    EXPECT_EQ(pressed(), 1);
}

TEST_F(ViewRigInputTest, AKeyGoesToTheFocusedControl)
{
    findItem(root.get(), QStringLiteral("Focused"))->forceActiveFocus();
    pressKey(window, Qt::Key_Space);
    EXPECT_EQ(pressed(), 1);
    EXPECT_EQ(root->property("last").toString(), QStringLiteral("Focused"));
}

// A binding that cannot be evaluated fails the test while the engine is heard, with the engine's own words; what
// the engine says before or after does not.
TEST(QmlWarningsFailTest, AWarningOfTheEngineFailsTheTestWithItsText)
{
    QQmlEngine engine;
    const auto make = [&engine] {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property int width: missing.width }",
            QUrl(QStringLiteral("qrc:/warns/Broken.qml")));
        std::unique_ptr<QObject> made(component.create());
        return made != nullptr;
    };
    EXPECT_TRUE(make());
    EXPECT_NONFATAL_FAILURE(
        {
            QmlWarningsFail heard(engine);
            EXPECT_TRUE(make());
        },
        "QML warning: qrc:/warns/Broken.qml:2: ReferenceError: missing is not defined");
    EXPECT_TRUE(make());
}

} // namespace
} // namespace Orvo::Tests
