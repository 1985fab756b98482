#include "Infrastructure/Git/Sync/UpstreamHistory.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

bool UpstreamHistory::dropped(const PresetGitRunner& runner, const QString& root, const QString& head,
    const QString& trackingRef, const QString& upstreamTip, int ahead, const Domain::CancellationToken& token)
{
    const GitResult reflog = runner.run(root,
        { u"log"_s, u"-g"_s, u"--no-show-signature"_s, u"--format=%H"_s,
            u"--max-count="_s + QString::number(reflogLimit), trackingRef, u"--"_s },
        token);
    QStringList former = GitBytes::decodeStrict(reflog.standardOutput).split(u'\n', Qt::SkipEmptyParts);

    // The value the ref had before the oldest entry read; a reflog read to its start has none, and git says so
    // with a failure that is not an error here.
    const GitResult before = runner.run(root,
        { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, trackingRef + u"@{"_s + QString::number(former.size()) + u'}' },
        token, { .allowedExit = AllowedExit::any });
    if (before.exitCode == 0)
        former.append(GitBytes::strictText(before.standardOutput).trimmed());

    Domain::GitObjectId::validate(head);
    Domain::GitObjectId::validate(upstreamTip);
    for (const QString& id : former)
        Domain::GitObjectId::validate(id);

    QByteArray input = head.toLatin1() + '\n' + '^' + upstreamTip.toLatin1() + '\n';
    for (const QString& id : former)
        input += '^' + id.toLatin1() + '\n';
    const GitResult counted
        = runner.run(root, { u"rev-list"_s, u"--count"_s, u"--stdin"_s }, token, { .standardInput = input });
    const std::optional<int> count
        = GitBytes::decimal<int>(GitBytes::strictText(counted.standardOutput).trimmed()).value;
    if (!count)
        throw Domain::FormatException();
    return *count < ahead;
}

} // namespace Orvo::Infrastructure
