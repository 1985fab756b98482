#pragma once

#include "Domain/History/RepositoryDetails.h"
#include "Domain/Naming/GitIdentity.h"
#include "Domain/Presentation/DetailFacts.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The repository details dialog.
struct RepositoryOverview {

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
