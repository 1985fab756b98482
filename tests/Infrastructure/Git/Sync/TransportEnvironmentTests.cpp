/*
 * Pins down what a network git command is started with, and what the user reads when it fails,
 * without starting git. The first tests compare environment variables and leading options with
 * exact lists, so a changed order fails them as much as a changed value. The askpass check is
 * tested for the exception it throws. The last suite feeds error output through a table of cases
 * and checks two separate answers for each: the sentence to show and whether credentials were
 * refused.
 */
#include "Infrastructure/Git/Sync/TransportEnvironment.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

namespace TransportEnvironment = Infrastructure::TransportEnvironment;
namespace TransportFailureText = Infrastructure::TransportFailureText;
using Infrastructure::GitEnvironment;

TEST(TransportEnvironmentTest, WithoutConfigurationOnlyThePromptAndProtocolVariables)
{
    // The two askpass variables are listed without a value, which differs both from an empty
    // string and from leaving the entry out.
    const GitEnvironment expected { { u"GIT_NO_LAZY_FETCH"_s, u"1"_s }, { u"GCM_INTERACTIVE"_s, u"Never"_s },
        { u"GCM_GUI_PROMPT"_s, u"false"_s }, { u"SSH_ASKPASS_REQUIRE"_s, u"never"_s },
        { u"GIT_ASKPASS"_s, std::nullopt }, { u"SSH_ASKPASS"_s, std::nullopt },
        { u"GIT_LFS_FORCE_PROGRESS"_s, u"1"_s } };
    EXPECT_EQ(TransportEnvironment::create(nullptr), expected);
}

TEST(TransportEnvironmentTest, SshCommandGetsBatchOptionsOfItsVariant)
{
    Infrastructure::RemoteConfiguration configuration { .sshCommand = u"ssh -4"_s, .sshVariant = u"ssh"_s };
    GitEnvironment environment = TransportEnvironment::create(&configuration);
    // Seven entries come without a configuration and three more with one. This must be an ASSERT:
    // the lines below index up to 9 and would read past the end of a shorter list.
    ASSERT_EQ(environment.size(), 10);
    EXPECT_EQ(environment.at(7), std::pair(u"GIT_NO_REPLACE_OBJECTS"_s, std::optional(u"1"_s)));
    EXPECT_EQ(environment.at(8), std::pair(u"GIT_SSH_VARIANT"_s, std::optional(u"ssh"_s)));
    // The configured command stays in front with its own arguments and the options are appended.
    // With these numbers ssh gives up on a silent server after about 30 seconds, two unanswered
    // probes 15 seconds apart.
    EXPECT_EQ(environment.at(9),
        std::pair(u"GIT_SSH_COMMAND"_s,
            std::optional(u"ssh -4 -oBatchMode=yes -oConnectTimeout=15 -oServerAliveInterval=15 "
                          u"-oServerAliveCountMax=2"_s)));
    // The command still says ssh here, so getting -batch shows that the variant picks the options,
    // not the program's name.
    configuration.sshVariant = u"plink"_s;
    environment = TransportEnvironment::create(&configuration);
    EXPECT_EQ(environment.at(9), std::pair(u"GIT_SSH_COMMAND"_s, std::optional(u"ssh -4 -batch"_s)));
}

TEST(TransportEnvironmentTest, LeadingOptionsInOrder)
{
    // Git lets a protocol's own setting outrank protocol.allow, so a transport missing from this
    // list, such as ext, stays refused.
    const QStringList common { u"-c"_s, u"protocol.allow=never"_s, u"-c"_s, u"protocol.file.allow=always"_s, u"-c"_s,
        u"protocol.ssh.allow=always"_s, u"-c"_s, u"protocol.https.allow=always"_s, u"-c"_s,
        u"protocol.http.allow=always"_s, u"-c"_s, u"protocol.git.allow=always"_s };
    EXPECT_EQ(
        TransportEnvironment::setup(std::nullopt), (common + QStringList { u"-c"_s, u"submodule.recurse=false"_s }));
    // A remote's name adds three options, and the name becomes part of the last key. Without that
    // override, a remote configured as a mirror would turn a plain push into one that overwrites
    // and deletes refs.
    EXPECT_EQ(TransportEnvironment::setup(u"origin"_s),
        (common
            + QStringList { u"-c"_s, u"fetch.writeCommitGraph=false"_s, u"-c"_s, u"push.autoSetupRemote=false"_s,
                u"-c"_s, u"submodule.recurse=false"_s, u"-c"_s, u"remote.origin.mirror=false"_s }));
    // The file setting goes after the options passed in because git takes the last value given for
    // a key. It therefore replaces the protocol.file.allow=always of the common options; with no
    // value given it falls back to user.
    EXPECT_EQ(TransportEnvironment::forSubmodules({ u"a"_s }, std::nullopt),
        (QStringList { u"a"_s, u"-c"_s, u"protocol.file.allow=user"_s }));
    EXPECT_EQ(TransportEnvironment::forSubmodules({}, u"always"_s),
        (QStringList { u"-c"_s, u"protocol.file.allow=always"_s }));
}

