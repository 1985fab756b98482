#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <stdexcept>

class QQuickItem;

namespace Orvo::Desktop {

class DiffViewItem;
class MainWindow;

// Finds the views and named parts of the main window for the probe's commands, so that they act on the controls a
// person uses. It keeps nothing: every lookup searches the window's visual tree as it is now. UI thread only.
class ProbeSurface {
public:
    explicit ProbeSurface(MainWindow& window)
        : window_(window)
    {
    }

    MainWindow& window() const noexcept { return window_; }

    // True when the item is of the type or built on it: a markup type (its file's name) or a native class, with or
    // without its namespace.
    static bool isOfType(const QObject& item, QLatin1StringView type);

    // The first item under the root, depth first in child order (the root itself excluded), whose object name is
    // exactly the name and, when a type is given, that is of that type; null when none is.
    static QQuickItem* tryFind(QQuickItem* root, const QString& name, QLatin1StringView type = {});
    // The only item under the root of the type; fails with std::runtime_error when there is none, or more than one.
    static QQuickItem* onlyOfType(QQuickItem* root, QLatin1StringView type);
    // The first item under the root of any of the types; fails with std::runtime_error when there is none.
    static QQuickItem* firstOfTypes(QQuickItem* root, std::initializer_list<QLatin1StringView> types);
    // tryFind, failing with std::runtime_error "The probe found no control named <name>." when nothing is found.
    static QQuickItem* find(QQuickItem* root, const QString& name, QLatin1StringView type = {});
    // The same under the main window's content.
    QQuickItem* tryFind(const QString& name, QLatin1StringView type = {}) const;
    QQuickItem* find(const QString& name, QLatin1StringView type = {}) const;

    // The first diff view that is shown (it and every ancestor visible); else the file status page's diff view,
    // shown or not; null when the window has neither.
    DiffViewItem* visibleDiffView() const;
    // The window's only merge page and only history page; each fails with std::runtime_error when the window has
    // none, or more than one.
    QQuickItem* mergeView() const;
    QQuickItem* historyView() const;
    // The first merge or rebase page; fails with std::runtime_error when the window shows neither.
    QQuickItem* operationView() const;

private:
    MainWindow& window_;
};

} // namespace Orvo::Desktop
