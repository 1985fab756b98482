#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Accounts/Credentials/CredentialPrompt.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace Orvo::Infrastructure {
namespace {

using Tests::PrivateRuntimeFolder;

const QUrl hostOrigin(QStringLiteral("https://git.example.com/"));
const QByteArray token("ghp_Secret123~!");

CredentialRequest requestOf(const CredentialBroker& broker, const QString& prompt)
{
    return { .operationId = broker.arguments().operationId, .prompt = prompt };
}

struct BadConstruction {
    const char* name;
    QString origin;
    QString userName;
    QByteArray secret;
    QString message;
};

void PrintTo(const BadConstruction& construction, std::ostream* out)
{
    *out << construction.name;
}

class CredentialBrokerRefusals : public testing::TestWithParam<BadConstruction> { };

TEST_P(CredentialBrokerRefusals, ConstructionFailsBeforeAnyPipeExists)
{
    const PrivateRuntimeFolder runtime;
    const BadConstruction& bad = GetParam();
    try {
        CredentialBroker broker(QUrl(bad.origin), bad.userName, bad.secret, {});
        FAIL() << "the broker was built";
    } catch (const Domain::ArgumentException& failure) {
        EXPECT_EQ(failure.message(), bad.message);
    }
    EXPECT_TRUE(runtime.entries().isEmpty());
}

const QString cleanOrigin = QStringLiteral("https://git.example.com/");
const QString originMessage = QStringLiteral("A credential origin must be a clean HTTPS URL.");
const QString userMessage = QStringLiteral("Invalid user name.");
const QString secretMessage = QStringLiteral("Invalid credential value.");

INSTANTIATE_TEST_SUITE_P(Inputs, CredentialBrokerRefusals,
    testing::Values(BadConstruction { "HttpOrigin", QStringLiteral("http://git.example.com/"), QStringLiteral("me"),
                        token, originMessage },
        BadConstruction { "OriginWithUser", QStringLiteral("https://me@git.example.com/"), QStringLiteral("me"), token,
            originMessage },
        BadConstruction { "OriginWithQuery", QStringLiteral("https://git.example.com/?a=1"), QStringLiteral("me"),
            token, originMessage },
        BadConstruction { "OriginWithFragment", QStringLiteral("https://git.example.com/#a"), QStringLiteral("me"),
            token, originMessage },
        BadConstruction { "BadOriginBeforeBadSecret", QStringLiteral("http://git.example.com/"), QStringLiteral("me"),
            QByteArray("a b"), originMessage },
        BadConstruction { "UserNameOf201Characters", cleanOrigin, QString(201, u'u'), token, userMessage },
        BadConstruction { "BlankUserName", cleanOrigin, QStringLiteral("  "), token, userMessage },
        BadConstruction { "UserNameWithLineBreak", cleanOrigin, QStringLiteral("me\n"), token, userMessage },
        BadConstruction { "SecretWithBlank", cleanOrigin, QStringLiteral("me"), QByteArray("abc def"), secretMessage },
        BadConstruction {
            "SecretOf1025Bytes", cleanOrigin, QStringLiteral("me"), QByteArray(1025, 'a'), secretMessage },
        BadConstruction { "EmptySecret", cleanOrigin, QStringLiteral("me"), QByteArray(), secretMessage }),
    [](const auto& info) { return std::string(info.param.name); });

struct PromptCase {
    const char* name;
    QString origin;
    QString prompt;
    bool answered;
};

void PrintTo(const PromptCase& prompt, std::ostream* out)
{
    *out << prompt.name;
}

class CredentialBrokerPrompts : public testing::TestWithParam<PromptCase> { };

TEST_P(CredentialBrokerPrompts, AnswersOnlyPromptsForItsOriginAndUser)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(QUrl(GetParam().origin), QStringLiteral("me@corp"), token, {});
    const std::optional<QByteArray> answer = broker.authorize(requestOf(broker, GetParam().prompt));
    EXPECT_EQ(answer.has_value(), GetParam().answered);
    broker.dispose();
}

