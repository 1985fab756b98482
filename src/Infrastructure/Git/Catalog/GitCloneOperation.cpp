/*
 * Carries a clone from the checked target to a probed working copy. The clone itself, the LFS
 * pull, the submodules and the probe follow one another in that order, because each works in the
 * folder the step before left behind. The clone and the LFS pull share one path that lends the
 * account's credentials, runs git and redacts its output before any of it reaches a result.
 * Failures, whether returned or thrown, come together in the public method, which alone takes the
 * folder back.
 */
#include "Infrastructure/Git/Catalog/GitCloneOperation.h"

#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Presentation/Text/SessionText.h"
#include "Domain/Views/CatalogText.h"
#include "Domain/Writes/IWriteProgress.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Accounts/Credentials/CredentialRedactor.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"
#include "Infrastructure/Git/Sync/TransportEnvironment.h"
#include "Infrastructure/Platform/Storage/ClonedFolder.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::CloneRequest;
using Domain::CloneResult;

namespace {

const QString unfinished = QStringLiteral(
    "Clone could not start or finish. Check the folder, the address, your network and the Git installation.");

// Empty details become none, so a result that has details has text to show.
CloneResult failed(QString message, const QString& details = {})
{
    return { .succeeded = false,
        .message = std::move(message),
        .details = details.isEmpty() ? std::nullopt : std::optional(details),
        .addition = std::nullopt };
}

void report(const CloneRequest& request, const QString& step)
{
    if (request.progress)
        request.progress->report(step);
}

} // namespace

// The parameters are moved from, so submodules_, lfs_ and plain_ are built from the members
// runner_ and askPassPath_. That works because the class declares those two first, and members are
// initialized in the order of their declaration.
GitCloneOperation::GitCloneOperation(std::shared_ptr<const GitProcessRunner> runner,
    std::shared_ptr<const GitRepositoryProbe> probe, std::shared_ptr<ICredentialBrokerSource> brokers,
    std::optional<QString> askPassPath, std::chrono::milliseconds timeLimit)
    : runner_(std::move(runner))
    , probe_(std::move(probe))
    , brokers_(std::move(brokers))
    , askPassPath_(std::move(askPassPath))
    , submodules_(runner_, askPassPath_)
    , lfs_(PresetGitRunner(runner_, LocalGitPreset::fsmonitorOff()))
    , plain_(runner_, LocalGitPreset::plain())
    , timeLimit_(timeLimit)
{
}

CloneResult GitCloneOperation::clone(const CloneRequest& request, const CancellationToken& token) const
{
    // Stands outside the try block: a token cancelled before the start throws to the caller, while
    // a later cancellation becomes a "Clone canceled." result.
    token.throwIfCancellationRequested();
    const CloneTargetResolution resolution = CloneTarget::resolve(request);
    if (!resolution.target)
        return failed(*resolution.refusal);
    const CloneTarget& target = *resolution.target;
    // Git is started in the parent, so it has to exist first; mkpath also succeeds when it is
    // already there.
    if (!QDir().mkpath(target.parent))
        return failed(unfinished);
    // Read before git runs, since afterwards the folder may exist in either case and takeBack
    // could no longer be told whether it was there before.
    const bool existed = QFileInfo(target.folder).isDir();

    CloneResult result;
    // Stays false unless git refused the target. A thrown failure therefore always leads to the
    // folder being taken back.
    bool untouched = false;
    try {
        result = cloneInto(request, target, untouched, token);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const std::optional<CloneResult> known = failure(error, token);
        if (!known) {
            // An unforeseen failure takes the folder back too, then goes on to the caller
            // unchanged. No result exists here, so nothing can report a leftover folder.
            ClonedFolder::takeBack(target.folder, existed);
            std::rethrow_exception(error);
        }
        result = *known;
    }
    // The order of the conditions matters: takeBack runs only after a failure that may have
    // written to the folder. When it returns false, the message also names the folder that is
    // left.
    if (!result.succeeded && !untouched && !ClonedFolder::takeBack(target.folder, existed))
        result.message += u' ' + Domain::CloneText::left(target.folder);
    return result;
}

