/*
 * Replaces a secret in text with a fixed marker, both as it stands and in the Base64 form of
 * "user:secret" that HTTP Basic authentication sends. The secret is shared with its owner and read
 * at each call, so redaction works only until the owner zeroes it.
 */
#include "Infrastructure/Accounts/Credentials/CredentialRedactor.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QUrl>

namespace Orvo::Infrastructure {

namespace {

const QString hidden = QStringLiteral("[credential]");

} // namespace

CredentialRedactor::CredentialRedactor(QString userName, std::shared_ptr<const QByteArray> secret)
    : userName_(std::move(userName))
    , secret_(std::move(secret))
{
}

std::optional<CredentialRedactor> CredentialRedactor::forAddress(const std::optional<QString>& address)
{
    if (!address)
        return std::nullopt;
    const std::optional<QUrl> url = Domain::AbsoluteUri::parse(*address);
    if (!url)
        return std::nullopt;
    const QString userInfo = url->userInfo(QUrl::FullyEncoded);
    const qsizetype colon = userInfo.indexOf(u':');
    // Without a password there is nothing to hide: "ann" and "ann:" both give no redactor. The
    // first colon splits, so a password may hold further colons.
    if (colon < 0 || colon + 1 == userInfo.size())
        return std::nullopt;
    const QString user = QUrl::fromPercentEncoding(userInfo.left(colon).toUtf8());
    const QByteArray password = QByteArray::fromPercentEncoding(userInfo.mid(colon + 1).toUtf8());
    return CredentialRedactor(user, std::make_shared<const QByteArray>(password));
}

QString CredentialRedactor::redact(const QString& text) const
{
    // A redactor built without a secret returns the text unchanged.
    if (!secret_ || secret_->isEmpty())
        return text;
    QString secretText = QString::fromUtf8(*secret_);
    QString result = text;
    if (!secretText.isEmpty())
        result.replace(secretText, hidden);
    const QByteArray user = userName_.toUtf8();
    QByteArray pair;
    // Reserving the full size keeps the appends from reallocating, which would leave part of the
    // secret in a freed buffer.
    pair.reserve(user.size() + 1 + secret_->size());
    pair.append(user).append(':').append(*secret_);
    // For user "a" and secret "b" the pair "a:b" becomes "YTpi", and that text is hidden too.
    QByteArray basic = pair.toBase64();
    result.replace(QString::fromLatin1(basic), hidden);
    SecretBytes::zero(secretText);
    SecretBytes::zero(pair);
    SecretBytes::zero(basic);
    return result;
}

} // namespace Orvo::Infrastructure
