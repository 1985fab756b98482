/*
 * Adds one line to the top-level .gitignore and lets git judge the result. The request is checked
 * and the file read before anything is written, and the append reports whether none, all or part
 * of the bytes went in, since each calls for another answer. From the write on, a failure is
 * answered as Uncertain and not thrown, because the file has already changed. When the pattern is
 * already there, nothing is written and git is asked on the caller's token.
 */
#include "Infrastructure/Git/Index/IgnoreWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Ignore/IgnoreFile.h"
#include "Domain/Presentation/Text/IgnoreText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace IgnoreText = Domain::IgnoreText;

namespace {

// How an append ended: nothing written, all of it, or only part of it.
enum class Appended { Nothing, Whole, Part };

// Appends the bytes to the file without following a link at its place; creates the file when missing.
Appended appendTo(const QString& path, const QByteArray& bytes)
{
    // O_NOFOLLOW makes the open fail if a link took the file's place after the caller's own link
    // check. O_APPEND puts each write at the end of the file as it is then, so lines another
    // program added since the read are not overwritten.
    const int file
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return Appended::Nothing;
    qsizetype written = 0;
    // One write may take fewer bytes than offered: of 20 bytes the first may take 12, and the next
    // round offers the last 8. An interrupted call is repeated; another error, or zero bytes
    // taken, ends the loop.
    while (written < bytes.size()) {
        const ssize_t now = ::write(file, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            break;
        written += now;
    }
    // Some file systems report a failed write at close, so full success needs both. If all bytes
    // were taken but close failed, the answer is Part, which the caller reports as Uncertain.
    const bool closed = ::close(file) == 0;
    if (written == bytes.size() && closed)
        return Appended::Whole;
    return written == 0 ? Appended::Nothing : Appended::Part;
}

} // namespace

IgnoreWriter::IgnoreWriter(WriteCommandRunner runner)
    : runner_(std::move(runner))
{
}

GitWriteResult IgnoreWriter::ignore(
    const Domain::IgnoreRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& pattern = request.pattern;
    // A line break or NUL would make the pattern more than the one line it claims to be.
    if (pattern.isEmpty() || pattern.contains(u'\n') || pattern.contains(u'\r') || pattern.contains(QChar(u'\0')))
        return GitWriteResult::rejected(QStringLiteral("A line of .gitignore cannot be empty or hold a line break."));
    const QString& root = state.root;
    const QString file = QDir(root).filePath(QStringLiteral(".gitignore"));
    if (RepositoryPathGuard::hasLink(root, file))
        return GitWriteResult::rejected(IgnoreText::linked());

    // Stays empty when there is no .gitignore yet; the append then creates the file.
    QByteArray content;
    {
        QFile existing(file);
        if (existing.exists()) {
            if (!existing.open(QIODevice::ReadOnly))
                throw Domain::IOException(QStringLiteral("The repository's .gitignore could not be read."));
            content = existing.readAll();
        }
    }
    // Holds the bytes to append, or nothing when no line needs to be added; the code below uses
    // that difference to choose the token, the handling of failures and the wording.
    const std::optional<QString> addition = Domain::IgnoreFile::addition(content, pattern);
    // The last point where a stop leaves the file untouched, so it stands directly before the
    // append.
    token.throwIfCancellationRequested();
    if (addition) {
        switch (appendTo(file, addition->toUtf8())) {
        case Appended::Nothing:
            throw Domain::IOException(QStringLiteral("The repository's .gitignore could not be written."));
        case Appended::Part:
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                .message = Domain::WriteOutcomeText::unverified() };
        case Appended::Whole: break;
        }
    }

    // From here on the line is written: git's answer comes on a token of its own.
    const CancellationSource verification;
    verification.cancelAfter(verificationLimit);
    GitResult listed;
    try {
        // With --no-index git judges the path by the patterns alone; without it a tracked file
        // would count as not ignored. Exit code 0 means that a pattern matches.
        listed = runner_.run(root,
            { QStringLiteral("check-ignore"), QStringLiteral("--quiet"), QStringLiteral("--no-index"),
                QStringLiteral("--"), QStringLiteral("./") + request.path.display() },
            addition ? verification.token() : token, { .pathspecMagic = true });
    } catch (const std::exception&) {
        // Without a line written nothing changed, and the router words the failure.
        if (!addition)
            throw;
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::unverified() };
    }
    const QString details = GitOutputText::details(listed);
    if (listed.exitCode == 0)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Succeeded, .message = IgnoreText::ignored(pattern), .details = details
        };
    return GitWriteResult::rejected(
        addition ? IgnoreText::addedButListed(pattern) : IgnoreText::alreadyListed(), details);
}

} // namespace Orvo::Infrastructure
