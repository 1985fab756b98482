#pragma once

#include "Domain/Status/RepositoryOperation.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The title-bar and header texts of the open repository.
struct RepositoryHeader {
    Q_GADGET
    Q_PROPERTY(QString repositoryName MEMBER repositoryName)
    Q_PROPERTY(QString branchText MEMBER branchText)
    Q_PROPERTY(QString gitVersionText MEMBER gitVersionText)
    Q_PROPERTY(QString warning MEMBER warning)
    Q_PROPERTY(QString superproject MEMBER superproject)

public:
    QString repositoryName = QStringLiteral("No repository open");
    // The branch line.
    QString branchText = QStringLiteral("—");
    QString gitVersionText;
    // The warning lines, joined by a line feed.
    QString warning;
    // "Back to " + the superproject's name, when the repository is a submodule.
    QString superproject;

    // No repository open.
    static const RepositoryHeader& empty();
    // The header of a snapshot; the empty header without one.
    static RepositoryHeader from(const RepositorySnapshot* snapshot);
    // "Detached at 0123456", or "Detached HEAD" without an id.
    static QString detachedBranch(const std::optional<QString>& head);
    static QString warnings(const RepositorySnapshot& snapshot);
    static QString operationName(RepositoryOperation operation);

    bool operator==(const RepositoryHeader& other) const = default;
};

} // namespace Orvo::Domain
