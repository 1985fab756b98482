#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// One of git's files opened for plain reading. No lock of any kind is taken, so git may write,
// replace or delete the file meanwhile; a file that is deleted after opening stays readable to
// its end. Only regular files are read: a folder, pipe or device fails with IOException instead
// of blocking or reading forever. Move-only; the descriptor is closed on every path.
class ReadOnlyFile {
public:
    // Throws IOException ("Could not find file '<path>'." when it does not exist),
    // AccessDeniedException when the system refuses access.
    static ReadOnlyFile open(const QString& path);
    // Nothing when the file does not exist; any other failure throws as open() does.
    static std::optional<ReadOnlyFile> openIfExists(const QString& path);

    // Whether a file (anything but a folder) exists at the path, following symbolic links.
    static bool isFile(const QString& path);
    // Whether a folder exists at the path, following symbolic links.
    static bool isFolder(const QString& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Reads up to size bytes into buffer; 0 at the end of the file. Throws IOException.
    qint64 read(char* buffer, qint64 size);

    // What the file system says of the open file now.
    struct Stamp {
        qint64 size = 0;
        // Last change of the content and last change of the file's status, in nanoseconds since
        // the epoch. The status change time cannot be set back by any program.
        qint64 modified = 0;
        qint64 changed = 0;

        bool operator==(const Stamp& other) const = default;
    };
    // Throws IOException.
    Stamp stamp() const;

    const QString& path() const noexcept { return path_; }
    // The open descriptor, for fstat; owned by this object.
    int descriptor() const noexcept { return descriptor_; }

private:
    ReadOnlyFile(int descriptor, QString path);

    int descriptor_ = -1;
    QString path_;
};

} // namespace Orvo::Infrastructure
