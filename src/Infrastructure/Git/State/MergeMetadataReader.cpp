/*
 * Builds the record of a merge in progress, with MERGE_HEAD as the file that decides whether there
 * is one. A single pass over five entries feeds both the fingerprint and the values, which are
 * then judged for what can be continued. A merge that cannot be continued still gives a record,
 * with the reason in its limitation text.
 */
#include "Infrastructure/Git/State/MergeMetadataReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"
#include "Infrastructure/Git/State/StateFile.h"

#include <QCryptographicHash>
#include <QDir>

#include <array>

namespace Orvo::Infrastructure {

namespace {

constexpr qint64 valueLimit = 65536;

// Strips only line ends, so trailing spaces of a merge message stay: "abc \r\n\n" becomes "abc ".
QString withoutTrailingLineEnds(QString text)
{
    qsizetype length = text.size();
    while (length > 0 && (text[length - 1] == u'\r' || text[length - 1] == u'\n'))
        --length;
    text.truncate(length);
    return text;
}

} // namespace

std::optional<Domain::RepositoryMerge> MergeMetadataReader::read(
    const QString& gitDirectory, const RootRefs& rootRefs, const Domain::CancellationToken& token)
{
    if (gitDirectory.isEmpty())
        throw Domain::ArgumentException(QStringLiteral("A git directory is required."));
    const QDir folder(gitDirectory);
    if (!ReadOnlyFile::isFile(folder.filePath(QStringLiteral("MERGE_HEAD"))))
        return std::nullopt;

    // The order fixes both the indexes used on values below and the sequence of bytes hashed, so a
    // change to it changes every fingerprint.
    static const std::array<QString, 5> entries { QStringLiteral("MERGE_HEAD"), QStringLiteral("ORIG_HEAD"),
        QStringLiteral("MERGE_MSG"), QStringLiteral("MERGE_MODE"), QStringLiteral("MERGE_AUTOSTASH") };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::array<QString, 5> values;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString& name = entries[i];
        std::optional<QString> rootRef;
        if (name == u"ORIG_HEAD" || name == u"MERGE_AUTOSTASH")
            rootRef = rootRefs.value(name);
        const QString path = folder.filePath(name);
        // A root ref wins over a file of the same name, which is then not read.
        const bool fileExists = !rootRef && ReadOnlyFile::isFile(path);
        // The presence byte tells an absent entry from an empty one: absent adds 0 0, an empty ref
        // value adds 1 0.
        const char presence = rootRef || fileExists ? 1 : 0;
        hash.addData(QByteArrayView(&presence, 1));
        if (rootRef) {
            hash.addData(rootRef->toUtf8());
            values[i] = *rootRef;
        } else if (fileExists) {
            values[i] = withoutTrailingLineEnds(StateFile::read(path, hash, valueLimit, token));
        }
        hash.addData(QByteArrayView("\0", 1));
    }

    const QString& incoming = values[0];
    const QString& original = values[1];
    // An octopus merge has one id per line in MERGE_HEAD. The inner line ends remain, so the value
    // is no single id and fails here.
    const bool headsValid = Domain::GitObjectId::isValid(incoming) && Domain::GitObjectId::isValid(original);
    QString limitation;
    if (!headsValid)
        limitation = QStringLiteral("Only a merge with one incoming commit and a valid original HEAD can be continued "
                                    "in Orvo. Use your Git tools.");
    else if (rootRefs.contains(QStringLiteral("MERGE_AUTOSTASH")))
        limitation = QStringLiteral("This merge uses an autostash. Continue or abort it in your Git tools.");

    // Each id is judged by itself, so one can be present while the other is absent.
    return Domain::RepositoryMerge { .incomingHead
        = Domain::GitObjectId::isValid(incoming) ? std::optional(incoming) : std::nullopt,
        .originalHead = Domain::GitObjectId::isValid(original) ? std::optional(original) : std::nullopt,
        .message = values[2],
        .fingerprint = StateFile::fingerprint(hash),
        .limitation = limitation };
}

} // namespace Orvo::Infrastructure
