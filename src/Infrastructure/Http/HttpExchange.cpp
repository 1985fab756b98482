#include "Infrastructure/Http/HttpExchange.h"

#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QEventLoop>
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
            const qsizetype doubled = std::max<qsizetype>(store_.size() * 2, HttpExchange::readSize);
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

} // namespace

std::optional<QByteArray> HttpAnswer::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

HttpAnswer HttpExchange::run(
    const HttpExchangeRequest& request, const HttpExchangeLimits& limits, const Domain::CancellationToken& cancellation)
{
    using Ending = HttpAnswer::Ending;
    HttpAnswer answer;
    if (cancellation.isCancellationRequested()) {
        answer.ending = Ending::Cancelled;
        return answer;
    }

    QEventLoop loop;
    QNetworkAccessManager manager;
    manager.setCookieJar(new NoCookies(&manager));
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager.setAutoDeleteReplies(false);

    QNetworkRequest message(request.address);
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    message.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    message.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    message.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    message.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : request.headers)
        message.setRawHeader(name, value);
    if (limits.tls)
        message.setSslConfiguration(*limits.tls);

    const std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(message, request.method, request.body));
    reply->setReadBufferSize(readSize);

    ZeroedBody body(limits.bodyLimit);
    QByteArray chunk(readSize, '\0');
    bool running = true;

    const auto finish = [&](Ending how) {
        if (!running)
            return;
        running = false;
        answer.ending = how;
        // A reply that already met an error is ending by itself; aborting it again only makes Qt complain.
        if (how != Ending::Done && reply->error() == QNetworkReply::NoError)
            reply->abort();
        loop.quit();
    };
    // False when the status ends the exchange: the body of a refused answer is never read.
    const auto statusAccepted = [&]() {
        if (answer.status != 0)
            return true;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid())
            return true;
        answer.status = code.toInt();
        if (answer.status >= 200 && answer.status <= 299)
            return true;
        for (const QByteArray& name : reply->rawHeaderList()) {
            if (!answer.header(name))
                answer.headers.append({ name, reply->rawHeader(name) });
        }
        finish(Ending::Refused);
        return false;
    };
    const auto drain = [&]() {
        while (running && reply->bytesAvailable() > 0) {
            const qint64 count = reply->read(chunk.data(), readSize);
            if (count <= 0)
                return;
            if (!body.append(chunk.constData(), count))
                finish(Ending::TooLarge);
        }
    };

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { statusAccepted(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (running && statusAccepted())
            drain();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
        if (!running || !statusAccepted())
            return;
        drain();
        if (!running)
            return;
        finish(reply->error() == QNetworkReply::NoError && answer.status != 0 ? Ending::Done : Ending::Unreachable);
    });

    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, &loop, [&] { finish(Ending::TimedOut); });
    limitTimer.start(limits.timeOut);

    // The caller's cancellation may come from any thread; it reaches the exchange through this thread's loop.
    QObject cancelled;
    Domain::CancellationRegistration registration = cancellation.onCancelled([&cancelled, &finish] {
        QMetaObject::invokeMethod(
            &cancelled, [&finish] { finish(Ending::Cancelled); }, Qt::QueuedConnection);
    });

    if (running)
        loop.exec();
    registration.dispose();
    limitTimer.stop();
    QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    SecretBytes::zero(chunk);
    if (running)
        answer.ending = Ending::Unreachable;
    if (answer.ending == Ending::Done)
        answer.body = body.bytes();
    return answer;
}

} // namespace Orvo::Infrastructure
