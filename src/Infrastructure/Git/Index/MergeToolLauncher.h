#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Index/GitEditorResolver.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Opens one conflicted file in the user's graphical merge tool (git's "mergetool") or in the configured editor,
// waits until it returns and says what happened. Nothing is staged: git runs on the transaction's private index,
// which is never published, so the user stages the resolution explicitly afterwards. Stateless after construction.
class MergeToolLauncher {
public:
    // Git arguments, or the sentence that says why none can be built; exactly one is set.
    struct Command {
        std::optional<QStringList> arguments;
        std::optional<QString> problem;

        bool operator==(const Command& other) const = default;
    };

    static constexpr std::chrono::milliseconds toolTimeLimit { std::chrono::minutes(30) };
    static constexpr std::chrono::milliseconds verificationLimit { 15000 };

    MergeToolLauncher(WriteCommandRunner runner, GitEditorResolver editors, ExpectedStateCheck check);

    Domain::GitWriteResult open(const Domain::MergeToolRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;

    // The editor command run through a one-run alias, with the file's full path as its argument.
    Command editorArguments(const QString& root, const QString& fullPath, const Domain::CancellationToken& token) const;
    // "mergetool" with merge.guitool, else merge.tool; names other than ASCII letters, digits, "-" and "_" (at most
    // 128) count as not configured, and the terminal tools are refused.
    Command toolArguments(
        const QString& root, const QString& displayPath, const Domain::CancellationToken& token) const;

private:
    Domain::GitWriteResult verify(const Domain::RepositorySnapshot& state, const IndexTransaction& transaction,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& verificationToken) const;

    WriteCommandRunner runner_;
    GitEditorResolver editors_;
    ExpectedStateCheck check_;
};

} // namespace Orvo::Infrastructure
