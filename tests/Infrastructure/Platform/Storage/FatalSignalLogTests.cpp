#include "Infrastructure/Platform/Storage/FatalSignalLog.h"

#include "Infrastructure/Platform/Storage/CrashLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>

#include <sys/mman.h>
#include <unistd.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Infrastructure::CrashLog;
using Infrastructure::FatalSignalLog;

const QString sampleVersion = u"1.4.2+0123abcd"_s;

// The child of a death test: the fatal signals have their default actions (not the sanitizer's or the test
// framework's), so that the process ends by the signal itself once the handler has written its log.
void installForTheChild(const QString& folder)
{
    for (const int number : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal(number, SIG_DFL);
    if (!FatalSignalLog::install(folder, sampleVersion))
        _exit(3);
}

// A page the process may not read, made before the child is forked so that both know its address.
struct ForbiddenPage {
    ForbiddenPage()
        : address(::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
    }
    ~ForbiddenPage() { ::munmap(address, 4096); }
    ForbiddenPage(const ForbiddenPage&) = delete;
    ForbiddenPage& operator=(const ForbiddenPage&) = delete;
    void* address;
};

// Deeper calls without end, until the stack overflows.
int deeper(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    const volatile int next = depth + 1;
    return next > 0 ? deeper(next) + frame[0] : 0;
}

QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The lines of the one crash log in the folder; fails the test unless there is exactly one.
QStringList onlyLogIn(const QString& folder)
{
    const QStringList logs = entriesIn(folder);
    EXPECT_EQ(logs.size(), 1) << logs.join(u' ').toStdString();
    if (logs.size() != 1)
        return {};
    EXPECT_TRUE(QRegularExpression(u"^crash-\\d{8}-\\d{6}-\\d{3}\\.log$"_s).match(logs[0]).hasMatch())
        << logs[0].toStdString();
    QFile file(folder + u'/' + logs[0]);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith('\n'));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    lines.removeLast();
    // The name and the time line tell the same moment.
    if (!lines.isEmpty()) {
        const QString& when = lines.size() > 1 ? lines[1] : QString();
        const QString stamp = when.mid(0, 4) + when.mid(5, 2) + when.mid(8, 2) + u'-' + when.mid(11, 2)
            + when.mid(14, 2) + when.mid(17, 2) + u'-' + when.mid(20, 3);
        EXPECT_EQ(logs[0], u"crash-"_s + stamp + u".log"_s);
    }
    return lines;
}

// The version, the time, the system, an empty line, the failure line, then the stack, a frame a line.
void expectCrashLog(const QStringList& lines, const QString& failure)
{
    ASSERT_GE(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"Orvo "_s + sampleVersion);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{7}\\+00:00$"_s)
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], CrashLog::systemText());
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], failure);
    for (qsizetype i = 5; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(u"   at "_s)) << lines[i].toStdString();
}

struct SignalCase {
    const char* name;
    int signal;
    // Meets the signal, given the page the process may not read.
    std::function<void(void* forbidden)> crash;
    // The failure line the log names it by.
    std::function<QString(void* forbidden)> failure;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class FatalSignalLogDeathTest : public ::testing::TestWithParam<SignalCase> { };

TEST_P(FatalSignalLogDeathTest, WritesOneCrashLogThenEndsByTheSignal)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const SignalCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A first run: neither the settings folder nor its crash-log folder exists yet.
    const QString folder = root.filePath(u"Orvo/crash-logs"_s);
    const ForbiddenPage page;
    ASSERT_NE(page.address, MAP_FAILED);
    const auto before = std::chrono::system_clock::now();

    EXPECT_EXIT(
        {
            installForTheChild(folder);
            c.crash(page.address);
            _exit(0);
        },
        ::testing::KilledBySignal(c.signal), "");

