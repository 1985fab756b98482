#include "Infrastructure/Platform/Storage/FatalSignalLog.h"

#include "Infrastructure/Platform/Storage/CrashLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

struct FatalSignal {
    int number;
    const char* name;
    const char* meaning;
};

constexpr FatalSignal fatalSignals[] = {
    { SIGSEGV, "SIGSEGV", "invalid memory access" },
    { SIGBUS, "SIGBUS", "bus error" },
    { SIGFPE, "SIGFPE", "arithmetic error" },
    { SIGILL, "SIGILL", "illegal instruction" },
    { SIGABRT, "SIGABRT", "aborted" },
};
constexpr std::size_t fatalSignalCount = std::size(fatalSignals);

// As many files as CrashLog gives one millisecond.
constexpr int signalLogNamesPerMillisecond = 100;
// The most folders below the nearest existing one that the handler makes.
constexpr int mostMissingFolders = 16;
constexpr int mostFrames = 64;

// Characters put into a fixed buffer, cut short when it is full; safe in a signal handler.
class FixedText {
public:
    FixedText(char* buffer, std::size_t capacity)
        : start_(buffer)
        , at_(buffer)
        , end_(buffer + capacity)
    {
    }
    void put(char c)
    {
        if (at_ != end_)
            *at_++ = c;
    }
    void put(const char* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            put(text[i]);
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    // The number in decimal, zero-padded to the width.
    void decimal(std::uint64_t value, int width = 1)
    {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int pad = count; pad < width; ++pad)
            put('0');
        while (count > 0)
            put(digits[--count]);
    }
    void hexadecimal(std::uintptr_t value)
    {
        put("0x");
        bool leading = true;
        for (int shift = static_cast<int>(sizeof(value) * 8) - 4; shift >= 0; shift -= 4) {
            const unsigned digit = (value >> shift) & 0xF;
            if (leading && digit == 0 && shift != 0)
                continue;
            leading = false;
            put("0123456789abcdef"[digit]);
        }
    }
    std::size_t length() const { return static_cast<std::size_t>(at_ - start_); }

private:
    char* start_;
    char* at_;
    char* end_;
};

// A moment in UTC, computed without the C library's time functions (gmtime_r may take a lock).
struct UtcMoment {
    std::int64_t year;
    unsigned month, day, hour, minute, second;
    // 100 ns ticks within the second.
    unsigned ticks;
};

UtcMoment utcMoment(const timespec& time)
{
    constexpr std::int64_t secondsPerDay = 86400;
    std::int64_t days = time.tv_sec / secondsPerDay;
    std::int64_t inDay = time.tv_sec % secondsPerDay;
    if (inDay < 0) {
        inDay += secondsPerDay;
        --days;
    }
    // Days since 1970-01-01 to the proleptic Gregorian calendar, counting eras of 400 years from 0000-03-01.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return UtcMoment {
        .year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0),
        .month = month,
        .day = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1),
        .hour = static_cast<unsigned>(inDay / 3600),
        .minute = static_cast<unsigned>(inDay / 60 % 60),
        .second = static_cast<unsigned>(inDay % 60),
        .ticks = static_cast<unsigned>(time.tv_nsec / 100),
    };
}

// "crash-yyyyMMdd-HHmmss-fff.log", "crash-yyyyMMdd-HHmmss-fff-<number>.log" after the first.
void putFileName(FixedText& out, const timespec& time, int number)
{
    const UtcMoment moment = utcMoment(time);
    out.put("crash-");
    out.decimal(static_cast<std::uint64_t>(moment.year), 4);
    out.decimal(moment.month, 2);
    out.decimal(moment.day, 2);
    out.put('-');
    out.decimal(moment.hour, 2);
    out.decimal(moment.minute, 2);
    out.decimal(moment.second, 2);
    out.put('-');
    out.decimal(moment.ticks / 10000, 3);
    if (number > 1) {
        out.put('-');
        out.decimal(static_cast<std::uint64_t>(number));
    }
    out.put(".log");
}

