/*
 * Pins the wording that GitSetupText and AboutText produce when Git is missing, too old or
 * unusable, and when a found Git is described. Plain texts run as named rows through a shared
 * parameterized fixture, while credential helper names have their own row type because they map an
 * input string to an output string. The fact list is checked by ordinary tests, since its length
 * depends on whether features are passed. Two constant installations feed the rows, so a version
 * or path in an expected string can be traced back to them.
 */
#include "Domain/Presentation/Text/AboutText.h"
#include "Domain/Setup/GitFinding.h"
#include "Domain/Views/GitSetupText.h"
#include "Support/CaseNames.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

const GitInstallation oldGit { .path = "/usr/bin/git", .version = { 2, 39, 5 }, .origin = GitOrigin::Path };
const GitInstallation chosenGit { .path = "/opt/git/bin/git", .version = { 2, 47, 1 }, .origin = GitOrigin::Chosen };

// Leaving out the installation yields a finding with no Git at all, which is how the Missing and
// NotGit rows are built. The TooOld row needs one, because its text quotes the version and path.
GitFinding finding(GitProblem problem, std::optional<GitInstallation> git = std::nullopt)
{
    return GitFinding { .problem = problem, .git = std::move(git) };
}

// The empty subclass gives googletest a suite name of its own to attach rows to; the check itself
// is inherited.
class GitSetupTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(GitSetupTexts, AreExact)
{
    check();
}

// Rows hold lambdas, so a text is built when its test runs and not while the tests are being
// registered. The value 9 is cast to GitProblem to show that an unknown problem gives an empty
// text, the same as None. In the version rows, what follows a plus sign is dropped
// ("1.4.0+3f2a9c1" becomes "1.4.0"), but a pre-release suffix after a hyphen stays.
INSTANTIATE_TEST_SUITE_P(GitSetup, GitSetupTexts,
    testing::Values(TextCase { "Missing", [] { return GitSetupText::problem(finding(GitProblem::Missing)); },
                        "No Git was found on this computer. Install Git 2.43 or newer, or choose the git you already "
                        "have." },
        TextCase { "TooOld", [] { return GitSetupText::problem(finding(GitProblem::TooOld, oldGit)); },
            "Git 2.39.5 at /usr/bin/git is older than Orvo works with. Install Git 2.43 or newer, or choose the git of "
            "a newer one." },
        TextCase { "NotGit", [] { return GitSetupText::problem(finding(GitProblem::NotGit)); },
            "The chosen file does not run as Git. Choose the git of a Git installation, or install Git." },
        TextCase { "Usable", [] { return GitSetupText::problem(finding(GitProblem::None, chosenGit)); }, "" },
        TextCase { "OutOfRangeProblem", [] { return GitSetupText::problem(finding(static_cast<GitProblem>(9))); }, "" },
        TextCase { "ForgottenNoOther", [] { return GitSetupText::forgotten(finding(GitProblem::Missing)); },
            "Orvo found no other Git, so it keeps running the chosen one." },
        TextCase {
            "ForgottenFoundOther", [] { return GitSetupText::forgotten(finding(GitProblem::None, chosenGit)); }, "" },
        TextCase {
            "Download", [] { return GitSetupText::downloadPage().toString(); }, "https://git-scm.com/downloads" },
        TextCase { "AboutWithMetadata", [] { return AboutText::version("1.4.0+3f2a9c1"); }, "Version 1.4.0" },
        TextCase { "AboutWithoutMetadata", [] { return AboutText::version("1.4.0-beta.2"); }, "Version 1.4.0-beta.2" },
        TextCase { "AboutEmpty", [] { return AboutText::version(""); }, "Version " }),
    Orvo::Tests::CaseName());

struct HelperCase {
    std::string name;
    QString helper;
    QString expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// HelperCase. A failing row then prints its name and helper string.
[[maybe_unused]] void PrintTo(const HelperCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.helper);
}

class CredentialHelperNames : public testing::TestWithParam<HelperCase> { };

TEST_P(CredentialHelperNames, AreShort)
{
    EXPECT_EQ(GitSetupText::helperName(GetParam().helper), GetParam().expected);
}

