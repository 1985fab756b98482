/*
 * Opens conflicted working files without following links, turns them into text with a fingerprint,
 * and counts the conflict start markers in files, streams and memory. OpenedWorkingFile gives read
 * and the file form of countMarkers either an open regular file or a refusal, which read turns
 * into a sentence and countMarkers into (false, 0). The three countMarkers forms feed a
 * MarkerCounter, which first settles the encoding, then joins bytes into characters and follows
 * each line. A counter needs finish after the last piece, or counted when the input was cut off.
 */
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/State/StateFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::ConflictText;

namespace {

constexpr qint64 bufferSize = 4096;

// A working file opened for reading only, never through a symbolic link. Closed on every path.
class OpenedWorkingFile {
public:
    enum class Refusal { Link, Missing, NotRegular };

    OpenedWorkingFile(const OpenedWorkingFile&) = delete;
    OpenedWorkingFile& operator=(const OpenedWorkingFile&) = delete;
    // The source gives up its descriptor, so that only one of the two objects closes it. The open
    // method relies on this when it moves the file into the returned variant.
    OpenedWorkingFile(OpenedWorkingFile&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1))
        , size_(other.size_)
        , path_(std::move(other.path_))
    {
    }
    OpenedWorkingFile& operator=(OpenedWorkingFile&&) = delete;
    ~OpenedWorkingFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    // The file at root/path, or why it is not read.
    static std::variant<OpenedWorkingFile, Refusal> open(const QString& root, const QString& path)
    {
        const QString full = RepositoryPathGuard::safePath(root, path);
        // O_NOFOLLOW below covers only the last part of the path, so it cannot replace this check.
        if (RepositoryPathGuard::hasLink(root, full))
            return Refusal::Link;
        int descriptor = -1;
        do {
            // Non-blocking, so that a pipe in place of the file cannot stall the open.
            descriptor = ::open(
                QFile::encodeName(full).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor < 0) {
            // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link,
            // for instance one put there after hasLink ran.
            if (errno == ELOOP)
                return Refusal::Link;
            // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
            // either.
            if (errno == ENOENT || errno == ENOTDIR)
                return Refusal::Missing;
            Domain::SystemErrors::throwForPath(errno, full);
        }
        // The object owns the descriptor from here on, so the throw and the refusal below close it
        // too.
        OpenedWorkingFile file(descriptor, full);
        struct stat info { };
        if (::fstat(descriptor, &info) != 0)
            Domain::SystemErrors::throwForPath(errno, full);
        // The type comes from the open descriptor rather than the path, so it describes the very
        // file that will be read. A folder or a pipe can be opened for reading and is turned away
        // only here.
        if (!S_ISREG(info.st_mode))
            return Refusal::NotRegular;
        file.size_ = info.st_size;
        return file;
    }

    qint64 size() const noexcept { return size_; }

    // Returns 0 at the end of the file and may return fewer bytes than asked for, so callers loop.
    // A call interrupted by a signal is made again.
    qint64 read(char* buffer, qint64 count)
    {
        for (;;) {
            const ssize_t done = ::read(descriptor_, buffer, static_cast<size_t>(count));
            if (done >= 0)
                return done;
            if (errno != EINTR)
                Domain::SystemErrors::throwForPath(errno, path_);
        }
    }

private:
    OpenedWorkingFile(int descriptor, QString path)
        : descriptor_(descriptor)
        , path_(std::move(path))
    {
    }

    int descriptor_ = -1;
    qint64 size_ = 0;
    QString path_;
};

} // namespace

ConflictFileText::MarkerCounter::MarkerCounter(int markerSize)
    : size_(markerSize)
{
    // With size 0, endLine would count every empty line as a marker.
    if (markerSize < 1)
        throw Domain::ArgumentOutOfRangeException(QStringLiteral("The marker size must be at least 1."));
}

void ConflictFileText::MarkerCounter::add(QByteArrayView bytes)
{
    // The longest byte-order mark has four bytes, so shorter pieces are gathered in pending_
    // across calls until the encoding can be told.
    if (encoding_ == Encoding::Unknown) {
        pending_.append(bytes);
        if (pending_.size() >= 4)
            detect();
        return;
    }
    addUnits(bytes);
}

