#pragma once

#include "Domain/Blame/BlameOptions.h"
#include "Domain/Blame/FileBlame.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

// Reads the line blame of one file at a commit or in the working tree. The repository's configured
// ignore-revisions files take effect only when they exist. Holds only its runner (fsmonitor-off preset).
class BlameReader {
public:
    static constexpr std::chrono::seconds readLimit { 120 };

    explicit BlameReader(PresetGitRunner runner);

    // revision: a commit id, or none for the working-tree file; path: the file's display form. `first`, when set,
    // takes the first lines of a long file as soon as they are read (see BlamePorcelain::read); a failure after
    // them still fails the whole read.
    // Throws the object-id error before git runs, GitCommandException for git's failures, FormatException
    // for a malformed answer, TimeoutException after the limit.
    Domain::FileBlame readBlame(const QString& root, const std::optional<QString>& revision, const QString& path,
        const Domain::BlameOptions& options, const Domain::CancellationToken& token,
        const Domain::BlameFirstLines& first = {}) const;

    // "--ignore-revs-file=" for each configured ignore file that exists, in configuration order.
    QStringList ignoreFiles(const QString& root, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
