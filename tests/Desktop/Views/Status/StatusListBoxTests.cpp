// The status list box over a status list of its own: the selection a user's clicks and keys make (one row, Ctrl
// adding and removing, Shift ranges, arrows, Ctrl+A), the primary row handed out and a row set from outside, and the
// rows in view kept where they were while a batch of edits lands above them; and the list taking new rows again and
// again (as each open and close of a repository hands them over) without holding more for it.

#include "Application/Live/StatusFiles.h"
#include "Desktop/Controls/ControlRig.h"
#include "ViewModels/Status/RowSelection.h"
#include "ViewModels/Status/StatusList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::StatusDelta;

const QString listView = uR"(
Item {
    id: page
    property StatusList files: null
    property RowSelection chosen: null
    property var primary: undefined
    StatusListBox {
        id: box
        objectName: "list"
        anchors.fill: parent
        statusList: page.files
        selectedItems: page.chosen
        // As the file panels hand over their view model's row: none is the list's own "no row".
        selectedItem: page.primary !== undefined ? page.primary : box.noRow
        onSelectedItemEdited: row => page.primary = row
    }
}
)"_s;

Domain::FileStatus modified(const QString& path)
{
    return Domain::FileStatus { .path = Domain::GitPath(path.toUtf8()), .worktree = u'M' };
}

// Files "f100" to "f<100+count-1>", in path order.
QList<Domain::FileStatus> numberedFiles(int count)
{
    QList<Domain::FileStatus> files;
    for (int number = 100; number < 100 + count; ++number)
        files.append(modified(u"f%1"_s.arg(number)));
    return files;
}

class StatusListBoxTest : public ::testing::Test {
protected:
    explicit StatusListBoxTest(int count = 8)
        : files(std::make_shared<Application::StatusFiles>(numberedFiles(count), false))
        , list(files)
        , rig(listView,
              { { u"files"_s, QVariant::fromValue<QObject*>(&list) },
                  { u"chosen"_s, QVariant::fromValue<QObject*>(&chosen) } })
    {
    }

    QQuickItem& box() const { return rig.named(u"list"_s); }
    // The shown row of the path.
    // The rows that are made, in list order.
    QList<QQuickItem*> madeRows() const
    {
        QList<QQuickItem*> rows;
        const int count = box().property("count").toInt();
        for (int at = 0; at < count; ++at) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(&box(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, at));
            if (row)
                rows.append(row);
        }
        return rows;
    }
    QQuickItem* rowOf(const QString& path) const
    {
        for (QQuickItem* row : madeRows())
            if (row->property("pathText").toString() == path)
                return row;
        return nullptr;
    }
    void press(const QString& path, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        rig.settle();
        QQuickItem* row = rowOf(path);
        ASSERT_TRUE(reachable(row, path));
        QTest::mouseClick(&rig.window(), button, modifiers, centreOf(*row));
        QCoreApplication::processEvents();
    }
    QStringList chosenPaths() const
    {
        QStringList paths;
        for (const ViewModels::StatusRow& row : chosen.rows())
            paths.append(row.pathText());
        return paths;
    }
    QString primaryPath() const
    {
        const QVariant primary = rig.root().property("primary");
        return primary.metaType() == QMetaType::fromType<ViewModels::StatusRow>()
            ? primary.value<ViewModels::StatusRow>().pathText()
            : QString();
    }
    // The paths of the rows wholly in view, top down.
    QStringList pathsInView() const
    {
        const double top = box().property("contentY").toDouble();
        const double bottom = top + box().height();
        QStringList paths;
        for (QQuickItem* row : madeRows())
            if (row->y() >= top && row->y() + row->height() <= bottom)
                paths.append(row->property("pathText").toString());
        return paths;
    }

    std::shared_ptr<Application::StatusFiles> files;
    ViewModels::StatusList list;
    ViewModels::RowSelection chosen;
    ControlRig rig;
};

// A gesture on the rows f100 ... f107 and the selection it leaves.
struct Gesture {
    QString path;
    Qt::KeyboardModifiers modifiers;
};

struct SelectionCase {
    const char* name;
    QList<Gesture> presses;
    QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QStringList selected;
    QString primary;
};

