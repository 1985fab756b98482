#include "Infrastructure/Git/History/HistoryPageStream.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Infrastructure/Git/History/HistoryRecordFilter.h"
#include "Infrastructure/Git/History/HistoryRecordParser.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitProcess.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/RevisionResolver.h"

#include <algorithm>

namespace Orvo::Infrastructure {

using namespace Qt::StringLiterals;
using Domain::CancellationToken;
using Domain::HistoryCommit;
using Domain::HistoryPage;
using Domain::HistoryQuery;

HistoryPageStream::HistoryPageStream(
    PresetGitRunner runner, QString root, std::optional<QString> head, HistoryQuery query)
    : runner_(std::move(runner))
    , root_(std::move(root))
    , head_(std::move(head))
    , query_(std::move(query))
{
}

HistoryPageStream::~HistoryPageStream()
{
    end();
    const std::lock_guard lock(reading_);
    finish();
}

void HistoryPageStream::end()
{
    // The run was launched on this token: cancelling it ends git's whole group from any thread, and wakes a read
    // waiting on git's output.
    life_.cancel();
}

bool HistoryPageStream::isRunning() const
{
    const std::lock_guard lock(state_);
    return pid_ != 0;
}

qint64 HistoryPageStream::processId() const
{
    const std::lock_guard lock(state_);
    return pid_;
}

void HistoryPageStream::finish()
{
    records_.reset();
    output_.reset();
    // Disposal ends what is left of the group and reaps git.
    process_.reset();
    const std::lock_guard lock(state_);
    pid_ = 0;
}

HistoryPage HistoryPageStream::next(const CancellationToken& token)
{
    const std::lock_guard lock(reading_);
    if (broken_ || life_.isCancellationRequested()) {
        finish();
        throw Domain::OperationCanceledException();
    }
    if (number_ < 0)
        HistoryPageReader::validate(head_, query_);
    const Domain::CancellationSource linked = Domain::CancellationSource::linkedTo(token, life_.token());
    try {
        return ReadTimeout::run<HistoryPage>(
            HistoryPageReader::timeLimit, [this](const CancellationToken& limited) { return read(limited); },
            linked.token());
    } catch (const Domain::OperationCanceledException&) {
        broken_ = true;
        finish();
        // Ended by end() rather than by the caller: still a cancellation, never a time-out.
        throw;
    } catch (...) {
        broken_ = true;
        finish();
        throw;
    }
}

HistoryPage HistoryPageStream::read(const CancellationToken& token)
{
    const bool first = number_ < 0;
    const int pages = first ? query_.pages : 1;
    const int limit = pages * HistoryQuery::pageSize;
    const int number = first ? query_.pageIndex + query_.pages - 1 : number_ + 1;
    if (first) {
        const bool plain = HistoryPageReader::isPlain(query_);
        filter_
            = std::make_unique<HistoryRecordFilter>(query_.text, plain ? 0 : query_.pageIndex * HistoryQuery::pageSize);
        const GitProcessRunner& runner = runner_.runner();
        const GitStartInfo info = runner.commandLine().create(root_,
            runner_.preset().arguments(HistoryPageReader::unboundedArguments(head_, query_)),
            runner_.preset().environment(), true);
        process_ = GitProcess::launch(info, std::nullopt, life_.token(), runner.exitDrain());
        {
            const std::lock_guard lock(state_);
            pid_ = process_->processId();
        }
        output_ = process_->standardOutputUntilExit(runner.hardLimit(), life_.token());
        records_ = std::make_unique<GitRecordStream>(*output_);
    }

    QList<HistoryCommit> commits;
    commits.reserve(std::min(limit, HistoryPageReader::reservedCommits));
    bool more = false;
    if (pending_) {
        commits.append(std::move(*pending_));
        pending_.reset();
    }
    const bool fileHistory = query_.path.has_value();
    while (!done_) {
        const std::optional<QByteArrayView> record = records_->read(token, HistoryRecordParser::PageFields);
        if (!record) {
            done_ = true;
            break;
        }
        // The commit is built before the file entry is read: the record's bytes are only valid until the next read.
        std::optional<HistoryCommit> commit = filter_->match(*record);
        if (fileHistory)
            HistoryPageReader::readFileEntry(*records_, token, commit);
        if (!commit)
            continue;
        if (commits.size() >= limit) {
            pending_ = std::move(commit);
            more = true;
            break;
        }
        commits.append(std::move(*commit));
    }
    if (done_ && process_) {
        // The whole output was read: git's exit code counts, as for a run read to its end.
        records_.reset();
        output_.reset();
        process_->finishStream(token);
        token.throwIfCancellationRequested();
        const int exitCode = process_->exitCode();
        const QByteArray error = process_->standardErrorHead();
        finish();
        if (exitCode != 0) {
            throw GitCommandException::fromOutput(exitCode,
                GitCommandException::subcommandOf(HistoryPageReader::unboundedArguments(head_, query_)), error);
        }
    }
    number_ = number;

    // HEAD as it is now, or nothing when it does not resolve. Checked once, after the first read: git lists the
    // head it was given by its id, so every later page continues exactly the listing that was checked (a HEAD moved
    // since shows in the caller's next snapshot, which starts a new listing).
    if (first && RevisionResolver::objectId(runner_, root_, u"HEAD"_s, token) != head_)
        throw Domain::RepositoryException(Domain::RepositoryError::ChangedDuringRead);
    return HistoryPage { .commits = std::move(commits), .hasMore = more, .number = number };
}

} // namespace Orvo::Infrastructure
