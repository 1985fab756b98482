#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Creates a local tag (lightweight without a message; annotated with one, and signed when the repository's
// configuration says so) and deletes one. Refuses a name git would not take, a commit that is gone, a name that
// is taken and a tag that is gone before git runs; afterwards it resolves the tag again and says only what that
// read proves. Git gets no time limit, since signing may wait for the user's signing program. Stateless after
// construction.
class TagWriter {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(15) };

    TagWriter(WriteCommandRunner runner, GitRefNameValidator names);

    // state is the write state the router read just before.
    Domain::GitWriteResult create(const Domain::TagRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult remove(const Domain::TagDeleteRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // The commit "refs/tags/<name>" leads to, or nothing when it is gone or leads to a tree or a blob.
    std::optional<QString> marked(
        const QString& root, const QString& name, const Domain::CancellationToken& token) const;

    // The text with one line feed at its end.
    static QString ended(const QString& text);

    // A run that changed nothing: interrupted when git was stopped or never ran, else refused with git's details.
    static Domain::GitWriteResult unchanged(const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const QString& rejected, const QString& cancelled);

private:
    Domain::GitWriteResult verifyCreated(const QString& root, const QString& name, const QString& commit,
        const Domain::RepositorySnapshot& state, const std::optional<GitResult>& result,
        const std::exception_ptr& failure, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    GitRefNameValidator names_;
};

} // namespace Orvo::Infrastructure
