/*
 * Pins the sentences about adding a pattern to .gitignore, including the one for a file that Git
 * still lists afterwards; each case pairs a lambda with its expected text.
 */
#include "Domain/Presentation/Text/IgnoreText.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// A fixture type of its own ties the instantiation below to these cases alone.
class IgnoreTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(IgnoreTexts, AreExactAndInvariant)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(Ignore, IgnoreTexts,
    testing::Values(TextCase { "AllOfExtension", [] { return IgnoreText::all("*.log"); }, "All *.log files" },
        TextCase { "Ignored", [] { return IgnoreText::ignored("build/"); }, "Added build/ to .gitignore." },
        TextCase { "AddedButListed", [] { return IgnoreText::addedButListed("*.tmp"); },
            "Added *.tmp to .gitignore, but Git still lists the file: a .gitignore in one of its folders lets it "
            "in." }),
    Orvo::Tests::CaseName());

} // namespace
