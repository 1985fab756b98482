pragma ComponentBehavior: Bound

import QtQml.Models
import QtQuick

// A list view for rows that change while the view lives (a repository's rows, which every open and close hands over
// anew): `rows` is what a list view's `model` would be (an item model, a list, or none) and `rowDelegate` its
// delegate. The view's own `model` is a delegate model set once, whose model follows `rows`: Qt 6.4's list view adds
// a connection from its delegate model each time its `model` changes and never drops it, so a view that took each new
// list as its `model` would grow for as long as the window lives. Everything else (the delegates' required
// properties, `index`, the attached `ListView` properties, reuse) is the list view's.
//
// A delegate the view pooled for reuse while it showed one `rows` is never taken for a row of another: Qt 6.4 hands
// such a delegate its new index but leaves its required properties as the old rows set them, so the view would show
// the rows it showed before (in the order they went into the pool, upside down) while its indexes, and every command
// run by index, followed the new ones. Each new `rows` therefore arrives with reuse off: the pool is emptied, the
// delegates of the old rows are destroyed, and the new rows get delegates of their own. Within one `rows` (a filter
// typed on, a reset) delegates are reused as the view's `reuseItems` says; it is set once (not bound), as this view
// writes it while it changes its rows.
ListView {
    id: view

    // The rows: an item model, a list, or none.
    property var rows: null
    // The delegate of a row.
    property Component rowDelegate: null

    // Hands the delegate model the current rows, the pool emptied first when the view reuses delegates.
    // qmllint disable
    function showRows() {
        if (delegates.model === view.rows)
            return;
        if (!view.reuseItems) {
            delegates.model = view.rows;
            return;
        }
        view.reuseItems = false;
        delegates.model = view.rows;
        view.reuseItems = true;
    }
    // qmllint enable

    onRowsChanged: view.showRows()
    Component.onCompleted: view.showRows()

    // Qt 6.4's qmllint has no type description of the models module.
    // qmllint disable
    model: DelegateModel {
        id: delegates
        delegate: view.rowDelegate
    }
    // qmllint enable
}
