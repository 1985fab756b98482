#pragma once

// Runners of git for tests of the infrastructure and the layers above it (the domain tests
// do not link the runner, so they never include this header).

#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QStandardPaths>
#include <QString>

#include <memory>

namespace Orvo::Tests {

// The path of the git found on PATH.
inline QString realGit()
{
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("git"));
    return path;
}

// A process runner of `executable`: by default the git found on PATH, otherwise a stand-in.
inline std::shared_ptr<const Infrastructure::GitProcessRunner> processRunner(
    std::shared_ptr<Infrastructure::GitExecutable> executable = std::make_shared<Infrastructure::GitExecutable>(),
    qint64 hardLimit = Infrastructure::GitProcessRunner::defaultHardLimit)
{
    return std::make_shared<const Infrastructure::GitProcessRunner>(std::move(executable), hardLimit);
}

// A process runner of the program at `git`.
inline std::shared_ptr<const Infrastructure::GitProcessRunner> processRunner(const QString& git)
{
    return processRunner(std::make_shared<Infrastructure::GitExecutable>(git));
}

// A runner with the plain preset, as the readers use it.
inline Infrastructure::PresetGitRunner plainRunner(
    std::shared_ptr<Infrastructure::GitExecutable> executable = std::make_shared<Infrastructure::GitExecutable>())
{
    return Infrastructure::PresetGitRunner(
        processRunner(std::move(executable)), Infrastructure::LocalGitPreset::plain());
}

// A runner with the plain preset of the program at `git`.
inline Infrastructure::PresetGitRunner plainRunner(const QString& git)
{
    return plainRunner(std::make_shared<Infrastructure::GitExecutable>(git));
}

} // namespace Orvo::Tests
