#pragma once

#include "Domain/History/RepositoryDetails.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Gathers what the repository details dialog shows with independent git reads that run at the same time
// under one time limit. Built once over the shared runner; each call is independent.
class RepositoryDetailsReader {
public:
    static constexpr std::chrono::seconds readLimit { 120 };

    explicit RepositoryDetailsReader(std::shared_ptr<const GitProcessRunner> runner);

    // History, people and contents read at once; any failure fails the read (GitCommandException,
    // FormatException), TimeoutException after the limit. A repository whose HEAD is unborn has only the
    // all-refs count, no people, and its LFS files are not counted.
    Domain::RepositoryDetails read(
        const QString& root, bool headUnborn, bool hasLfsFiles, const Domain::CancellationToken& token) const;

    Domain::BranchHistory history(const QString& root, bool headUnborn, const Domain::CancellationToken& token) const;
    QList<Domain::Contributor> people(const QString& root, const Domain::CancellationToken& token) const;
    Domain::RepositoryContents contents(
        const QString& root, bool countLfsFiles, const Domain::CancellationToken& token) const;
    // Declared submodules that are gitlinks in the index.
    int submodules(const QString& root, const Domain::CancellationToken& token) const;

    // git's answer as one 32-bit number (white space and a sign allowed); FormatException otherwise.
    int count(const QString& root, const QStringList& arguments, const Domain::CancellationToken& token) const;
    // One date per line of git's answer; a line that is not a date with offset gives an absent entry.
    QList<std::optional<QDateTime>> dates(
        const QString& root, const QStringList& arguments, const Domain::CancellationToken& token) const;

    // The non-empty lines of the bytes, decoded leniently.
    static QStringList lines(QByteArrayView bytes);
    // How many of the names start with the prefix.
    static int count(const QStringList& names, const QString& prefix);
    // The bytes of all files below the folder, not following links; unreadable entries are skipped. The token is
    // looked at before each entry, so a cancelled or timed-out read stops the walk (OperationCanceledException).
    static qint64 sizeOf(const QString& folder, const Domain::CancellationToken& token);

private:
    PresetGitRunner fsmonitorOff_;
    PresetGitRunner plain_;
};

} // namespace Orvo::Infrastructure
