#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"

#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/SecretBytes.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Orvo::Infrastructure {

using Domain::AccountException;
using Domain::CancellationToken;

namespace {

// A jar that neither keeps nor offers a cookie.
class NoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// The bytes of a body as they arrive, never more than the limit. Growing copies into a fresh store and zeroes the
// old one; the last store is zeroed when the buffer ends.
class ZeroedBody {
public:
    explicit ZeroedBody(qsizetype limit)
        : limit_(limit)
    {
    }
    ZeroedBody(const ZeroedBody&) = delete;
    ZeroedBody& operator=(const ZeroedBody&) = delete;
    ~ZeroedBody() { SecretBytes::zero(store_); }

    // False, and nothing kept, when the bytes would pass the limit.
    bool append(const char* bytes, qsizetype count)
    {
        if (count > limit_ - size_)
            return false;
        if (size_ + count > store_.size()) {
            const qsizetype doubled = std::max<qsizetype>(store_.size() * 2, ProviderHttpClient::readSize);
            QByteArray grown(std::max(size_ + count, std::min(limit_, doubled)), Qt::Uninitialized);
            if (size_ > 0)
                std::memcpy(grown.data(), store_.constData(), static_cast<size_t>(size_));
            SecretBytes::zero(store_);
            store_ = std::move(grown);
        }
        std::memcpy(store_.data() + size_, bytes, static_cast<size_t>(count));
        size_ += count;
        return true;
    }

    QByteArray bytes() const { return QByteArray(store_.constData(), size_); }

private:
    qsizetype limit_;
    qsizetype size_ = 0;
    QByteArray store_;
};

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

std::optional<QByteArray> header(const QNetworkReply& reply, const QByteArray& name)
{
    if (!reply.hasRawHeader(name))
        return std::nullopt;
    return reply.rawHeader(name);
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
    enum class Ending { Running, Done, Refused, Unreachable, TimedOut, Cancelled, TooLarge };

    QEventLoop loop;
    QNetworkAccessManager manager;
    manager.setCookieJar(new NoCookies(&manager));
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager.setAutoDeleteReplies(false);

    QNetworkRequest message(request.address());
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    message.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    message.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    message.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    message.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    message.setRawHeader("User-Agent", "Orvo/0.1");
    message.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : request.headers())
        message.setRawHeader(name, value);
    if (transport_.tls)
        message.setSslConfiguration(*transport_.tls);

    const std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(message, request.method(), request.body()));
    reply->setReadBufferSize(readSize);

    ZeroedBody body(limit);
    QByteArray chunk(readSize, '\0');
    Ending ending = Ending::Running;
    int status = 0;
    std::optional<QByteArray> retryAfter;
    std::optional<QByteArray> remaining;

    const auto finish = [&](Ending how) {
        if (ending != Ending::Running)
            return;
        ending = how;
        // A reply that already met an error is ending by itself; aborting it again only makes Qt complain.
        if (how != Ending::Done && reply->error() == QNetworkReply::NoError)
            reply->abort();
        loop.quit();
    };
    // False when the status ends the exchange: the body of a refused answer is never read.
    const auto statusAccepted = [&]() {
        if (status != 0)
            return true;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid())
            return true;
        status = code.toInt();
        if (status >= 200 && status <= 299)
            return true;
        retryAfter = header(*reply, "Retry-After");
        remaining = header(*reply, "X-RateLimit-Remaining");
        finish(Ending::Refused);
        return false;
    };
    const auto drain = [&]() {
        while (ending == Ending::Running && reply->bytesAvailable() > 0) {
            const qint64 count = reply->read(chunk.data(), readSize);
            if (count <= 0)
                return;
            if (!body.append(chunk.constData(), count))
                finish(Ending::TooLarge);
        }
    };

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { statusAccepted(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (ending == Ending::Running && statusAccepted())
            drain();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
        if (ending != Ending::Running || !statusAccepted())
            return;
        drain();
        if (ending != Ending::Running)
            return;
        finish(reply->error() == QNetworkReply::NoError && status != 0 ? Ending::Done : Ending::Unreachable);
    });

    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, &loop, [&] { finish(Ending::TimedOut); });
    limitTimer.start(transport_.timeOut);

    // The caller's cancellation may come from any thread; it reaches the exchange through this thread's loop.
    QObject cancelled;
    Domain::CancellationRegistration registration = cancellation.onCancelled([&cancelled, &finish] {
        QMetaObject::invokeMethod(
            &cancelled, [&finish] { finish(Ending::Cancelled); }, Qt::QueuedConnection);
    });

    if (ending == Ending::Running)
        loop.exec();
    registration.dispose();
    limitTimer.stop();
    QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    SecretBytes::zero(chunk);

    switch (ending) {
    case Ending::Done: return body.bytes();
    case Ending::Refused: {
        if (isRateLimited(status, retryAfter, remaining))
            throw AccountException(rateLimited(), QString());
        if (mapper) {
            if (auto sentence = mapper(status))
                throw AccountException(*sentence, QString());
        }
        throw AccountException(failureMessage(status), QString());
    }
    case Ending::TooLarge: throw AccountException(tooLarge(), QString());
    case Ending::Cancelled: throw Domain::OperationCanceledException();
    case Ending::TimedOut: cancellation.throwIfCancellationRequested(); throw AccountException(timedOut(), QString());
    case Ending::Running:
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
