#pragma once

#include "Domain/Views/Merge/RebaseStepLine.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One row of a running rebase's step list as the rebase page shows it: its number, the commit's short id and
// subject, the state note and which of the three states it is in.
struct RebaseStepRow {
    Q_GADGET
    // A value type of the QML module: a step of the rebase page binds through a "rebaseStepRow" property.
    QML_VALUE_TYPE(rebaseStepRow)
    Q_PROPERTY(int number READ number FINAL)
    Q_PROPERTY(QString shortId READ shortId FINAL)
    Q_PROPERTY(QString subject READ subject FINAL)
    Q_PROPERTY(QString note READ note FINAL)
    Q_PROPERTY(bool isApplied READ isApplied FINAL)
    Q_PROPERTY(bool isCurrent READ isCurrent FINAL)
    Q_PROPERTY(bool isWaiting READ isWaiting FINAL)

public:
    Domain::RebaseStepLine line;

    int number() const noexcept { return line.number; }
    QString shortId() const { return line.commit.shortId(); }
    const QString& subject() const noexcept { return line.commit.subject; }
    const QString& note() const noexcept { return line.note; }
    bool isApplied() const noexcept { return line.isApplied(); }
    bool isCurrent() const noexcept { return line.isCurrent(); }
    bool isWaiting() const noexcept { return line.isWaiting(); }

    bool operator==(const RebaseStepRow& other) const = default;
};

} // namespace Orvo::ViewModels
