#include "Infrastructure/Git/Branches/BranchFailureText.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitFailureText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"

namespace Orvo::Infrastructure::BranchFailureText {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

namespace {

const GitFailureTable& failures()
{
    static const QString untracked = QStringLiteral(
        "Git kept the current branch: untracked files listed below would be overwritten by the branch's own. Move or "
        "remove them, or stash them with \"Include untracked files\", then switch again.");
    static const GitFailureTable table {
        { .phrases = { QStringLiteral("untracked working tree files would be overwritten") }, .sentence = untracked },
        { .phrases = { QStringLiteral("would lose untracked files") }, .sentence = untracked },
        { .phrases = { QStringLiteral("would be overwritten"), QStringLiteral("commit your changes or stash them") },
            .sentence = QStringLiteral("Git kept the current branch: your local changes to the listed files would be "
                                       "overwritten. Commit or stash them, then switch again.") },
        { .phrases = { QStringLiteral("used by worktree") },
            .sentence = QStringLiteral("Git kept the current branch: the branch you chose is checked out in another "
                                       "worktree. Switch that worktree to another branch or remove it, then switch "
                                       "again.") },
        { .phrases = { QStringLiteral("already exists") },
            .sentence
            = QStringLiteral("A branch with this name already exists. Choose another name or switch to it.") },
        { .phrases = { QStringLiteral("index.lock") },
            .sentence = QStringLiteral("The Git index is locked. If a Git program is still running, wait for it to "
                                       "finish; if none is, an interrupted one left index.lock in the repository's Git "
                                       "folder: remove that file, then try again.") },
    };
    return table;
}

} // namespace

QString explain(const GitResult& result)
{
    return GitFailureText::classify(GitOutputText::details(result), failures(),
        QStringLiteral("Git could not complete the branch operation. Review the details below."));
}

bool cutShort(const std::optional<GitResult>& result, const std::exception_ptr& failure)
{
    return failure != nullptr || !result || result->endedBySignal();
}

GitWriteResult unchanged(
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const QString& message)
{
    if (failure || !result)
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled, .message = message };
    return GitWriteResult::rejected(explain(*result), GitOutputText::details(*result));
}

GitWriteResult afterPutBack(const WorkingFiles::PutBack& putBack, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const QString& message, GitWriteResult otherwise)
{
    GitWriteResult answer = putBack.asFound() ? unchanged(result, failure, message) : std::move(otherwise);
    const QString said = WorkingFiles::describe(putBack, Domain::WriteOutcomeText::workingFilesLeft());
    if (!said.isEmpty())
        answer.details = answer.details.trimmed().isEmpty() ? said : said + u'\n' + answer.details;
    return answer;
}

} // namespace Orvo::Infrastructure::BranchFailureText
