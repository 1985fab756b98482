pragma ComponentBehavior: Bound

import QtQml.Models
import QtQuick

// A list view for rows that change while the view lives (a repository's rows, which every open and close hands over
// anew): `rows` is what a list view's `model` would be (an item model, a list, or none) and `rowDelegate` its
// delegate. The view's own `model` is a delegate model set once, whose model follows `rows`: Qt 6.4's list view adds
// a connection from its delegate model each time its `model` changes and never drops it, so a view that took each new
// list as its `model` would grow for as long as the window lives. Everything else (the delegates' required
// properties, `index`, the attached `ListView` properties, reuse) is the list view's.
ListView {
    id: view

    // The rows: an item model, a list, or none.
    property var rows: null
    // The delegate of a row.
    property Component rowDelegate: null

    // Qt 6.4's qmllint has no type description of the models module.
    // qmllint disable
    model: DelegateModel {
        model: view.rows
        delegate: view.rowDelegate
    }
    // qmllint enable
}