void putTimeText(FixedText& out, const timespec& time)
{
    const UtcMoment moment = utcMoment(time);
    out.decimal(static_cast<std::uint64_t>(moment.year), 4);
    out.put('-');
    out.decimal(moment.month, 2);
    out.put('-');
    out.decimal(moment.day, 2);
    out.put('T');
    out.decimal(moment.hour, 2);
    out.put(':');
    out.decimal(moment.minute, 2);
    out.put(':');
    out.decimal(moment.second, 2);
    out.put('.');
    out.decimal(moment.ticks, 7);
    out.put("+00:00");
}

// What the handler writes to, made ready when it is installed. Two of them, so that installing again fills the one
// the handler is not reading.
struct SignalLogPlace {
    // The crash-log folder, or its nearest existing parent when it is missing (O_PATH).
    int folder = -1;
    // The folders to make below it, outermost first.
    int missingCount = 0;
    char missing[mostMissingFolders][NAME_MAX + 1] {};
    // "Orvo <version>\n".
    char head[1024] {};
    std::size_t headLength = 0;
    // "\n<system> · <architecture>\n\n".
    char system[1024] {};
    std::size_t systemLength = 0;
};

SignalLogPlace places[2];
std::atomic<SignalLogPlace*> currentPlace = nullptr;
// The actions the signals had before the handler: they end the process once the log is written.
struct sigaction actionsBefore[fatalSignalCount] { };
// Set by the first fatal signal: a second one, also on another thread, is not written.
std::atomic_flag signalMet;

void writeFully(int descriptor, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t count = ::write(descriptor, bytes, length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        bytes += count;
        length -= static_cast<std::size_t>(count);
    }
}

