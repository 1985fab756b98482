// The probe's lookups over a real tree of markup items: by name and type, depth first in child order, the views
// that must be there exactly once, and the first operation page.

#include "Desktop/Diagnostics/Probe/ProbeSurface.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::ProbeSurface;
using namespace Qt::StringLiterals;

// Items made from markup files in a folder of their own, so that their types carry the files' names.
class MarkupTree {
public:
    // Writes the type files first, because the engine resolves a bare name such as MergeView from
    // the folder that holds Root.qml. A constructed tree has a non-null root(): markup that does
    // not compile, or whose root is no QQuickItem, ends in an exception with the engine's error
    // text.
    explicit MarkupTree(const QString& rootMarkup)
    {
        write(u"MergeView.qml"_s, "import QtQuick\nItem {}\n");
        write(u"RebaseView.qml"_s, "import QtQuick\nItem {}\n");
        // Shares its first nine letters with MergeView, so that a type lookup matching by mere
        // prefix would be caught.
        write(u"MergeViewer.qml"_s, "import QtQuick\nItem {}\n");
        write(u"Root.qml"_s, "import QtQuick\n" + rootMarkup.toUtf8());
        QQmlComponent component(&engine_, QUrl::fromLocalFile(folder_.filePath(u"Root.qml"_s)));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        // create() hands the new object to the caller, so root_ owns the whole item tree.
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root_)
            throw std::runtime_error(component.errorString().toStdString());
    }

    QQuickItem* root() const { return root_.get(); }

private:
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(folder_.filePath(name));
        // A short write throws as well, so a truncated file cannot pass for valid markup.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("could not write " + name.toStdString());
    }

    QTemporaryDir folder_;
    QQmlEngine engine_;
    // Declared last so that it is destroyed first: the items must go before the engine that made
    // them, and the engine before the folder it loads from.
    std::unique_ptr<QQuickItem> root_;
};

// What a lookup gave: the found item's marker ("" for none), or the failure's message.
QString outcome(const std::function<QQuickItem*()>& lookup)
{
    // A found item without a marker would read the same as no item, so the items that lookups are
    // meant to find carry one. Only std::runtime_error is turned into text; another kind of
    // exception leaves the lookup and fails the test.
    try {
        const QQuickItem* found = lookup();
        return found ? found->property("marker").toString() : QString();
    } catch (const std::runtime_error& error) {
        return u"fails: "_s + QString::fromStdString(error.what());
    }
}

// Three items share the name "Editor". The first lookup must give "deep", which lies two levels
// down inside the first child; a breadth-first search would meet the Rectangle on the first level
// and give "rectangle".
TEST(ProbeSurface, FindsByNameAndTypeDepthFirst)
{
    const MarkupTree tree(uR"(Item {
        Item {
            Item { objectName: "Editor"; property string marker: "deep" }
        }
        Rectangle { objectName: "Editor"; property string marker: "rectangle" }
        MergeView { objectName: "Editor"; property string marker: "merge" }
        MergeViewer { objectName: "Viewer"; property string marker: "viewer" }
    })"_s);
    QQuickItem* root = tree.root();
    struct Case {
        const char* name;
        QString lookedFor;
        // Empty means that the name alone decides. A native type goes by its C++ class name, so
        // markup's Rectangle is sought as QQuickRectangle.
        QLatin1StringView type;
        // The marker of the item to be found, or empty when the lookup must find nothing.
        QString expected;
    } cases[] = {
        { "the first of the name, depth first", u"Editor"_s, {}, u"deep"_s },
        { "of a native class", u"Editor"_s, "QQuickRectangle"_L1, u"rectangle"_s },
        { "of a markup type", u"Editor"_s, "MergeView"_L1, u"merge"_s },
        { "a type whose name only begins alike", u"Viewer"_s, "MergeView"_L1, u""_s },
        { "a name compared exactly", u"editor"_s, {}, u""_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome([&] { return ProbeSurface::tryFind(root, c.lookedFor, c.type); }), c.expected);
        // The message holds the name but not the type: seeking "Viewer" as a MergeView fails with
        // "The probe found no control named Viewer."
        const QString failure = u"fails: The probe found no control named "_s + c.lookedFor + u"."_s;
        // Both lookups must agree on the item; they differ only on a miss, where tryFind gives
        // null and find throws.
        EXPECT_EQ(outcome([&] { return ProbeSurface::find(root, c.lookedFor, c.type); }),
            c.expected.isEmpty() ? failure : c.expected);
    }
    // The root itself is not looked at.
    EXPECT_EQ(ProbeSurface::tryFind(root->childItems().first(), u"Editor"_s)->property("marker"), u"deep"_s);
    // No other item has this name, so a hit could only be the root itself.
    root->setObjectName(u"Root"_s);
    EXPECT_EQ(ProbeSurface::tryFind(root, u"Root"_s), nullptr);
}

// The same trees go through both lookups. With two merge pages onlyOfType must refuse, while
// firstOfTypes still answers "one", the page that comes first in child order.
TEST(ProbeSurface, ViewsThatMustBeThereOnceAndTheFirstOperationPage)
{
    struct Case {
        const char* name;
        QString markup;
        QString only;
        QString operation;
    } cases[] = {
        { "neither page", u"Item { Item {} }"_s, u"fails: The window has no MergeView."_s,
            u"fails: The window shows none of the views sought."_s },
        { "one merge page", u"Item { Item { MergeView { property string marker: \"merge\" } } }"_s, u"merge"_s,
            u"merge"_s },
        { "two merge pages",
            u"Item { MergeView { property string marker: \"one\" } Item { MergeView { property string marker: \"two\" } } }"_s,
            u"fails: The window has more than one MergeView."_s, u"one"_s },
        { "a rebase page before a merge page",
            u"Item { RebaseView { property string marker: \"rebase\" } MergeView { property string marker: \"merge\" } }"_s,
            u"merge"_s, u"rebase"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkupTree tree(c.markup);
        EXPECT_EQ(outcome([&] { return ProbeSurface::onlyOfType(tree.root(), "MergeView"_L1); }), c.only);
        // Position in the tree decides, not the order of the types given: MergeView is listed
        // first, yet the tree with a RebaseView ahead of it gives "rebase".
        EXPECT_EQ(outcome([&] {
            return ProbeSurface::firstOfTypes(tree.root(), { "MergeView"_L1, "RebaseView"_L1 });
        }),
            c.operation);
    }
}

} // namespace
} // namespace Orvo::Tests
