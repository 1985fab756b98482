/*
 * Builds the details of one commit from several git runs under a shared time limit. readCommit
 * calls read, which parses the output of "show", looks at the raw object when no parent is listed,
 * and then has files stream the list of changed files. Two steps have a cheaper second try: a read
 * that times out is repeated without the signature check, and a file list that git fails to
 * produce is repeated without the rename search.
 */
#include "Infrastructure/Git/History/CommitDetailsReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CommitText.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/History/CommitDiffArguments.h"
#include "Infrastructure/Git/History/CommitRecord.h"
#include "Infrastructure/Git/Parsing/FormatFailure.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/CommitObject.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace Orvo::Infrastructure {

namespace {

// Captured output read like a running git's.
class CapturedOutput : public GitOutputStream {
public:
    // Keeps only a view, so the captured bytes must outlive this object.
    explicit CapturedOutput(QByteArrayView bytes)
        : bytes_(bytes)
    {
    }

    qint64 read(char* buffer, qint64 size, const Domain::CancellationToken& token) override
    {
        token.throwIfCancellationRequested();
        // Hands out what is left, up to size: for 10 bytes and a size of 8 the calls return 8, 2
        // and then 0.
        const qint64 count = std::min(size, static_cast<qint64>(bytes_.size() - position_));
        std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(count));
        position_ += count;
        return count;
    }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// Texts that repeat across a long file list (modes, statuses, ids) held once.
class SharedTexts {
public:
    QString take(const QString& text)
    {
        // Copies of a QString share one buffer, so returning the stored text lets the equal new
        // one be freed.
        const auto found = texts_.constFind(text);
        if (found != texts_.cend())
            return *found;
        // A full table still serves the texts it holds; further new ones are returned unshared,
        // which keeps the table bounded.
        if (texts_.size() < CommitDetailsReader::sharedTexts)
            texts_.insert(text, text);
        return text;
    }

private:
    QHash<QString, QString> texts_;
};

} // namespace

CommitDetailsReader::CommitDetailsReader(PresetGitRunner runner, std::chrono::milliseconds limit)
    : runner_(std::move(runner))
    , limit_(limit)
{
}

// The limit covers the whole read, so a slow file list leads to the second attempt just as a slow
// signature check does. That attempt starts with a fresh limit: with the default of 30 seconds a
// call can take about 60. Its own timeout reaches the caller, as does any other exception from
// either attempt.
Domain::CommitDetails CommitDetailsReader::readCommit(
    const QString& root, const QString& id, const Domain::CancellationToken& token) const
{
    Domain::GitObjectId::validate(id);
    try {
        return ReadTimeout::run<Domain::CommitDetails>(
            limit_, [&](const Domain::CancellationToken& limited) { return read(root, id, true, limited); }, token);
    } catch (const Domain::TimeoutException&) {
        return ReadTimeout::run<Domain::CommitDetails>(
            limit_, [&](const Domain::CancellationToken& limited) { return read(root, id, false, limited); }, token);
    }
}

