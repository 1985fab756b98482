/*
 * Gives callers one object for reading history, with each method handing its arguments to the
 * reader that does the work. The checks, time limits and exceptions are those of that reader;
 * nothing is caught or added here.
 */
#include "Infrastructure/Git/History/CliHistoryReader.h"

#include "Infrastructure/Git/Processes/LocalGitPreset.h"

namespace Orvo::Infrastructure {

// Members are built in the order the class declares them, not the order of this list. preset_ must
// stay first, since the six readers after it are built from it, and details_ must stay last, since
// it takes the runner by move: a member built from the runner after that would get a null pointer.
CliHistoryReader::CliHistoryReader(std::shared_ptr<const GitProcessRunner> runner)
    : preset_(runner, LocalGitPreset::fsmonitorOff())
    , pages_(preset_)
    , commits_(preset_)
    , diffs_(preset_)
    , blames_(preset_)
    , versions_(preset_)
    , authors_(preset_)
    , details_(std::move(runner))
{
}

// Each call makes a new stream, so callers with the same query do not share one.
std::shared_ptr<HistoryPageStream> CliHistoryReader::openPages(
    const QString& root, const std::optional<QString>& head, const Domain::HistoryQuery& query) const
{
    return std::make_shared<HistoryPageStream>(preset_, root, head, query);
}

Domain::CommitDetails CliHistoryReader::readCommit(
    const QString& root, const QString& id, const Domain::CancellationToken& token) const
{
    return commits_.readCommit(root, id, token);
}

Domain::FileDiff CliHistoryReader::readDiff(const QString& root, const Domain::CommitDetails& details,
    const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const
{
    return diffs_.readDiff(root, details, file, preview, token);
}

// This can still throw after `first` was called, so lines handed over there are provisional until
// it returns.
Domain::FileBlame CliHistoryReader::readBlame(const QString& root, const std::optional<QString>& revision,
    const QString& path, const Domain::BlameOptions& options, const Domain::CancellationToken& token,
    const Domain::BlameFirstLines& first) const
{
    return blames_.readBlame(root, revision, path, options, token, first);
}

Domain::SavedFileVersion CliHistoryReader::save(const QString& root, const QString& revision,
    const Domain::GitPath& path, const QString& destination, const Domain::CancellationToken& token) const
{
    return versions_.save(root, revision, path, destination, token);
}

Domain::UnkeptWork CliHistoryReader::unkeptWork(const QString& root, const QString& revision,
    const Domain::GitPath& path, const Domain::CancellationToken& token) const
{
    return versions_.unkeptWork(root, revision, path, token);
}

QList<Domain::GitIdentity> CliHistoryReader::readAuthors(
    const QString& root, const Domain::CancellationToken& token) const
{
    return authors_.readAuthors(root, token);
}

// Goes through the runner given to the constructor, not through preset_. Both flags are passed on
// as the caller states them.
Domain::RepositoryDetails CliHistoryReader::readDetails(
    const QString& root, bool noCommitsYet, bool hasLfsFiles, const Domain::CancellationToken& token) const
{
    return details_.read(root, noCommitsYet, hasLfsFiles, token);
}

Domain::HistoryPage CliHistoryReader::readPage(const QString& root, const std::optional<QString>& head,
    const Domain::HistoryQuery& query, const Domain::CancellationToken& token) const
{
    return pages_.readPage(root, head, query, token);
}

} // namespace Orvo::Infrastructure
