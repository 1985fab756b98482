#pragma once

#include "Domain/History/RepositoryDetails.h"
#include "Domain/Naming/GitIdentity.h"
#include "Domain/Presentation/DetailFacts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The repository details dialog.
struct RepositoryOverview {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString branch MEMBER branch)
    Q_PROPERTY(QString commits MEMBER commits)
    Q_PROPERTY(QString dates MEMBER dates)
    // ContributorRow values.
    Q_PROPERTY(QVariantList people READ peopleValue)
    // DetailColumn values.
    Q_PROPERTY(QVariantList factColumns READ factColumnsValue)

public:
    // One contributor row.
    using Person = ContributorRow;
    using Fact = DetailFact;

    QString name;
    QString path;
    // The header's branch line.
    QString branch;
    QString commits;
    QString dates;
    QList<Person> people;
    // Two columns of four facts each.
    QList<QList<Fact>> factColumns;

    QVariantList peopleValue() const;
    QVariantList factColumnsValue() const;

    static RepositoryOverview of(const RepositorySnapshot& snapshot, const RepositoryDetails& details);
    // "1,204 commits on main · 1,530 on all branches", or "No commits yet".
    static QString commitsOf(const std::optional<QString>& branch, const BranchHistory& history);
    // "First commit 2019-04-02 · latest 2024-11-30", or empty without both dates.
    static QString datesOf(const BranchHistory* history);
    static QList<QList<Fact>> columnsOf(const RepositorySnapshot& snapshot, const RepositoryContents& contents);
    // "1 commit", "12,480 commits".
    static QString count(qint64 commits);

    bool operator==(const RepositoryOverview& other) const = default;
};

} // namespace Orvo::Domain
