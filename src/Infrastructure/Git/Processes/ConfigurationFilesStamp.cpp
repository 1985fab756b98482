/*
 * Feeds the program identity, the files and the extra bytes into one SHA-256, in the order given,
 * so the same files listed in another order give another stamp. Any doubt along the way ends the
 * work with no stamp instead of a partial one.
 */
#include "Infrastructure/Git/Processes/ConfigurationFilesStamp.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QCryptographicHash>

namespace Orvo::Infrastructure {

namespace {

constexpr qint64 stampedFileLimit = 1024 * 1024;

} // namespace

std::optional<QByteArray> ConfigurationFilesStamp::of(const PresetGitRunner& runner, const QStringList& files,
    Rules rules, const QByteArray& extra, const Domain::CancellationToken& token)
{
    // The same files may read otherwise to another git.
    const std::optional<QByteArray> program = GitProgramIdentity::of(runner);
    if (!program)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(*program);
    hash.addData(QByteArrayView("\0", 1));
    for (const QString& path : files) {
        // Outside the try block, so a cancellation reaches the caller and is not turned into an
        // empty result by the catch below.
        token.throwIfCancellationRequested();
        hash.addData(path.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        QByteArray bytes;
        try {
            std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(path);
            if (!file) {
                if (!rules.absentAllowed)
                    return std::nullopt;
                // Cannot be mistaken for a present file, whose entry starts with its size in
                // digits: an empty file adds "0" and a null byte here.
                hash.addData(QByteArrayView("absent\0", 7));
                continue;
            }
            char buffer[16384];
            for (qint64 count; (count = file->read(buffer, sizeof buffer)) > 0;) {
                bytes.append(buffer, count);
                // Checked per chunk, so at most 16 KiB beyond the limit is held; exactly 1048576
                // bytes still pass.
                if (bytes.size() > stampedFileLimit)
                    return std::nullopt;
            }
        } catch (const Domain::OrvoException&) {
            return std::nullopt;
        }
        // A file that includes another names one more file git reads, perhaps only under a condition.
        if (!rules.includesAllowed && bytes.toLower().contains("include"))
            return std::nullopt;
        // The size goes before the bytes so that content cannot run into the next path and make
        // two different sets of files hash alike.
        hash.addData(QByteArray::number(bytes.size()) + '\0');
        hash.addData(bytes);
    }
    hash.addData(extra);
    return hash.result();
}

} // namespace Orvo::Infrastructure