CloneResult GitCloneOperation::cloneInto(
    const CloneRequest& request, const CloneTarget& target, bool& untouched, const CancellationToken& token) const
{
    report(request, QStringLiteral("Cloning repository…"));
    // "--progress" makes git report although its error output is no terminal, and "--" keeps an
    // address or folder from being read as an option. Submodules are left out here because
    // cloneSubmodules handles them later with a broker of their own.
    const Run cloned = run(request, target.parent,
        { QStringLiteral("clone"), QStringLiteral("--progress"), QStringLiteral("--no-recurse-submodules"),
            QStringLiteral("--"), target.address, target.folder },
        true, token);
    if (cloned.result.exitCode != 0) {
        // The target was free when it was resolved; git looks again before it writes anything, and what another
        // program put there in between is never the clone's to take back.
        untouched = cloned.text.contains(QStringLiteral("already exists and is not an empty directory"));
        return failed(CloneFailureText::explain(cloned.text), cloned.details);
    }
    // A value here is a failure and ends the clone, before any submodule is fetched.
    if (std::optional<CloneResult> lfsFailure = downloadLfs(request, target, token))
        return *lfsFailure;
    // What the submodule update returns does not fail the clone; it becomes the details of a
    // successful result. An exception from it still does.
    const QString submoduleDetails = request.submodules ? cloneSubmodules(request, target, token) : QString();
    if (probe_->probe(target.folder, token).status != Domain::RepositoryLinkStatus::Valid)
        return failed(QStringLiteral("Git finished, but the cloned folder is not a usable working copy. Review it in "
                                     "your Git tools."),
            cloned.details);
    return { .succeeded = true,
        .message = QStringLiteral("Repository cloned."),
        .details = submoduleDetails.isEmpty() ? std::nullopt : std::optional(submoduleDetails),
        .addition = std::nullopt };
}

// Runs one git command that may need the account. The result holds the exit code, text is for
// matching phrases and details is for showing to the user.
GitCloneOperation::Run GitCloneOperation::run(const CloneRequest& request, const QString& folder,
    const QStringList& arguments, bool skipSmudge, const CancellationToken& token) const
{
    GitEnvironment environment = TransportEnvironment::create(nullptr);
    // Without smudging the checkout writes LFS pointer files. downloadLfs fetches the content
    // afterwards, so a failed download gets its own message.
    if (skipSmudge)
        environment.append({ QStringLiteral("GIT_LFS_SKIP_SMUDGE"), QStringLiteral("1") });
    QStringList leading = TransportEnvironment::setup(std::nullopt);
    const QString address = request.cloneUrl.trimmed();
    const std::shared_ptr<CredentialBroker> lent = broker(request.accountId, address, false, token);
    // The destructor runs on every way out, also when the runner throws, so the broker is disposed
    // of with this one run. It refers to lent, which is declared earlier and so is destroyed
    // later.
    struct Disposal {
        const std::shared_ptr<CredentialBroker>& broker;
        ~Disposal()
        {
            if (broker)
                broker->disposeQuietly();
        }
    } disposal { lent };
    if (lent)
        leading = TransportEnvironment::authenticated(environment, leading, *lent, askPassPath_);

    // A run with lent credentials reports no live lines; its output is used only after the
    // redaction below.
    std::optional<WriteProgressLines> progress;
    if (request.progress && !lent)
        progress.emplace(request.progress.get());
    // The limit counts silence, not total time: at 120 seconds a clone may take an hour as long as
    // git keeps writing. skipSmudge also decides literalPathspecs, which is thus on for "git
    // clone" and off for "git lfs pull".
    const GitResult result = runner_->run(folder, leading + arguments, token,
        { .environment = environment,
            .progress = progress ? &*progress : nullptr,
            .literalPathspecs = skipSmudge,
            .idleLimit = timeLimit_ });

    QString raw = GitOutputText::raw(result);
    // The broker's redactor has to see the output before the general redaction changes it.
    if (lent)
        raw = lent->redactor().redact(raw);
    const QString text = GitOutputRedaction::redact(raw).trimmed();
    QString details = text;
    // Without a lent account, a redactor made from the address works on the raw output again for
    // the details. text keeps the general redaction alone and serves only the phrase matching in
    // cloneInto.
    if (!lent) {
        if (const std::optional<CredentialRedactor> own = CredentialRedactor::forAddress(address))
            details = GitOutputRedaction::redact(own->redact(GitOutputText::raw(result))).trimmed();
    }
    return { .result = result, .text = text, .details = details };
}

