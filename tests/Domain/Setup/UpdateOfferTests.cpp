/*
 * Checks which download addresses an update offer accepts. The on() helper builds addresses around
 * the configured domain, so those cases do not depend on which domain the build uses, and
 * UpdateOffer::from returns an offer or nothing. An available update needs a version and an https
 * address on that domain or a subdomain; with no update, the address is discarded and the version
 * kept.
 */
#include "Domain/Setup/UpdateOffer.h"
#include "Domain/Setup/ZelmarSoftware.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// An address on the maker's site (or beside it) for the domain the build set.
QString on(const char* prefix, const char* suffix = "/download/orvo.tar.gz")
{
    return QString::fromUtf8(prefix) + ZelmarSoftware::domain() + QString::fromUtf8(suffix);
}

} // namespace

TEST(ZelmarSoftwareTest, SiteIsTheHttpsRootOfTheDomain)
{
    EXPECT_FALSE(ZelmarSoftware::domain().isEmpty());
    EXPECT_EQ(ZelmarSoftware::site(), QUrl(on("https://", "/")));
    EXPECT_TRUE(ZelmarSoftware::owns(ZelmarSoftware::site()));
}

struct OfferCase {
    const char* name;
    QString download;
    bool offered;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a parameter.
[[maybe_unused]] static void PrintTo(const OfferCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.download);
}

class UpdateOfferAvailableTest : public testing::TestWithParam<OfferCase> { };

TEST_P(UpdateOfferAvailableTest, OnlyFromTheMakersSite)
{
    const std::optional<UpdateOffer> offer = UpdateOffer::from(true, QStringLiteral("2.0.0"), GetParam().download);
    // Stops the test on a mismatch, so the checks below run only for cases that expect an offer.
    ASSERT_EQ(offer.has_value(), GetParam().offered);
    if (offer) {
        EXPECT_TRUE(offer->isAvailable);
        EXPECT_EQ(offer->latestVersion, QStringLiteral("2.0.0"));
        EXPECT_EQ(offer->download, QUrl(GetParam().download));
    }
}

// Near misses probe the host match: "evil" directly before the domain has no dot between them, and
// text before an @ is user information, so the host there is evil.example. HostCase upper-cases
// the whole address, then restores the scheme.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateOfferAvailableTest,
    testing::Values(OfferCase { "Site", on("https://"), true },
        OfferCase { "Subdomain", on("https://downloads."), true },
        OfferCase { "HostCase",
            on("https://Downloads.").toUpper().replace(QStringLiteral("HTTPS"), QStringLiteral("https")), true },
        OfferCase { "Http", on("http://downloads."), false },
        OfferCase { "OnlyEndsWithTheLetters", on("https://evil"), false },
        OfferCase { "DomainAsSubdomainElsewhere", on("https://", ".evil.example/x"), false },
        OfferCase { "UserInformationHost", on("https://", "@evil.example/x"), false },
        OfferCase { "Relative", QStringLiteral("/download/orvo.tar.gz"), false },
        OfferCase { "NotAnAddress", QStringLiteral("orvo"), false }),
    Orvo::Tests::CaseName());

TEST(UpdateOfferTest, AvailableNeedsAVersion)
{
    // A version of only spaces counts as none.
    EXPECT_EQ(UpdateOffer::from(true, QStringLiteral("   "), on("https://")), std::nullopt);
    EXPECT_EQ(UpdateOffer::from(true, std::nullopt, on("https://")), std::nullopt);
    EXPECT_EQ(UpdateOffer::from(true, QStringLiteral("2.0.0"), std::nullopt), std::nullopt);
}

TEST(UpdateOfferTest, NoUpdateKeepsTheVersionAndDropsTheAddress)
{
    EXPECT_EQ(UpdateOffer::from(false, std::nullopt, QStringLiteral("https://evil.example/x")),
        (UpdateOffer { .isAvailable = false, .latestVersion = QString(), .download = std::nullopt }));
    // The address is dropped even when it lies on the maker's own domain.
    EXPECT_EQ(UpdateOffer::from(false, QStringLiteral("1.2.3"), on("https://")),
        (UpdateOffer { .latestVersion = QStringLiteral("1.2.3") }));
}
