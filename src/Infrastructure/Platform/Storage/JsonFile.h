#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// One settings file as bytes: the file work under JsonFileStore. Loads read the whole file; saves write a fresh
// temporary sibling (the file's name, ".", 32 hexadecimal digits, ".tmp"), flush it and its folder to the disk
// and rename it over the file, so a reader meets the old document or the new one and never a part. Updates hold
// the lock file (the file's name followed by ".lock") from before the load until after the save, so updates
// exclude each other across threads and processes. One load or save of an instance runs at a time.
class JsonFile {
public:
    // Serialises a document into the open temporary file; a failure propagates and the save writes nothing.
    using Writer = std::function<QByteArray()>;

    JsonFile(QString path, qint64 byteLimit);

    const QString& path() const noexcept { return path_; }
    qint64 byteLimit() const noexcept { return byteLimit_; }
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

    // The file's bytes, or none when it does not exist. A file longer than the byte limit fails with the
    // IOException "I/O error occurred."; other failures are the IOException or AccessDeniedException of the call.
    std::optional<QByteArray> load(const Domain::CancellationToken& cancellation);

    // Writes the bytes to a temporary sibling, flushes it to the disk and moves it over the file. A cancellation
    // before the move leaves the file as it was; the temporary file never outlives the call.
    void save(const Writer& bytes, const Domain::CancellationToken& cancellation);

    // The name of a new temporary sibling of a file.
    static QString temporaryPath(const QString& path);

private:
    class Turn;

    QString path_;
    qint64 byteLimit_;
    std::mutex mutex_;
    std::condition_variable_any released_;
    bool busy_ = false;
};

} // namespace Orvo::Infrastructure
