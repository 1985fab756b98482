/*
 * Builds the pieces of a git command line and environment that transfers to and from remotes
 * share. A caller starts from create for the variables and setup for the leading options, then may
 * add forSubmodules or authenticated, whose output has to come after setup's, since git lets the
 * last "-c" of a setting win. Nothing here runs git or keeps state.
 */
#include "Infrastructure/Git/Sync/TransportEnvironment.h"

#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure::TransportEnvironment {

GitEnvironment create(const RemoteConfiguration* configuration)
{
    GitEnvironment environment {
        { u"GIT_NO_LAZY_FETCH"_s, u"1"_s },
        { u"GCM_INTERACTIVE"_s, u"Never"_s },
        { u"GCM_GUI_PROMPT"_s, u"false"_s },
        { u"SSH_ASKPASS_REQUIRE"_s, u"never"_s },
        { u"GIT_ASKPASS"_s, std::nullopt },
        { u"SSH_ASKPASS"_s, std::nullopt },
        { u"GIT_LFS_FORCE_PROGRESS"_s, u"1"_s },
    };
    if (configuration) {
        // The options must fit the program: any variant other than "ssh" gets plink's. Both option
        // strings begin with a blank, so the command "plink" becomes "plink -batch".
        const bool openSsh = configuration->sshVariant == u"ssh"_s;
        environment.append({ u"GIT_NO_REPLACE_OBJECTS"_s, u"1"_s });
        environment.append({ u"GIT_SSH_VARIANT"_s, configuration->sshVariant });
        environment.append({ u"GIT_SSH_COMMAND"_s,
            configuration->sshCommand + QString::fromUtf16(openSsh ? openSshOptions : plinkOptions) });
    }
    return environment;
}

QStringList setup(const std::optional<QString>& remoteName)
{
    // The first entry refuses every protocol not listed after it, such as git's "ext::".
    QStringList settings { u"protocol.allow=never"_s, u"protocol.file.allow=always"_s, u"protocol.ssh.allow=always"_s,
        u"protocol.https.allow=always"_s, u"protocol.http.allow=always"_s, u"protocol.git.allow=always"_s };
    if (remoteName)
        settings.append({ u"fetch.writeCommitGraph=false"_s, u"push.autoSetupRemote=false"_s });
    settings.append(u"submodule.recurse=false"_s);
    if (remoteName)
        settings.append(u"remote."_s + *remoteName + u".mirror=false"_s);
    QStringList arguments;
    for (const QString& setting : settings)
        arguments.append({ u"-c"_s, setting });
    return arguments;
}

QStringList forSubmodules(QStringList arguments, const std::optional<QString>& value)
{
    // Overrides setup's "protocol.file.allow=always". With "user", git refuses local-path URLs
    // that its submodule commands take from the repository.
    arguments.append({ u"-c"_s, u"protocol.file.allow="_s + value.value_or(u"user"_s) });
    return arguments;
}

void requireAskPass(const std::optional<QString>& path)
{
    AskPassProgram::require(path);
}

QStringList authenticated(GitEnvironment& environment, QStringList arguments, const CredentialBroker& broker,
    const std::optional<QString>& askPassPath)
{
    // The environment changes in place while the arguments are returned, so both must go to the
    // same run.
    environment = laidOver(std::move(environment), broker.arguments().createEnvironment(askPassPath));
    arguments.append(GitCredentialArguments::isolatedHelperArguments());
    arguments.append(broker.arguments().endpointArguments());
    return arguments;
}

} // namespace Orvo::Infrastructure::TransportEnvironment
