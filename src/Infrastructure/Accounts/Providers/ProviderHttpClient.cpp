#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"

#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Http/HttpExchange.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::AccountException;
using Domain::CancellationToken;

namespace {

bool validRetryAfter(const QByteArray& value)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return false;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return text.size() <= 10 && text.toLongLong() <= std::numeric_limits<int>::max();
    const QString date = QString::fromLatin1(text);
    for (const auto* format : { "ddd, dd MMM yyyy HH:mm:ss 'GMT'", "dddd, dd-MMM-yy HH:mm:ss 'GMT'" }) {
        if (QLocale::c().toDateTime(date, QLatin1String(format)).isValid())
            return true;
    }
    return false;
}

} // namespace

ProviderRequest::ProviderRequest(QByteArray method, QUrl address)
    : method_(std::move(method))
    , address_(std::move(address))
{
}

ProviderRequest::ProviderRequest(ProviderRequest&& other) noexcept
    : method_(std::move(other.method_))
    , address_(std::move(other.address_))
    , headers_(std::move(other.headers_))
    , body_(std::move(other.body_))
{
}

ProviderRequest::~ProviderRequest()
{
    for (auto& [name, value] : headers_)
        SecretBytes::zero(value);
    SecretBytes::zero(body_);
}

void ProviderRequest::setHeader(QByteArray name, QByteArray value)
{
    headers_.append({ std::move(name), SecretBytes::copyOf(value) });
}

void ProviderRequest::setBody(const QByteArray& body, QByteArray contentType)
{
    SecretBytes::zero(body_);
    body_ = SecretBytes::copyOf(body);
    setHeader("Content-Type", std::move(contentType));
}

ProviderHttpClient::ProviderHttpClient(ProviderTransport transport)
    : transport_(std::move(transport))
{
}

ProviderRequest ProviderHttpClient::request(QByteArray method, const QUrl& address, const QString& token) const
{
    Domain::TokenValidation::validate(token);
    ProviderRequest message(std::move(method), address);
    QByteArray authorization = "Bearer " + token.toLatin1();
    message.setHeader("Authorization", authorization);
    SecretBytes::zero(authorization);
    return message;
}

void ProviderHttpClient::dispose() noexcept
{
    disposed_.cancel();
}

QByteArray ProviderHttpClient::send(const ProviderRequest& request, const CancellationToken& caller, qsizetype limit,
    const ProviderFailureMapper& mapper) const
{
    // The caller's cancellation or the client's disposal, whichever comes first.
    const Domain::CancellationSource linked = Domain::CancellationSource::linkedTo(caller, disposed_.token());
    const CancellationToken cancellation = linked.token();
    cancellation.throwIfCancellationRequested();
    QList<std::pair<QByteArray, QByteArray>> headers { { "User-Agent", "Orvo/0.1" }, { "Accept", "application/json" } };
    // The request's own values (its token included) stay shared with it, and it zeroes them when it ends.
    headers.append(request.headers());
    const HttpExchangeRequest exchange {
        .method = request.method(), .address = request.address(), .headers = headers, .body = request.body()
    };
    HttpAnswer answer = transport_.handler
        ? transport_.handler(exchange, cancellation)
        : HttpExchange::run(exchange,
            HttpExchangeLimits { .tls = transport_.tls, .timeOut = transport_.timeOut, .bodyLimit = limit },
            cancellation);
    if (answer.ending == HttpAnswer::Ending::Done && answer.body.size() > limit) {
        SecretBytes::zero(answer.body);
        answer = HttpAnswer { .ending = HttpAnswer::Ending::TooLarge, .status = answer.status };
    }

    using Ending = HttpAnswer::Ending;
    switch (answer.ending) {
    case Ending::Done: return answer.body;
    case Ending::Refused: {
        if (isRateLimited(answer.status, answer.header("Retry-After"), answer.header("X-RateLimit-Remaining")))
            throw AccountException(rateLimited(), QString());
        if (mapper) {
            if (auto sentence = mapper(answer.status))
                throw AccountException(*sentence, QString());
        }
        throw AccountException(failureMessage(answer.status), QString());
    }
    case Ending::TooLarge: throw AccountException(tooLarge(), QString());
    case Ending::Cancelled: throw Domain::OperationCanceledException();
    case Ending::TimedOut: cancellation.throwIfCancellationRequested(); throw AccountException(timedOut(), QString());
    case Ending::Unreachable: break;
    }
    cancellation.throwIfCancellationRequested();
    throw AccountException(unreachable(), QString());
}

bool ProviderHttpClient::isRateLimited(
    int status, const std::optional<QByteArray>& retryAfter, const std::optional<QByteArray>& rateLimitRemaining)
{
    if (status == 429)
        return true;
    if (status != 403)
        return false;
    if (retryAfter && validRetryAfter(*retryAfter))
        return true;
    if (rateLimitRemaining) {
        const qsizetype comma = rateLimitRemaining->indexOf(',');
        const QByteArray first = (comma < 0 ? *rateLimitRemaining : rateLimitRemaining->left(comma)).trimmed();
        return first == "0";
    }
    return false;
}

QString ProviderHttpClient::failureMessage(int status)
{
    if (status == 401)
        return QStringLiteral("The token has expired or was revoked. Sign in again or replace your GitLab token.");
    if (status == 403)
        return QStringLiteral(
            "Access was denied. Check token permissions and organization approval; GitLab identity requires "
            "read_user.");
    return QStringLiteral(
        "The provider could not complete the request. Check its HTTPS address and service availability.");
}

QString ProviderHttpClient::rateLimited()
{
    return QStringLiteral("The provider is limiting requests. Wait a moment and try again.");
}

QString ProviderHttpClient::unreachable()
{
    return QStringLiteral(
        "Cannot reach the provider securely. Check your connection, server address and certificate trust.");
}

QString ProviderHttpClient::timedOut()
{
    return QStringLiteral("The provider timed out. Check your connection and try again.");
}

QString ProviderHttpClient::tooLarge()
{
    return QStringLiteral("The provider response is too large.");
}

void ProviderHttpClient::decodeBody(
    QByteArray body, const QString& unreadable, const std::function<void(const QJsonValue&)>& use)
{
    struct Zeroing {
        QByteArray& bytes;
        ~Zeroing() { SecretBytes::zero(bytes); }
    } zeroing { body };
    if (QByteArrayView(body).trimmed() == "null")
        return;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        throw AccountException(unreadable, QString());
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    try {
        use(value);
    } catch (const ProviderJsonFailure&) {
        throw AccountException(unreadable, QString());
    }
}

} // namespace Orvo::Infrastructure
