#pragma once

// Drives the built executable as a probe driver does: "orvo --ui-probe" (or a smoke run) offscreen, commands written
// to its standard input, its marker lines read from its standard output one by one.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace Orvo::Tests {

// A "message" argument: the text's UTF-8 bytes in base64.
inline QString probeBase64(const QByteArray& text)
{
    return QString::fromLatin1(text.toBase64());
}

class UiProbeDriver {
public:
    // A safeguard against a hang, far beyond any command's own time; never a judgement of speed.
    static constexpr int patienceMs = 120'000;

    // The run gets a home, data and runtime folder of its own (the user's folder it must not touch) and no
    // ORVO_PROBE_SETTINGS unless one is given.
    using Prepare = std::function<void(QProcessEnvironment&)>;

    explicit UiProbeDriver(QStringList arguments = { QStringLiteral("--ui-probe") },
        std::optional<QString> probeSettings = std::nullopt, const Prepare& prepare = {})
        : home_(QDir::tempPath() + QStringLiteral("/orvo-probe-home-XXXXXX"))
        , runtime_(QDir::tempPath() + QStringLiteral("/orvo-probe-runtime-XXXXXX"))
    {
        QFile::setPermissions(
            runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // git's own settings of the tests (branch name, file protocol) come along.
        QFile::copy(QDir::homePath() + QStringLiteral("/.gitconfig"), home_.filePath(QStringLiteral(".gitconfig")));
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("ORVO_ASKPASS"));
        environment.remove(QStringLiteral("ORVO_PROBE_SETTINGS"));
        if (probeSettings)
            environment.insert(QStringLiteral("ORVO_PROBE_SETTINGS"), *probeSettings);
        if (prepare)
            prepare(environment);
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(ORVO_EXECUTABLE), arguments);
        EXPECT_TRUE(process_.waitForStarted(patienceMs)) << process_.errorString().toStdString();
    }

    ~UiProbeDriver()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(patienceMs);
        }
    }

    UiProbeDriver(const UiProbeDriver&) = delete;
    UiProbeDriver& operator=(const UiProbeDriver&) = delete;

    const QTemporaryDir& home() const { return home_; }

    // Writes the bytes as they are (a line needs its own end).
    void write(const QByteArray& bytes)
    {
        process_.write(bytes);
        process_.waitForBytesWritten(patienceMs);
    }
    // Writes one command line ending in a line feed.
    void send(const QString& line) { write(line.toUtf8() + '\n'); }
    void closeInput() { process_.closeWriteChannel(); }

    // The next marker line, without its end; none when the process ended first or the patience ran out.
    std::optional<QString> next()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
        for (;;) {
            if (const qsizetype end = output_.indexOf('\n'); end >= 0) {
                QString line = QString::fromUtf8(output_.left(end));
                output_.remove(0, end + 1);
                lines_.append(line);
                return line;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            if (process_.state() == QProcess::NotRunning) {
                output_ += process_.readAllStandardOutput();
                if (output_.indexOf('\n') < 0)
                    return std::nullopt;
                continue;
            }
            process_.waitForReadyRead(100);
            output_ += process_.readAllStandardOutput();
        }
    }

    // Sends the command and returns the marker line that follows it.
    QString ask(const QString& command)
    {
        send(command);
        return next().value_or(QStringLiteral("<no line after ") + command + u'>');
    }

    // Waits for the process to end; its exit code, or -1 when it crashed or did not end.
    int exitCode()
    {
        if (!process_.waitForFinished(patienceMs) && process_.state() != QProcess::NotRunning)
            return -1;
        output_ += process_.readAllStandardOutput();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // What standard output still held after the lines read, and standard error.
    QByteArray rest()
    {
        output_ += process_.readAllStandardOutput();
        return output_;
    }
    QByteArray errors() { return process_.readAllStandardError(); }
    const QStringList& lines() const { return lines_; }

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QProcess process_;
    QByteArray output_;
    QStringList lines_;
};

} // namespace Orvo::Tests
