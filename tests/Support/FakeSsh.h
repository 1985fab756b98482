#pragma once

// A stand-in for the SSH client that git starts (configure it with core.sshCommand). It logs its arguments and
// environment, then either serves the request with the local git-upload-pack or git-receive-pack on the named path,
// or stays silent until it is killed.

#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace Orvo::Tests {

class FakeSsh {
public:
    enum class Mode {
        // Runs the command git asks for ("git-upload-pack '/path'") on this machine.
        serve,
        // Says nothing and waits, as a stalled server would.
        silent,
    };

    explicit FakeSsh(Mode mode = Mode::serve)
        : dir_(QDir::tempPath() + QStringLiteral("/orvo-fake-ssh-XXXXXX"))
    {
        QByteArray script = "#!/bin/sh\n"
                            "dir=$(dirname \"$0\")\n"
                            "echo $$ > \"$dir/pid.tmp\" && mv \"$dir/pid.tmp\" \"$dir/pid\"\n"
                            "for argument in \"$@\"; do printf 'ARG %s\\n' \"$argument\" >> \"$dir/log\"; done\n"
                            "env | sed 's/^/ENV /' >> \"$dir/log\"\n";
        if (mode == Mode::serve) {
            // The last argument is the remote command with its path quoted for the shell.
            script += "for last in \"$@\"; do :; done\n"
                      "exec sh -c \"$last\"\n";
        } else {
            script += "exec sleep 600\n";
        }
        makeExecutable(path(), script);
    }

    // The program to name in core.sshCommand.
    QString path() const { return dir_.filePath(QStringLiteral("ssh")); }

    // "ARG ..." and "ENV ..." lines of every start so far.
    QStringList logLines() const
    {
        QFile file(dir_.filePath(QStringLiteral("log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The arguments of every start, in order.
    QStringList arguments() const { return withPrefix(QStringLiteral("ARG ")); }

    // "NAME=value" of every start.
    QStringList environment() const { return withPrefix(QStringLiteral("ENV ")); }

    // The value of a variable the fake was started with; absent when it was not set.
    std::optional<QString> variable(const QString& name) const
    {
        for (const QString& entry : environment()) {
            if (entry.startsWith(name + u'='))
                return entry.sliced(name.size() + 1);
        }
        return std::nullopt;
    }

    // The process id of the last start, once it has started (-1 when it did not within the wait).
    qint64 waitForStart(std::chrono::milliseconds within = std::chrono::seconds(10)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            QFile file(dir_.filePath(QStringLiteral("pid")));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray text = file.readAll().trimmed();
                if (!text.isEmpty())
                    return text.toLongLong();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

private:
    QStringList withPrefix(const QString& prefix) const
    {
        QStringList values;
        for (const QString& line : logLines()) {
            if (line.startsWith(prefix))
                values.append(line.sliced(prefix.size()));
        }
        return values;
    }

    QTemporaryDir dir_;
};

} // namespace Orvo::Tests
