/*
 * Updates submodules one path at a time with git submodule update. update first gathers what all
 * paths share, then gives each path its own environment and, where the factory supplies a broker,
 * its own token; updatePath runs git and hands back a result only for a failure. A failed path
 * adds its redacted output to the returned text and does not stop the next one, while an exception
 * ends the whole update.
 */
#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/TransportEnvironment.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Platform/Storage/ClonedFolder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

// Must be asked before git runs, because it tells from the folders as they are now whether a
// stopped update may be taken back. A missing or empty working folder counts as new.
std::optional<SubmoduleTransfer::NewClone> SubmoduleTransfer::NewClone::of(const QString& module, const QString& folder)
{
    // exists() follows links and is false for one that points nowhere, so the link itself is asked
    // about too.
    if (QFileInfo(module).exists() || QFileInfo(module).isSymLink())
        return std::nullopt;
    const QDir working(folder);
    if (QFileInfo(folder).exists()
        && !working.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        return std::nullopt;
    return NewClone { .module = module, .folder = folder };
}

bool SubmoduleTransfer::NewClone::takeBack() const
{
    // Both calls are made before their results are combined; joined directly with &&, a failure of
    // the first would skip the second.
    const bool moduleTaken = ClonedFolder::takeBack(module, false);
    const bool folderEmptied = ClonedFolder::takeBack(folder, true);
    return moduleTaken && folderEmptied;
}

// plain_ is built from the member runner_, so runner_ has to be declared before it in the class.
SubmoduleTransfer::SubmoduleTransfer(
    std::shared_ptr<const GitProcessRunner> runner, std::optional<QString> askPassPath, std::chrono::milliseconds limit)
    : runner_(std::move(runner))
    , askPassPath_(std::move(askPassPath))
    , limit_(limit)
    , plain_(runner_, LocalGitPreset::plain())
{
}

std::optional<QString> SubmoduleTransfer::fileProtocolSetting(
    const QString& root, const Domain::CancellationToken& token) const
{
    const GitResult result = runner_->run(
        root, { u"config"_s, u"--get"_s, u"protocol.file.allow"_s }, token, GitRunOptions { .literalPathspecs = true });
    // git config --get exits with 1 for a key that is not set; that and any other failing exit
    // give no setting.
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

QString SubmoduleTransfer::modulesFolder(const QString& root, const Domain::CancellationToken& token) const
{
    // --path-format acts on the options after it, so it has to come before --git-path.
    const GitResult result
        = plain_.run(root, { u"rev-parse"_s, u"--path-format=absolute"_s, u"--git-path"_s, u"modules"_s }, token);
    return QDir::cleanPath(GitBytes::text(result.standardOutput));
}

QString SubmoduleTransfer::update(const QString& root, const QStringList& paths, const BrokerFactory& brokers,
    IGitProgressSink* progress, const Domain::CancellationToken& token) const
{
    QStringList failures;
    const std::optional<QString> fileProtocol = fileProtocolSetting(root, token);
    const QString modules = modulesFolder(root, token);
    // "modules" lies in the common git folder, beside the configuration that initialising a submodule writes.
    const QString configuration = QFileInfo(modules).dir().filePath(u"config"_s);
    const QList<SubmodulePaths::Submodule> listed = SubmodulePaths::listed(plain_, root, token);

    for (const QString& path : paths) {
        // Made anew for each path, so that what is set up for one submodule's token does not carry
        // over to the next.
        GitEnvironment environment = TransportEnvironment::create(nullptr);
        QStringList arguments = TransportEnvironment::setup(std::nullopt);
        // Lends its token to this path's git run only; disposed once that run has ended, whatever happened.
        const std::shared_ptr<CredentialBroker> lent = brokers ? brokers(token) : nullptr;
        std::optional<QString> text;
        try {
            if (lent)
                arguments = TransportEnvironment::authenticated(environment, std::move(arguments), *lent, askPassPath_);
            // The lent token is redacted from the finished output only, so a run that has one is
            // given no progress sink.
            std::optional<GitResult> failed = updatePath(root, path, environment, std::move(arguments), modules,
                configuration, listed, fileProtocol, lent ? nullptr : progress, token);
            if (failed) {
                // The lent secret is shared with the broker's redactor, so the output is redacted before the
                // broker is disposed.
                text = GitOutputText::raw(lent ? GitTransport::redacted(*failed, *lent) : *failed);
            }
        } catch (...) {
            if (lent)
                lent->disposeQuietly();
            throw;
        }
        // Stands outside the try, so an exception from here does not lead to a second disposal.
        if (lent)
            lent->dispose();
        if (!text)
            continue;
        // Two more passes over the text: passwords from the configured submodule addresses first,
        // then the general redaction.
        failures.append(GitOutputRedaction::redact(addressPasswordsHidden(root, *text, token)).trimmed());
    }
    return failures.join(u'\n');
}

std::optional<GitResult> SubmoduleTransfer::updatePath(const QString& root, const QString& path,
    const GitEnvironment& environment, QStringList arguments, const QString& modules, const QString& configuration,
    const QList<SubmodulePaths::Submodule>& listed, const std::optional<QString>& fileProtocol,
    IGitProgressSink* progress, const Domain::CancellationToken& token) const
{
    std::optional<NewClone> newClone;
    for (const SubmodulePaths::Submodule& submodule : listed) {
        if (submodule.path == path) {
            // The git folder goes by the submodule's name, the working folder by its path: name
            // lib at path ext/lib gives lib under modules and ext/lib under the root. A path that
            // is not listed leaves newClone empty, and nothing is taken back.
            newClone = NewClone::of(QDir(modules).filePath(submodule.name), QDir::cleanPath(QDir(root).filePath(path)));
            break;
        }
    }

    arguments = TransportEnvironment::forSubmodules(std::move(arguments), fileProtocol);
    arguments.append({ u"submodule"_s, u"update"_s, u"--init"_s, u"--recursive"_s, u"--progress"_s, u"--"_s, path });
    // The lock files a stopped update leaves in the superproject's configuration or the submodules' folders.
    const StoppedWriteLock locks({ configuration, modules + u"/*"_s });
    GitResult result;
    try {
        result = runner_->run(root, arguments, token,
            GitRunOptions {
                .environment = environment,
                .progress = progress,
                .literalPathspecs = true,
                .idleLimit = limit_,
            });
    } catch (const Domain::OperationCanceledException&) {
        // A cancelled run is undone, while a failing exit keeps what git has written. The locks
        // are released first, before the folders that may hold them are taken back.
        locks.release();
        if (newClone)
            newClone->takeBack();
        throw;
    }
    if (result.exitCode == 0)
        return std::nullopt;
    return result;
}

QString SubmoduleTransfer::addressPasswordsHidden(
    const QString& root, const QString& text, const Domain::CancellationToken& token) const
{
    const GitResult result
        = plain_.run(root, { u"config"_s, u"--null"_s, u"--get-regexp"_s, u"^submodule\\..*\\.url$"_s }, token,
            { .allowedExit = AllowedExit::zeroOrOne });
    // Exit 1 means that no address matched, so the text stays as it is.
    if (result.exitCode != 0)
        return text;
    QString hidden = text;
    for (const GitConfigEntry& entry : GitConfigParser::parse(result.standardOutput)) {
        if (!entry.value)
            continue;
        // Each redactor works on the text the one before it left, so one message can lose the
        // passwords of several addresses.
        if (const std::optional<CredentialRedactor> redactor = CredentialRedactor::forAddress(entry.value))
            hidden = redactor->redact(hidden);
    }
    return hidden;
}

} // namespace Orvo::Infrastructure