// None means there was nothing to download or the download worked; a value is the failure to
// return.
std::optional<CloneResult> GitCloneOperation::downloadLfs(
    const CloneRequest& request, const CloneTarget& target, const CancellationToken& token) const
{
    // "git config --get" exits with 1 for a key that is not set, so every exit code is allowed and
    // read as an answer. Without the filter the pointer files stay as they are.
    const GitResult filter = plain_.run(target.folder,
        { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("filter.lfs.process") }, token,
        { .allowedExit = AllowedExit::any });
    if (filter.exitCode != 0 || filter.standardOutput.trimmed().isEmpty())
        return std::nullopt;
    // The clone of an empty repository has a HEAD that leads to no commit, so there is no tree to
    // search for LFS files.
    const GitResult head = plain_.run(target.folder,
        { QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet"), QStringLiteral("HEAD") },
        token, { .allowedExit = AllowedExit::any });
    if (head.exitCode != 0 || !lfs_.hasLfs(target.folder, QStringLiteral("HEAD"), token))
        return std::nullopt;
    report(request, QStringLiteral("Downloading Git LFS files…"));
    const Run pulled = run(request, target.folder, { QStringLiteral("lfs"), QStringLiteral("pull") }, false, token);
    if (pulled.result.exitCode == 0)
        return std::nullopt;
    return failed(QStringLiteral("Git LFS could not download the content of the repository's files, so the clone was "
                                 "removed. Git LFS's details are below."),
        pulled.details);
}

QString GitCloneOperation::cloneSubmodules(
    const CloneRequest& request, const CloneTarget& target, const CancellationToken& token) const
{
    QStringList declared;
    for (const SubmodulePaths::Submodule& submodule : SubmodulePaths::listed(plain_, target.folder, token)) {
        if (submodule.path)
            declared.append(*submodule.path);
    }
    const QStringList paths = SubmodulePaths::gitlinks(plain_, target.folder, declared, token);
    std::optional<WriteProgressLines> progress;
    if (request.progress)
        progress.emplace(request.progress.get());
    const QString address = request.cloneUrl.trimmed();
    // The callback holds request by reference, so it must not be called after this method returns.
    // It asks for a broker by origin, unlike the clone.
    return submodules_.update(
        target.folder, paths,
        [this, &request, address](
            const CancellationToken& brokerToken) { return broker(request.accountId, address, true, brokerToken); },
        progress ? &*progress : nullptr, token);
}

// Null means git runs without an account: none was chosen, there is no broker source, or the
// address is not an HTTPS one.
std::shared_ptr<CredentialBroker> GitCloneOperation::broker(const std::optional<QString>& accountId,
    const QString& address, bool originWide, const CancellationToken& token) const
{
    if (!accountId || !brokers_)
        return nullptr;
    std::optional<QUrl> https = Domain::RemoteAddress::https(address);
    if (!https)
        return nullptr;
    // Asked only once an account will really be used, so a clone without one does not depend on
    // the helper program.
    TransportEnvironment::requireAskPass(askPassPath_);
    // Submodules may lie under other paths of the same host, so the path "/team/app.git" is cut
    // down to "/" and the query and fragment are dropped.
    if (originWide) {
        https->setPath(QStringLiteral("/"));
        https->setQuery(QString());
        https->setFragment(QString());
    }
    return brokers_->createBroker(*accountId, *https, token);
}

std::optional<CloneResult> GitCloneOperation::failure(
    const std::exception_ptr& error, const CancellationToken& token) const
{
    // Throws the stored exception again to sort it by type. Handlers are tried from top to bottom,
    // so the specific ones stand above std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const Domain::OperationCanceledException&) {
        // One exception type stands for two events. When the token is not cancelled, the stop is
        // put down to the limit on silence.
        return failed(token.isCancellationRequested() ? QStringLiteral("Clone canceled.")
                                                      : Domain::CloneText::stalled(timeLimit_));
    } catch (const Domain::AccountException& account) {
        return failed(account.message(), account.details());
    } catch (const std::exception& other) {
        // A system error alone does not prove that git is missing, so the executable is looked up
        // as well before the message says so.
        if (dynamic_cast<const Domain::SystemException*>(&other)
            && RepositorySnapshotReader::gitIsMissing(runner_->commandLine().executable()->path()))
            return failed(Domain::SessionText::error(Domain::RepositoryError::GitMissing));
        if (GitFailures::isExpected(other))
            return failed(unfinished);
        // None makes clone take the folder back and throw the exception on.
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace Orvo::Infrastructure
