/*
 * Plants a random password in up to 20000 URL-like addresses and expects redaction to leave no
 * trace of it. AddressMaker::next() joins parts drawn from tables and returns the address with its
 * password and core, and shows() then searches the redacted text for both. The bare address goes
 * through AddressRedactor and RemoteUrls, and the same address wrapped in message text goes
 * through GitOutputRedaction. All draws of the maker share one generator, so a new table entry or
 * an extra draw changes the addresses that follow.
 */
#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orvo;

namespace {

// Builds URL-like addresses around a password from a fixed seed: whatever comes before the scheme, a repeated
// scheme or extra slashes, user names and separators written plainly or percent-encoded, several "@" and ":".
class AddressMaker {
public:
    explicit AddressMaker(std::uint32_t seed)
        : random_(seed)
    {
    }

    struct Planted {
        QString address;
        QString password;
        QString core; // a run of the password no other part of the address holds
    };

    Planted next()
    {
        // Repeated entries act as weights: the empty lead fills 3 of 15 places, so about one
        // address in five starts directly with its scheme.
        static const char* const leads[] = { "", "", "", "x", "a:", "u@", "git+", "%20", "./", "@", "https://",
            "HTTPS://", "ssh://", "https://host/", "file://" };
        static const char* const schemes[]
            = { "https", "http", "HTTPS", "Https", "ssh", "git+https", "git+ssh", "ssh+git", "ftp", "git", "x.y-z" };
        static const char* const slashes[] = { "://", "://", ":///", ":////", "://https://", "://http:///", "://ssh://",
            "://host/", "://host//", "://https%3A%2F%2F", "://HTTPS://" };
        static const char* const users[]
            = { "", "user", "git", "us@er", "a:b", "x-access-token", "%75ser", "oauth2", "first.last%40mail" };
        static const char* const colons[] = { ":", ":", ":", "%3A", "%3a" };
        static const char* const ats[] = { "@", "@", "@", "%40" };
        static const char* const tokens[] = { "ghp_", "github_pat_", "glpat-" };
        static const char* const hosts[]
            = { "host", "example.com", "Host.Example", "[::1]", "host:8443", "h", "host:", "" };
        static const char* const paths[] = { "", "/", "/o/r.git", "/o/r.git/", "?q=1", "#f", "/a@b", "/x:y", "//z" };

        // Eleven characters that no table entry contains, so finding them in a result means that a
        // piece of the password got through, not that a host or path happened to match.
        const QString core = QStringLiteral("S3C") + word(8);
        // The core stays in one piece between the special characters. A redactor that stops too
        // early at an "@", ":" or "#" inside the password therefore leaves the core visible.
        const QString password = word(range(0, 3)) + passwordCharacters(range(0, 4)) + core
            + passwordCharacters(range(0, 4)) + word(range(0, 3));
        QString userInfo;
        // One address in ten has the password directly behind a token prefix in the user's place,
        // with no separator added between them. Redaction can't rely on finding "user:password".
        if (range(0, 9) == 0)
            userInfo = QLatin1String(pick(tokens)) + password;
        else
            userInfo = QLatin1String(pick(users)) + QLatin1String(pick(colons)) + password;
        const QString address = QLatin1String(pick(leads)) + QLatin1String(pick(schemes)) + QLatin1String(pick(slashes))
            + userInfo + QLatin1String(pick(ats)) + QLatin1String(pick(hosts)) + QLatin1String(pick(paths));
        return Planted { address, password, core };
    }

private:
    int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    template <std::size_t N> const char* pick(const char* const (&items)[N])
    {
        return items[range(0, static_cast<int>(N) - 1)];
    }

    QString word(int length)
    {
        static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        QString text;
        // sizeof counts the closing NUL: 57 letters and digits give 58, so the last valid index is
        // 58 - 2 = 56.
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(letters[range(0, static_cast<int>(sizeof letters) - 2)]);
        return text;
    }

    // Characters a password may hold in an address git accepts or shows: sub-delimiters, "@", ":", "?", "#",
    // "%" escapes; never "/", white space, quotes or angle brackets, which end an address in git's messages.
    QString passwordCharacters(int length)
    {
        static const char* const pieces[] = { "!", "$", "&", "(", ")", "*", "+", ",", ";", "=", "-", ".", "_", "~", "@",
            ":", "?", "#", "%40", "%3A", "%2F", "%25", "%20", "\\", "[", "]" };
        QString text;
        for (int i = 0; i < length; ++i)
            text += QLatin1String(pick(pieces));
        return text;
    }

    std::mt19937 random_;
};

bool shows(const QString& shown, const AddressMaker::Planted& planted)
{
    // Looking for the core catches a password that was masked in part. Case is ignored because a
    // result that changed the letters' case would still give the password away.
    return shown.contains(planted.password, Qt::CaseInsensitive) || shown.contains(planted.core, Qt::CaseInsensitive);
}

TEST(PlantedPasswordTest, APasswordInAnAddressNeverSurvivesRedaction)
{
    static const char* const before[]
        = { "", "fatal: unable to access '", "To ", "remote: ", "(", "error: ", "\"", "Cloning from <", "x " };
    static const char* const after[] = { "", "': The requested URL returned error: 403", ".", ")", "\n", " failed",
        "\"", ">", "': URL rejected: Bad hostname" };
    // The seed repeats the same run within one build. The standard fixes the numbers of mt19937
    // but not how uniform_int_distribution maps them, so another standard library can produce
    // other addresses.
    AddressMaker maker(20240611);
    // A generator of its own for the surrounding text, so changes to these two tables leave the
    // sequence of addresses as it is.
    std::mt19937 random(7);
    const auto pick = [&random](const auto& items) {
        return QLatin1String(items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)]);
    };
    for (int i = 0; i < 20000; ++i) {
        const AddressMaker::Planted planted = maker.next();
        const std::string address = planted.address.toStdString();

        EXPECT_FALSE(shows(Infrastructure::AddressRedactor::redact(planted.address), planted)) << address;
        const QString output = pick(before) + planted.address + pick(after);
        EXPECT_FALSE(shows(Infrastructure::GitOutputRedaction::redact(output), planted)) << output.toStdString();
        EXPECT_TRUE(Domain::RemoteUrls::hasCredentials(planted.address)) << address;
        EXPECT_FALSE(shows(Domain::RemoteUrls::withoutCredentials(planted.address), planted)) << address;
        // Ends the run after the first address that fails, once its four checks have reported,
        // instead of repeating similar failures thousands of times.
        if (HasFailure())
            break;
    }
}

} // namespace
