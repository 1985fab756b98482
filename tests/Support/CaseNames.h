#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace Orvo::Tests {

// A valid gtest name for `text`: letters and digits are kept and every run of anything else
// becomes one underscore, so a case can be named after the value it feeds in.
inline std::string testNameOf(std::string_view text)
{
    std::string name;
    for (const char character : text) {
        if (std::isalnum(static_cast<unsigned char>(character)))
            name += character;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    return name.empty() ? std::string("Empty") : name;
}

// Names each case of a parameterised suite after its `name` member.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return testNameOf(info.param.name);
    }
};

} // namespace Orvo::Tests
