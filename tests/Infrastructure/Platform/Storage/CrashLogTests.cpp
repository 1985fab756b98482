#include "Infrastructure/Platform/Storage/CrashLog.h"

#include "Domain/Errors/OrvoException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <stdexcept>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Tests {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Infrastructure::CrashLog;
using Time = std::chrono::system_clock::time_point;

// 2026-03-04 05:06:07.0891234 UTC.
const Time sampleTime = Time(std::chrono::duration_cast<std::chrono::system_clock::duration>(
    std::chrono::seconds(1772600767) + std::chrono::nanoseconds(89123400)));

// A clock that moves on by the step each time it is read.
CrashLog::Clock steppingClock(std::chrono::system_clock::duration step)
{
    auto next = std::make_shared<std::atomic<Time::rep>>(sampleTime.time_since_epoch().count());
    return [next, step] { return Time(Time::duration(next->fetch_add(step.count()))); };
}

std::exception_ptr failure(const QString& message)
{
    return std::make_exception_ptr(Domain::InvalidOperationException(message));
}

QStringList logsIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CrashLogTest, WritesVersionTimeSystemAnEmptyLineAndTheFailure)
{
    QTemporaryDir settings;
    const QString folder = settings.filePath(u"crash-logs"_s);
    CrashLog log(folder, u"1.4.2+0123abcd"_s, [] { return sampleTime; });
    log.record(failure(u"The view was asked twice."_s));

    ASSERT_EQ(logsIn(folder), QStringList { u"crash-20260304-050607-089.log"_s });
    const QByteArray bytes = contentOf(folder + u"/crash-20260304-050607-089.log"_s);
    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], u"Orvo 1.4.2+0123abcd"_s);
    EXPECT_EQ(lines[1], u"2026-03-04T05:06:07.0891234+00:00"_s);
    EXPECT_TRUE(lines[2].startsWith(u"Linux "_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u" \u00B7 X64"_s)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], u"Orvo::Domain::InvalidOperationException: The view was asked twice."_s);
}

TEST(CrashLogTest, HidesAPasswordInAnAddressAndKeepsTheInnerFailures)
{
    QTemporaryDir settings;
    const QString folder = settings.filePath(u"crash-logs"_s);
    CrashLog log(folder, u"1.0.0"_s, [] { return sampleTime; });
    std::exception_ptr nested;
    try {
        try {
            throw std::runtime_error("fetch from https://alice:hunter2secret@example.com/team/repo.git failed");
        } catch (...) {
            std::throw_with_nested(Domain::IOException(u"The remote could not be read."_s));
        }
    } catch (...) {
        nested = std::current_exception();
    }
    log.record(nested);

    const QStringList logs = logsIn(folder);
    ASSERT_EQ(logs.size(), 1);
    const QString text = QString::fromUtf8(contentOf(folder + u'/' + logs[0]));
    EXPECT_FALSE(text.contains(u"hunter2secret"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"alice:"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"example.com/team/repo.git failed"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"The remote could not be read.\n ---> std::runtime_error: fetch from https://"_s))
        << text.toStdString();
}

TEST(CrashLogTest, WritesTheSameFailureObjectOnceInARow)
{
    QTemporaryDir settings;
    const QString folder = settings.filePath(u"crash-logs"_s);
    CrashLog log(folder, u"1.0.0"_s, steppingClock(1ms));
    const std::exception_ptr first = failure(u"first"_s);
    const std::exception_ptr second = failure(u"second"_s);

    log.record(first);
    log.record(first);
    EXPECT_EQ(logsIn(folder).size(), 1);
    log.record(second);
    log.record(first);
    EXPECT_EQ(logsIn(folder),
        (QStringList { u"crash-20260304-050607-089.log"_s, u"crash-20260304-050607-090.log"_s,
            u"crash-20260304-050607-091.log"_s }));
}

TEST(CrashLogTest, TwoFailuresInOneMillisecondKeepAFileEach)
{
    QTemporaryDir settings;
    const QString folder = settings.filePath(u"crash-logs"_s);
    CrashLog log(folder, u"1.0.0"_s, steppingClock(100us));
    log.record(failure(u"first"_s));
    log.record(failure(u"second"_s));
    log.record(failure(u"third"_s));

    const QStringList logs = logsIn(folder);
    ASSERT_EQ(logs,
        (QStringList { u"crash-20260304-050607-089-2.log"_s, u"crash-20260304-050607-089-3.log"_s,
            u"crash-20260304-050607-089.log"_s }));
    EXPECT_TRUE(contentOf(folder + u"/crash-20260304-050607-089.log"_s).contains(": first\n"));
    EXPECT_TRUE(contentOf(folder + u"/crash-20260304-050607-089-2.log"_s).contains(": second\n"));
    EXPECT_TRUE(contentOf(folder + u"/crash-20260304-050607-089-3.log"_s).contains(": third\n"));
}

TEST(CrashLogTest, CreatesAMissingFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath(u"Orvo/crash-logs"_s);
    CrashLog log(folder, u"1.0.0"_s, [] { return sampleTime; });
    log.record(failure(u"first"_s));
    EXPECT_EQ(logsIn(folder), QStringList { u"crash-20260304-050607-089.log"_s });
}

struct UnwritableCase {
    const char* name;
    // Makes the settings folder inside the temporary folder unwritable and returns the crash-log folder.
    std::function<QString(const QString& root)> prepare;
};

void PrintTo(const UnwritableCase& c, std::ostream* out)
{
    *out << c.name;
}

class CrashLogUnwritableTest : public ::testing::TestWithParam<UnwritableCase> { };

TEST_P(CrashLogUnwritableTest, WritesNothingAndDoesNotFail)
{
    QTemporaryDir root;
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    const QString folder = GetParam().prepare(root.path());
    CrashLog log(folder, u"1.0.0"_s, [] { return sampleTime; });
    // The superuser writes into read-only folders: this thread then checks access as an ordinary user.
    const bool superuser = ::geteuid() == 0;
    if (superuser)
        ::setfsuid(65534);
    log.record(failure(u"first"_s));
    log.record(failure(u"second"_s));
    if (superuser)
        ::setfsuid(0);
    EXPECT_FALSE(QFileInfo(folder).isDir() && !logsIn(folder).isEmpty());
    ::chmod(QFile::encodeName(root.path() + u"/Orvo"_s).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Folders, CrashLogUnwritableTest,
    ::testing::Values(UnwritableCase { "read_only_settings_folder",
                          [](const QString& root) {
                              QDir(root).mkpath(u"Orvo"_s);
                              ::chmod(QFile::encodeName(root + u"/Orvo"_s).constData(), 0555);
                              return root + u"/Orvo/crash-logs"_s;
                          } },
        // Read-only for every user, the superuser included.
        UnwritableCase { "settings_folder_on_a_read_only_file_system",
            [](const QString&) { return u"/proc/self/orvo-settings/crash-logs"_s; } },
        UnwritableCase { "crash_log_folder_is_a_file",
            [](const QString& root) {
                QDir(root).mkpath(u"Orvo"_s);
                QFile file(root + u"/Orvo/crash-logs"_s);
                file.open(QIODevice::WriteOnly);
                return root + u"/Orvo/crash-logs"_s;
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
