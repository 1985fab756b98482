#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Aborts the running merge: "merge --abort" on the transaction's private index, then a fresh read proves that HEAD,
// the tree, the merge state and the live index are back where the write found them, and only then is the private
// index published. An abort that cannot be proved keeps the private index for review. Stateless after
// construction.
class MergeAbortWriter {
public:
    static constexpr std::chrono::milliseconds verificationLimit { 20000 };

    MergeAbortWriter(WriteCommandRunner runner, HeadReader headReader);

    Domain::GitWriteResult abort(const Domain::RepositorySnapshot& state, IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;

    // HEAD's commit and branch as before, the private index's tree that of HEAD, no operation running, and the
    // live index with the fingerprint the write state recorded; tested in this order.
    bool isRestored(const Domain::RepositorySnapshot& state, const IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;

private:
    Domain::GitWriteResult verify(const Domain::RepositorySnapshot& state, IndexTransaction& transaction,
        const std::optional<GitResult>& result, const std::exception_ptr& failure, bool stopped,
        const Domain::CancellationToken& verificationToken) const;

    WriteCommandRunner runner_;
    HeadReader headReader_;
};

} // namespace Orvo::Infrastructure
