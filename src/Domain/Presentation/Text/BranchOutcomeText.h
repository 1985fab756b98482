#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain::BranchOutcomeText {

// The results and refusals of branch writes.

QString nameTaken(const QString& name);
QString createdAndOn(const QString& name);
QString switched(const QString& name);
QString renamed(const QString& oldName, const QString& newName);
// current: the branch HEAD stays on; absent on a detached HEAD.
QString created(const QString& name, const std::optional<QString>& current);
// Deleting the branch HEAD is on.
QString deleteCurrent(const QString& name);
QString deleted(const QString& name, const QString& id);
QString deleteInterrupted(const QString& name);
QString notFullyMerged(const QString& name);
QString inOtherWorktree(const QString& name);
QString detached(const QString& id);

} // namespace Orvo::Domain::BranchOutcomeText
