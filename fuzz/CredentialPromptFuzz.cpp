// git's askpass prompt decides whether a broker answers with its token, so a prompt must never match a broker
// unless git asked for the broker's own server: the same host and port, and for a password the same user.
//
// Half of the inputs (first byte even) are prompts written the way git writes them: "https://", the user name
// percent-encoded (a slash too), "@", the host and port percent-encoded but for ":", "[" and "]", then "/" and the
// path percent-encoded but for "/". The user name and path are made of pieces that look like addresses themselves
// ("@", "/", "#", other hosts), so that the prompt of one server can read like another's; git's own parts are
// known, and a matched prompt is checked against them. The other half (odd) are free text, with git's real prompts
// as seeds, matched against a fixed origin and user name and checked against an RFC 3986 reading of the address's
// authority: the host after the last "@", the port after it, the user information before it.
#include "FuzzInput.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Infrastructure/Accounts/Credentials/CredentialPrompt.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Orvo::Domain::AbsoluteUri::asciiHost;
using Orvo::Infrastructure::CredentialPrompt;

class Builder {
public:
    Builder(const std::uint8_t* data, std::size_t size)
        : in_(data, size)
    {
    }

    bool choice() { return in_.ConsumeBool(); }

    template <std::size_t N> QString pick(const std::array<const char*, N>& choices)
    {
        return QString::fromUtf8(choices[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)]);
    }

    QString from(std::string_view alphabet, std::size_t maximum)
    {
        QString value;
        for (const char c : in_.ConsumeRandomLengthString(maximum))
            value.append(QChar::fromLatin1(alphabet[static_cast<unsigned char>(c) % alphabet.size()]));
        return value;
    }

    // A host git could reach: a few fixed ones (other letter cases, a trailing dot, an IDN, IPv4 and IPv6
    // literals), or a made name of letters, digits, dots and hyphens.
    QString host()
    {
        static constexpr std::array<const char*, 12> fixed = { "github.com", "GitHub.COM", "gitlab.example.com",
            "github.com.", "evil.example", "a.github.com", "127.0.0.1", "[::1]", "[0:0::1]", "xn--bcher-kva.example",
            "b\xc3\xbc"
            "cher.example",
            "github.com.evil.example" };
        if (choice())
            return pick(fixed);
        return QStringLiteral("h") + from("abcdefghijklmnopqrstuvwxyz0123456789.-", 12);
    }

    // No port, the default one, or any other.
    std::optional<int> port()
    {
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: return std::nullopt;
        case 1: return 443;
        case 2: return 8443;
        default: return in_.ConsumeIntegralInRange(1, 65535);
        }
    }

    // Text made of pieces that read as parts of addresses.
    QString pieces(int most)
    {
        static constexpr std::array<const char*, 22> parts = { "x", "octo", "@", ":", "/", "?", "#", "%", "%40", "%2F",
            "github.com", "evil.example", " ", "\xc3\xa9", "[", "]", "\\", ".", "..", "r.git", "443", ";" };
        QString value;
        const int count = in_.ConsumeIntegralInRange(0, most);
        for (int n = 0; n < count; ++n)
            value += choice() ? pick(parts) : QString::fromUtf8(in_.ConsumeRandomLengthString(6));
        return value;
    }

    // The broker's user name: git's own one or a made one, if it is not blank, at most 200 characters and without
    // a control character.
    std::optional<QString> userName(const std::optional<QString>& gitUser)
    {
        const QString name = gitUser && choice() ? *gitUser : pieces(6);
        if (name.trimmed().isEmpty() || name.size() > 200)
            return std::nullopt;
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control)
                return std::nullopt;
        }
        return name;
    }

    // A clean https origin with a path of letters, digits and "/".
    std::optional<QUrl> origin()
    {
        const QString hostText = host();
        const std::optional<int> number = port();
        const QString path = QStringLiteral("/") + from("abcdefghijklmnopqrstuvwxyz0123456789-._~/", 16);
        QString text = QStringLiteral("https://") + hostText;
        if (number)
            text += u':' + QString::number(*number);
        return Orvo::Domain::AbsoluteUri::parse(text + path);
    }

private:
    FuzzedDataProvider in_;
};

// git's percent-encoding: RFC 3986 unreserved characters and the kept ones stay, every other UTF-8 byte becomes
// %XX with upper-case digits.
QString gitEncoded(const QString& text, QByteArrayView kept)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.' || c == '~';
        if (unreserved || kept.contains(byte)) {
            out += QChar::fromLatin1(byte);
        } else {
            out += u'%';
            out += QChar::fromLatin1(hex[c >> 4]);
            out += QChar::fromLatin1(hex[c & 0xF]);
        }
    }
    return out;
}

// The host as the origin compares it, from the host's text alone (no "@", "/", "?" or "#" in it, so nothing but the
// host can be read from it): IDN, IPv4 and IPv6 forms normalised, in ASCII, lower case.
QString hostKey(const QString& host)
{
    const QUrl alone(QStringLiteral("https://") + host + u'/', QUrl::StrictMode);
    return alone.isValid() ? asciiHost(alone) : host.toLower();
}

QString described(const CredentialPrompt& prompt, const QUrl& origin, const QString& userName)
{
    return QStringLiteral("destination %1, password prompt %2; origin %3, user name \"%4\"")
        .arg(prompt.destination.toString(QUrl::FullyEncoded),
            prompt.isPassword ? QStringLiteral("yes") : QStringLiteral("no"), origin.toString(QUrl::FullyEncoded),
            userName);
}

