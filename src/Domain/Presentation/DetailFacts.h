#pragma once

#include "Domain/Naming/GitIdentity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Domain {

// One labelled fact of the repository details dialog or the git settings page.
struct DetailFact {
    Q_GADGET
    // A value type of the QML module: a fact's row binds through a "detailFact" property.
    QML_VALUE_TYPE(detailFact)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;

    bool operator==(const DetailFact& other) const = default;
};

// A column of facts.
struct DetailColumn {
    Q_GADGET
    Q_PROPERTY(QVariantList facts READ factsValue)

public:
    QList<DetailFact> facts;

    // The facts as views read them.
    QVariantList factsValue() const;

    bool operator==(const DetailColumn& other) const = default;
};

// One person of the repository details dialog and their commit count in words ("12 commits").
struct ContributorRow {
    Q_GADGET
    Q_PROPERTY(Orvo::Domain::GitIdentity identity MEMBER identity)
    Q_PROPERTY(QString commits MEMBER commits)

public:
    GitIdentity identity;
    QString commits;

    bool operator==(const ContributorRow& other) const = default;
};

} // namespace Orvo::Domain
