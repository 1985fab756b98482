#pragma once

#include "Support/CaseNames.h"
#include "Support/ForeignCulture.h"
#include "Support/QtPrinters.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {

// One text a builder gives for one input, and the exact text expected.
struct TextCase {
    std::string name;
    std::function<QString()> text;
    QString expected;
};

inline void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

// Checks a case in the invariant culture and again under a German culture and time zone: the text must be
// the same in both.
class TextCaseTest : public testing::TestWithParam<TextCase> {
protected:
    void check() const
    {
        EXPECT_EQ(GetParam().text(), GetParam().expected);
        ForeignCulture culture;
        EXPECT_TRUE(ForeignCulture::groupsWithDot());
        EXPECT_EQ(GetParam().text(), GetParam().expected);
    }
};

} // namespace Orvo::Tests
