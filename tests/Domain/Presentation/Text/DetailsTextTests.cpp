/*
 * Pins the note for left-out text, where the count stays in plain digits: 1234567 gets no
 * separators.
 */
#include "Domain/Presentation/Text/DetailsText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

TEST(DetailsTextTest, OmittedCountsInPlainDigits)
{
    EXPECT_EQ(DetailsText::omitted(145), QString::fromUtf16(u"[\u2026 145 characters omitted \u2026]"));
    EXPECT_EQ(DetailsText::omitted(1234567), QString::fromUtf16(u"[\u2026 1234567 characters omitted \u2026]"));
}

} // namespace
