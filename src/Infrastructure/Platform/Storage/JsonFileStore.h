#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Storage/FileLock.h"
#include "Infrastructure/Platform/Storage/JsonFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// The JSON form of one settings document: its compact UTF-8 writer and its strict reader. The reader is not
// given the literal null (the store answers none for it); its failures (FormatException) reach the caller.
template <typename T> struct JsonCodec {
    std::function<QByteArray(const T&)> write;
    std::function<T(QByteArrayView)> read;
};

// One JSON document in one settings file: load, atomic save and read-modify-write update under the lock file
// (see JsonFile). Nothing is kept between calls: every load reads the file again. The calls block; callers run
// them on a worker thread.
template <typename T> class JsonFileStore {
public:
    // The change of an update: the current document (none when there is no file) to the document to save.
    using Change = std::function<T(std::optional<T>)>;

    JsonFileStore(QString path, JsonCodec<T> codec, qint64 byteLimit)
        : file_(std::move(path), byteLimit)
        , codec_(std::move(codec))
    {
    }

    const QString& path() const noexcept { return file_.path(); }
    QString lockPath() const { return file_.lockPath(); }

    // The document, or none when the file does not exist or holds only the JSON literal null.
    std::optional<T> load(const Domain::CancellationToken& cancellation)
    {
        std::optional<QByteArray> bytes = file_.load(cancellation);
        if (!bytes || isNull(*bytes))
            return std::nullopt;
        return codec_.read(*bytes);
    }

    // Puts the document in place atomically. Takes no lock file: an update of another process may overwrite it.
    void save(const T& document, const Domain::CancellationToken& cancellation)
    {
        file_.save([&] { return codec_.write(document); }, cancellation);
    }

    // Under the lock file: loads, applies the change and saves what it returned, which is the result. A failing
    // change writes nothing; the lock file is released in every case.
    T update(const Change& change, const Domain::CancellationToken& cancellation)
    {
        FileLock::Held held = FileLock::acquire(file_.lockPath(), cancellation);
        T changed = change(load(cancellation));
        save(changed, cancellation);
        return changed;
    }

private:
    static bool isNull(const QByteArray& bytes) { return bytes.trimmed() == QByteArrayView("null"); }

    JsonFile file_;
    JsonCodec<T> codec_;
};

} // namespace Orvo::Infrastructure