void ConflictFileText::MarkerCounter::detect()
{
    const auto starts = [this](std::initializer_list<unsigned char> prefix) {
        if (pending_.size() < static_cast<qsizetype>(prefix.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char byte : prefix) {
            if (static_cast<unsigned char>(pending_[i++]) != byte)
                return false;
        }
        return true;
    };
    qsizetype skip = 0;
    // The four-byte marks are tried first, because FF FE 00 00 also begins with the UTF-16 mark FF
    // FE and would be taken for it.
    if (starts({ 0x00, 0x00, 0xFE, 0xFF })) {
        encoding_ = Encoding::Utf32Be;
        skip = 4;
    } else if (starts({ 0xFF, 0xFE, 0x00, 0x00 })) {
        encoding_ = Encoding::Utf32Le;
        skip = 4;
    } else if (starts({ 0xFE, 0xFF })) {
        encoding_ = Encoding::Utf16Be;
        skip = 2;
    } else if (starts({ 0xFF, 0xFE })) {
        encoding_ = Encoding::Utf16Le;
        skip = 2;
    } else if (starts({ 0xEF, 0xBB, 0xBF })) {
        // Outside the marker characters and line ends every byte of UTF-8 only ever belongs to other characters,
        // so the bytes can be looked at one by one.
        encoding_ = Encoding::Bytes;
        skip = 3;
    } else {
        encoding_ = Encoding::Bytes;
    }
    // The mark is dropped, since as a character it would keep a marker on the first line from
    // counting. pending_ must be empty before addUnits, which gathers the bytes of wide characters
    // in the same buffer.
    const QByteArray rest = pending_.mid(skip);
    pending_.clear();
    addUnits(rest);
}

void ConflictFileText::MarkerCounter::addUnits(QByteArrayView bytes)
{
    if (encoding_ == Encoding::Bytes) {
        for (char byte : bytes)
            unit(static_cast<unsigned char>(byte));
        return;
    }
    const qsizetype width = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be ? 2 : 4;
    const bool little = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf32Le;
    for (char byte : bytes) {
        // A character split between two pieces waits in pending_ for the next call.
        pending_.append(byte);
        if (pending_.size() < width)
            continue;
        char32_t value = 0;
        for (qsizetype i = 0; i < width; ++i) {
            // The highest byte is taken first: in little-endian UTF-16 the bytes 3C 00 are read as
            // index 1, then 0, and give 0x003C, which is "<".
            const auto part = static_cast<unsigned char>(pending_[little ? width - 1 - i : i]);
            value = (value << 8) | part;
        }
        pending_.clear();
        unit(value);
    }
}

// open_ tells that the line may still be a start marker, and lead_ how many "<" it began with.
// With size 7, "<<<<<<< HEAD" brings lead_ to 7 and counts at the space, which also closes the
// line so that endLine does not count it again. An eighth "<" closes the line uncounted.
void ConflictFileText::MarkerCounter::unit(char32_t value)
{
    if (value == U'\n' || value == U'\r') {
        endLine();
        return;
    }
    if (!open_)
        return;
    if (lead_ < size_) {
        if (value == U'<')
            ++lead_;
        else
            open_ = false;
        return;
    }
    if (value == U' ' || value == U'\t')
        ++count_;
    open_ = false;
}

void ConflictFileText::MarkerCounter::endLine()
{
    // Counts a line of exactly size_ markers and nothing else. For "\r\n" this runs twice, but the
    // second time lead_ is 0 and cannot equal a size of at least 1.
    if (open_ && lead_ == size_)
        ++count_;
    lead_ = 0;
    open_ = true;
}

int ConflictFileText::MarkerCounter::counted() const
{
    return count_;
}

int ConflictFileText::MarkerCounter::finish()
{
    // An input of fewer than four bytes is still waiting in pending_ and has not been looked at.
    if (encoding_ == Encoding::Unknown)
        detect();
    if (!pending_.isEmpty()) {
        // An incomplete last character of UTF-16 or UTF-32.
        pending_.clear();
        unit(U'\uFFFD');
    }
    // The last line may have no line end, and its bare markers count only through this call.
    endLine();
    const int count = count_;
    count_ = 0;
    return count;
}

QString ConflictFileText::linkMessage()
{
    return Domain::FileDiffText::linkNotRead();
}

QString ConflictFileText::deletedMessage()
{
    return QStringLiteral("One side deleted this file. Use a side to keep it or to delete it.");
}

QString ConflictFileText::notTextMessage()
{
    return QStringLiteral(
        "This file cannot be shown as text. Use a side, the editor or the merge tool, then mark it as resolved.");
}

ConflictText ConflictFileText::read(
    const QString& root, const QString& path, int markerSize, const CancellationToken& token)
{
    token.throwIfCancellationRequested();
    auto opened = OpenedWorkingFile::open(root, path);
    if (const auto* refusal = std::get_if<OpenedWorkingFile::Refusal>(&opened)) {
        switch (*refusal) {
        case OpenedWorkingFile::Refusal::Link: return ConflictText::unavailable(linkMessage());
        case OpenedWorkingFile::Refusal::Missing: return ConflictText::unavailable(deletedMessage());
        case OpenedWorkingFile::Refusal::NotRegular: return ConflictText::unavailable(notTextMessage());
        }
    }
    OpenedWorkingFile& file = std::get<OpenedWorkingFile>(opened);
    if (file.size() > textLimit)
        return ConflictText::unavailable(Domain::MergeText::tooLarge());
    // The buffer has the size seen at the open, so bytes appended later are not read. If the file
    // was cut short meanwhile, a read returns 0 and the exception keeps uninitialised bytes out of
    // the text.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        token.throwIfCancellationRequested();
        const qint64 count = file.read(bytes.data() + done, std::min<qint64>(bytes.size() - done, 65536));
        if (count == 0)
            throw Domain::IOException(QStringLiteral("Unable to read beyond the end of the stream."));
        done += count;
    }
    return from(bytes, markerSize);
}