// The rows fix the order of parsing: arguments are cut off first, then the folder, the
// git-credential- prefix and the extension. In EscapedBlank the backslash keeps the blank inside
// the path, so the last part is "credential keeper.sh" and the result "credential keeper". A
// backslash before another character is kept, the prefix match is case-sensitive, and a leading
// exclamation mark gives a fixed label instead of the script.
INSTANTIATE_TEST_SUITE_P(GitSetup, CredentialHelperNames,
    testing::Values(HelperCase { "PlainName", "libsecret", "libsecret" },
        HelperCase { "PlainNameWithArguments", "cache --timeout=3600", "cache" },
        HelperCase { "QuotedFullPath", "\"/usr/lib/git-core/git-credential-libsecret.bin\" --verbose", "libsecret" },
        HelperCase { "QuotedUnclosed", "\"/opt/tools/git-credential-manager", "manager" },
        HelperCase { "EscapedBlank", "/opt/my\\ tools/credential\\ keeper.sh --store", "credential keeper" },
        HelperCase { "OtherBackslashStays", "/opt/a\\b/store\\x", "store\\x" },
        HelperCase { "ShellCommand", "!f() { echo password=x; }; f", "A custom script" },
        HelperCase { "BarePrefix", "git-credential-", "" },
        HelperCase { "PrefixCaseDiffers", "Git-Credential-store", "Git-Credential-store" },
        HelperCase { "Empty", "", "" }),
    Orvo::Tests::CaseName());

// Passing no features leaves out the last three facts entirely, rather than showing them with
// empty values.
TEST(GitSetupTextTest, FactsWithoutFeaturesAreThree)
{
    const QList<GitSetupText::Fact> expected {
        { .label = "Program", .value = "/opt/git/bin/git" },
        { .label = "Version", .value = "2.47.1" },
        { .label = "Found", .value = "Chosen by you" },
    };
    EXPECT_EQ(GitSetupText::facts(chosenGit, std::nullopt), expected);
}

TEST(GitSetupTextTest, FactsWithFeatures)
{
    // Here values holds just the facts after Program and Version, which are the same for all rows.
    struct Case {
        GitOrigin origin;
        GitFeatures features;
        QStringList values;
    };
    // An absent credential helper reads "None", while a helper set to an empty string stays empty;
    // the two must not be merged. The last row sets signing alone, so it also relies on the
    // defaults of lfs and credentialHelper. Its unknown origin gives an empty value, yet the Found
    // fact keeps its place.
    const Case cases[] = {
        { GitOrigin::Path,
            GitFeatures { .lfs = true, .credentialHelper = QString("store"), .signing = CommitSigning::OpenPgp },
            { "In a folder of the PATH", "Installed", "store", "With a GPG key" } },
        { GitOrigin::InstallFolder,
            GitFeatures { .lfs = false, .credentialHelper = std::nullopt, .signing = CommitSigning::Ssh },
            { "In a standard install folder", "Not installed", "None", "With an SSH key" } },
        { GitOrigin::Chosen,
            GitFeatures { .lfs = false, .credentialHelper = QString(""), .signing = CommitSigning::X509 },
            { "Chosen by you", "Not installed", "", "With an X.509 certificate" } },
        { static_cast<GitOrigin>(9), GitFeatures { .signing = CommitSigning::None },
            { "", "Not installed", "None", "No" } },
    };
    for (const Case& entry : cases) {
        // Copying oldGit and replacing the origin keeps path and version fixed, so the shared
        // "/usr/bin/git", "2.39.5" start holds for all rows.
        GitInstallation installation = oldGit;
        installation.origin = entry.origin;
        const QList<GitSetupText::Fact> facts = GitSetupText::facts(installation, entry.features);
        QStringList labels;
        QStringList values;
        for (const GitSetupText::Fact& fact : facts) {
            labels.append(fact.label);
            values.append(fact.value);
        }
        EXPECT_EQ(
            labels, QStringList({ "Program", "Version", "Found", "Git LFS", "Credential helper", "Signs commits" }));
        EXPECT_EQ(values, QStringList({ "/usr/bin/git", "2.39.5" }) + entry.values);
    }
}

} // namespace
