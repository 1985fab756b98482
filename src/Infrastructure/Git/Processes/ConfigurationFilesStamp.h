#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// What the runner's git program reads from configuration files, as one fingerprint: the program's identity, each
// file's path with its bytes (or that it is absent), then the caller's own extra bytes. An equal stamp taken later
// means git would read the same settings from those files. Nothing, so that git itself is asked, when the program
// cannot be identified, a file is over a MiB or cannot be read, an absent file is not allowed, or a file that
// mentions "include" may name another file git reads.
class ConfigurationFilesStamp {
public:
    struct Rules {
        bool absentAllowed = true;
        bool includesAllowed = false;
    };

    static std::optional<QByteArray> of(const PresetGitRunner& runner, const QStringList& files, Rules rules,
        const QByteArray& extra, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
