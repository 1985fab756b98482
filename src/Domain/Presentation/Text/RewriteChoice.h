#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Domain {

// One row of the action menu of the rewrite dialog.
struct RewriteChoice {
    Q_GADGET
    // A value type of the QML module: the dialog's choice binds through a "rewriteChoice" property.
    QML_VALUE_TYPE(rewriteChoice)
    // The action as its number in the enumeration, which views compare with a row's.
    Q_PROPERTY(int action READ actionValue)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString hint MEMBER hint)

public:
    RewriteAction action = RewriteAction::Pick;
    QString name;
    QString hint;

    int actionValue() const noexcept { return static_cast<int>(action); }

    bool operator==(const RewriteChoice& other) const = default;
};

} // namespace Orvo::Domain