TEST(TransportEnvironmentTest, MissingAskPassProgramIsRefused)
{
    EXPECT_NO_THROW(TransportEnvironment::requireAskPass(u"/usr/bin/orvo"_s));
    // No path and an empty path must be refused alike.
    for (const std::optional<QString>& path : { std::optional<QString>(), std::optional(QString()) }) {
        try {
            TransportEnvironment::requireAskPass(path);
            // FAIL leaves the whole test, so if the missing path is accepted the empty one is not
            // tried.
            FAIL() << "accepted";
        } catch (const Domain::AccountException& failure) {
            EXPECT_EQ(
                failure.message(), u"The Orvo askpass executable is unavailable. Restart the published application."_s);
            EXPECT_EQ(failure.details(), QString());
        }
    }
}

struct FailureCase {
    const char* name;
    QByteArray standardError;
    QString sentence;
    // Expected independently of the sentence: a case can show a sentence about something else and
    // still be true here.
    bool refusesCredentials;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; otherwise a failure prints the struct's raw bytes.
void PrintTo(const FailureCase& value, std::ostream* out)
{
    *out << value.name;
}

// Shared by the cases for a failed login and a refused SSH key.
const QString authenticationSentence
    = u"Git authentication failed. Check the selected account in Settings, its repository permissions, or your "
      u"existing SSH agent and Git credentials, then retry."_s;

class TransportFailureTextTest : public ::testing::TestWithParam<FailureCase> { };

TEST_P(TransportFailureTextTest, ExplainsTheFailure)
{
    // Exit code and standard output are the same in every case, so the error text alone decides
    // the result.
    const Infrastructure::GitResult result { .exitCode = 1, .standardError = GetParam().standardError };
    EXPECT_EQ(TransportFailureText::explain(result), GetParam().sentence);
    EXPECT_EQ(TransportFailureText::refusesCredentials(result), GetParam().refusesCredentials);
}

// Some inputs match two explanations. In FirstRowWins the authentication line comes first in the
// text, yet the fetch-first sentence is expected while credentials still count as refused;
// MissingRepository likewise puts the repository before the authentication. The upper-case input
// shows that case is ignored. TwoClobberedTags expects both names to be collected from their lines
// and joined as "v1, v2", and Other covers the general sentence for text that no specific
// explanation fits.
INSTANTIATE_TEST_SUITE_P(Cases, TransportFailureTextTest,
    ::testing::Values(
        FailureCase { "FetchFirst",
            " ! [rejected]        main -> main (fetch first)\nerror: failed to push some refs\n",
            u"Push was rejected because the destination has commits you do not have. Fetch and review before "
            u"pulling or pushing again."_s,
            false },
        FailureCase { "FirstRowWins", "fatal: Authentication failed for 'https://example.com/'\n(fetch first)\n",
            u"Push was rejected because the destination has commits you do not have. Fetch and review before "
            u"pulling or pushing again."_s,
            true },
        FailureCase { "MissingRepository", "remote: Repository or object not found\nAuthentication failed\n",
            u"The host has no repository at this remote's address, or the account in use cannot see it. Check the "
            u"address and the account, then retry."_s,
            true },
        FailureCase { "ProtectedBranch", "remote: error: GH006: Protected branch update failed\n",
            u"The remote refused because this is its default or protected branch. Change that on the hosting site "
            u"first."_s,
            false },
        FailureCase { "Workflow",
            "refusing to allow an OAuth App to create or update workflow without `workflow` scope",
            u"GitHub refused the push because it changes GitHub Actions workflows and this sign-in lacks the "
            u"workflow permission. Remove and add the GitHub account again in Settings, then push again."_s,
            false },
        FailureCase { "OAuthRestrictions", "organization has enabled OAuth App access restrictions",
            u"GitHub refused the push because the organization restricts OAuth apps. Approve Orvo under the "
            u"organization's third-party access settings, then push again."_s,
            false },
        FailureCase { "AuthenticationFailed", "fatal: AUTHENTICATION FAILED for 'https://example.com/'\n",
            authenticationSentence, true },
        FailureCase { "NoPrompt",
            "fatal: could not read Username for 'https://example.com': terminal prompts disabled\n",
            u"Git has no saved credentials for this remote, and Orvo never asks for them during a transfer. Choose an "
            u"Orvo account for this remote in the sync panel, or sign in once with Git's own credential helper from "
            u"a terminal, then retry."_s,
            true },
        FailureCase {
            "SshKeyRefused", "git@example.com: Permission denied (publickey).\n", authenticationSentence, true },
        FailureCase { "TwoClobberedTags",
            " ! [rejected]        v1 -> v1  (would clobber existing tag)\n ! [rejected]        v2 -> v2  (would "
            "clobber existing tag)\n",
            u"The remote's tags v1, v2 differ from the tags of those names here, and this remote's tagOpt setting "
            u"--tags makes every fetch take all of its tags, so nothing was fetched. Delete those tags here to take "
            u"the remote's, or remove the tagOpt setting."_s,
            false },
        FailureCase { "Other", "fatal: unable to access 'https://example.com/': Could not resolve host\n",
            u"Git rejected the transfer or the connection failed. Check the remote, network, account permissions and "
            u"organization approval; details are shown below."_s,
            false }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
