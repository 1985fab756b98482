#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The page of the operation in progress that the current section shows, or none: which page it is and that page's
// record. The window's one operation loader makes the page's view from it, handing the view the record whole.
struct OperationPage {
    Q_GADGET
    // A value type of the QML module: the window binds it through an "operationPage" property.
    QML_VALUE_TYPE(operationPage)
    Q_PROPERTY(Orvo::ViewModels::OperationPage::Kind kind MEMBER kind FINAL)
    // A MergePage, RebasePage, PickPage or ConflictsPage, as the kind says; nothing for none.
    Q_PROPERTY(QVariant page MEMBER page FINAL)

public:
    // The window's views of the kinds stand in this order.
    enum class Kind {
        None,
        Merge,
        Rebase,
        Pick,
        // The conflicts a stash left.
        Conflicts,
    };
    Q_ENUM(Kind)

    Kind kind = Kind::None;
    QVariant page;

    QString toString() const;
    bool operator==(const OperationPage& other) const = default;
};

} // namespace Orvo::ViewModels
