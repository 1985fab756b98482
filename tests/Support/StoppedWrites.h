#pragma once

// A write stopped as the write gate leaves one: for the tests of the infrastructure and the layers above it.

#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// Takes the repository's index transaction, stages the path on its private index and keeps that index for review, as
// a writer does when git was stopped and the outcome cannot be told; index.lock goes with the transaction. Gives the
// recovery index's file name.
inline QString leaveRecoveryIndex(const TestRepository& repository, const QString& stagedPath)
{
    const std::unique_ptr<Infrastructure::IndexTransaction> transaction
        = Infrastructure::IndexTransaction::tryBegin(repository.gitDir());
    if (!transaction)
        throw std::runtime_error("the index is locked");
    transaction->copy({});
    const Infrastructure::PresetGitRunner git(processRunner(), Infrastructure::LocalGitPreset::plain());
    git.run(repository.root(), { QStringLiteral("add"), QStringLiteral("--"), stagedPath }, {},
        { .extraEnvironment = Infrastructure::GitEnvironment {
              { QStringLiteral("GIT_INDEX_FILE"), transaction->privateIndexPath() } } });
    transaction->keepForReview(QStringLiteral("Git stopped."), std::nullopt, QString());
    return QFileInfo(transaction->privateIndexPath()).fileName();
}

} // namespace Orvo::Tests
