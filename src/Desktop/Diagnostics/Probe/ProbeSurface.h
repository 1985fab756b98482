#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

class QQuickItem;

namespace Orvo::Desktop {

class MainWindow;

// Finds the named parts of the main window for the probe's commands, so that they act on the controls a person
// uses. It keeps nothing: every lookup searches the window's visual tree as it is now. UI thread only.
class ProbeSurface {
public:
    explicit ProbeSurface(MainWindow& window)
        : window_(window)
    {
    }

    MainWindow& window() const noexcept { return window_; }

    // The first item under the root, depth first in child order (the root itself excluded), whose object name is
    // exactly the name; null when none is.
    static QQuickItem* tryFind(QQuickItem* root, const QString& name);
    // tryFind, failing with std::runtime_error "The probe found no control named <name>." when nothing is found.
    static QQuickItem* find(QQuickItem* root, const QString& name);
    // The same under the main window's content.
    QQuickItem* tryFind(const QString& name) const;
    QQuickItem* find(const QString& name) const;

private:
    MainWindow& window_;
};

} // namespace Orvo::Desktop
