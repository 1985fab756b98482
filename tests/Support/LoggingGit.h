#pragma once

#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Orvo::Tests {

// A stand-in for git that logs the arguments of each run, one run a line, and then runs the git found on PATH.
class LoggingGit {
public:
    LoggingGit()
        : executable_(std::make_shared<Infrastructure::GitExecutable>(folder_.filePath(QStringLiteral("git"))))
    {
        makeExecutable(executable_->path(),
            "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log()) + "'\nexec '" + QFile::encodeName(realGit())
                + "' \"$@\"\n");
    }

    QString path() const { return executable_->path(); }
    const std::shared_ptr<Infrastructure::GitExecutable>& executable() const { return executable_; }

    // How many logged runs contain the word.
    int count(const QString& word) const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return static_cast<int>(QString::fromUtf8(file.readAll()).split(u'\n').filter(word).size());
    }

    // The runs logged since the last call or the last clear.
    QStringList takeRuns() const
    {
        QFile file(log());
        const QStringList runs = file.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            : QStringList();
        clear();
        return runs;
    }

    void clear() const { QFile::remove(log()); }

private:
    QString log() const { return folder_.filePath(QStringLiteral("runs.log")); }

    QTemporaryDir folder_;
    std::shared_ptr<Infrastructure::GitExecutable> executable_;
};

} // namespace Orvo::Tests