INSTANTIATE_TEST_SUITE_P(Prompts, CredentialBrokerPrompts,
    testing::Values(PromptCase { "PasswordForTheOriginItself", QStringLiteral("https://git.example.com/team/repo.git"),
                        QStringLiteral("Password for 'https://me%40corp@git.example.com/team/repo.git': "), true },
        PromptCase { "UserNameForTheOriginItself", QStringLiteral("https://git.example.com/team/repo.git"),
            QStringLiteral("Username for 'https://git.example.com/team/repo.git': "), true },
        PromptCase { "DeeperPathUnderAnOriginWithoutSlash", QStringLiteral("https://git.example.com/team"),
            QStringLiteral("Username for 'https://git.example.com/team/repo.git': "), false },
        PromptCase { "AnyPathUnderAnOriginWithSlash", QStringLiteral("https://git.example.com/team/"),
            QStringLiteral("Username for 'https://git.example.com/team/deep/repo.git': "), true },
        PromptCase { "HostInAnotherCase", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://GIT.Example.com/repo.git': "), true },
        PromptCase { "AnotherHost", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://git.example.org/repo.git': "), false },
        PromptCase { "AnotherPort", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://git.example.com:8443/repo.git': "), false },
        PromptCase { "DefaultPortWrittenOut", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://git.example.com:443/repo.git': "), true },
        PromptCase { "PasswordNamingAnotherUser", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Password for 'https://you@git.example.com/repo.git': "), false },
        PromptCase { "PasswordNamingNoUser", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Password for 'https://git.example.com/repo.git': "), false },
        PromptCase { "UserNameForAnAddressNamingAUser", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://me%40corp@git.example.com/repo.git': "), false },
        PromptCase { "HttpAddress", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'http://git.example.com/repo.git': "), false },
        PromptCase { "AddressWithQuery", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://git.example.com/repo.git?x=1': "), false },
        PromptCase { "EndWithoutBlank", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Username for 'https://git.example.com/repo.git':"), false },
        PromptCase { "OtherWording", QStringLiteral("https://git.example.com/"),
            QStringLiteral("Passphrase for 'https://git.example.com/repo.git': "), false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CredentialBrokerAnswers, APasswordPromptGetsTheSecretAndAUserNamePromptTheUserName)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, {});
    EXPECT_EQ(broker.authorize(requestOf(broker, QStringLiteral("Password for 'https://me@git.example.com/a.git': "))),
        token);
    EXPECT_EQ(broker.authorize(requestOf(broker, QStringLiteral("Username for 'https://git.example.com/a.git': "))),
        QByteArray("me"));
}

TEST(CredentialBrokerAnswers, AtMostFourPromptsArePassedPerPath)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, {});
    const QString first = QStringLiteral("Password for 'https://me@git.example.com/a.git': ");
    const QString other = QStringLiteral("Username for 'https://git.example.com/b.git': ");
    for (int prompt = 1; prompt <= 4; ++prompt)
        EXPECT_TRUE(broker.authorize(requestOf(broker, first))) << "prompt " << prompt;
    EXPECT_FALSE(broker.authorize(requestOf(broker, first))) << "the fifth prompt";
    EXPECT_FALSE(broker.authorize(requestOf(broker, QStringLiteral("Username for 'https://git.example.com/a.git': "))));
    for (int prompt = 1; prompt <= 4; ++prompt)
        EXPECT_TRUE(broker.authorize(requestOf(broker, other))) << "another path, prompt " << prompt;
}

TEST(CredentialBrokerAnswers, AnOperationIdDifferingOnlyInCaseIsRefused)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, {});
    const QString prompt = QStringLiteral("Password for 'https://me@git.example.com/a.git': ");
    EXPECT_FALSE(broker.authorize({ .operationId = broker.arguments().operationId.toUpper(), .prompt = prompt }));
    EXPECT_TRUE(broker.authorize(requestOf(broker, prompt)));
}

TEST(CredentialBrokerAnswers, EachBrokerHasItsOwnPipeAndOperation)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker first(hostOrigin, QStringLiteral("me"), token, {});
    CredentialBroker second(hostOrigin, QStringLiteral("me"), token, {});
    const GitCredentialArguments& arguments = first.arguments();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^orvo-[0-9a-f]{32}$")).match(arguments.pipeName).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(arguments.operationId).hasMatch());
    EXPECT_NE(arguments.pipeName.mid(5), arguments.operationId);
    EXPECT_NE(arguments.pipeName, second.arguments().pipeName);
    EXPECT_NE(arguments.operationId, second.arguments().operationId);
}

TEST(CredentialBrokerLifetime, DisposingZeroesTheSecretStopsAnswersAndRemovesThePipe)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, {});
    const QString prompt = QStringLiteral("Password for 'https://me@git.example.com/a.git': ");
    ASSERT_TRUE(broker.authorize(requestOf(broker, prompt)));

    broker.dispose();

    EXPECT_EQ(broker.secret(), QByteArray(token.size(), '\0'));
    EXPECT_FALSE(broker.authorize(requestOf(broker, prompt)));
    EXPECT_TRUE(runtime.entries().isEmpty());
    broker.dispose();
}

TEST(CredentialBrokerLifetime, CancellingTheCallersTokenStopsAnswersButKeepsTheSecretUntilDisposal)
{
    const PrivateRuntimeFolder runtime;
    const Domain::CancellationSource caller;
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, caller.token());
    caller.cancel();
    EXPECT_FALSE(
        broker.authorize(requestOf(broker, QStringLiteral("Password for 'https://me@git.example.com/a.git': "))));
    EXPECT_EQ(broker.secret(), token);
    broker.dispose();
    EXPECT_EQ(broker.secret(), QByteArray(token.size(), '\0'));
}

TEST(CredentialBrokerLifetime, AServerThatCouldNotStartReachesTheDisposer)
{
    Tests::ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", "/dev/null");
    CredentialBroker broker(hostOrigin, QStringLiteral("me"), token, {});
    EXPECT_THROW(broker.dispose(), Domain::IOException);
    EXPECT_EQ(broker.secret(), QByteArray(token.size(), '\0'));
    EXPECT_NO_THROW(broker.dispose());
}

TEST(CredentialRedaction, HidesTheSecretAndItsBasicFormButKeepsTheUserName)
{
    const CredentialRedactor redactor(QStringLiteral("me"), std::make_shared<const QByteArray>(token));
    const QString basic = QString::fromLatin1(QByteArray("me:" + token).toBase64());
    EXPECT_EQ(redactor.redact(QStringLiteral("user me token ") + QString::fromLatin1(token)
                  + QStringLiteral(" auth Basic ") + basic + QStringLiteral(" again ") + QString::fromLatin1(token)),
        QStringLiteral("user me token [credential] auth Basic [credential] again [credential]"));
}

TEST(CredentialRedaction, AnAddressRedactorNeedsAPassword)
{
    EXPECT_FALSE(CredentialRedactor::forAddress(std::nullopt));
    EXPECT_FALSE(CredentialRedactor::forAddress(QStringLiteral("https://me@git.example.com/a.git")));
    EXPECT_FALSE(CredentialRedactor::forAddress(QStringLiteral("https://me:@git.example.com/a.git")));
    EXPECT_FALSE(CredentialRedactor::forAddress(QStringLiteral("not an address")));
    const std::optional<CredentialRedactor> redactor
        = CredentialRedactor::forAddress(QStringLiteral("https://me%40corp:p%40ss@git.example.com/a.git"));
    ASSERT_TRUE(redactor);
    EXPECT_EQ(redactor->userName(), QStringLiteral("me@corp"));
    EXPECT_EQ(redactor->redact(QStringLiteral("said p@ss")), QStringLiteral("said [credential]"));
}

TEST(CredentialArguments, EnvironmentAndConfigurationLendOnlyThisBroker)
{
    const GitCredentialArguments arguments { .origin = QUrl(QStringLiteral("https://git.example.com")),
        .userName = QStringLiteral("me"),
        .pipeName = QStringLiteral("orvo-abc"),
        .operationId = QStringLiteral("0f") };
    const GitEnvironment expected { { QStringLiteral("GIT_ASKPASS"), QStringLiteral("/opt/orvo/orvo") },
        { QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1") },
        { QStringLiteral("ORVO_ASKPASS_PIPE"), QStringLiteral("orvo-abc") },
        { QStringLiteral("ORVO_ASKPASS_OPERATION"), QStringLiteral("0f") },
        { QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0") },
        { QStringLiteral("GIT_SSL_NO_VERIFY"), std::nullopt }, { QStringLiteral("GIT_CURL_VERBOSE"), std::nullopt },
        { QStringLiteral("LC_ALL"), QStringLiteral("C") } };
    EXPECT_EQ(arguments.createEnvironment(QStringLiteral("/opt/orvo/orvo")), expected);
    EXPECT_EQ(arguments.endpointArguments(),
        (QStringList { "-c", "credential.https://git.example.com/.helper=", "-c",
            "credential.https://git.example.com/.username=me", "-c", "http.https://git.example.com/.extraHeader=", "-c",
            "http.https://git.example.com/.sslVerify=true" }));
    EXPECT_EQ(GitCredentialArguments::isolatedHelperArguments(),
        (QStringList { "-c", "credential.helper=", "-c", "credential.interactive=true", "-c",
            "credential.useHttpPath=true", "-c", "http.extraHeader=", "-c", "http.sslVerify=true", "-c",
            "http.followRedirects=false" }));
}

TEST(CredentialArguments, NoAskPassProgramIsRefused)
{
    const GitCredentialArguments arguments { .origin = hostOrigin, .userName = QStringLiteral("me") };
    for (const std::optional<QString>& path : { std::optional<QString>(), std::optional<QString>(QString()) }) {
        try {
            arguments.createEnvironment(path);
            ADD_FAILURE() << "an environment was made";
        } catch (const Domain::AccountException& failure) {
            EXPECT_EQ(failure.message(),
                QStringLiteral("The Orvo askpass executable is unavailable. Restart the published application."));
            EXPECT_TRUE(failure.details().isEmpty());
        }
    }
}

} // namespace
} // namespace Orvo::Infrastructure
