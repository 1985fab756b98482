/*
 * Turns a failure into a text report and stores it in a new file named after the time in UTC. The
 * record method drives the work: it skips a repeat of the last failure, builds the report, creates
 * the folder and tries names until one is free. The report joins version, time, system and the
 * failure's description, which passes through GitOutputRedaction first. The last failure is the
 * state that calls share for this check, under a lock released before any file work.
 */
#include "Infrastructure/Platform/Storage/CrashLog.h"

#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// The most files one millisecond may get: the first name, then the same name with "-2", "-3" ... before ".log".
constexpr int namesPerMillisecond = 100;

QString demangled(const char* name)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; a name it cannot decode is
    // returned raw.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : name);
}

// The kind of the failure being handled (inside a catch block).
QString currentKind()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangled(type->name()) : QStringLiteral("unknown");
}

// "Kind: message" of one failure, and its inner failures after " ---> ".
void describe(const std::exception_ptr& failure, QString& out, int depth)
{
    try {
        // Only a handler can tell the type and message behind an exception_ptr, so the failure is
        // thrown again here.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        out += currentKind() + QStringLiteral(": ") + QString::fromUtf8(error.what());
        // An exception thrown with std::throw_with_nested also derives from nested_exception,
        // which this cast finds. The depth limit ends the recursion: depths 0 to 16 give at most
        // 17 failures.
        const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
        if (nested && nested->nested_ptr() && depth < 16) {
            out += QStringLiteral("\n ---> ");
            describe(nested->nested_ptr(), out, depth + 1);
            out += QStringLiteral("\n   --- End of inner exception stack trace ---");
        }
    } catch (...) {
        out += currentKind();
    }
}

// The stack of the calling thread: for a failure that nothing caught, the place where it was thrown.
QString stackTrace()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    // One block holds the pointers and their strings, so a single free releases both. When it
    // cannot be allocated, the trace stays empty.
    const std::unique_ptr<char*, decltype(&std::free)> names(::backtrace_symbols(frames, count), &std::free);
    QString out;
    for (int i = 0; names && i < count; ++i)
        out += QStringLiteral("\n   at ") + QString::fromLocal8Bit(names.get()[i]);
    return out;
}

QString systemDescription()
{
    utsname name {};
    if (::uname(&name) != 0)
        return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    return QString::fromUtf8(name.sysname) + QLatin1Char(' ') + QString::fromUtf8(name.release) + QLatin1Char(' ')
        + QString::fromUtf8(name.version);
}

// The process architecture by the names the crash logs of every build use.
QString architecture()
{
    const QString cpu = QSysInfo::buildCpuArchitecture();
    if (cpu == QLatin1String("x86_64"))
        return QStringLiteral("X64");
    if (cpu == QLatin1String("i386"))
        return QStringLiteral("X86");
    if (cpu == QLatin1String("arm64"))
        return QStringLiteral("Arm64");
    if (cpu == QLatin1String("arm"))
        return QStringLiteral("Arm");
    return cpu;
}

QDateTime utcSeconds(std::chrono::system_clock::time_point time, Ticks& fraction)
{
    const Ticks ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch());
    // Rounding down keeps the fraction from 0 up to below one second, even before 1970: -0.5 s
    // gives second -1 and 5,000,000 ticks.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(ticks);
    fraction = ticks - seconds;
    return QDateTime::fromSecsSinceEpoch(seconds.count(), Qt::UTC);
}

// Writes the whole text into a new file of that name; false (and no file left) when it exists or fails.
enum class Written { Done, Exists, Failed };

Written writeNew(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the check and the creation one step, so two writers can never get the same
    // file; mode 0600 limits it to its owner.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return errno == EEXIST ? Written::Exists : Written::Failed;
    qsizetype done = 0;
    // A single write may take only part of the bytes, so the loop goes on from where it stopped
    // and repeats a call that a signal interrupted.
    while (done < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ::close(descriptor);
            ::unlink(name.constData());
            return Written::Failed;
        }
        done += count;
    }
    return ::close(descriptor) == 0 ? Written::Done : Written::Failed;
}

} // namespace

CrashLog::CrashLog(QString folder, QString version, Clock clock)
    : folder_(std::move(folder))
    , version_(std::move(version))
    , clock_(std::move(clock))
{
}

QString CrashLog::fileName(std::chrono::system_clock::time_point time)
{
    Ticks fraction {};
    const QDateTime seconds = utcSeconds(time, fraction);
    // The cast cuts off rather than rounds, so the result stays within 0 to 999: 1,239,999 ticks
    // give 123.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(fraction).count();
    // Padding to three digits makes names sort by time: 7 ms becomes "007".
    return QStringLiteral("crash-") + seconds.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-')
        + QStringLiteral("%1").arg(milliseconds, 3, 10, QLatin1Char('0')) + QStringLiteral(".log");
}

QString CrashLog::failureText(const std::exception_ptr& failure)
{
    QString out;
    if (failure)
        describe(failure, out, 0);
    // The trace belongs to the thread that runs this call, not to the exception; a null failure
    // leaves the trace alone.
    return out + stackTrace();
}

QString CrashLog::systemText()
{
    return systemDescription() + QStringLiteral(" \u00B7 ") + architecture();
}

QString CrashLog::text(const std::exception_ptr& failure, std::chrono::system_clock::time_point time) const
{
    Ticks fraction {};
    const QDateTime seconds = utcSeconds(time, fraction);
    // One tick is 100 ns, so seven padded digits show the full fraction: 1,234,567 ticks print as
    // ".1234567".
    const QString when = seconds.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('.')
        + QStringLiteral("%1").arg(fraction.count(), 7, 10, QLatin1Char('0')) + QStringLiteral("+00:00");
    return QStringLiteral("Orvo ") + version_ + QLatin1Char('\n') + when + QLatin1Char('\n') + systemText()
        + QStringLiteral("\n\n") + GitOutputRedaction::hide(failureText(failure)) + QLatin1Char('\n');
}

void CrashLog::record(const std::exception_ptr& failure) noexcept
{
    try {
        {
            const std::lock_guard guard(lastLock_);
            // Two exception_ptr values are equal when they refer to the same exception object, so
            // another exception with the same message is still recorded.
            if (failure == last_)
                return;
            // Set before the file is written, so a second thread that reports the same failure
            // meanwhile returns at once.
            last_ = failure;
        }
        // One reading of the clock serves both the report and the file name, so the two agree.
        const std::chrono::system_clock::time_point time = clock_();
        const QByteArray bytes = text(failure, time).toUtf8();
        if (!QDir().mkpath(folder_))
            return;
        const QString first = fileName(time);
        for (int number = 1; number <= namesPerMillisecond; ++number) {
            // Dropping the four characters of ".log" makes room for the number:
            // "crash-20300102-030405-007.log" is followed by "crash-20300102-030405-007-2.log".
            const QString name = number == 1
                ? first
                : first.chopped(4) + QLatin1Char('-') + QString::number(number) + QStringLiteral(".log");
            // Only a taken name leads to the next number; any other error ends the attempt, as
            // does success.
            if (writeNew(QDir(folder_).filePath(name), bytes) != Written::Exists)
                return;
        }
    } catch (...) {
        // A crash log that cannot be written is not written.
    }
}

} // namespace Orvo::Infrastructure