ConflictText ConflictFileText::from(QByteArrayView bytes, int markerSize)
{
    // A zero byte is valid UTF-8, so strict decoding would let it through.
    if (bytes.contains('\0'))
        return ConflictText::unavailable(notTextMessage());
    QString text;
    try {
        text = GitBytes::decodeStrict(bytes);
    } catch (const Domain::DecodingException&) {
        return ConflictText::unavailable(notTextMessage());
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash covers the raw bytes, not the decoded text.
    hash.addData(bytes);
    return ConflictText { .text = std::move(text), .hash = StateFile::fingerprint(hash), .markerSize = markerSize };
}

std::pair<bool, int> ConflictFileText::countMarkers(
    const QString& root, const QString& path, int markerSize, const CancellationToken& token)
{
    token.throwIfCancellationRequested();
    auto opened = OpenedWorkingFile::open(root, path);
    if (std::holds_alternative<OpenedWorkingFile::Refusal>(opened))
        return { false, 0 };
    OpenedWorkingFile& file = std::get<OpenedWorkingFile>(opened);
    // A count of part of a file would name a wrong number of blocks.
    if (file.size() > textLimit)
        return { false, 0 };
    MarkerCounter counter(markerSize);
    char buffer[bufferSize];
    qint64 total = 0;
    for (;;) {
        token.throwIfCancellationRequested();
        // The file may have grown since it was opened: never past the limit.
        const qint64 count = file.read(buffer, std::min<qint64>(bufferSize, textLimit + 1 - total));
        if (count == 0)
            break;
        total += count;
        if (total > textLimit)
            return { false, 0 };
        counter.add(QByteArrayView(buffer, count));
    }
    return { true, counter.finish() };
}

ConflictFileText::StreamCount ConflictFileText::countMarkers(
    GitOutputStream& stream, int markerSize, const CancellationToken& token)
{
    MarkerCounter counter(markerSize);
    char buffer[bufferSize];
    qint64 total = 0;
    for (;;) {
        // Asking for one byte past the limit tells a stream of exactly textLimit bytes, whose next
        // read gives 0, from a longer one. The request never drops to 0, so a count of 0 means the
        // end.
        const qint64 count = stream.read(buffer, std::min<qint64>(bufferSize, textLimit + 1 - total), token);
        if (count == 0)
            return StreamCount { .whole = true, .markers = counter.finish() };
        total += count;
        // The excess is at most one byte: from a total of 2097150, a read of 3 gives 2097153, and
        // 3 - 1 = 2 bytes are added. The cut is not a line end, so finish would wrongly count
        // markers that another "<" might follow.
        if (total > textLimit) {
            // Only the bytes within the limit count, and only the lines they decide.
            counter.add(QByteArrayView(buffer, count - (total - textLimit)));
            return StreamCount { .whole = false, .markers = counter.counted() };
        }
        counter.add(QByteArrayView(buffer, count));
    }
}

int ConflictFileText::countMarkers(QByteArrayView bytes, int markerSize)
{
    MarkerCounter counter(markerSize);
    counter.add(bytes);
    return counter.finish();
}

} // namespace Orvo::Infrastructure
