/*
 * Creates and deletes tags, judging the outcome by the refs found afterwards and not by git's exit
 * code alone. Both operations check the request first, then hand a run step, a verify step and a
 * fallback to VerifiedGitOperation together with the ref locks git might leave behind.
 * Verification looks the tag up again; if the repository is as it was, unchanged() tells a refusal
 * from an interruption. A state that cannot be matched to the request is reported as uncertain.
 */
#include "Infrastructure/Git/Branches/TagWriter.h"

#include "Domain/Naming/MessageLines.h"
#include "Domain/Presentation/Text/TagText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <memory>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace TagOutcomeText = Domain::TagOutcomeText;

namespace {

// The full name keeps a branch or another ref with the same short name from being found in place
// of the tag.
QString tagRef(const QString& name)
{
    return QStringLiteral("refs/tags/") + name;
}

GitWriteResult uncertainTag(const QString& message, const std::optional<GitResult>& result)
{
    return GitWriteResult {
        .outcome = GitWriteOutcome::Uncertain, .message = message, .details = GitOutputText::details(result)
    };
}

// The lock files git may leave for the refs, under the common directory; none without one.
std::unique_ptr<const StoppedWriteLock> refLocks(const RepositorySnapshot& state, const QStringList& refs)
{
    // Callers pass lock.get() on, so without a common directory the operation receives a null
    // lock.
    if (!state.commonDirectory)
        return nullptr;
    return std::make_unique<const StoppedWriteLock>(StoppedWriteLock::refStorage(*state.commonDirectory, refs));
}

} // namespace

TagWriter::TagWriter(WriteCommandRunner runner, GitRefNameValidator names)
    : runner_(std::move(runner))
    , names_(std::move(names))
{
}

std::optional<QString> TagWriter::marked(const QString& root, const QString& name, const CancellationToken& token) const
{
    // Peels the tag, so an annotated tag yields the commit it marks and not the id of its own tag
    // object. Create and remove can then treat both kinds alike.
    return runner_.resolve(root, tagRef(name) + QStringLiteral("^{commit}"), token);
}

QString TagWriter::ended(const QString& text)
{
    // Adds a line end only where one is missing: "a" becomes "a\n", while "a\n" stays as it is. An
    // empty text becomes a single line break.
    return text.endsWith(u'\n') ? text : text + QLatin1Char('\n');
}

// To be called only once the refs have shown that nothing happened, since it does not look at
// them. A failure or a missing result means git did not finish, which counts as cancelled;
// otherwise git ran to its end and its output explains the rejection.
GitWriteResult TagWriter::unchanged(const std::optional<GitResult>& result, const std::exception_ptr& failure,
    const QString& rejected, const QString& cancelled)
{
    if (failure || !result)
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled, .message = cancelled };
    return GitWriteResult::rejected(rejected, GitOutputText::details(*result));
}

GitWriteResult TagWriter::create(
    const Domain::TagRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString name = request.tag.name.trimmed();
    const QString& commit = request.tag.commit;
    // These three checks give the common refusals a message of their own before anything is
    // written. They do not replace the verification, because the refs can still change before git
    // tag runs.
    if (!names_.isValidRef(root, tagRef(name), false, token))
        return GitWriteResult::rejected(TagOutcomeText::invalidName());
    if (!runner_.refExists(root, commit + QStringLiteral("^{commit}"), token))
        return GitWriteResult::rejected(TagOutcomeText::commitGone());
    if (runner_.refExists(root, tagRef(name), token))
        return GitWriteResult::rejected(TagOutcomeText::nameTaken(name));

    // An annotated tag takes its message verbatim from standard input; a lightweight one gets no editor, so that
    // a configuration that signs every tag makes git refuse instead of waiting for a message.
    const std::optional<QString>& message = request.tag.message;
    // A message of nothing but white space counts as none and gives a lightweight tag.
    const bool annotated = message && !message->trimmed().isEmpty();
    const QStringList arguments = annotated ? QStringList { QStringLiteral("tag"), QStringLiteral("--file=-"),
        QStringLiteral("--cleanup=verbatim"), name, commit }
                                            : QStringList { QStringLiteral("tag"), name, commit };
    // A non-zero exit must reach verifyCreated as a result, because the output that comes with it
    // tells the reasons for a refusal apart.
    PresetRunOptions options { .allowedExit = AllowedExit::any };
    if (annotated)
        options.standardInput = ended(Domain::MessageLines::forGit(*message)).toUtf8();
    else
        options.extraEnvironment = WriteCommandRunner::noEditor();

    // The operation gets only a raw pointer, so this owner has to live until the run has returned.
    // The same holds for the locals the steps capture by reference.
    const std::unique_ptr<const StoppedWriteLock> lock = refLocks(state, { tagRef(name) });
    return VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(root, arguments, stepToken, options); },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verifyCreated(root, name, commit, state, result, failure, verificationToken);
            },
        .fallback = [](const std::optional<GitResult>& result,
                        const std::exception_ptr&) { return uncertainTag(TagOutcomeText::notVerified(), result); },
        .timeLimit = std::nullopt,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = lock.get(),
    });
}

