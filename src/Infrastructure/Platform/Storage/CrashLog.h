#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <mutex>

namespace Orvo::Infrastructure {

// Writes a failure that nothing else handled, once, as a small text file in the crash-log folder of the settings
// folder, so that the user can send it in. The system keeps no other log.
class CrashLog {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The folder is the settings folder's "crash-logs"; the version is the application's whole version text.
    CrashLog(QString folder, QString version, Clock clock = std::chrono::system_clock::now);

    const QString& folder() const { return folder_; }
    const QString& version() const { return version_; }

    // Writes one crash-log file for the failure, unless it is the very failure object recorded last (a failure
    // that reaches more than one handler is written once). A folder that cannot be made or a file that cannot be
    // written is skipped: recording never fails. Safe from any thread.
    void record(const std::exception_ptr& failure) noexcept;

    // The file name for a time: "crash-" + UTC "yyyyMMdd-HHmmss-fff" + ".log".
    static QString fileName(std::chrono::system_clock::time_point time);
    // The whole text of a crash log: the version, the time, the system, an empty line, then the failure text with
    // its credentials and secrets hidden.
    QString text(const std::exception_ptr& failure, std::chrono::system_clock::time_point time) const;
    // The system and the process architecture, as the third line of a crash log has them ("Linux <release>
    // <version> \u00B7 X64").
    static QString systemText();
    // The failure's kind and message, then each inner failure's, then where it was met.
    static QString failureText(const std::exception_ptr& failure);

private:
    QString folder_;
    QString version_;
    Clock clock_;
    // Guards only the comparison with the failure recorded last, never the writing.
    std::mutex lastLock_;
    std::exception_ptr last_;
};

} // namespace Orvo::Infrastructure
