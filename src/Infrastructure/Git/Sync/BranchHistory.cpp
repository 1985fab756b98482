/*
 * Looks a commit up among the newest reflog entries of a branch, by having git log print one
 * object id per line and comparing each with the commit asked for.
 */
#include "Infrastructure/Git/Sync/BranchHistory.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

const QString& BranchHistory::notLocalBranch()
{
    static const QString text = u"Expected the full ref name of a local branch."_s;
    return text;
}

bool BranchHistory::wasTip(const PresetGitRunner& runner, const QString& root, const QString& branchRef,
    const QString& commit, const Domain::CancellationToken& token)
{
    if (branchRef.size() <= 10 || !branchRef.startsWith(u"refs/heads/"_s))
        throw Domain::ArgumentException(notLocalBranch());
    Domain::GitObjectId::validate(commit);

    // "-g" walks the reflog instead of the ancestry. "--no-show-signature" overrides a
    // configuration that would print signature lines between the ids, which the validation below
    // would reject.
    const GitResult result = runner.run(root,
        { u"log"_s, u"-g"_s, u"--no-show-signature"_s, u"--format=%H"_s,
            u"--max-count="_s + QString::number(reflogLimit), branchRef, u"--"_s },
        token);
    // There is no early return on a match: the remaining lines are still validated, so malformed
    // output throws wherever it stands.
    bool found = false;
    const QStringList lines = GitBytes::decodeStrict(result.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        Domain::GitObjectId::validate(line);
        if (line.compare(commit, Qt::CaseInsensitive) == 0)
            found = true;
    }
    return found;
}

} // namespace Orvo::Infrastructure
