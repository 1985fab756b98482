#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Orvo::Infrastructure {

// The reads the rebase and merge previews share: two commits resolved, the commits on each side counted, and a
// few commits read with their messages.
class PreviewReads {
public:
    PreviewReads() = delete;

    // Both revisions resolved to commit ids by one "rev-parse". Throws FormatException "Expected two commits." or
    // "Invalid object ID." for another answer, GitCommandException when a revision does not resolve.
    static std::pair<QString, QString> heads(const PresetGitRunner& runner, const QString& root, const QString& first,
        const QString& second, const Domain::CancellationToken& token);

    // (commits only reachable from the first, commits only reachable from the second). Throws FormatException
    // "Expected two commit counts." or for a count that is not a number, GitCommandException when git fails.
    static std::pair<int, int> counts(const PresetGitRunner& runner, const QString& root, const QString& first,
        const QString& second, const Domain::CancellationToken& token);
    // The same count started, to be read by counts(GitResult) once it is finished.
    static PresetGitRunner::Started startCounts(const PresetGitRunner& runner, const QString& root,
        const QString& first, const QString& second, const Domain::CancellationToken& token);
    static std::pair<int, int> counts(const GitResult& result);

    // The commits "log" lists with the extra arguments, in git's order, read from the stream record by record.
    // Throws GitCommandException when git fails, GitOutputLimitException for a record over 2 MiB and
    // FormatException for a record that is not a commit.
    static QList<Domain::HistoryCommit> commits(const PresetGitRunner& runner, const QString& root,
        const QStringList& extraArguments, int expectedCount, const Domain::CancellationToken& token);
    // The same listing started, to be read by commits(Started&, int).
    static PresetGitRunner::Started startCommits(const PresetGitRunner& runner, const QString& root,
        const QStringList& extraArguments, const Domain::CancellationToken& token);
    static QList<Domain::HistoryCommit> commits(PresetGitRunner::Started& run, int expectedCount);

    // A trimmed text of decimal digits only as a 32-bit number; throws FormatException otherwise.
    static int number(const QString& text);
    // Standard output decoded leniently and trimmed at both ends.
    static QString text(const GitResult& result);

    // One commit of the six-field record (id, parents, author name, author e-mail, author date, message).
    static Domain::HistoryCommit commit(QByteArrayView record);
    // The first paragraph of a message on one line, at most 1,024 characters.
    static QString subject(QByteArrayView message);
};

} // namespace Orvo::Infrastructure
