/*
 * Runs short git commands through a caller's runner and turns their output into commit ids, counts
 * and commits. Counting and listing each come in two halves, a start that launches git and a
 * reader that takes the started run or its result, and the one-call forms simply chain the two.
 * Small answers pass through text() and are split there, while commits are cut from the output
 * stream one record at a time. No state is kept between calls, and an answer of the wrong shape
 * ends in a FormatException rather than a partial result.
 */
#include "Infrastructure/Git/Branches/PreviewReads.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/History/CommitSummary.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"

namespace Orvo::Infrastructure {

using Domain::FormatException;
using Domain::HistoryCommit;

namespace {

// Must match the placeholders of the log format in startCommits: the stream reader uses it to find
// where a record ends, and commit() to split one.
constexpr int commitFields = 6;

QStringList nonEmptyLines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

std::pair<QString, QString> PreviewReads::heads(const PresetGitRunner& runner, const QString& root,
    const QString& first, const QString& second, const Domain::CancellationToken& token)
{
    // The ^{commit} suffix peels an annotated tag to its commit and makes git fail for an object
    // that leads to none. One id is printed per argument, in argument order, so ids[0] belongs to
    // first.
    const GitResult result = runner.run(root,
        { QStringLiteral("rev-parse"), first + QStringLiteral("^{commit}"), second + QStringLiteral("^{commit}") },
        token);
    const QStringList ids = nonEmptyLines(text(result));
    if (ids.size() != 2)
        throw FormatException(QStringLiteral("Expected two commits."));
    Domain::GitObjectId::validate(ids[0]);
    Domain::GitObjectId::validate(ids[1]);
    return { ids[0], ids[1] };
}

std::pair<int, int> PreviewReads::counts(const PresetGitRunner& runner, const QString& root, const QString& first,
    const QString& second, const Domain::CancellationToken& token)
{
    return counts(startCounts(runner, root, first, second, token).finish());
}

PresetGitRunner::Started PreviewReads::startCounts(const PresetGitRunner& runner, const QString& root,
    const QString& first, const QString& second, const Domain::CancellationToken& token)
{
    // The three-dot range covers what either side has and the other lacks, and --left-right splits
    // the count by side. The closing "--" keeps git from taking the range for a path.
    return runner.start(root,
        { QStringLiteral("rev-list"), QStringLiteral("--left-right"), QStringLiteral("--count"),
            first + QStringLiteral("...") + second, QStringLiteral("--") },
        token);
}

std::pair<int, int> PreviewReads::counts(const GitResult& result)
{
    // Git prints both counts on one line with a tab between: "3\t5" becomes { 3, 5 }, three
    // commits only on the first side and five only on the second.
    const QStringList fields = text(result).split(QLatin1Char('\t'));
    if (fields.size() != 2)
        throw FormatException(QStringLiteral("Expected two commit counts."));
    return { number(fields[0]), number(fields[1]) };
}

QList<HistoryCommit> PreviewReads::commits(const PresetGitRunner& runner, const QString& root,
    const QStringList& extraArguments, int expectedCount, const Domain::CancellationToken& token)
{
    PresetGitRunner::Started run = startCommits(runner, root, extraArguments, token);
    return commits(run, expectedCount);
}

PresetGitRunner::Started PreviewReads::startCommits(const PresetGitRunner& runner, const QString& root,
    const QStringList& extraArguments, const Domain::CancellationToken& token)
{
    // NUL separates the fields and, through -z, ends each commit, because names and messages may
    // hold spaces and line breaks. The message comes last, and the --no options keep decorations,
    // notes and signature checks out of the output whatever the configuration says.
    QStringList arguments { QStringLiteral("log"), QStringLiteral("--no-decorate"), QStringLiteral("--no-notes"),
        QStringLiteral("--no-show-signature"), QStringLiteral("--encoding=UTF-8"), QStringLiteral("-z"),
        QStringLiteral("--format=%H%x00%P%x00%aN%x00%aE%x00%aI%x00%B") };
    arguments += extraArguments;
    arguments.append(QStringLiteral("--"));
    return runner.start(root, arguments, token);
}

QList<HistoryCommit> PreviewReads::commits(PresetGitRunner::Started& run, int expectedCount)
{
    return run.stream<QList<HistoryCommit>>(
        [expectedCount](GitOutputStream& output, const Domain::CancellationToken& readToken) {
            QList<HistoryCommit> commits;
            // The expected count only sizes the list. It neither limits nor checks how many
            // commits are read, and a negative one reserves nothing.
            commits.reserve(qMax(0, expectedCount));
            GitRecordStream records(output);
            while (const std::optional<QByteArrayView> record = records.read(readToken, commitFields))
                commits.append(commit(*record));
            return commits;
        });
}

int PreviewReads::number(const QString& text)
{
    const Decimal<int> number = GitBytes::decimal<int>(text.trimmed());
    // Tested before the missing value, so that a number beyond the int range gets its own message
    // instead of the plain format error.
    if (number.tooLarge)
        throw FormatException(QStringLiteral("Value was either too large or too small for an Int32."));
    if (!number.value)
        throw FormatException();
    return *number.value;
}

QString PreviewReads::text(const GitResult& result)
{
    return GitBytes::decodeLenient(result.standardOutput).trimmed();
}

HistoryCommit PreviewReads::commit(QByteArrayView record)
{
    QList<QByteArrayView> fields;
    fields.reserve(commitFields);
    qsizetype start = 0;
    // Cuts off the five leading fields at their NULs; whatever remains is the message. The fields
    // are views into the record, whose bytes must therefore stay valid until the summary is built.
    for (int field = 0; field < commitFields - 1; ++field) {
        const qsizetype end = record.indexOf('\0', start);
        if (end < 0)
            throw FormatException(QStringLiteral("Incomplete Git record."));
        fields.append(record.sliced(start, end - start));
        start = end + 1;
    }
    fields.append(record.sliced(start));
    return CommitSummary::of(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

QString PreviewReads::subject(QByteArrayView message)
{
    return CommitSummary::subject(message);
}

} // namespace Orvo::Infrastructure
