#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One commit of a merge or rebase preview's commit list: its full and short id, subject, author and date.
struct PreviewCommitRow {
    Q_GADGET
    // A value type of the QML module: a listed commit binds through a "previewCommitRow" property.
    QML_VALUE_TYPE(previewCommitRow)
    Q_PROPERTY(QString id READ id FINAL)
    Q_PROPERTY(QString shortId READ shortId FINAL)
    Q_PROPERTY(QString subject READ subject FINAL)
    Q_PROPERTY(QString author READ author FINAL)
    Q_PROPERTY(QString dateText READ dateText FINAL)

public:
    Domain::HistoryCommit commit;

    const QString& id() const noexcept { return commit.id; }
    QString shortId() const { return commit.shortId(); }
    const QString& subject() const noexcept { return commit.subject; }
    const QString& author() const noexcept { return commit.author; }
    QString dateText() const { return commit.dateText(); }

    bool operator==(const PreviewCommitRow& other) const = default;
};

} // namespace Orvo::ViewModels
