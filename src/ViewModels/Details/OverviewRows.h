#pragma once

#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Views/RepositoryOverview.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One labelled fact of the repository details dialog.
struct FactRow {
    Q_GADGET
    // A value type of the QML module: a fact binds through a "factRow" property.
    QML_VALUE_TYPE(factRow)
    Q_PROPERTY(QString label READ label FINAL)
    Q_PROPERTY(QString value READ value FINAL)

public:
    Domain::DetailFact fact;

    const QString& label() const noexcept { return fact.label; }
    const QString& value() const noexcept { return fact.value; }

    bool operator==(const FactRow& other) const = default;
};

// A column of facts of the repository details dialog.
struct FactColumnRow {
    Q_GADGET
    // A value type of the QML module: a column binds through a "factColumnRow" property.
    QML_VALUE_TYPE(factColumnRow)
    // Each a FactRow.
    Q_PROPERTY(QVariantList facts READ factsValue FINAL)

public:
    QList<Domain::DetailFact> facts;

    QVariantList factsValue() const;

    bool operator==(const FactColumnRow& other) const = default;
};

// One person of the repository details dialog: name, e-mail address and commit count in words ("12 commits").
struct PersonRow {
    Q_GADGET
    // A value type of the QML module: a person binds through a "personRow" property.
    QML_VALUE_TYPE(personRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString email READ email FINAL)
    Q_PROPERTY(QString commits READ commits FINAL)

public:
    Domain::ContributorRow person;

    const QString& name() const noexcept { return person.identity.name; }
    const QString& email() const noexcept { return person.identity.email; }
    const QString& commits() const noexcept { return person.commits; }

    bool operator==(const PersonRow& other) const = default;
};

// What the repository details dialog shows of the repository: its name, folder and branch, its history in words,
// the people who committed to it and two columns of facts.
struct OverviewRow {
    Q_GADGET
    // A value type of the QML module: the dialog binds the overview through an "overviewRow" property.
    QML_VALUE_TYPE(overviewRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString path READ path FINAL)
    Q_PROPERTY(QString branch READ branch FINAL)
    Q_PROPERTY(QString commits READ commits FINAL)
    Q_PROPERTY(QString dates READ dates FINAL)
    // Each a PersonRow.
    Q_PROPERTY(QVariantList people READ peopleValue FINAL)
    // Each a FactColumnRow.
    Q_PROPERTY(QVariantList factColumns READ factColumnsValue FINAL)

public:
    Domain::RepositoryOverview overview;

    const QString& name() const noexcept { return overview.name; }
    const QString& path() const noexcept { return overview.path; }
    const QString& branch() const noexcept { return overview.branch; }
    const QString& commits() const noexcept { return overview.commits; }
    const QString& dates() const noexcept { return overview.dates; }
    QVariantList peopleValue() const;
    QVariantList factColumnsValue() const;

    bool operator==(const OverviewRow& other) const = default;
};

} // namespace Orvo::ViewModels