    const QStringList lines = onlyLogIn(folder);
    expectCrashLog(lines, c.failure(page.address));
    // The time is this run's.
    if (lines.size() > 1) {
        const QDateTime when = QDateTime::fromString(lines[1].left(23), Qt::ISODateWithMs);
        EXPECT_GE(
            when.toMSecsSinceEpoch(), std::chrono::floor<std::chrono::milliseconds>(before.time_since_epoch()).count())
            << lines[1].toStdString();
        EXPECT_LE(when.toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch()) << lines[1].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalLogDeathTest,
    ::testing::Values(SignalCase { "segmentation_fault_raised", SIGSEGV, [](void*) { ::raise(SIGSEGV); },
                          [](void*) { return u"Fatal signal 11 (SIGSEGV): invalid memory access"_s; } },
        SignalCase { "read_of_a_forbidden_page", SIGSEGV,
            [](void* forbidden) {
                const int value = *static_cast<volatile int*>(forbidden);
                std::_Exit(value);
            },
            [](void* forbidden) {
                return u"Fatal signal 11 (SIGSEGV): invalid memory access at 0x"_s
                    + QString::number(reinterpret_cast<quintptr>(forbidden), 16);
            } },
        SignalCase { "bus_error", SIGBUS, [](void*) { ::raise(SIGBUS); },
            [](void*) { return u"Fatal signal 7 (SIGBUS): bus error"_s; } },
        SignalCase { "arithmetic_error", SIGFPE, [](void*) { ::raise(SIGFPE); },
            [](void*) { return u"Fatal signal 8 (SIGFPE): arithmetic error"_s; } },
        SignalCase { "illegal_instruction", SIGILL, [](void*) { ::raise(SIGILL); },
            [](void*) { return u"Fatal signal 4 (SIGILL): illegal instruction"_s; } },
        SignalCase { "abort", SIGABRT, [](void*) { std::abort(); },
            [](void*) { return u"Fatal signal 6 (SIGABRT): aborted"_s; } }),
    [](const auto& info) { return std::string(info.param.name); });

// The handler runs on its own stack, so an overflowing one is written too.
TEST(FatalSignalLogDeathTest, WritesAStackOverflow)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(u"crash-logs"_s);
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_EXIT(
        {
            installForTheChild(folder);
            _exit(deeper(1));
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const QStringList lines = onlyLogIn(folder);
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[4].startsWith(u"Fatal signal 11 (SIGSEGV): invalid memory access at 0x"_s))
        << lines[4].toStdString();
    EXPECT_GE(lines.size(), 6);
}

// A run that does not crash leaves the settings folder as it was: no empty log, no folder.
TEST(FatalSignalLogDeathTest, LeavesNothingWhenNothingCrashes)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(u"Orvo/crash-logs"_s);

    EXPECT_EXIT(
        {
            installForTheChild(folder);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    EXPECT_EQ(entriesIn(root.path()), QStringList());
}

struct MomentCase {
    const char* name;
    std::int64_t seconds;
    long nanoseconds;
    int number;
    const char* fileName;
    const char* timeText;
};

void PrintTo(const MomentCase& c, std::ostream* out)
{
    *out << c.name;
}

class FatalSignalLogMomentTest : public ::testing::TestWithParam<MomentCase> { };

// The handler's own calendar names the file as the crash log does.
TEST_P(FatalSignalLogMomentTest, NamesTheFileAndTheTimeAsTheCrashLogDoes)
{
    const MomentCase& c = GetParam();
    const timespec time { .tv_sec = static_cast<time_t>(c.seconds), .tv_nsec = c.nanoseconds };
    EXPECT_EQ(FatalSignalLog::fileName(time, c.number), c.fileName);
    EXPECT_EQ(FatalSignalLog::timeText(time), c.timeText);
    if (c.number == 1) {
        const auto point
            = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(c.seconds) + std::chrono::nanoseconds(c.nanoseconds)));
        EXPECT_EQ(QString::fromStdString(FatalSignalLog::fileName(time, 1)), CrashLog::fileName(point));
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, FatalSignalLogMomentTest,
    ::testing::Values(MomentCase { "sample", 1772600767, 89123400, 1, "crash-20260304-050607-089.log",
                          "2026-03-04T05:06:07.0891234+00:00" },
        MomentCase { "second_in_the_same_millisecond", 1772600767, 89123400, 2, "crash-20260304-050607-089-2.log",
            "2026-03-04T05:06:07.0891234+00:00" },
        MomentCase { "hundredth_in_the_same_millisecond", 1772600767, 89923400, 100,
            "crash-20260304-050607-089-100.log", "2026-03-04T05:06:07.0899234+00:00" },
        MomentCase { "leap_day_last_tick", 1709251199, 999999999, 1, "crash-20240229-235959-999.log",
            "2024-02-29T23:59:59.9999999+00:00" },
        MomentCase {
            "leap_century", 951868800, 0, 1, "crash-20000301-000000-000.log", "2000-03-01T00:00:00.0000000+00:00" },
        MomentCase { "century_without_leap_day", 4107542400, 500000, 1, "crash-21000301-000000-000.log",
            "2100-03-01T00:00:00.0005000+00:00" },
        MomentCase {
            "year_end", 946684799, 1000000, 1, "crash-19991231-235959-001.log", "1999-12-31T23:59:59.0010000+00:00" },
        MomentCase { "epoch", 0, 0, 1, "crash-19700101-000000-000.log", "1970-01-01T00:00:00.0000000+00:00" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
