// git's output while a secret is lent, and the lent secret. The input is the first byte, then the user name and the
// secret each on a line of their own, then the output, in which byte 1 stands for the secret and byte 2 for the
// Basic-authorisation form of the user name with it. First byte even: the broker's redactor, whose secret is
// printable ASCII without blanks (other bytes are dropped). Odd: the redactor of an address carrying the user name
// and the secret percent-encoded, whose secret is any text.
//
// Neither the secret nor its Basic form survives redaction (outside the "[credential]" marks themselves), and an
// output holding neither comes back unchanged.
#include "FuzzInput.h"

#include "Infrastructure/Accounts/Credentials/CredentialRedactor.h"

#include <QUrl>

#include <memory>

namespace {

const QString hidden = QStringLiteral("[credential]");

QString visible(QStringView text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::CredentialRedactor;
    if (size == 0)
        return 0;
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    const qsizetype userEnd = input.indexOf('\n');
    const qsizetype secretEnd = userEnd < 0 ? -1 : input.indexOf('\n', userEnd + 1);
    if (secretEnd < 0)
        return 0;
    const QString userName = QString::fromUtf8(input.left(userEnd));
    const QByteArray given = input.mid(userEnd + 1, secretEnd - userEnd - 1);

    std::optional<CredentialRedactor> redactor;
    QByteArray secret;
    if (data[0] % 2 == 0) {
        for (const char byte : given) {
            if (byte > 0x20 && byte < 0x7F)
                secret.append(byte);
        }
        if (secret.isEmpty() || secret.size() > 1024)
            return 0;
        redactor.emplace(userName, std::make_shared<const QByteArray>(secret));
    } else {
        // Control characters never stand in git's output around a password, and bytes 1 and 2 mark places.
        QString text = QString::fromUtf8(given);
        text.removeIf([](QChar c) { return c.unicode() < 0x20; });
        secret = text.toUtf8();
        const QString address = QStringLiteral("https://") + QString::fromLatin1(QUrl::toPercentEncoding(userName))
            + u':' + QString::fromLatin1(QUrl::toPercentEncoding(text)) + QStringLiteral("@example.com/o/r.git");
        redactor = CredentialRedactor::forAddress(address);
        if (secret.isEmpty() != !redactor)
            Fuzz::fail("an address's redactor exists exactly when it carries a password", address);
        if (!redactor)
            return 0;
        if (redactor->userName() != userName)
            Fuzz::fail("an address's redactor names another user", address);
    }

    const QString secretText = QString::fromUtf8(secret);
    QByteArray pair = userName.toUtf8();
    pair.append(':').append(secret);
    const QString basic = QString::fromLatin1(pair.toBase64());
    QString output = QString::fromUtf8(input.mid(secretEnd + 1));
    output.replace(u'\x01', secretText);
    output.replace(u'\x02', basic);

    const QString redacted = redactor->redact(output);
    QString outsideMarks = redacted;
    outsideMarks.replace(hidden, QStringLiteral("\x01"));
    const QString why = QStringLiteral("output: %1\nredacted: %2").arg(visible(output), visible(redacted));
    if (outsideMarks.contains(secretText))
        Fuzz::fail("the secret survived", why);
    if (outsideMarks.contains(basic))
        Fuzz::fail("the Basic form of the secret survived", why);
    if (!output.contains(secretText) && !output.contains(basic) && redacted != output)
        Fuzz::fail("an output without the secret was changed", why);
    return 0;
}