// The crash-log folder, made with its missing parents; -1 when that fails.
int openLogFolder(const SignalLogPlace& place)
{
    int folder = ::openat(place.folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; folder >= 0 && i < place.missingCount; ++i) {
        if (::mkdirat(folder, place.missing[i], 0777) != 0 && errno != EEXIST) {
            ::close(folder);
            return -1;
        }
        const int inner = ::openat(folder, place.missing[i], O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = inner;
    }
    return folder;
}

// A new file, created exclusively under the first free name of the moment; -1 when none can be made.
int createLogFile(int folder, const timespec& time)
{
    for (int number = 1; number <= signalLogNamesPerMillisecond; ++number) {
        char name[NAME_MAX + 1];
        FixedText text(name, sizeof name - 1);
        putFileName(text, time, number);
        name[text.length()] = '\0';
        const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

bool sentByAProcess(const siginfo_t* info)
{
    return info == nullptr || info->si_code <= 0;
}

void writeSignalLog(const FatalSignal& signal, const siginfo_t* info)
{
    const SignalLogPlace* place = currentPlace.load();
    if (place == nullptr)
        return;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int folder = openLogFolder(*place);
    if (folder < 0)
        return;
    const int file = createLogFile(folder, now);
    ::close(folder);
    if (file < 0)
        return;
    char buffer[512];
    FixedText line(buffer, sizeof buffer);
    putTimeText(line, now);
    writeFully(file, place->head, place->headLength);
    writeFully(file, buffer, line.length());
    writeFully(file, place->system, place->systemLength);
    // "Fatal signal 11 (SIGSEGV): invalid memory access at 0x10", the address only for a fault the system met.
    FixedText failure(buffer, sizeof buffer);
    failure.put("Fatal signal ");
    failure.decimal(static_cast<std::uint64_t>(signal.number));
    failure.put(" (");
    failure.put(signal.name);
    failure.put("): ");
    failure.put(signal.meaning);
    if (!sentByAProcess(info) && signal.number != SIGABRT) {
        failure.put(" at ");
        failure.hexadecimal(reinterpret_cast<std::uintptr_t>(info->si_addr));
    }
    failure.put('\n');
    writeFully(file, buffer, failure.length());
    // The stack, a frame a line as the exception log has it.
    void* frames[mostFrames];
    const int count = ::backtrace(frames, mostFrames);
    for (int i = 0; i < count; ++i) {
        writeFully(file, "   at ", 6);
        ::backtrace_symbols_fd(frames + i, 1, file);
    }
    ::fsync(file);
    ::close(file);
}

void onFatalSignal(int number, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    std::size_t index = 0;
    while (index + 1 < fatalSignalCount && fatalSignals[index].number != number)
        ++index;
    if (!signalMet.test_and_set())
        writeSignalLog(fatalSignals[index], info);
    // The action from before ends the process; an ignored fatal signal gets the default one.
    struct sigaction before = actionsBefore[index];
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN)
        before.sa_handler = SIG_DFL;
    ::sigaction(number, &before, nullptr);
    // A signal another process or thread sent is sent again; it is delivered once this handler returns. A fault
    // the system met happens again when the faulting instruction runs once more, so that the action from before
    // sees where it was.
    if (sentByAProcess(info))
        ::raise(number);
    errno = savedErrno;
}

// An alternate stack for the calling thread, unless it has one (a sanitizer's), so that the handler also runs when
// the thread's own stack has overflowed. It is kept to the end of the process.
void ensureAlternateStack()
{
    stack_t current {};
    if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
        return;
    const long least = ::sysconf(_SC_SIGSTKSZ);
    const std::size_t size = std::max<std::size_t>(least > 0 ? static_cast<std::size_t>(least) : 0, 64 * 1024);
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t alternate {};
    alternate.ss_sp = memory;
    alternate.ss_size = size;
    if (::sigaltstack(&alternate, nullptr) != 0)
        ::munmap(memory, size);
}

} // namespace

bool FatalSignalLog::install(const QString& folder, const QString& version)
{
    static std::mutex installing;
    const std::lock_guard guard(installing);
    SignalLogPlace& place = currentPlace.load() == &places[0] ? places[1] : places[0];
    if (place.folder >= 0)
        ::close(place.folder);
    place = SignalLogPlace {};

    // The nearest folder that exists, and the names below it to make.
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo(existing).isDir()) {
        const QFileInfo info(existing);
        if (missing.size() == mostMissingFolders || info.fileName().isEmpty())
            return false;
        missing.prepend(info.fileName());
        existing = info.absolutePath();
    }
    for (const QString& name : missing) {
        const QByteArray bytes = QFile::encodeName(name);
        if (bytes.size() > NAME_MAX)
            return false;
        std::memcpy(place.missing[place.missingCount++], bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    place.folder = ::open(QFile::encodeName(existing).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place.folder < 0)
        return false;
    FixedText head(place.head, sizeof place.head);
    head.put("Orvo ");
    const QByteArray versionBytes = version.toUtf8();
    head.put(versionBytes.constData(), static_cast<std::size_t>(versionBytes.size()));
    head.put('\n');
    place.headLength = head.length();
    FixedText system(place.system, sizeof place.system);
    const QByteArray systemBytes = CrashLog::systemText().toUtf8();
    system.put('\n');
    system.put(systemBytes.constData(), static_cast<std::size_t>(systemBytes.size()));
    system.put("\n\n");
    place.systemLength = system.length();

    // The first stack walk loads the unwinder, which a handler could not load safely.
    void* frames[2];
    ::backtrace(frames, 2);
    ensureAlternateStack();
    currentPlace = &place;

    struct sigaction action { };
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < fatalSignalCount; ++i) {
        struct sigaction before { };
        if (::sigaction(fatalSignals[i].number, &action, &before) != 0)
            continue;
        if (!(before.sa_flags & SA_SIGINFO) || before.sa_sigaction != onFatalSignal)
            actionsBefore[i] = before;
    }
    return true;
}

void FatalSignalLog::failureWritten() noexcept
{
    signalMet.test_and_set();
}

std::string FatalSignalLog::fileName(const timespec& time, int number)
{
    char buffer[NAME_MAX + 1];
    FixedText text(buffer, sizeof buffer);
    putFileName(text, time, number);
    return std::string(buffer, text.length());
}

std::string FatalSignalLog::timeText(const timespec& time)
{
    char buffer[64];
    FixedText text(buffer, sizeof buffer);
    putTimeText(text, time);
    return std::string(buffer, text.length());
}

} // namespace Orvo::Infrastructure
