#pragma once

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace Orvo::Tests {

// How one run of the built executable ended.
struct ExecutableRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray error;
};

// The built executable's environment for a head-less run: no display, and a private runtime folder of its own for
// the askpass sockets.
class ProbeEnvironment {
public:
    ProbeEnvironment()
        : runtime_(QDir::tempPath() + QStringLiteral("/orvo-probe-run-XXXXXX"))
        , environment_(QProcessEnvironment::systemEnvironment())
    {
        QFile::setPermissions(
            runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment_.remove(QStringLiteral("DISPLAY"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment_.remove(QStringLiteral("ORVO_ASKPASS"));
    }

    QProcessEnvironment& variables() { return environment_; }

    // Puts a "git" of the given shell script first on PATH.
    void fakeGit(const QByteArray& body)
    {
        const QString git = programs_.filePath(QStringLiteral("git"));
        QFile file(git);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Like git, it takes the whole request on its standard input before it answers; one that answered first would
        // race the probe's write of the request.
        file.write("#!/bin/sh\ncat >/dev/null\n" + body);
        file.close();
        QFile::setPermissions(git, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment_.insert(QStringLiteral("PATH"),
            programs_.path() + u':' + QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    }

    // A PATH on which no git is found.
    void noGit() { environment_.insert(QStringLiteral("PATH"), programs_.path()); }

    ExecutableRun run(const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral(ORVO_EXECUTABLE), arguments);
        process.closeWriteChannel();
        // A safeguard against a hang, far beyond any probe's own limit; never a judgement of speed.
        process.waitForFinished(180'000);
        return ExecutableRun {
            .exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            .output = process.readAllStandardOutput(),
            .error = process.readAllStandardError(),
        };
    }

private:
    QTemporaryDir runtime_;
    QTemporaryDir programs_;
    QProcessEnvironment environment_;
};

// The report lines of an output, each checked to be plain printable ASCII and a JSON object with exactly the
// members "Probe" then "Result", both strings.
inline QList<std::pair<QString, QString>> probeLines(const QByteArray& output)
{
    QList<std::pair<QString, QString>> lines;
    EXPECT_TRUE(output.isEmpty() || output.endsWith('\n')) << output.toStdString();
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        for (const char byte : line)
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << line.toStdString();
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(object.keys(), (QStringList { QStringLiteral("Probe"), QStringLiteral("Result") }))
            << line.toStdString();
        EXPECT_TRUE(line.startsWith("{\"Probe\":\"")) << line.toStdString();
        EXPECT_TRUE(object.value(QStringLiteral("Result")).isString()) << line.toStdString();
        lines.append(
            { object.value(QStringLiteral("Probe")).toString(), object.value(QStringLiteral("Result")).toString() });
    }
    return lines;
}

// Standard output of this process, caught in a file from construction until take().
class CapturedOutput {
public:
    CapturedOutput()
        : file_(std::tmpfile())
        , saved_(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        ::dup2(::fileno(file_), STDOUT_FILENO);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    ~CapturedOutput()
    {
        restore();
        std::fclose(file_);
    }

    QByteArray take()
    {
        restore();
        std::rewind(file_);
        QByteArray text;
        char buffer[4096];
        for (size_t count = 0; (count = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, static_cast<qsizetype>(count));
        return text;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_;
};

// The commit a reference names in the repository, or empty when it names none.
inline QString tipOf(const TestRepository& repository, const QString& ref)
{
    return repository
        .tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet"), ref })
        .text();
}

} // namespace Orvo::Tests
