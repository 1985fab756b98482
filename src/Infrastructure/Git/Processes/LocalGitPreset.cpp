/*
 * Builds the one shared preset and puts its leading arguments in front of a command's own.
 */
#include "Infrastructure/Git/Processes/LocalGitPreset.h"

namespace Orvo::Infrastructure {

LocalGitPreset::LocalGitPreset(QStringList leadingArguments)
    : leadingArguments_(std::move(leadingArguments))
    , environment_ { { QStringLiteral("GIT_NO_LAZY_FETCH"), QStringLiteral("1") },
        { QStringLiteral("GIT_ALLOW_PROTOCOL"), QStringLiteral("") } }
{
}

const LocalGitPreset& LocalGitPreset::plain()
{
    // Built on the first call and kept until the program ends, so the address PresetGitRunner
    // stores stays valid.
    static const LocalGitPreset preset { { QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false") } };
    return preset;
}

const LocalGitPreset& LocalGitPreset::fsmonitorOff()
{
    return plain();
}

QStringList LocalGitPreset::arguments(const QStringList& args) const
{
    QStringList all;
    all.reserve(leadingArguments_.size() + args.size());
    // Git takes "-c" only before the subcommand: "status" becomes "-c core.fsmonitor=false
    // status".
    all.append(leadingArguments_);
    all.append(args);
    return all;
}

} // namespace Orvo::Infrastructure
