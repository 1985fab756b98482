#include "Infrastructure/Git/WriteGate/RecoveryIndexWriter.h"

#include "Domain/Errors/SystemErrors.h"
#include "Domain/Presentation/Text/RecoveryIndexText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include <QDir>
#include <QFile>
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
    const std::unique_ptr<IndexTransaction> lock = IndexTransaction::tryBegin(folder.path());
    if (!lock)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::indexLocked());
    const QStringList found = recoveryIndexes(folder);
    if (QSet<QString>(found.begin(), found.end()) != QSet<QString>(request.names.begin(), request.names.end()))
        return GitWriteResult::rejected(RecoveryIndexText::changed());
    token.throwIfCancellationRequested();

    const bool keeping = request.action == RecoveryIndexAction::Keep;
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
                return GitWriteResult::rejected(sentence);
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = sentence };
        }
    }

    // The git directory read again: none of the named indexes may be left.
    const QStringList left = recoveryIndexes(folder);
    for (const QString& name : request.names) {
        if (left.contains(name))
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = RecoveryIndexText::changed() };
    }
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = done(request.action, kept, discarded) };
}

} // namespace Orvo::Infrastructure
