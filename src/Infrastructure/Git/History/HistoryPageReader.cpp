/*
 * Reads pages of commit history from a streamed "git log". Without a text or path filter git does
 * the skipping and limiting itself; otherwise its output is unbounded, and the record filter skips
 * matches while the read loop stops once enough are collected. For a file's history each commit
 * record is followed by a status entry that must be consumed with it. After reading, HEAD is
 * compared with the head the caller gave, so a page is not returned if the branch moved meanwhile.
 */
#include "Infrastructure/Git/History/HistoryPageReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/History/HistoryRecordFilter.h"
#include "Infrastructure/Git/History/HistoryRecordParser.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/RevisionResolver.h"

#include <algorithm>

namespace Orvo::Infrastructure {

using namespace Qt::StringLiterals;
using Domain::CancellationToken;
using Domain::HistoryCommit;
using Domain::HistoryPage;
using Domain::HistoryQuery;

namespace {

// The end of the output is an error here, in the middle of an entry, whereas between commits it is
// the normal end.
QByteArrayView field(GitRecordStream& records, const CancellationToken& token)
{
    const std::optional<QByteArrayView> record = records.read(token, 1);
    if (!record)
        throw Domain::FormatException(QStringLiteral("Incomplete Git record."));
    return *record;
}

} // namespace

HistoryPageReader::HistoryPageReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

bool HistoryPageReader::isPlain(const HistoryQuery& query)
{
    return query.text.isEmpty() && !query.path;
}

void HistoryPageReader::validate(const std::optional<QString>& head, const HistoryQuery& query)
{
    if (head)
        Domain::GitObjectId::validate(*head);
    if (query.upstream)
        Domain::GitObjectId::validate(*query.upstream);
    // Written as a subtraction so that pageIndex + pages cannot overflow; pages is known to be
    // positive by then.
    if (query.pageIndex < 0 || query.pages <= 0 || query.pageIndex > HistoryQuery::maximumPageEnd - query.pages
        || !query.isValidText())
        throw Domain::ArgumentException(QStringLiteral("Invalid history query."));
}

void HistoryPageReader::readFileEntry(
    GitRecordStream& records, const CancellationToken& token, std::optional<HistoryCommit>& commit)
{
    QByteArrayView status = field(records, token);
    while (status.startsWith('\n'))
        status = status.sliced(1);
    // Copies and renames carry a score, as in "R100", so only the first letter is tested. They
    // alone are followed by two paths, the old one first.
    const bool moved = status.startsWith('C') || status.startsWith('R');
    Domain::GitPath first(field(records, token));
    std::optional<Domain::GitPath> second;
    if (moved)
        second.emplace(field(records, token));
    // The entry is read in full even when its commit was filtered out; otherwise its leftover
    // fields would be taken for the next commit.
    if (!commit)
        return;
    if (second) {
        commit->path = std::move(*second);
        commit->originalPath = std::move(first);
    } else {
        commit->path = std::move(first);
        commit->originalPath = std::nullopt;
    }
}

HistoryPage HistoryPageReader::readPage(const QString& root, const std::optional<QString>& head,
    const HistoryQuery& query, const CancellationToken& token) const
{
    // Runs outside the time limit and before git starts, so bad arguments fail at once.
    validate(head, query);
    return ReadTimeout::run<HistoryPage>(
        timeLimit, [&](const CancellationToken& limited) { return read(root, head, query, limited); }, token);
}

QStringList HistoryPageReader::arguments(const std::optional<QString>& head, const HistoryQuery& query)
{
    QStringList listed = unboundedArguments(head, query);
    if (isPlain(query)) {
        const int limit = query.pages * HistoryQuery::pageSize;
        // One commit more than wanted is requested, which is how read() learns that more exist.
        // With 100 commits a page, pageIndex 2 and pages 1 would give "--skip=200" and
        // "--max-count=101". The option must stay ahead of "--", after which everything is a path.
        listed.insert(listed.indexOf(u"--skip="_s + QString::number(query.pageIndex * HistoryQuery::pageSize)) + 1,
            u"--max-count="_s + QString::number(limit + 1));
    }
    return listed;
}

QStringList HistoryPageReader::unboundedArguments(const std::optional<QString>& head, const HistoryQuery& query)
{
    QStringList arguments { u"log"_s, u"--topo-order"_s, u"--decorate=full"_s, u"--decorate-refs=HEAD"_s,
        u"--decorate-refs=refs/heads/"_s, u"--decorate-refs=refs/remotes/"_s, u"--decorate-refs=refs/tags/"_s,
        u"--no-notes"_s, u"--no-show-signature"_s, u"--encoding=UTF-8"_s, u"-z"_s,
        u"--format=%H%x00%P%x00%an%x00%ae%x00%aI%x00%D%x00%aN%x00%aE%x00%B"_s };
    // The status output is what readFileEntry() consumes; the merge and root options make those
    // commits print an entry as well.
    if (query.path)
        arguments << u"--follow"_s << u"--diff-merges=first-parent"_s << u"--root"_s << u"--name-status"_s
                  << u"--ignore-submodules=none"_s;
    if (isPlain(query))
        arguments << u"--skip="_s + QString::number(query.pageIndex * HistoryQuery::pageSize);
    if (query.allBranches)
        arguments << u"--branches"_s << u"--remotes"_s << u"--tags"_s;
    else if (query.upstream)
        arguments << *query.upstream;
    // The given id is listed rather than the name HEAD, so the result belongs to that commit even
    // if HEAD moves.
    if (head)
        arguments << *head;
    // Keeps a path that is spelled like a branch from being read as a revision.
    arguments << u"--"_s;
    if (query.path)
        arguments << *query.path;
    return arguments;
}

HistoryPage HistoryPageReader::read(const QString& root, const std::optional<QString>& head, const HistoryQuery& query,
    const CancellationToken& token) const
{
    const int limit = query.pages * HistoryQuery::pageSize;
    const bool plain = isPlain(query);
    const bool fileHistory = query.path.has_value();
    // Zero for a plain query, since git has already skipped those commits and the filter would
    // drop as many again.
    const int skip = plain ? 0 : query.pageIndex * HistoryQuery::pageSize;

    HistoryPage page = runner_.readStream<HistoryPage>(
        root, arguments(head, query),
        [&](GitOutputStream& output, const CancellationToken& readerToken) {
            GitRecordStream records(output);
            HistoryRecordFilter filter(query.text, skip);
            QList<HistoryCommit> commits;
            // Room for the pages asked for, but never more than a few pages up front: a query may ask
            // for millions of pages of a short history.
            commits.reserve(std::min(limit, reservedCommits));
            while (true) {
                const std::optional<QByteArrayView> record = records.read(readerToken, HistoryRecordParser::PageFields);
                // The second value of the pair tells whether the output was read to its end; the
                // early return below passes false.
                if (!record)
                    return std::pair(HistoryPage { .commits = commits, .hasMore = false, .number = 0 }, true);
                // The commit is built before the file entry is read: the record's bytes are only
                // valid until the next read.
                std::optional<HistoryCommit> commit = filter.match(*record);
                if (fileHistory)
                    readFileEntry(records, readerToken, commit);
                if (!commit)
                    continue;
                // Tested before appending, so the commit after the last wanted one only proves
                // that more follow and is not returned.
                if (commits.size() >= limit)
                    return std::pair(HistoryPage { .commits = commits, .hasMore = true, .number = 0 }, false);
                commits.append(std::move(*commit));
            }
        },
        token);
    // The number is that of the last page read: pageIndex 3 with 2 pages gives 4.
    page.number = query.pageIndex + query.pages - 1;

    // HEAD as it is now, or nothing when it does not resolve.
    if (RevisionResolver::objectId(runner_, root, u"HEAD"_s, token) != head)
        throw Domain::RepositoryException(Domain::RepositoryError::ChangedDuringRead);
    // Reached only while HEAD still equals the given head; having no head matches a HEAD that does
    // not resolve, as in a repository without commits.
    return page;
}

} // namespace Orvo::Infrastructure
