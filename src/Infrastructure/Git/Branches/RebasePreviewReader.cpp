/*
 * Builds a rebase preview from a series of git reads. HEAD and the target are first resolved to
 * commit ids, and the later steps work on those ids, so a branch that moves meanwhile does not mix
 * two states in the plan or the path lists. The counts come next because the merge and published
 * numbers are derived from them by subtraction. The upstream is looked up by name instead, and its
 * default-branch check runs only if a remote-tracking one was found.
 */
#include "Infrastructure/Git/Branches/RebasePreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Branches/PreviewReads.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"
#include "Infrastructure/Git/State/RevisionResolver.h"

#include <QSet>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::GitPath;

namespace {

// Serves both as the test for a remote-tracking upstream and as the part cut off for the preview,
// where "refs/remotes/origin/main" becomes "origin/main".
const QString remotesPrefix = QStringLiteral("refs/remotes/");

} // namespace

RebasePreviewReader::RebasePreviewReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

Domain::RebasePreview RebasePreviewReader::read(
    const QString& root, const QString& target, const Domain::CancellationToken& token) const
{
    // Checks the form only; whether the ref exists is left to rev-parse in the next step.
    if (target.size() < 5 || !target.startsWith(QLatin1String("refs/")))
        throw Domain::ArgumentException(QStringLiteral("Expected the full ref name of a branch."));
    const auto [head, ontoHead] = PreviewReads::heads(runner_, root, QStringLiteral("HEAD"), target, token);
    const auto [own, ontoCount] = PreviewReads::counts(runner_, root, head, ontoHead, token);
    const Plan plan = readPlan(root, head, ontoHead, token);
    QList<Domain::HistoryCommit> replayed = readCommits(root, plan.ids, token);
    std::optional<QList<GitPath>> bothSides = readBothSides(root, head, ontoHead, token);
    const Published published = readPublished(root, head, ontoHead, own, token);
    // The own count includes merges, but the plan leaves them out, so the remainder is the merges:
    // 7 own commits with 4 replayed and 1 already on the target leave 2.
    const int merges = own - plan.replayedCount - plan.alreadyOnto;
    return Domain::RebasePreview { .head = head,
        .ontoHead = ontoHead,
        .replayed = std::move(replayed),
        .replayedCount = plan.replayedCount,
        .ontoCount = ontoCount,
        .bothSides = std::move(bothSides),
        .upstream
        = published.upstream ? std::optional<QString>(published.upstream->mid(remotesPrefix.size())) : std::nullopt,
        .published = published.count,
        .merges = merges > 0 ? merges : 0,
        .alreadyOnto = plan.alreadyOnto,
        .upstreamIsDefault
        = published.upstream ? readIsDefault(root, *published.upstream, token) : std::optional<bool>() };
}

RebasePreviewReader::Plan RebasePreviewReader::readPlan(
    const QString& root, const QString& head, const QString& onto, const Domain::CancellationToken& token) const
{
    // Lists the commits only head has, without merges. With --cherry-mark git puts "=" before a
    // commit whose patch also exists on the other side and "+" before the others.
    const GitResult result = runner_.run(root,
        { QStringLiteral("rev-list"), QStringLiteral("--topo-order"), QStringLiteral("--left-only"),
            QStringLiteral("--no-merges"), QStringLiteral("--cherry-mark"), head + QStringLiteral("...") + onto,
            QStringLiteral("--") },
        token);
    Plan plan;
    for (const QString& line : PreviewReads::text(result).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('+'))) {
            ++plan.replayedCount;
            // Only the id list is capped; counting goes on. Eight "+" lines and two "=" lines give
            // five ids, replayedCount 8 and alreadyOnto 2.
            if (plan.ids.size() < listed) {
                const QString id = line.mid(1).trimmed();
                Domain::GitObjectId::validate(id);
                plan.ids.append(id);
            }
        } else if (line.startsWith(QLatin1Char('='))) {
            ++plan.alreadyOnto;
        }
    }
    return plan;
}

QList<Domain::HistoryCommit> RebasePreviewReader::readCommits(
    const QString& root, const QStringList& ids, const Domain::CancellationToken& token) const
{
    // Without a revision, git log would fall back to HEAD and show a commit nobody asked for.
    if (ids.isEmpty())
        return {};
    // Git shows just the named commits, not their ancestors, and "unsorted" keeps the order of the
    // ids instead of sorting by date.
    return PreviewReads::commits(
        runner_, root, QStringList { QStringLiteral("--no-walk=unsorted") } + ids, listed, token);
}