GitWriteResult TagWriter::verifyCreated(const QString& root, const QString& name, const QString& commit,
    const RepositorySnapshot& state, const std::optional<GitResult>& result, const std::exception_ptr& failure,
    const CancellationToken& token) const
{
    // The tag itself decides, whatever the exit code: if git was stopped after writing the ref,
    // the creation still succeeded. The ids are compared as text, so commit has to be the full id.
    if (const std::optional<QString> now = marked(root, name, token)) {
        if (*now == commit)
            return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                .message = TagOutcomeText::created(name, commit) };
        return uncertainTag(TagOutcomeText::notVerified(), result);
    }
    // A tag that exists but leads to no commit is not what was asked for either.
    if (runner_.refExists(root, tagRef(name), token))
        return uncertainTag(TagOutcomeText::notVerified(), result);
    // From here on the tag is known not to exist, and git's output only serves to pick the
    // message. The two specific refusals have to be tested before unchanged(), which would report
    // them as a plain failure to create.
    const QString details = GitOutputText::details(result);
    if (details.contains(u"unable to sign the tag"))
        return GitWriteResult::rejected(TagOutcomeText::notSigned(state.signingKey), details);
    // Git says this when it wants a message and gets none, as when the configuration asks for
    // signed tags and the request was for a lightweight one.
    if (result && details.contains(u"no tag message?"))
        return GitWriteResult::rejected(TagOutcomeText::needsMessage(), details);
    return unchanged(result, failure, TagOutcomeText::notCreated(), TagOutcomeText::createInterrupted());
}

GitWriteResult TagWriter::remove(
    const Domain::TagDeleteRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString name = request.name.trimmed();
    // Read before the deletion, since the success message names the commit and the tag can no
    // longer tell it afterwards.
    const std::optional<QString> commit = marked(root, name, token);
    if (!commit)
        return GitWriteResult::rejected(TagOutcomeText::gone(name));

    // The "--" ends the options, so a name that starts with a dash is still taken as a name.
    const QStringList arguments { QStringLiteral("tag"), QStringLiteral("--delete"), QStringLiteral("--"), name };
    // Deleting needs one lock more than creating: a tag may be stored in packed-refs, and git
    // rewrites that file under its own lock to take the entry out.
    const std::unique_ptr<const StoppedWriteLock> lock
        = refLocks(state, { tagRef(name), QStringLiteral("packed-refs") });
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(root, arguments, stepToken, { .allowedExit = AllowedExit::any });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // Looks for the ref itself without peeling it, so anything left under the name
                // counts as not deleted. Once the ref is gone the deletion succeeded, even if git
                // was stopped or ended with an error.
                if (runner_.refExists(root, tagRef(name), verificationToken))
                    return unchanged(
                        result, failure, TagOutcomeText::notDeleted(), TagOutcomeText::deleteInterrupted());
                return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                    .message = TagOutcomeText::deleted(name, *commit) };
            },
        .fallback
        = [](const std::optional<GitResult>& result,
              const std::exception_ptr&) { return uncertainTag(TagOutcomeText::deletionNotVerified(), result); },
        .timeLimit = std::nullopt,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = lock.get(),
    });
}

} // namespace Orvo::Infrastructure