void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class StatusListBoxSelectionTest : public StatusListBoxTest, public ::testing::WithParamInterface<SelectionCase> { };

TEST_P(StatusListBoxSelectionTest, ClicksAndKeysSelectAsAMultipleSelectionList)
{
    const SelectionCase& c = GetParam();
    for (const Gesture& gesture : c.presses)
        press(gesture.path, gesture.modifiers);
    for (const auto& [key, modifiers] : c.keys)
        rig.press(key, modifiers);
    EXPECT_EQ(chosenPaths(), c.selected);
    EXPECT_EQ(primaryPath(), c.primary);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusListBoxSelectionTest,
    ::testing::Values(SelectionCase { "AClickSelectsOneRow", { { u"f102"_s, {} } }, {}, { u"f102"_s }, u"f102"_s },
        SelectionCase {
            "AnotherClickReplacesIt", { { u"f102"_s, {} }, { u"f105"_s, {} } }, {}, { u"f105"_s }, u"f105"_s },
        SelectionCase { "CtrlClicksAddRows",
            { { u"f101"_s, Qt::ControlModifier }, { u"f103"_s, Qt::ControlModifier },
                { u"f106"_s, Qt::ControlModifier } },
            {}, { u"f101"_s, u"f103"_s, u"f106"_s }, u"f101"_s },
        SelectionCase { "ACtrlClickOnASelectedRowRemovesIt",
            { { u"f101"_s, {} }, { u"f103"_s, Qt::ControlModifier }, { u"f101"_s, Qt::ControlModifier } }, {},
            { u"f103"_s }, u"f103"_s },
        SelectionCase { "ShiftClickSelectsTheRangeFromTheAnchor",
            { { u"f105"_s, {} }, { u"f102"_s, Qt::ShiftModifier } }, {}, { u"f102"_s, u"f103"_s, u"f104"_s, u"f105"_s },
            u"f105"_s },
        SelectionCase { "DownMovesTheSelection", { { u"f101"_s, {} } }, { { Qt::Key_Down, {} }, { Qt::Key_Down, {} } },
            { u"f103"_s }, u"f103"_s },
        SelectionCase { "UpStopsAtTheFirstRow", { { u"f101"_s, {} } }, { { Qt::Key_Up, {} }, { Qt::Key_Up, {} } },
            { u"f100"_s }, u"f100"_s },
        SelectionCase { "ShiftDownExtendsIt", { { u"f101"_s, {} } },
            { { Qt::Key_Down, Qt::ShiftModifier }, { Qt::Key_Down, Qt::ShiftModifier } },
            { u"f101"_s, u"f102"_s, u"f103"_s }, u"f101"_s },
        SelectionCase { "CtrlASelectsEveryRow", { { u"f104"_s, {} } }, { { Qt::Key_A, Qt::ControlModifier } },
            { u"f100"_s, u"f101"_s, u"f102"_s, u"f103"_s, u"f104"_s, u"f105"_s, u"f106"_s, u"f107"_s }, u"f104"_s }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusListBoxTest, ARowSetFromOutsideBecomesTheOnlySelectedRowAndNoneClearsTheSelection)
{
    press(u"f101"_s);
    press(u"f102"_s, Qt::ControlModifier);
    rig.root().setProperty("primary", QVariant::fromValue(list.at(5)));
    QCoreApplication::processEvents();
    EXPECT_EQ(chosenPaths(), QStringList { u"f105"_s });
    EXPECT_TRUE(rowOf(u"f105"_s)->property("selected").toBool());
    EXPECT_FALSE(rowOf(u"f101"_s)->property("selected").toBool());

    rig.root().setProperty("primary", QVariant());
    QCoreApplication::processEvents();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(rowOf(u"f105"_s)->property("selected").toBool());
}

// The connections to an object's signal: `QObject::receivers` is protected, but a member pointer taken in a derived
// class applies to any object.
struct Receivers : QObject {
    static int of(const QObject& object, const char* signal) { return (object.*(&Receivers::receivers))(signal); }
};

// The connections to the "delegate changed" signal of the delegate model that made a row (the box's `model` when
// that is one, or the one a list view makes for itself), read through the row's attached `DelegateModel.model`.
int delegateModelConnections(const ControlRig& rig, QQuickItem* row)
{
    if (row == nullptr)
        return -1;
    const QObject* model
        = QQmlProperty(row, u"DelegateModel.model"_s, qmlContext(&rig.root())).read().value<QObject*>();
    return model != nullptr ? Receivers::of(*model, SIGNAL(delegateChanged())) : -1;
}

TEST_F(StatusListBoxTest, NewRowsTwoHundredTimesOverAddNoConnections)
{
    ViewModels::StatusList other(std::make_shared<Application::StatusFiles>(numberedFiles(3), false));
    rig.root().setProperty("files", QVariant::fromValue<QObject*>(&other));
    rig.root().setProperty("files", QVariant::fromValue<QObject*>(&list));
    rig.settle();
    const int connections = delegateModelConnections(rig, rowOf(u"f100"_s));
    ASSERT_GT(connections, 0);

    for (int round = 0; round < 200; ++round) {
        rig.root().setProperty("files", QVariant::fromValue<QObject*>(round % 2 == 0 ? &other : nullptr));
        rig.root().setProperty("files", QVariant::fromValue<QObject*>(&list));
    }
    rig.settle();

    EXPECT_EQ(delegateModelConnections(rig, rowOf(u"f100"_s)), connections);
    EXPECT_EQ(box().property("count").toInt(), 8);
    press(u"f103"_s);
    EXPECT_EQ(chosenPaths(), QStringList { u"f103"_s });
}

// A batch of edits and how the rows in view move.
struct BatchCase {
    const char* name;
    QList<StatusDelta::Edit> edits;
    // Rows moved by the batch above the first row in view (inserted minus removed).
    int shift;
};

void PrintTo(const BatchCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two hundred rows, many more than the window shows.
class LongStatusListBoxTest : public StatusListBoxTest {
protected:
    LongStatusListBoxTest()
        : StatusListBoxTest(200)
    {
    }
};

class StatusListBoxBatchTest : public LongStatusListBoxTest, public ::testing::WithParamInterface<BatchCase> { };

TEST_P(StatusListBoxBatchTest, KeepsTheRowsInViewWhereTheyWere)
{
    const BatchCase& c = GetParam();
    QMetaObject::invokeMethod(&box(), "positionViewAtIndex", Q_ARG(int, 60), Q_ARG(int, 1));
    rig.settle();
    const QStringList before = pathsInView();
    ASSERT_GE(before.size(), 10);
    const double offset = box().property("contentY").toDouble();
    const double origin = box().property("originY").toDouble();
    const double rowHeight = rowOf(before.front())->height();
    ASSERT_EQ(rowHeight, 22);

    files->applyBatch(c.edits);
    rig.settle();

    EXPECT_EQ(pathsInView(), before);
    EXPECT_DOUBLE_EQ(box().property("contentY").toDouble() - box().property("originY").toDouble(),
        offset - origin + c.shift * rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusListBoxBatchTest,
    ::testing::Values(BatchCase { "ThreeRowsInsertedAbove",
                          { { .index = 0, .file = modified(u"a1"_s) }, { .index = 1, .file = modified(u"a2"_s) },
                              { .index = 2, .file = modified(u"a3"_s) } },
                          3 },
        BatchCase { "ThreeRowsRemovedAbove",
            { { .index = 10, .file = std::nullopt }, { .index = 10, .file = std::nullopt },
                { .index = 10, .file = std::nullopt } },
            -3 },
        BatchCase { "AChangeBelowTheView", { { .index = 150, .file = modified(u"f250"_s), .replace = true } }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LongStatusListBoxTest, ABatchRemovingRowsAboveNeverScrollsPastTheTop)
{
    QMetaObject::invokeMethod(&box(), "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 1));
    rig.settle();
    files->applyBatch({ { .index = 0, .file = std::nullopt }, { .index = 0, .file = std::nullopt } });
    rig.settle();
    EXPECT_GE(box().property("contentY").toDouble(), box().property("originY").toDouble());
    EXPECT_EQ(pathsInView().front(), u"f102"_s);
}

} // namespace
} // namespace Orvo::Tests
