/*
 * Reads the state of a stopped or running rebase into one record, hashing each entry as it is
 * read. The state files come first, then one message file chosen from what they say, then
 * REBASE_HEAD from the root refs; the fingerprint is taken after all of them. The texts are kept
 * by name, so the later steps work out branch, ids, fold state and limitation from the same
 * reading that was hashed. A rebase of the apply backend skips all this and gets a fixed record.
 */
#include "Infrastructure/Git/State/RebaseMetadataReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Rebase/RewriteTodo.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/StateFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>

namespace Orvo::Infrastructure {

namespace {

constexpr qint64 entryLimit = 4194304;

// The running hash and the texts of one read of the rebase state.
class RebaseEntries {
public:
    RebaseEntries()
        : hash_(QCryptographicHash::Sha256)
    {
    }

    // Adds the entry to the hash: its name and a NUL, then a byte 1 and the file as StateFile
    // hashes it when it exists, then a byte 0. Keeps the text as read.
    std::optional<QString> readFile(const QString& name, const QString& path, const Domain::CancellationToken& token)
    {
        // Stays empty for a missing file, and is stored that way too.
        std::optional<QString> text;
        addName(name);
        if (ReadOnlyFile::isFile(path)) {
            addByte(1);
            text = StateFile::read(path, hash_, entryLimit, token);
        }
        addByte(0);
        texts_.insert(name, text);
        return text;
    }

    // Adds an entry whose value is a root ref rather than a file.
    void addValue(const QString& name, const std::optional<QString>& value)
    {
        addName(name);
        if (value) {
            addByte(1);
            hash_.addData(value->toUtf8());
        }
        addByte(0);
    }

    // An unknown name gives an empty optional as well, so an entry never read looks like a missing
    // file.
    std::optional<QString> text(const QString& name) const { return texts_.value(name); }
    bool exists(const QString& name) const { return texts_.value(name).has_value(); }
    QString fingerprint() const { return StateFile::fingerprint(hash_); }

private:
    void addName(const QString& name)
    {
        // The NUL ends the name, so that its last letters cannot run into the presence byte and
        // content that follow.
        hash_.addData(name.toUtf8());
        addByte(0);
    }

    void addByte(char byte) { hash_.addData(QByteArrayView(&byte, 1)); }