Domain::CommitDetails CommitDetailsReader::read(
    const QString& root, const QString& id, bool checkSignature, const Domain::CancellationToken& token) const
{
    // Checked here as well because read is public and can be called without readCommit.
    Domain::GitObjectId::validate(id);
    // --no-notes and --no-show-signature keep the user's configuration from adding text to the
    // output that the record parser does not expect. The closing "--" marks the id as a revision,
    // not a path.
    const GitResult shown = runner_.run(root,
        { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("--no-renames"), QStringLiteral("--no-notes"),
            QStringLiteral("--no-show-signature"), QStringLiteral("--encoding=UTF-8"), QStringLiteral("-z"),
            checkSignature ? CommitRecord::signedFormat() : CommitRecord::format(), id, QStringLiteral("--") },
        token);
    CapturedOutput output(shown.standardOutput);
    GitRecordStream records(output);
    // The count belongs to the format chosen above, so the two must change together.
    const std::optional<QByteArrayView> record = records.read(token, checkSignature ? 8 : 6);
    if (!record)
        failFormat("Missing commit.");

    Domain::CommitDetails details;
    if (checkSignature) {
        auto [commit, signature] = CommitRecord::parseSigned(*record, QString::fromUtf8(shown.standardError));
        details.commit = std::move(commit.summary);
        details.message = std::move(commit.message);
        details.signature = std::move(signature);
    } else {
        CommitRecord commit = CommitRecord::parse(*record);
        details.commit = std::move(commit.summary);
        details.message = std::move(commit.message);
        // NotFinished tells that no check was made in this read, which is not the same as a commit
        // without a signature.
        details.signature = Domain::CommitSignature { .check = Domain::SignatureCheck::NotFinished, .signer = {} };
    }

    // At the edge of a shallow clone git lists a commit without parents although its stored object
    // still names them. cat-file prints that stored object, so a parent named there tells such a
    // commit from a true root commit.
    if (details.parents().isEmpty()) {
        const GitResult object
            = runner_.run(root, { QStringLiteral("cat-file"), QStringLiteral("commit"), details.commit.id }, token);
        details.isShallowBoundary = CommitObject::namesParent(object.standardOutput);
    }

    // Without the rename search, a move from a.txt to b.txt is listed as two entries, a deletion
    // and an addition, instead of one with an original path. A failure of the second run is passed
    // on.
    try {
        details.files = files(root, details, { QStringLiteral("--find-renames=50%"), QStringLiteral("-l1000") }, token);
    } catch (const GitCommandException&) {
        details.files = files(root, details, { QStringLiteral("--no-renames") }, token);
    }
    details.fileNotice
        = details.files.size() == Domain::CommitDetails::maximumFiles ? Domain::CommitText::filesLimited() : QString();
    return details;
}

QList<Domain::FileDiffMetadata> CommitDetailsReader::files(const QString& root, const Domain::CommitDetails& details,
    const QStringList& extra, const Domain::CancellationToken& token) const
{
    const QStringList arguments = CommitDiffArguments::forCommit(details,
        QStringList { QStringLiteral("--raw"), QStringLiteral("-z"), QStringLiteral("--no-abbrev") } + extra,
        std::nullopt);
    using Files = QList<Domain::FileDiffMetadata>;
    return runner_.readStream<Files>(
        root, arguments,
        [](GitOutputStream& stream, const Domain::CancellationToken& readToken) -> std::pair<Files, bool> {
            GitRecordStream records(stream);
            SharedTexts shared;
            Files list;
            for (;;) {
                // The output may end only here, before a new entry; an end after a header is a
                // format error.
                const std::optional<QByteArrayView> header = records.read(readToken, 1);
                if (!header)
                    return { std::move(list), true };
                // Tested only once another header has arrived, so a list of exactly maximumFiles
                // entries still ends as complete. The false tells the runner that the rest of the
                // output is not wanted.
                if (list.size() == Domain::CommitDetails::maximumFiles)
                    return { std::move(list), false };
                const FileDiffParser::RawHeader raw = FileDiffParser::rawHeader(*header);
                Domain::GitObjectId::validate(raw.oldObject);
                Domain::GitObjectId::validate(raw.newObject);
                const std::optional<QByteArrayView> path = records.read(readToken, 1);
                if (!path)
                    failFormat("Missing path.");
                Domain::FileDiffMetadata entry { .path = Domain::GitPath(path->toByteArray()),
                    .status = shared.take(raw.status),
                    .oldMode = shared.take(raw.oldMode),
                    .newMode = shared.take(raw.newMode),
                    .oldObject = shared.take(raw.oldObject),
                    .newObject = shared.take(raw.newObject),
                    .originalPath = std::nullopt };
                // git puts a similarity score after the letter, as in R087, so only the start is
                // compared. These entries carry a second path that must be read even if unused, or
                // it would be taken for the next header.
                if (raw.status.startsWith(u'R') || raw.status.startsWith(u'C')) {
                    const std::optional<QByteArrayView> destination = records.read(readToken, 1);
                    if (!destination)
                        failFormat("Missing destination.");
                    // The first path is the old one: for old.txt followed by new.txt, originalPath
                    // becomes old.txt and path new.txt. The old path has to be saved before it is
                    // replaced.
                    entry.originalPath = entry.path;
                    entry.path = Domain::GitPath(destination->toByteArray());
                }
                list.append(std::move(entry));
            }
        },
        token);
}

} // namespace Orvo::Infrastructure
