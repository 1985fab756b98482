#include "Infrastructure/Git/Index/MergeToolLauncher.h"

#include "Domain/Presentation/Text/MergeToolText.h"
#include "Domain/Writes/MergeTools.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QFile>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace MergeToolText = Domain::MergeToolText;

namespace {

constexpr qsizetype longestToolName = 128;

bool isToolName(const QString& name)
{
    if (name.isEmpty() || name.size() > longestToolName)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
    });
}

} // namespace

MergeToolLauncher::MergeToolLauncher(WriteCommandRunner runner, GitEditorResolver editors, ExpectedStateCheck check)
    : runner_(std::move(runner))
    , editors_(std::move(editors))
    , check_(std::move(check))
{
}

GitWriteResult MergeToolLauncher::open(const Domain::MergeToolRequest& request, const RepositorySnapshot& state,
    IndexTransaction& transaction, const CancellationToken& token) const
{
    const QString fullPath = RepositoryPathGuard::safePath(state.root, request.path.display());
    if (RepositoryPathGuard::hasLink(state.root, fullPath))
        return GitWriteResult::rejected(MergeToolText::linkNotOpened());
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0)
        return GitWriteResult::rejected(MergeToolText::noWorkingFile());

    const Command command = request.editor ? editorArguments(state.root, fullPath, token)
                                           : toolArguments(state.root, request.path.display(), token);
    if (!command.arguments)
        return GitWriteResult::rejected(command.problem.value_or(MergeToolText::toolNotConfigured()));
    // Git's mergetool moves the working file aside and copies it back before the tool starts.
    WorkingFileKeeper keeper(fullPath, transaction.privateIndexPath() + QStringLiteral(".working"));
    // Whatever the tool or git stages goes to the private index, which the transaction drops.
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(
                    state.root, *command.arguments, stepToken, { .indexFile = transaction.privateIndexPath() });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                keeper.restoreIfGone();
                return verify(state, transaction, result, failure, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>&, const std::exception_ptr&) {
                keeper.restoreIfGone();
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = MergeToolText::toolNotVerified() };
            },
        .timeLimit = toolTimeLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
    });
}

MergeToolLauncher::Command MergeToolLauncher::editorArguments(
    const QString& root, const QString& fullPath, const CancellationToken& token) const
{
    const GitEditorResolver::Editor editor = editors_.resolve(root, token);
    if (!editor.command)
        return { .problem = editor.problem };
    return { .arguments
        = QStringList { QStringLiteral("-c"),
            QStringLiteral("alias.orvo-conflict-editor=!f() { ") + *editor.command + QStringLiteral(" \"$@\"; }; f"),
            QStringLiteral("orvo-conflict-editor"), fullPath } };
}

MergeToolLauncher::Command MergeToolLauncher::toolArguments(
    const QString& root, const QString& displayPath, const CancellationToken& token) const
{
    GitResult configured = runner_.run(
        root, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("merge.guitool") }, token);
    if (configured.exitCode == 1)
        configured = runner_.run(
            root, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("merge.tool") }, token);
    const QString name = GitBytes::text(configured.standardOutput);
    if (configured.exitCode != 0 || !isToolName(name))
        return { .problem = MergeToolText::toolNotConfigured() };
    if (Domain::MergeTools::needsTerminal(name))
        return { .problem = MergeToolText::toolNeedsTerminal() };
    return { .arguments = QStringList { QStringLiteral("-c"),
                 QStringLiteral("mergetool.") + name + QStringLiteral(".trustExitCode=true"),
                 QStringLiteral("mergetool"), QStringLiteral("--gui"), QStringLiteral("--tool=") + name,
                 QStringLiteral("--no-prompt"), QStringLiteral("--"), displayPath } };
}

GitWriteResult MergeToolLauncher::verify(const RepositorySnapshot& state, const IndexTransaction& transaction,
    const std::optional<GitResult>& result, const std::exception_ptr& failure,
    const CancellationToken& verificationToken) const
{
    if (!check_.stillExpected(state, verificationToken, transaction.liveIndex()))
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = MergeToolText::stateChangedWhileOpen() };
    const QString details = GitOutputText::details(result);
    if (failure)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Cancelled, .message = MergeToolText::toolInterrupted(), .details = details
        };
    if (!result || result->exitCode != 0)
        return GitWriteResult::rejected(MergeToolText::toolFailed(), details);
    return GitWriteResult {
        .outcome = GitWriteOutcome::Succeeded, .message = MergeToolText::toolReturned(), .details = details
    };
}

} // namespace Orvo::Infrastructure