    QCryptographicHash hash_;
    QHash<QString, std::optional<QString>> texts_;
};

// The trimmed text of msgnum as a decimal number of digits only; 0 for anything else.
int linesDone(const std::optional<QString>& text)
{
    if (!text)
        return 0;
    return GitBytes::decimal<int>(text->trimmed()).value.value_or(0);
}

// Git ends these files with a line end, hence the trim before the check. Missing and malformed ids
// both give nothing.
std::optional<QString> validId(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (!Domain::GitObjectId::isValid(trimmed))
        return std::nullopt;
    return trimmed;
}

// Reads none of the backend's files, so the fingerprint stays the same while such a rebase
// advances. The limitation tells the user why the other fields are empty.
Domain::RepositoryRebase applyBackendPlaceholder()
{
    return Domain::RepositoryRebase { .branch = QString(),
        .onto = QString(),
        .origHead = QString(),
        .message = QString(),
        .fingerprint = RebaseMetadataReader::applyFingerprint(),
        .limitation = QStringLiteral("This rebase uses Git's apply backend. Continue or abort it in your Git tools.") };
}

} // namespace

std::optional<Domain::RepositoryRebase> RebaseMetadataReader::read(
    const QString& gitDirectory, const RootRefs& rootRefs, const Domain::CancellationToken& token)
{
    if (gitDirectory.isEmpty())
        throw Domain::ArgumentException(QStringLiteral("A git directory is required."));
    const QDir git(gitDirectory);
    const QString stateFolder = git.filePath(QStringLiteral("rebase-merge"));
    if (!ReadOnlyFile::isFolder(stateFolder)) {
        // Both rebase and mailbox apply use this folder; the "applying" file marks the mailbox
        // apply, which is no rebase.
        if (ReadOnlyFile::isFolder(git.filePath(QStringLiteral("rebase-apply")))
            && !ReadOnlyFile::isFile(git.filePath(QStringLiteral("rebase-apply/applying"))))
            return applyBackendPlaceholder();
        return std::nullopt;
    }
    const QDir state(stateFolder);

    // The order is part of the fingerprint. "end" is only hashed: its text is not used below.
    static const QStringList names { QStringLiteral("head-name"), QStringLiteral("onto"), QStringLiteral("orig-head"),
        QStringLiteral("msgnum"), QStringLiteral("end"), QStringLiteral("stopped-sha"), QStringLiteral("amend"),
        QStringLiteral("done"), QStringLiteral("git-rebase-todo"), QStringLiteral("message"),
        QStringLiteral("autostash"), QStringLiteral("squash-onto"), QStringLiteral("current-fixups") };
    RebaseEntries entries;
    for (const QString& name : names)
        entries.readFile(name, state.filePath(name), token);

    const QString fixups = entries.text(QStringLiteral("current-fixups")).value_or(QString());
    // current-fixups names the folds git is working on. With folds pending and no message file,
    // the fold was put back, which also counts as not committed. With a message file it counts as
    // not committed only while "amend" exists. Without pending folds both flags are false.
    const bool foldPending = !fixups.trimmed().isEmpty();
    const bool hasMessage = entries.exists(QStringLiteral("message"));
    const bool amend = entries.exists(QStringLiteral("amend"));
    const bool foldPutBack = foldPending && !hasMessage;
    const bool foldNotCommitted = foldPutBack || (foldPending && amend);

    std::optional<QString> message = entries.text(QStringLiteral("message"));
    if (!message) {
        // The fallback is read through entries, so its name and text join the fingerprint and an
        // edited message changes it. A fold not committed has its combined message in
        // message-squash; otherwise MERGE_MSG in the git directory is used.
        message = foldNotCommitted
            ? entries.readFile(
                QStringLiteral("message-squash"), state.filePath(QStringLiteral("message-squash")), token)
            : entries.readFile(QStringLiteral("MERGE_MSG"), git.filePath(QStringLiteral("MERGE_MSG")), token);
    }

    const std::optional<QString> rebaseHead = rootRefs.value(QStringLiteral("REBASE_HEAD"));
    entries.addValue(QStringLiteral("REBASE_HEAD"), rebaseHead);

    const QString headName = entries.text(QStringLiteral("head-name")).value_or(QString()).trimmed();
    const QString onto = entries.text(QStringLiteral("onto")).value_or(QString()).trimmed();
    const QString origHead = entries.text(QStringLiteral("orig-head")).value_or(QString()).trimmed();
    // REBASE_HEAD comes first; stopped-sha stands in when that ref is missing or holds no valid
    // id.
    std::optional<QString> stopped = validId(rebaseHead);
    if (!stopped)
        stopped = validId(entries.text(QStringLiteral("stopped-sha")));

    // "refs/heads/topic" gives "topic"; text without that prefix, such as git's "detached HEAD",
    // gives an empty branch.
    const QString branch = HeadReader::localBranchName(headName).value_or(QString());

    // The first reason that holds wins, so an autostash is reported only for a rebase of a branch
    // with two valid ids.
    QString limitation;
    if (branch.isEmpty())
        limitation = QStringLiteral("This rebase started on a detached HEAD. Continue or abort it in your Git tools.");
    else if (!Domain::GitObjectId::isValid(onto) || !Domain::GitObjectId::isValid(origHead))
        limitation = QStringLiteral("Git's rebase state could not be read. Continue or abort it in your Git tools.");
    else if (entries.exists(QStringLiteral("autostash")))
        limitation = QStringLiteral("This rebase uses an autostash. Continue or abort it in your Git tools.");

    const QString todo = entries.text(QStringLiteral("git-rebase-todo")).value_or(QString());
    const bool foldRepeatsMessage = foldPutBack && Domain::RewriteTodo::repeatsMessage(todo, fixups);
    // A fold git took off its todo list and was stopped before it applied: the last done step is the fold the
    // current fixups name last, to be put back and folded again, not a plan changed since.
    const QString lastDone = Domain::RewriteTodo::lastStep(entries.text(QStringLiteral("done")).value_or(QString()));
    const bool foldPlanChanged = foldPutBack && !Domain::RewriteTodo::foldsAgain(todo, fixups)
        && !Domain::RewriteTodo::foldsAgain(lastDone, fixups);

    // With a squash-onto file, which git writes for a rebase from the root without a given base,
    // onto is a commit git made itself and is left empty here, though its real value was checked
    // above. "amend" alone means a stop for editing; together with a pending fold it means the
    // fold is not committed, so stoppedForEdit is false.
    return Domain::RepositoryRebase { .branch = branch,
        .onto = entries.exists(QStringLiteral("squash-onto")) ? QString() : onto,
        .origHead = origHead,
        .linesDone = linesDone(entries.text(QStringLiteral("msgnum"))),
        .done = Domain::RewriteTodo::parse(entries.text(QStringLiteral("done")).value_or(QString())),
        .todo = Domain::RewriteTodo::parse(todo),
        .stopped = stopped,
        .message = message.value_or(QString()),
        .fingerprint = entries.fingerprint(),
        .limitation = limitation,
        .stoppedForEdit = amend && !foldNotCommitted,
        .foldNotCommitted = foldNotCommitted,
        .foldPutBack = foldPutBack,
        .foldRepeatsMessage = foldRepeatsMessage,
        .foldPlanChanged = foldPlanChanged };
}

} // namespace Orvo::Infrastructure
