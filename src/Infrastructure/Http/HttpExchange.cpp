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

// The request as sent: no redirect followed, no cookie loaded or saved, no cache, HTTP/1 only.
QNetworkRequest messageFor(const HttpExchangeRequest& request, const HttpExchangeLimits& limits)
{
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
    return message;
}

// The answer to one reply as it arrives: its status, the headers of a refused answer, its body up to the limit, and
// how the exchange ended; ending it ends the loop that waits for it.
class AnswerReading {
public:
    using Ending = HttpAnswer::Ending;

    AnswerReading(QNetworkReply& reply, QEventLoop& loop, qsizetype bodyLimit)
        : reply_(reply)
        , loop_(loop)
        , body_(bodyLimit)
        , chunk_(HttpExchange::readSize, '\0')
    {
    }
    AnswerReading(const AnswerReading&) = delete;
    AnswerReading& operator=(const AnswerReading&) = delete;

    bool running() const { return running_; }

    void finish(Ending how)
    {
        if (!running_)
            return;
        running_ = false;
        answer_.ending = how;
        // A reply that already met an error is ending by itself; aborting it again only makes Qt complain.
        if (how != Ending::Done && reply_.error() == QNetworkReply::NoError)
            reply_.abort();
        loop_.quit();
    }

    // False when the status ends the exchange: the body of a refused answer is never read.
    bool statusAccepted()
    {
        if (answer_.status != 0)
            return true;
        const QVariant code = reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid())
            return true;
        answer_.status = code.toInt();
        if (answer_.status >= 200 && answer_.status <= 299)
            return true;
        for (const QByteArray& name : reply_.rawHeaderList()) {
            if (!answer_.header(name))
                answer_.headers.append({ name, reply_.rawHeader(name) });
        }
        finish(Ending::Refused);
        return false;
    }

    void readyRead()
    {
        if (running_ && statusAccepted())
            drain();
    }

    void finished()
    {
        if (!running_ || !statusAccepted())
            return;
        drain();
        if (!running_)
            return;
        finish(reply_.error() == QNetworkReply::NoError && answer_.status != 0 ? Ending::Done : Ending::Unreachable);
    }

    // The answer once the exchange is over; an exchange that never ended found no one to answer.
    HttpAnswer take()
    {
        SecretBytes::zero(chunk_);
        if (running_)
            answer_.ending = Ending::Unreachable;
        if (answer_.ending == Ending::Done)
            answer_.body = body_.bytes();
        return std::move(answer_);
    }

private:
    void drain()
    {
        while (running_ && reply_.bytesAvailable() > 0) {
            const qint64 count = reply_.read(chunk_.data(), HttpExchange::readSize);
            if (count <= 0)
                return;
            if (!body_.append(chunk_.constData(), count))
                finish(Ending::TooLarge);
        }
    }

    QNetworkReply& reply_;
    QEventLoop& loop_;
    HttpAnswer answer_;
    ZeroedBody body_;
    QByteArray chunk_;
    bool running_ = true;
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
    if (cancellation.isCancellationRequested()) {
        HttpAnswer answer;
        answer.ending = Ending::Cancelled;
        return answer;
    }

    QEventLoop loop;
    QNetworkAccessManager manager;
    manager.setCookieJar(new NoCookies(&manager));
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager.setAutoDeleteReplies(false);

    const std::unique_ptr<QNetworkReply> reply(
        manager.sendCustomRequest(messageFor(request, limits), request.method, request.body));
    reply->setReadBufferSize(readSize);
    AnswerReading reading(*reply, loop, limits.bodyLimit);

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { reading.statusAccepted(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] { reading.readyRead(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] { reading.finished(); });

    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, &loop, [&] { reading.finish(Ending::TimedOut); });
    limitTimer.start(limits.timeOut);

    // The caller's cancellation may come from any thread; it reaches the exchange through this thread's loop.
    QObject cancelled;
    Domain::CancellationRegistration registration = cancellation.onCancelled([&cancelled, &reading] {
        QMetaObject::invokeMethod(
            &cancelled, [&reading] { reading.finish(Ending::Cancelled); }, Qt::QueuedConnection);
    });

    if (reading.running())
        loop.exec();
    registration.dispose();
    limitTimer.stop();
    QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    return reading.take();
}

} // namespace Orvo::Infrastructure
