// A password planted in git output or in a remote address never comes out of the redaction. The fuzzer builds the
// text around the password: free text before and after, URL-like tokens with odd scheme prefixes (a doubled scheme,
// a third slash, made-up schemes), and key word lines ("password:", "authorization:") padded beyond the head that a
// long output keeps. The free text never holds a 'P', so any "PLANTED" in the result comes from the password.
#include "FuzzInput.h"

#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view secret = "PLANTED-SECRET";
constexpr std::string_view leak = "PLANTED";

class Builder {
public:
    Builder(const std::uint8_t* data, std::size_t size)
        : in_(data, size)
    {
    }

    // Free text without a 'P'.
    QString text(std::size_t maximum)
    {
        QString value = QString::fromUtf8(in_.ConsumeRandomLengthString(maximum));
        return value.remove(u'P');
    }

    // Text made of the characters given only.
    QString from(std::string_view alphabet, std::size_t maximum)
    {
        const std::string raw = in_.ConsumeRandomLengthString(maximum);
        QString value;
        for (const char c : raw)
            value.append(QChar::fromLatin1(alphabet[static_cast<unsigned char>(c) % alphabet.size()]));
        return value;
    }

    template <std::size_t N> QString pick(const std::array<const char*, N>& choices)
    {
        return QString::fromUtf8(choices[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)]);
    }

    QString scheme()
    {
        static constexpr std::array<const char*, 12> fixed
            = { "https://", "https://https://", "https:///", "http://", "ssh://", "git+ssh://", "HTTPS://",
                  "https:////", "ftp://", "https://http://", "git://", "file:///https://" };
        if (in_.ConsumeBool())
            return pick(fixed);
        QString made;
        const int schemes = in_.ConsumeIntegralInRange(1, 3);
        for (int i = 0; i < schemes; ++i)
            made += QStringLiteral("x") + from("abcdefghijklmnopqrstuvwxyz+.-0123456789", 8) + QStringLiteral(":/")
                + QString(in_.ConsumeIntegralInRange(1, 4), u'/');
        return made;
    }

    // scheme, user, ":", the password, "@", host and path. Scheme and host are never empty.
    QString url()
    {
        // Quotes and parentheses delimit addresses in git's messages, so they stay out of the user name.
        const QString user = from("abcdefghijklmnopqrstuvwxyz0123456789._-~%!$&*+,;=", 12);
        const QString host = QStringLiteral("h") + from("abcdefghijklmnopqrstuvwxyz0123456789.-", 16);
        const QString port = in_.ConsumeBool() ? QStringLiteral(":") + from("0123456789", 5) : QString();
        const QString path = from("abcdefghijklmnopqrstuvwxyz0123456789/._-~?#=&%", 24);
        return scheme() + user + u':' + QString::fromLatin1(secret) + u'@' + host + port + u'/' + path;
    }

    // A key word line; the padding may push the password past the head that a long output keeps.
    QString keywordLine()
    {
        static constexpr std::array<const char*, 10> keywords
            = { "password:", "Password: ", "password=", "authorization: Basic ", "Authorization: Bearer ",
                  "AUTHORIZATION:", "http.extraheader=Authorization: ", "token: ", "secret=", "password :" };
        const QString keyword = pick(keywords);
        QString unit = text(8);
        unit.remove(u'\n');
        unit.remove(u'\r');
        if (unit.isEmpty())
            unit = QStringLiteral(" ");
        const qsizetype length = in_.ConsumeIntegralInRange<qsizetype>(0, 40000);
        const QString padding = unit.repeated(length / unit.size() + 1).left(length);
        const QString password = QString::fromLatin1(secret);
        switch (in_.ConsumeIntegralInRange(0, 2)) {
        case 0: return padding + boundary() + keyword + password;
        case 1: return keyword + padding + password;
        default: return keyword + password + padding;
        }
    }

    // What may stand before a key word: a key word glued to a word before it is not a key word.
    QString boundary()
    {
        static constexpr std::array<const char*, 5> boundaries = { " ", "\n", "\t", ": ", "\r\n" };
        return pick(boundaries);
    }

    QString separator()
    {
        static constexpr std::array<const char*, 11> separators
            = { "", " ", "\n", "\t", "'", "\"", "(", "<", "=", "\r", ": " };
        return pick(separators);
    }

    bool choice() { return in_.ConsumeBool(); }

private:
    FuzzedDataProvider in_;
};

// Control characters as \uXXXX, so the report stays on the screen.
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

// Adds a report to broken when the password survives.
void check(QString& broken, const char* function, const QString& input, const QString& output)
{
    const qsizetype at = output.indexOf(QLatin1StringView(leak.data(), static_cast<qsizetype>(leak.size())));
    if (at < 0)
        return;
    const qsizetype from = std::max<qsizetype>(0, at - 120);
    const qsizetype planted = input.indexOf(QLatin1StringView(secret.data(), static_cast<qsizetype>(secret.size())));
    broken += QString::fromLatin1(function) + u'\n'
        + QStringLiteral(
            "input (%1 characters, password at %2): ...%3...\noutput (%4 characters) around the leak: ...%5...")
              .arg(input.size())
              .arg(planted)
              .arg(visible(QStringView(input).mid(std::max<qsizetype>(0, planted - 120), 160)))
              .arg(output.size())
              .arg(visible(QStringView(output).mid(from, 160)))
        + u'\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    Builder build(data, size);
    const bool keyword = build.choice();
    const QString token = keyword ? build.keywordLine() : build.url();
    const QString before = build.text(64);
    const QString output
        = before + (keyword ? build.boundary() : build.separator()) + token + build.separator() + build.text(64);

    QString broken;
    check(broken, "GitOutputRedaction::redact", output, Infrastructure::GitOutputRedaction::redact(output));
    check(broken, "GitOutputRedaction::hide", output, Infrastructure::GitOutputRedaction::hide(output));
    if (!keyword) {
        check(broken, "AddressRedactor::redact", token, Infrastructure::AddressRedactor::redact(token));
        check(broken, "RemoteUrls::withoutCredentials", token, Domain::RemoteUrls::withoutCredentials(token));
    }
    if (!broken.isEmpty())
        Fuzz::fail("the planted password survived", broken);
    return 0;
}