void checkGitPrompt(Builder& build)
{
    const bool password = build.choice();
    const QString host = build.host();
    const std::optional<int> port = build.port();
    const std::optional<QString> user = password && build.choice() ? std::optional(build.pieces(8)) : std::nullopt;
    const std::optional<QString> path = build.choice() ? std::optional(build.pieces(8)) : std::nullopt;
    const std::optional<QUrl> origin = build.origin();
    const std::optional<QString> userName = build.userName(user);
    if (!origin || !userName)
        return;

    QString address = QStringLiteral("https://");
    if (user && !user->isEmpty())
        address += gitEncoded(*user, "") + u'@';
    address += gitEncoded(port ? host + u':' + QString::number(*port) : host, ":[]");
    if (path)
        address += u'/' + gitEncoded(*path, "/");
    const QString text = (password ? QStringLiteral("Password for '") : QStringLiteral("Username for '")) + address
        + QStringLiteral("': ");

    const std::optional<CredentialPrompt> prompt = CredentialPrompt::parse(text);
    if (!prompt || !prompt->matches(*origin, *userName))
        return;
    const QString why = text + u'\n' + described(*prompt, *origin, *userName);
    if (hostKey(host) != asciiHost(*origin))
        Orvo::Fuzz::fail("a prompt for another host matched", why);
    if (port.value_or(443) != Orvo::Domain::AbsoluteUri::port(*origin))
        Orvo::Fuzz::fail("a prompt for another port matched", why);
    if (password && user.value_or(QString()) != *userName)
        Orvo::Fuzz::fail("a password prompt for another user matched", why);
}

// The address of a free prompt, read by RFC 3986 alone.
struct Authority {
    QString userInfo;
    QString host;
    QString port;
};

std::optional<Authority> authorityOf(const QString& prompt)
{
    const qsizetype start = prompt.indexOf(u'\'');
    const qsizetype end = prompt.lastIndexOf(QStringLiteral("': "));
    if (start < 0 || end <= start)
        return std::nullopt;
    const QString address = prompt.mid(start + 1, end - start - 1);
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    if (scheme < 0)
        return std::nullopt;
    qsizetype stop = address.size();
    for (const QChar delimiter : { u'/', u'?', u'#' }) {
        const qsizetype at = address.indexOf(delimiter, scheme + 3);
        if (at >= 0 && at < stop)
            stop = at;
    }
    const QString authority = address.mid(scheme + 3, stop - scheme - 3);
    Authority result;
    const qsizetype at = authority.lastIndexOf(u'@');
    result.userInfo = authority.left(std::max<qsizetype>(at, 0));
    const QString hostPort = authority.mid(at + 1);
    const qsizetype close = hostPort.startsWith(u'[') ? hostPort.indexOf(u']') : -1;
    const qsizetype colon = hostPort.indexOf(u':', std::max<qsizetype>(close, 0));
    result.host = colon < 0 ? hostPort : hostPort.left(colon);
    result.port = colon < 0 ? QString() : hostPort.mid(colon + 1);
    return result;
}

// The origins and user names a free prompt is checked against, chosen by the input's second and third bytes.
constexpr std::array<const char*, 6> freeOrigins
    = { "https://github.com/", "https://github.com/o/r.git", "https://127.0.0.1:8443/", "https://[::1]/x/",
          "https://gitlab.example.com/group/", "https://xn--bcher-kva.example/" };
constexpr std::array<const char*, 5> freeUsers = { "x", "octo", "answer", "\xc3\xa9", "a@b" };

void checkFreePrompt(std::uint8_t originByte, std::uint8_t userByte, const QString& text)
{
    const QUrl origin(QString::fromUtf8(freeOrigins[originByte % freeOrigins.size()]));
    const QString userName = QString::fromUtf8(freeUsers[userByte % freeUsers.size()]);
    const std::optional<CredentialPrompt> prompt = CredentialPrompt::parse(text);
    if (!prompt || !prompt->matches(origin, userName))
        return;
    const QString why = text + u'\n' + described(*prompt, origin, userName);
    const std::optional<Authority> authority = authorityOf(text);
    if (!authority)
        Orvo::Fuzz::fail("a prompt without an authority matched", why);
    if (hostKey(authority->host) != asciiHost(origin))
        Orvo::Fuzz::fail("a prompt for another host matched", why);
    bool number = true;
    const int port = authority->port.isEmpty() ? 443 : authority->port.toInt(&number, 10);
    if (!number || port != Orvo::Domain::AbsoluteUri::port(origin))
        Orvo::Fuzz::fail("a prompt for another port matched", why);
    if (prompt->isPassword && QUrl::fromPercentEncoding(authority->userInfo.toUtf8()) != userName)
        Orvo::Fuzz::fail("a password prompt for another user matched", why);
    if (!prompt->isPassword && !authority->userInfo.isEmpty())
        Orvo::Fuzz::fail("a user-name prompt naming a user matched", why);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // First byte even: a prompt as git writes it, made from the rest. Odd: the second and third bytes choose the
    // origin and user name, the rest is the prompt's text.
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0) {
        Builder build(data + 1, size - 1);
        checkGitPrompt(build);
    } else if (size >= 3) {
        checkFreePrompt(data[1], data[2], QString::fromUtf8(Orvo::Fuzz::bytes(data + 3, size - 3)));
    }
    return 0;
}
