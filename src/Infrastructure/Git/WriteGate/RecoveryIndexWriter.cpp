#include "Infrastructure/Git/WriteGate/RecoveryIndexWriter.h"

#include "Domain/Errors/SystemErrors.h"
#include "Domain/Presentation/Text/RecoveryIndexText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <variant>

namespace Orvo::Infrastructure {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RecoveryIndexAction;
namespace RecoveryIndexText = Domain::RecoveryIndexText;

namespace {

const QString writtenPrefix = QStringLiteral("orvo-write-");
const QString keptPrefix = QStringLiteral("orvo-recovery-");
const QString ending = QStringLiteral(".index");
constexpr int attempts = 100;

QStringList recoveryIndexes(const QDir& folder)
{
    return folder.entryList(
        { writtenPrefix + u'*' + ending }, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::Name);
}

// Renames the file to the path, never over an existing entry: 0, or the errno value.
int renameNew(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system without that rename: a second name is made only where no entry is.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    if (::unlink(source.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

// Keeps the recovery index under the first free kept name: its path, or the errno value of the failure.
std::variant<QString, int> keep(const QDir& folder, const QString& name)
{
    int error = EEXIST;
    for (int attempt = 1; attempt <= attempts && error == EEXIST; ++attempt) {
        const QString kept = folder.filePath(RecoveryIndexWriter::keptName(name, attempt));
        error = renameNew(folder.filePath(name), kept);
        if (error == 0)
            return kept;
    }
    return error;
}

int discard(const QDir& folder, const QString& name)
{
    return ::unlink(QFile::encodeName(folder.filePath(name)).constData()) == 0 ? 0 : errno;
}

QString done(RecoveryIndexAction action, const QStringList& kept, qsizetype discarded)
{
    if (action == RecoveryIndexAction::Keep)
        return kept.isEmpty() ? QString() : RecoveryIndexText::kept(kept);
    return discarded == 0 ? QString() : RecoveryIndexText::discarded(discarded);
}

// Sets the stale "index.lock" aside: kept under a name of its own beside the first recovery index when it holds
// anything, deleted otherwise. The path it was kept under (empty when deleted), or the errno value of the failure.
std::variant<QString, int> setLockAside(const QDir& folder, bool keeping, const QString& beside)
{
    const QString lock = folder.filePath(QStringLiteral("index.lock"));
    if (keeping && QFileInfo(lock).size() > 0) {
        int error = EEXIST;
        for (int attempt = 1; attempt <= attempts && error == EEXIST; ++attempt) {
            QString name = RecoveryIndexWriter::keptName(beside, attempt);
            name.insert(name.size() - ending.size(), QStringLiteral("-lock"));
            const QString kept = folder.filePath(name);
            error = renameNew(lock, kept);
            if (error == 0)
                return kept;
        }
        return error;
    }
    if (::unlink(QFile::encodeName(lock).constData()) != 0)
        return errno;
    return QString();
}

} // namespace

QString RecoveryIndexWriter::keptName(const QString& name, int attempt)
{
    QString rest = name.mid(writtenPrefix.size());
    rest.chop(ending.size());
    return keptPrefix + rest + (attempt > 1 ? u'-' + QString::number(attempt) : QString()) + ending;
}

GitWriteResult RecoveryIndexWriter::write(const Domain::RecoveryIndexRequest& request,
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    const QDir folder(state.gitDirectory.value_or(QString()));
    const bool keeping = request.action == RecoveryIndexAction::Keep;
    std::optional<QString> lockKept;
    if (request.indexLock) {
        // The lock a program that no longer runs left goes first, so that this write can take the index's lock
        // itself; only while that is still so, and the recovery indexes are those shown.
        const QStringList found = recoveryIndexes(folder);
        if (QSet<QString>(found.begin(), found.end()) != QSet<QString>(request.names.begin(), request.names.end()))
            return GitWriteResult::rejected(RecoveryIndexText::changed());
        if (!RepositoryLimitationScanner::indexLock(folder.path(), { state.root, folder.path() }).stale)
            return GitWriteResult::rejected(RecoveryIndexText::lockInUse());
        token.throwIfCancellationRequested();
        const std::variant<QString, int> aside
            = setLockAside(folder, keeping, request.names.isEmpty() ? QString() : request.names.first());
        if (const int* error = std::get_if<int>(&aside))
            return GitWriteResult::rejected(RecoveryIndexText::failed(
                keeping, QStringLiteral("index.lock"), Domain::SystemErrors::text(*error), QString()));
        lockKept = std::get<QString>(aside);
        if (request.names.isEmpty()) {
            if (QFileInfo::exists(folder.filePath(QStringLiteral("index.lock"))))
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = RecoveryIndexText::lockInUse() };
            return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                .message = RecoveryIndexText::lockRemoved() };
        }
    }
    // Once the stale lock is set aside, a refusal is no longer one that changed nothing.
    const auto refused = [&](const QString& sentence) {
        GitWriteResult result = GitWriteResult::rejected(sentence);
        if (lockKept)
            result.outcome = GitWriteOutcome::Uncertain;
        return result;
    };
    const std::unique_ptr<IndexTransaction> lock = IndexTransaction::tryBegin(folder.path());
    if (!lock)
        return refused(Domain::WriteOutcomeText::indexLocked());
    const QStringList found = recoveryIndexes(folder);
    if (QSet<QString>(found.begin(), found.end()) != QSet<QString>(request.names.begin(), request.names.end()))
        return refused(RecoveryIndexText::changed());
    if (!lockKept)
        token.throwIfCancellationRequested();

    QStringList kept;
    qsizetype discarded = 0;
    for (const QString& name : request.names) {
        int error = 0;
        if (keeping) {
            const std::variant<QString, int> outcome = keep(folder, name);
            if (const QString* path = std::get_if<QString>(&outcome))
                kept.append(*path);
            else
                error = std::get<int>(outcome);
        } else {
            error = discard(folder, name);
            discarded += error == 0 ? 1 : 0;
        }
        if (error != 0) {
            const QString before = done(request.action, kept, discarded);
            const QString sentence
                = RecoveryIndexText::failed(keeping, name, Domain::SystemErrors::text(error), before);
            // Nothing changed yet: a refusal. Some indexes set aside already: what was done stays, to be reviewed.
            if (before.isEmpty())
                return refused(sentence);
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = sentence };
        }
    }

    // The git directory read again: none of the named indexes may be left.
    const QStringList left = recoveryIndexes(folder);
    for (const QString& name : request.names) {
        if (left.contains(name))
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = RecoveryIndexText::changed() };
    }
    QString message = done(request.action, kept, discarded);
    if (lockKept && keeping)
        message += u' ' + RecoveryIndexText::lockKept(*lockKept);
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = message };
}

} // namespace Orvo::Infrastructure
