#pragma once

#include "Domain/History/CommitDetails.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace Orvo::Infrastructure {

// Reads what the details pane shows for one commit: message, parents, author, signature check and the
// changed files against the first parent. Holds only its runner (fsmonitor-off preset).
class CommitDetailsReader {
public:
    // The limit of one read; a signature check that runs past it is dropped, not failed.
    static constexpr std::chrono::seconds readLimit { 30 };
    // The record limits of the "show" and "diff-tree" outputs.
    static constexpr int recordLimit = 2097152;
    // The most distinct texts of a file list shared between its entries.
    static constexpr int sharedTexts = 4096;

    // limit: how long one read may take; readLimit unless a caller needs a different bound.
    explicit CommitDetailsReader(PresetGitRunner runner, std::chrono::milliseconds limit = readLimit);

    // The commit with its signature check, or, when that read runs past its limit, without it
    // (NotFinished). Throws the object-id error before git runs, FormatException "Missing commit.",
    // "Missing path.", "Missing destination." or a record error, GitCommandException for git's failures.
    Domain::CommitDetails readCommit(
        const QString& root, const QString& id, const Domain::CancellationToken& token) const;

    // One read of the commit, with or without the signature check.
    Domain::CommitDetails read(
        const QString& root, const QString& id, bool checkSignature, const Domain::CancellationToken& token) const;

    // The changed files of the commit, at most CommitDetails::maximumFiles; git stops once the list is full.
    QList<Domain::FileDiffMetadata> files(const QString& root, const Domain::CommitDetails& details,
        const QStringList& extra, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
    std::chrono::milliseconds limit_;
};

} // namespace Orvo::Infrastructure
