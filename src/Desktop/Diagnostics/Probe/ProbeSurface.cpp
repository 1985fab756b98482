#include "Desktop/Diagnostics/Probe/ProbeSurface.h"

#include "Desktop/Views/MainWindow.h"

#include <QQuickItem>

namespace Orvo::Desktop {

QQuickItem* ProbeSurface::tryFind(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = tryFind(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* ProbeSurface::find(QQuickItem* root, const QString& name)
{
    if (QQuickItem* found = tryFind(root, name))
        return found;
    throw std::runtime_error("The probe found no control named " + name.toStdString() + ".");
}

QQuickItem* ProbeSurface::tryFind(const QString& name) const
{
    return tryFind(window_.window().contentItem(), name);
}

QQuickItem* ProbeSurface::find(const QString& name) const
{
    return find(window_.window().contentItem(), name);
}

} // namespace Orvo::Desktop
