#pragma once

#include "Infrastructure/Git/Processes/GitEnvironment.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitStartInfo.h"

#include <QStringList>

#include <memory>

namespace Orvo::Infrastructure {

// Builds the start information of every git run: fixed leading arguments and an
// environment that keeps git off terminals, pagers, other locales and any repository,
// index, object store or configuration that the inherited environment points at.
class GitCommandLine {
public:
    explicit GitCommandLine(std::shared_ptr<GitExecutable> executable);

    // Starts nothing; a missing folder or program shows only when the process starts.
    GitStartInfo create(const QString& folder, const QStringList& arguments,
        const std::optional<GitEnvironment>& environment, bool literalPathspecs) const;

    const std::shared_ptr<GitExecutable>& executable() const { return executable_; }

    // Arguments every run starts with, before the caller's.
    static const QStringList& leadingArguments();
    // The program that stands in for a password prompt: one that always fails.
    static QString askPassProgram();

private:
    std::shared_ptr<GitExecutable> executable_;
};

} // namespace Orvo::Infrastructure
