#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/History/SavedFileVersion.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/History/AuthorReader.h"
#include "Infrastructure/Git/History/BlameReader.h"
#include "Infrastructure/Git/History/CommitDetailsReader.h"
#include "Infrastructure/Git/History/CommitDiffReader.h"
#include "Infrastructure/Git/History/FileVersionReader.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Infrastructure/Git/History/HistoryPageStream.h"
#include "Infrastructure/Git/History/RepositoryDetailsReader.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// The history reader the application receives: it bundles the history readers over one preset
// runner (fsmonitor off, no network) and forwards each operation unchanged. Created once by the
// composition root; blocking; calls may run at once on different threads.
class CliHistoryReader {
public:
    explicit CliHistoryReader(std::shared_ptr<const GitProcessRunner> runner);

    CliHistoryReader(const CliHistoryReader&) = delete;
    CliHistoryReader& operator=(const CliHistoryReader&) = delete;

    // HistoryPageReader::readPage.
    Domain::HistoryPage readPage(const QString& root, const std::optional<QString>& head,
        const Domain::HistoryQuery& query, const Domain::CancellationToken& token) const;

    // The query's pages read one after another from one kept git run (HistoryPageStream); nothing runs yet.
    std::shared_ptr<HistoryPageStream> openPages(
        const QString& root, const std::optional<QString>& head, const Domain::HistoryQuery& query) const;

    // CommitDetailsReader::readCommit.
    Domain::CommitDetails readCommit(
        const QString& root, const QString& id, const Domain::CancellationToken& token) const;

    // CommitDiffReader::readDiff.
    Domain::FileDiff readDiff(const QString& root, const Domain::CommitDetails& details,
        const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const;

    // BlameReader::readBlame.
    Domain::FileBlame readBlame(const QString& root, const std::optional<QString>& revision, const QString& path,
        const Domain::BlameOptions& options, const Domain::CancellationToken& token,
        const Domain::BlameFirstLines& first = {}) const;

    // FileVersionReader::save.
    Domain::SavedFileVersion save(const QString& root, const QString& revision, const Domain::GitPath& path,
        const QString& destination, const Domain::CancellationToken& token) const;

    // FileVersionReader::unkeptWork.
    Domain::UnkeptWork unkeptWork(const QString& root, const QString& revision, const Domain::GitPath& path,
        const Domain::CancellationToken& token) const;

    // AuthorReader::readAuthors.
    QList<Domain::GitIdentity> readAuthors(const QString& root, const Domain::CancellationToken& token) const;

    // RepositoryDetailsReader::read: the workspace passes whether the snapshot has no HEAD commit and its
    // LFS-files flag.
    Domain::RepositoryDetails readDetails(
        const QString& root, bool noCommitsYet, bool hasLfsFiles, const Domain::CancellationToken& token) const;

    const PresetGitRunner& presetRunner() const noexcept { return preset_; }
    const HistoryPageReader& pageReader() const noexcept { return pages_; }

private:
    PresetGitRunner preset_;
    HistoryPageReader pages_;
    CommitDetailsReader commits_;
    CommitDiffReader diffs_;
    BlameReader blames_;
    FileVersionReader versions_;
    AuthorReader authors_;
    RepositoryDetailsReader details_;
};

} // namespace Orvo::Infrastructure