std::optional<QList<GitPath>> RebasePreviewReader::readBothSides(
    const QString& root, const QString& head, const QString& onto, const Domain::CancellationToken& token) const
{
    // Any exit code is accepted here because merge-base reports unrelated histories through a
    // non-zero exit, which is an answer for the preview and not a failure. Every other non-zero
    // exit also ends as absent.
    const GitResult base
        = runner_.run(root, { QStringLiteral("merge-base"), head, onto }, token, { .allowedExit = AllowedExit::any });
    if (base.exitCode != 0)
        return std::nullopt;
    const QString baseId = PreviewReads::text(base);
    Domain::GitObjectId::validate(baseId);
    const QList<GitPath> mine = changed(root, baseId, head, token);
    const QList<GitPath> theirs = changed(root, baseId, onto, token);
    // Intersects the two lists by path key: a, b, c on one side and b, c, d on the other give b,
    // c.
    QSet<QString> theirKeys;
    for (const GitPath& path : theirs)
        theirKeys.insert(path.key());
    QList<GitPath> both;
    for (const GitPath& path : mine) {
        if (theirKeys.contains(path.key()))
            both.append(path);
    }
    std::stable_sort(both.begin(), both.end(), GitPath::byteOrderLess);
    return both;
}

QList<GitPath> RebasePreviewReader::changed(
    const QString& root, const QString& from, const QString& to, const Domain::CancellationToken& token) const
{
    // With --no-renames a renamed file is listed under both its old and its new path, so a change
    // to the old path on the other side still meets it. NUL-ended output leaves unusual path names
    // unquoted.
    const GitResult result = runner_.run(root,
        { QStringLiteral("diff"), QStringLiteral("--name-only"), QStringLiteral("--no-renames"),
            QStringLiteral("--ignore-submodules=none"), QStringLiteral("-z"), from, to, QStringLiteral("--") },
        token);
    QList<GitPath> paths;
    for (const QByteArray& record : NulRecordReader::recordList(result.standardOutput))
        paths.append(GitPath(record));
    return paths;
}

RebasePreviewReader::Published RebasePreviewReader::readPublished(const QString& root, const QString& head,
    const QString& onto, int ownCount, const Domain::CancellationToken& token) const
{
    const QString name
        = RevisionResolver::fullName(runner_, root, QStringLiteral("@{upstream}"), token).value_or(QString());
    // No upstream and an upstream that is a local branch both end here, with no name and a count
    // of 0.
    if (!name.startsWith(remotesPrefix))
        return {};
    const GitResult unpublished = runner_.run(root,
        { QStringLiteral("rev-list"), QStringLiteral("--count"), head, QLatin1Char('^') + onto, QLatin1Char('^') + name,
            QStringLiteral("--") },
        token);
    // The command counts the commits that neither the target nor the upstream has. Taken from the
    // branch's own commits, this leaves the ones already on the upstream: 7 own and 3 unpublished
    // give 4. The own count must therefore be measured against the same target.
    const int count = ownCount - PreviewReads::number(PreviewReads::text(unpublished));
    return Published { .upstream = name, .count = count < 1 ? 0 : count };
}

std::optional<bool> RebasePreviewReader::readIsDefault(
    const QString& root, const QString& upstream, const Domain::CancellationToken& token) const
{
    const GitResult result = runner_.run(root,
        { QStringLiteral("for-each-ref"), QStringLiteral("--format=%(refname)%00%(symref)"),
            QStringLiteral("refs/remotes/**/HEAD") },
        token);
    std::optional<QStringList> best;
    for (const QString& line : PreviewReads::text(result).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QChar(u'\0'));
        // A HEAD that is not a symbolic ref has an empty second field and names no default branch.
        if (fields.size() != 2 || fields[1].isEmpty())
            continue;
        // Dropping "HEAD" leaves the remote's prefix with its slash, so "refs/remotes/origin/"
        // does not cover a branch of a remote called origin2.
        if (!upstream.startsWith(fields[0].chopped(qMin<qsizetype>(4, fields[0].size()))))
            continue;
        // Remote names may contain slashes, so several prefixes can fit. For
        // "refs/remotes/team/fork/main" both team and team/fork match, and the longer one is the
        // closer remote.
        if (!best || fields[0].size() > (*best)[0].size())
            best = fields;
    }
    if (!best)
        return std::nullopt;
    return (*best)[1] == upstream;
}

} // namespace Orvo::Infrastructure
