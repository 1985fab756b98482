/*
 * Searches the window's visual tree for items by object name, class name or both. The lookups
 * share one depth-first walk, whose visitor records its match in a captured local and returns
 * false to end the search early. The tryFind functions answer null when nothing matches, while
 * find, onlyOfType and firstOfTypes throw, and the page getters pass that failure on. Member
 * lookups start from the window's content item at the moment of the call.
 */
#include "Desktop/Diagnostics/Probe/ProbeSurface.h"

#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Views/MainWindow.h"

#include <QQuickItem>

#include <functional>

namespace Orvo::Desktop {

namespace {

// Every item under the root, depth first in child order, the root excluded, until the visitor says stop.
bool walk(QQuickItem* root, const std::function<bool(QQuickItem*)>& visit)
{
    // An item is visited before its own children: a root holding A (with child A1) and B gives A,
    // A1, B. A false from a nested walk ends the outer loops too, so the visitor is not called
    // again after it says stop.
    for (QQuickItem* child : root->childItems())
        if (!visit(child) || !walk(child, visit))
            return false;
    return true;
}

} // namespace

bool ProbeSurface::isOfType(const QObject& item, QLatin1StringView type)
{
    for (const QMetaObject* meta = item.metaObject(); meta; meta = meta->superClass()) {
        // For the type "MergeView" the names "MergeView", "MergeView_QML_12" and
        // "Orvo::Desktop::MergeView" match; "MergeViewHeader" does not, because "Header" follows
        // the type, nor does "MyMergeView", which has no "::" before it.
        const QLatin1StringView name(meta->className());
        // A markup type's class is its file's name followed by "_QML" and a number.
        if (name == type || (name.startsWith(type) && name.sliced(type.size()).startsWith(QLatin1StringView("_QML")))
            || (name.endsWith(type) && name.chopped(type.size()).endsWith(QLatin1StringView("::"))))
            return true;
    }
    return false;
}

QQuickItem* ProbeSurface::tryFind(QQuickItem* root, const QString& name, QLatin1StringView type)
{
    if (!root)
        return nullptr;
    QQuickItem* found = nullptr;
    walk(root, [&](QQuickItem* item) {
        if (item->objectName() == name && (type.isEmpty() || isOfType(*item, type)))
            found = item;
        return found == nullptr;
    });
    return found;
}

QQuickItem* ProbeSurface::find(QQuickItem* root, const QString& name, QLatin1StringView type)
{
    if (QQuickItem* found = tryFind(root, name, type))
        return found;
    throw std::runtime_error("The probe found no control named " + name.toStdString() + ".");
}

QQuickItem* ProbeSurface::tryFind(const QString& name, QLatin1StringView type) const
{
    return tryFind(window_.window().contentItem(), name, type);
}

QQuickItem* ProbeSurface::find(const QString& name, QLatin1StringView type) const
{
    return find(window_.window().contentItem(), name, type);
}

DiffViewItem* ProbeSurface::visibleDiffView() const
{
    DiffViewItem* shown = nullptr;
    walk(window_.window().contentItem(), [&](QQuickItem* item) {
        auto* view = qobject_cast<DiffViewItem*>(item);
        if (view && view->isVisible())
            shown = view;
        return shown == nullptr;
    });
    if (shown)
        return shown;
    // The file status page's diff panel.
    QQuickItem* panel = tryFind(tryFind(QStringLiteral("Workspace")), QStringLiteral("Diff"));
    // Null passes through the whole chain: without a Workspace item, or a Diff item under it, the
    // search root is null, tryFind answers null, and so does the cast.
    return qobject_cast<DiffViewItem*>(tryFind(panel, QStringLiteral("FileDiffView")));
}

QQuickItem* ProbeSurface::onlyOfType(QQuickItem* root, QLatin1StringView type)
{
    QList<QQuickItem*> views;
    if (root)
        walk(root, [&](QQuickItem* item) {
            if (isOfType(*item, type))
                views.append(item);
            // Two matches already prove the type is not unique, so the walk stops there; a match
            // nested inside another counts as the second.
            return views.size() < 2;
        });
    const std::string typeName(type.data(), type.size());
    if (views.isEmpty())
        throw std::runtime_error("The window has no " + typeName + ".");
    if (views.size() > 1)
        throw std::runtime_error("The window has more than one " + typeName + ".");
    return views.first();
}

QQuickItem* ProbeSurface::firstOfTypes(QQuickItem* root, std::initializer_list<QLatin1StringView> types)
{
    QQuickItem* found = nullptr;
    if (root)
        walk(root, [&](QQuickItem* item) {
            // Tree order decides, not the order of the types: a RebaseView met before a MergeView
            // is returned, although operationView lists MergeView first.
            for (QLatin1StringView type : types)
                if (isOfType(*item, type))
                    found = item;
            return found == nullptr;
        });
    if (!found)
        throw std::runtime_error("The window shows none of the views sought.");
    return found;
}

QQuickItem* ProbeSurface::mergeView() const
{
    return onlyOfType(window_.window().contentItem(), QLatin1StringView("MergeView"));
}

QQuickItem* ProbeSurface::historyView() const
{
    return onlyOfType(window_.window().contentItem(), QLatin1StringView("HistoryView"));
}

QQuickItem* ProbeSurface::operationView() const
{
    return firstOfTypes(
        window_.window().contentItem(), { QLatin1StringView("MergeView"), QLatin1StringView("RebaseView") });
}

} // namespace Orvo::Desktop
