/*
 * Checks and copies the credentials, then runs an askpass server on its own thread for as long as
 * the broker lives. A request travels from the server's thread through `authorize` to the
 * authoriser, which shares one secret buffer with the redactor and the broker. Disposal therefore
 * wipes the secret for all three, so output has to be redacted before it.
 */
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/PlainNames.h"
#include "Infrastructure/Accounts/Credentials/AskPassPipeServer.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QRandomGenerator>

namespace Orvo::Infrastructure {

namespace {

constexpr qsizetype userNameLimit = 200;

// 32 lower-case hexadecimal digits of a fresh random identifier.
QString randomIdentifier()
{
    // Four 32-bit words are 16 bytes, which give the 32 hexadecimal digits the askpass client
    // demands of an operation id. With "orvo-" in front, a pipe name has 37 characters, within the
    // client's limit of 80.
    quint32 words[4] = {};
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof words);
    return QString::fromLatin1(bytes.toHex());
}

QUrl checkedOrigin(const QUrl& origin)
{
    if (!Domain::AccountEndpoints::isClean(origin))
        throw Domain::ArgumentException(QStringLiteral("A credential origin must be a clean HTTPS URL."));
    return origin;
}

QString checkedUserName(const QString& userName)
{
    if (!Domain::PlainNames::isValid(userName, userNameLimit))
        throw Domain::ArgumentException(QStringLiteral("Invalid user name."));
    return userName;
}

std::shared_ptr<QByteArray> checkedSecret(QByteArrayView secret)
{
    if (!Domain::TokenValidation::isValid(secret))
        throw Domain::ArgumentException(QStringLiteral("Invalid credential value."));
    // A deep copy of the bytes, so the caller may zero its own as soon as the constructor returns.
    return std::make_shared<QByteArray>(secret.data(), secret.size());
}

} // namespace

CredentialBroker::CredentialBroker(
    const QUrl& origin, const QString& userName, QByteArrayView secret, const Domain::CancellationToken& token)
    : lifetime_(Domain::CancellationSource::linkedTo(token))
    , secret_(nullptr)
    , redactor_(QString(), nullptr)
{
    const QString pipeName = QStringLiteral("orvo-") + randomIdentifier();
    const QString operationId = randomIdentifier();
    // The checks throw before the thread exists, so a rejected argument leaves nothing to stop or
    // join.
    const QUrl cleanOrigin = checkedOrigin(origin);
    const QString name = checkedUserName(userName);
    secret_ = checkedSecret(secret);
    authorizer_ = std::make_unique<CredentialAuthorizer>(cleanOrigin, name, secret_, operationId, lifetime_.token());
    redactor_ = CredentialRedactor(name, secret_);
    arguments_ = GitCredentialArguments {
        .origin = cleanOrigin, .userName = name, .pipeName = pipeName, .operationId = operationId
    };
    auto server = std::make_shared<AskPassPipeServer>(
        pipeName, [this](const CredentialRequest& request) { return authorize(request); }, lifetime_.token());
    // Started last, since the thread uses this object's members from its first request on. The
    // captured `this` stays valid because disposal, which the destructor also runs, joins the
    // thread.
    server_ = std::thread([this, server] {
        try {
            server->serve();
        } catch (...) {
            serverFailure_ = std::current_exception();
        }
    });
}

CredentialBroker::~CredentialBroker()
{
    try {
        dispose();
    } catch (...) {
        // The owner did not dispose the broker: the server's failure has no one to reach.
    }
}

std::optional<QByteArray> CredentialBroker::authorize(const CredentialRequest& request) const
{
    if (disposed_.load() != 0)
        return std::nullopt;
    return authorizer_->authorize(request);
}

void CredentialBroker::dispose()
{
    // The exchange lets exactly one caller do the teardown, and from here on `authorize` refuses
    // requests.
    if (disposed_.exchange(1) != 0)
        return;
    // The order matters: cancelling makes `serve` return, the join waits for any answer still
    // being copied from the secret, and only then are the bytes zeroed. The join also makes
    // `serverFailure_` readable here without a lock.
    lifetime_.cancel();
    if (server_.joinable())
        server_.join();
    SecretBytes::zero(*secret_);
    if (serverFailure_)
        std::rethrow_exception(std::exchange(serverFailure_, nullptr));
}

void CredentialBroker::disposeQuietly() noexcept
{
    try {
        dispose();
    } catch (...) {
        // The git run already failed; its failure propagates.
    }
}

} // namespace Orvo::Infrastructure
