#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// The editor command git would use, in git's order: GIT_EDITOR, core.editor, VISUAL, EDITOR. Problems are
// sentences, never failures; a failing git run itself propagates. Stateless after construction.
class GitEditorResolver {
public:
    // A variable's value, or nothing when it is not set; read at each call.
    using Environment = std::function<std::optional<QString>(const QString&)>;

    struct Editor {
        // The command line; set exactly when problem is not.
        std::optional<QString> command;
        std::optional<QString> problem;

        bool operator==(const Editor& other) const = default;
    };

    GitEditorResolver(WriteCommandRunner runner, Environment environment);

    Editor resolve(const QString& folder, const Domain::CancellationToken& token) const;

    // The process's own environment.
    static std::optional<QString> processVariable(const QString& name);

private:
    WriteCommandRunner runner_;
    Environment environment_;
};

} // namespace Orvo::Infrastructure
