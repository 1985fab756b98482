#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain::BranchOutcomeText {

// Results and refusals of branch writes.

QString nameTaken(const QString& name);
QString createdAndOn(const QString& name);
QString switched(const QString& name);
QString renamed(const QString& oldName, const QString& newName);
// current absent: "the current commit".
QString created(const QString& name, const std::optional<QString>& current);
QString deleteCurrent(const QString& name);
QString deleted(const QString& name, const QString& id);
QString deleteInterrupted(const QString& name);
QString notFullyMerged(const QString& name);
QString inOtherWorktree(const QString& name);
// A checkout of a commit left HEAD detached there.
QString detached(const QString& id);

} // namespace Orvo::Domain::BranchOutcomeText
