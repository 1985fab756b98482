#pragma once

#include "Infrastructure/Git/Processes/GitEnvironment.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

class CredentialBroker;
struct RemoteConfiguration;

// The environment and leading "-c" options of every git run that may reach a remote: git never prompts (no
// terminal prompt, no credential-manager dialog, no SSH password or host-key question), only the known transfer
// protocols are allowed, and SSH runs in batch mode with bounded connection and keep-alive times.
namespace TransportEnvironment {

// What OpenSSH is given after the configured SSH command.
inline constexpr char16_t openSshOptions[] = u" -oBatchMode=yes -oConnectTimeout=15 -oServerAliveInterval=15 "
                                             u"-oServerAliveCountMax=2";
// What plink and TortoisePlink are given after the configured SSH command.
inline constexpr char16_t plinkOptions[] = u" -batch";

// The variables laid over git's cleaned environment. Without a configuration (a clone, a submodule update) only
// the prompt and protocol variables; with one also the SSH command and variant of the remote.
GitEnvironment create(const RemoteConfiguration* configuration);

// The leading options, each after "-c": the allowed protocols, and with a remote name its commit-graph,
// auto-setup and mirror settings switched off; submodule recursion is always off.
QStringList setup(const std::optional<QString>& remoteName);

// The arguments followed by "-c" "protocol.file.allow=" + the value ("user" when none is given).
QStringList forSubmodules(QStringList arguments, const std::optional<QString>& value);

// Returns when the askpass program's path is known; otherwise throws AccountException "The Orvo askpass executable
// is unavailable. Restart the published application." with empty details.
void requireAskPass(const std::optional<QString>& path);

// Lends the broker's account to one git run: the broker's askpass variables are laid over the environment, and
// the arguments are followed by the isolated helper arguments and then the broker's endpoint arguments.
QStringList authenticated(GitEnvironment& environment, QStringList arguments, const CredentialBroker& broker,
    const std::optional<QString>& askPassPath);

} // namespace TransportEnvironment

} // namespace Orvo::Infrastructure
