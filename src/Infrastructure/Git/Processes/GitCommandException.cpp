/*
 * Turns a failed run into an exception: raw bytes are decoded, redacted and only then cut by the
 * constructor, so redaction sees the whole text.
 */
#include "Infrastructure/Git/Processes/GitCommandException.h"

#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure {

namespace {

QString bounded(const QString& text)
{
    if (text.size() <= GitCommandException::maximumStandardError)
        return text;
    qsizetype end = GitCommandException::maximumStandardError;
    // A cut between the two halves of a surrogate pair would leave a broken character, so 16383
    // characters are kept instead of 16384. The ellipsis comes on top of that length.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.first(end) + QChar(0x2026);
}

QString describe(int exitCode)
{
    return QStringLiteral("Git failed with exit code %1.").arg(exitCode);
}

} // namespace

GitCommandException::GitCommandException(int exitCode, QString subcommand, const QString& standardError)
    : OrvoException(describe(exitCode))
    , exitCode_(exitCode)
    , subcommand_(std::move(subcommand))
    , standardError_(bounded(standardError))
{
}

GitCommandException GitCommandException::fromOutput(int exitCode, QString subcommand, const QByteArray& standardError)
{
    return GitCommandException(
        exitCode, std::move(subcommand), GitOutputRedaction::redact(Domain::decodeLenient(standardError)));
}

QString GitCommandException::subcommandOf(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-c") || argument == QLatin1String("-C")) {
            // Skips the option's value, which has no dash and would pass for the subcommand: "-c",
            // "core.longpaths=true", "log" gives "log".
            ++i;
            continue;
        }
        if (!argument.startsWith(u'-'))
            return argument;
    }
    return {};
}

} // namespace Orvo::Infrastructure
