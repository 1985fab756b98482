#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Catalog/ClonedFolder.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"
#include "Infrastructure/Git/Sync/TransportEnvironment.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

// The password of an address that carries a user name and a password, as written and decoded, and the Base64
// form of "user:password" that a Basic authorization header shows; nothing for an address without one.
QStringList passwordForms(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString decoded = url.password(QUrl::FullyDecoded);
    if (decoded.isEmpty())
        return {};
    const QString user = url.userName(QUrl::FullyDecoded);
    return { url.password(QUrl::FullyEncoded), decoded,
        QString::fromLatin1((user + u':' + decoded).toUtf8().toBase64()) };
}

} // namespace

std::optional<SubmoduleTransfer::NewClone> SubmoduleTransfer::NewClone::of(const QString& module, const QString& folder)
{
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
    const bool moduleTaken = ClonedFolder::takeBack(module, false);
    const bool folderEmptied = ClonedFolder::takeBack(folder, true);
    return moduleTaken && folderEmptied;
}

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
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

QString SubmoduleTransfer::modulesFolder(const QString& root, const Domain::CancellationToken& token) const
{
    const GitResult result
        = plain_.run(root, { u"rev-parse"_s, u"--path-format=absolute"_s, u"--git-path"_s, u"modules"_s }, token);
    return QDir::cleanPath(GitBytes::text(result.standardOutput));
}

QString SubmoduleTransfer::update(const QString& root, const QStringList& paths, const CredentialBrokerFactory& brokers,
    IGitProgressSink* progress, const Domain::CancellationToken& token) const
{
    QStringList failures;
    const std::optional<QString> fileProtocol = fileProtocolSetting(root, token);
    const QString modules = modulesFolder(root, token);
    // "modules" lies in the common git folder, beside the configuration that initialising a submodule writes.
    const QString configuration = QFileInfo(modules).dir().filePath(u"config"_s);
    const QList<SubmodulePaths::Submodule> listed = SubmodulePaths::listed(plain_, root, token);

    for (const QString& path : paths) {
        GitEnvironment environment = TransportEnvironment::create(nullptr);
        QStringList arguments = TransportEnvironment::setup(std::nullopt);
        // Disposed when this path's git has ended, whatever happened.
        const std::unique_ptr<LentCredential> credential = brokers ? brokers(token) : nullptr;
        if (credential) {
            TransportEnvironment::requireAskPass(askPassPath_);
            environment = laidOver(environment, credential->environment(*askPassPath_));
            arguments.append(credential->arguments());
        }

        std::optional<NewClone> newClone;
        for (const SubmodulePaths::Submodule& submodule : listed) {
            if (submodule.path == path) {
                newClone
                    = NewClone::of(QDir(modules).filePath(submodule.name), QDir::cleanPath(QDir(root).filePath(path)));
                break;
            }
        }

        arguments = TransportEnvironment::forSubmodules(arguments, fileProtocol);
        arguments.append(
            { u"submodule"_s, u"update"_s, u"--init"_s, u"--recursive"_s, u"--progress"_s, u"--"_s, path });
        // The lock files a stopped update leaves in the superproject's configuration or the submodules' folders.
        const StoppedWriteLock locks({ configuration, modules + u"/*"_s });
        GitResult result;
        try {
            result = runner_->run(root, arguments, token,
                GitRunOptions {
                    .environment = environment,
                    .progress = credential ? nullptr : progress,
                    .literalPathspecs = true,
                    .idleLimit = limit_,
                });
        } catch (const Domain::OperationCanceledException&) {
            locks.release();
            if (newClone)
                newClone->takeBack();
            throw;
        }
        if (result.exitCode == 0)
            continue;
        QString text = GitOutputText::raw(result);
        if (credential)
            text = credential->redact(text);
        text = addressPasswordsHidden(root, text, token);
        failures.append(GitOutputRedaction::redact(text).trimmed());
    }
    return failures.join(u'\n');
}

QString SubmoduleTransfer::addressPasswordsHidden(
    const QString& root, const QString& text, const Domain::CancellationToken& token) const
{
    const GitResult result
        = plain_.run(root, { u"config"_s, u"--null"_s, u"--get-regexp"_s, u"^submodule\\..*\\.url$"_s }, token,
            { .allowedExit = AllowedExit::zeroOrOne });
    if (result.exitCode != 0)
        return text;
    QString hidden = text;
    for (const GitConfigEntry& entry : GitConfigParser::parse(result.standardOutput)) {
        if (!entry.value)
            continue;
        for (const QString& form : passwordForms(*entry.value))
            hidden.replace(form, u"[credential]"_s);
    }
    return hidden;
}

} // namespace Orvo::Infrastructure
