/*
 * Pins the exact wording of the repository catalog: list limits, relative times, web addresses,
 * group messages, the outcome of adding a repository and the state of its link. Three tables feed
 * three fixtures, one for free texts and two for the enums that are turned into sentences. Times
 * are passed in together with the moment they are compared to, so no result depends on the clock.
 * Both enum tables also try a value outside the enum, which must still produce a sensible text.
 */
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Views/CatalogText.h"
#include "Support/CaseNames.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Built when a case runs, in the time zone in force then.
QDateTime localTime(int day, int hour, int minute)
{
    // Year and month are fixed, so cases differ only in day, hour and minute. Local time matters
    // because the texts show the hour as the user's clock would.
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime);
}

// An absent time stands for a repository that was never opened.
RepositoryEntry entry(std::optional<PreciseDateTime> lastOpenedAt)
{
    return RepositoryEntry { .path = "/work/orvo", .name = "orvo", .lastOpenedAt = std::move(lastOpenedAt) };
}

// An absent time means the host gave no date of the last update, which the texts treat differently
// from an old date.
RemoteRepository hosted(std::optional<PreciseDateTime> updatedAt)
{
    return RemoteRepository {
        .fullName = "octo/orvo", .cloneUrl = "https://example.com/octo/orvo.git", .updatedAt = std::move(updatedAt)
    };
}

// Expected both from the text itself and from the outcome Full in the additions table, so the two
// cannot drift apart.
const QString full
    = QStringLiteral("The repository list holds 500 repositories, the most it keeps. Remove one to add another.");
// Shared in the same way by the plain text and by the group message for a list that has reached
// the limit.
const QString listLimit = QStringLiteral("Orvo lists at most 1,000 repositories, the most recently active ones.");

class CatalogTexts : public Orvo::Tests::TextCaseTest { };

// The base class compares the text built by the case with the expected one.
TEST_P(CatalogTexts, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogTexts,
    testing::Values(TextCase { "Full", [] { return CatalogText::full(); }, full },
        TextCase { "OpenedButFull", [] { return CatalogText::openedButFull(); },
            "Repository opened, but the repository list holds 500 repositories, the most it keeps, so it was not "
            "added. Remove one to add it." },
        TextCase { "ListLimitGroupsDigits", [] { return CatalogText::listLimit(); }, listLimit },
        TextCase { "RemovalQuestion", [] { return CatalogText::removalQuestion("orvo"); },
            "Remove orvo from Orvo's list? The folder and its files stay on disk." },
        TextCase { "InitializeQuestion", [] { return CatalogText::initializeQuestion("/work/new"); },
            "/work/new is not a Git repository yet. Initialize a new repository there?" },
        TextCase { "LocalHeader", [] { return CatalogText::localHeader(1234); }, "Local repositories (1234)" },
        TextCase { "Initialized", [] { return CatalogText::initialized("orvo"); },
            "Initialized an empty repository in orvo. Choose Open to start working in it." },
        TextCase { "CloningFrom", [] { return CatalogText::cloningFrom("octo/orvo"); }, "Cloning octo/orvo…" },
        TextCase { "LastOpenedNever", [] { return CatalogText::lastOpened(entry(std::nullopt), localTime(2, 10, 0)); },
            "Never" },
        TextCase { "LastOpenedToday",
            [] { return CatalogText::lastOpened(entry(localTime(2, 9, 15)), localTime(2, 10, 0)); }, "Today 09:15" },
        TextCase { "UpdatedUnknown", [] { return CatalogText::updated(hosted(std::nullopt), localTime(2, 10, 0)); },
            "Unknown" },
        TextCase { "UpdatedKnown",
            [] { return CatalogText::updated(hosted(localTime(2, 9, 55)), localTime(2, 10, 0)); }, "5 minutes ago" },
        TextCase { "SubtitleLocalPath",
            [] {
                // The update time is known here as well, but the path of a local copy takes
                // precedence over it. The two cases after this one pass no path and fall back to
                // the time, then to Not cloned.
                return CatalogText::remoteSubtitle(
                    hosted(localTime(2, 9, 55)), QString("/work/orvo"), localTime(2, 10, 0));
            },
            "/work/orvo" },
        TextCase { "SubtitleUpdated",
            [] { return CatalogText::remoteSubtitle(hosted(localTime(2, 9, 55)), std::nullopt, localTime(2, 10, 0)); },
            "Updated 5 minutes ago" },
        TextCase { "SubtitleNotCloned",
            [] { return CatalogText::remoteSubtitle(hosted(std::nullopt), std::nullopt, localTime(2, 10, 0)); },
            "Not cloned" },
        TextCase { "VisibilityUnknown", [] { return CatalogText::visibility(std::nullopt); }, "Unknown" },
        TextCase { "VisibilityPrivate", [] { return CatalogText::visibility(true); }, "Private" },
        TextCase { "VisibilityPublic", [] { return CatalogText::visibility(false); }, "Public" },
        TextCase { "WebText", [] { return CatalogText::webText("https://example.com/octo"); }, "example.com/octo" },
        TextCase { "WebTextCapitals", [] { return CatalogText::webText("HTTPS://Example.com"); }, "Example.com" },
        TextCase { "WebTextSchemeAlone", [] { return CatalogText::webText("https://"); }, "" },
        TextCase { "WebTextPlainWeb", [] { return CatalogText::webText("http://example.com"); }, "http://example.com" },
        TextCase { "WebTextShort", [] { return CatalogText::webText("https:/"); }, "https:/" },
        TextCase { "GroupBusy", [] { return CatalogText::groupMessage(true, "Failed.", true, false, true); },
            "Loading repositories…" },
        TextCase { "GroupFailureBeforeEmpty",
            [] { return CatalogText::groupMessage(false, "Sign-in failed.", true, false, true); }, "Sign-in failed." },
        TextCase { "GroupEmptyAccount", [] { return CatalogText::groupMessage(false, "", true, false, true); },
            "No repositories were returned for this account." },
        TextCase { "GroupBelowLimit", [] { return CatalogText::groupMessage(false, "", true, true, false); }, "" },
        TextCase { "GroupNotLoaded", [] { return CatalogText::groupMessage(false, "", false, false, false); }, "" },
        TextCase { "GroupLimit", [] { return CatalogText::groupMessage(false, "", true, true, true); }, listLimit },
        TextCase { "Left", [] { return CloneText::left("/work/orvo"); },
            "Orvo could not remove what the clone wrote to /work/orvo, perhaps because another program still holds "
            "its files. Delete it before you clone there again." },
        TextCase { "Stalled", [] { return CloneText::stalled(); },
            "The server sent nothing for 2 minutes, so Orvo stopped the clone. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "StalledForSeconds", [] { return CloneText::stalled(std::chrono::seconds(20)); },
            "The server sent nothing for 20 seconds, so Orvo stopped the clone. Check the connection or the sign-in, "
            "then try again." }),
    Orvo::Tests::CaseName());

// One row for each outcome of adding a repository, with the sentence the user should see.
struct AdditionCase {
    std::string name;
    CatalogAdditionOutcome outcome;
    // Absent means that no message is shown at all, which is not the same as an empty one.
    std::optional<QString> expected;
};

// Prints the case name in failure messages. Without it GoogleTest would fall back to dumping the
// bytes of the struct.
[[maybe_unused]] void PrintTo(const AdditionCase& test, std::ostream* out)
{
    *out << test.name;
}

class CatalogAdditions : public testing::TestWithParam<AdditionCase> { };

TEST_P(CatalogAdditions, WordTheOutcome)
{
    // The error text and the name are the same for every row, so the outcome alone selects the
    // sentence. The error text must appear for Failed and for an unknown value, and nowhere else.
    EXPECT_EQ(CatalogText::addition(GetParam().outcome, "Git failed.", "orvo"), GetParam().expected);
}

// The prefix Catalog is used for all three tables. That works because the full test name also
// contains the fixture, which differs each time.
INSTANTIATE_TEST_SUITE_P(Catalog, CatalogAdditions,
    testing::Values(AdditionCase { "Added", CatalogAdditionOutcome::Added,
                        QString("orvo added. Choose Open to start working in it.") },
        AdditionCase {
            "AlreadyListed", CatalogAdditionOutcome::AlreadyListed, QString("orvo is already in the list.") },
        AdditionCase { "Missing", CatalogAdditionOutcome::Missing,
            QString("This folder is no longer available. Choose an existing folder.") },
        AdditionCase {
            "NotRepository", CatalogAdditionOutcome::NotRepository, QString("This folder is not a Git repository.") },
        AdditionCase { "Untrusted", CatalogAdditionOutcome::Untrusted,
            QString("Git does not trust this folder's ownership. Review it in your Git tools, then add it again.") },
        AdditionCase { "NeedsNewerGit", CatalogAdditionOutcome::NeedsNewerGit,
            QString("This repository needs a newer Git than the one Orvo uses. Choose a newer git in Settings → Git, "
                    "then add it again.") },
        AdditionCase { "Bare", CatalogAdditionOutcome::Bare,
            QString("This folder is a bare repository, which has no working tree. Add a working copy of it instead.") },
        AdditionCase { "GitDirectory", CatalogAdditionOutcome::GitDirectory,
            QString("This folder holds a repository's Git data, not its files. Add the working copy instead.") },
        AdditionCase { "Full", CatalogAdditionOutcome::Full, full },
        AdditionCase { "CanceledGivesNone", CatalogAdditionOutcome::Canceled, std::nullopt },
        AdditionCase { "Failed", CatalogAdditionOutcome::Failed, QString("Git failed.") },
        AdditionCase { "OutOfRange", static_cast<CatalogAdditionOutcome>(99), QString("Git failed.") }),
    Orvo::Tests::CaseName());

// Pairs a link status with both of its texts, so the short word and the full line are checked from
// the same input.
struct LinkCase {
    std::string name;
    RepositoryLinkStatus status;
    // While a check is running the status is out of date, so this flag overrides it.
    bool checking;
    // The short form, a word or a few.
    QString word;
    // The longer form, which for a broken link usually adds what the user can do about it.
    QString line;
};

// Like the overload for AdditionCase, this must stay in the namespace of its type so that
// GoogleTest finds it.
[[maybe_unused]] void PrintTo(const LinkCase& test, std::ostream* out)
{
    *out << test.name;
}

class CatalogLinks : public testing::TestWithParam<LinkCase> { };

TEST_P(CatalogLinks, WordTheStatus)
{
    // Both functions receive the same pair of arguments. Two separate EXPECT lines let a run
    // report a wrong word and a wrong line together.
    EXPECT_EQ(CatalogText::linkStatus(GetParam().status, GetParam().checking), GetParam().word);
    EXPECT_EQ(CatalogText::link(GetParam().status, GetParam().checking), GetParam().line);
}

// The first row passes Missing together with a running check and expects the checking texts, which
// proves that the flag wins over a status with a text of its own. The last row casts 99 to the
// enum and expects the same texts as Unknown, so an unrecognised status reads as not yet checked
// rather than as valid or broken.
INSTANTIATE_TEST_SUITE_P(Catalog, CatalogLinks,
    testing::Values(LinkCase { "CheckingIgnoresStatus", RepositoryLinkStatus::Missing, true, "Checking…",
                        "Local repository · checking the link…" },
        LinkCase { "Valid", RepositoryLinkStatus::Valid, false, "Valid", "Local repository · Link verified" },
        LinkCase { "Missing", RepositoryLinkStatus::Missing, false, "Missing",
            "Folder not found · move it back or remove this entry" },
        LinkCase { "NotRepository", RepositoryLinkStatus::NotRepository, false, "Not a repository",
            "This folder is no longer a Git repository" },
        LinkCase { "Untrusted", RepositoryLinkStatus::Untrusted, false, "Not trusted",
            "Git does not trust this folder's ownership · review it in your Git tools" },
        LinkCase { "NeedsNewerGit", RepositoryLinkStatus::NeedsNewerGit, false, "Needs newer Git",
            "This repository needs a newer Git · choose one in Settings → Git" },
        LinkCase { "Bare", RepositoryLinkStatus::Bare, false, "Bare repository",
            "This folder is a bare repository with no working tree · add a working copy instead" },
        LinkCase { "GitDirectory", RepositoryLinkStatus::GitDirectory, false, "Git data folder",
            "This folder holds a repository's Git data, not its files · add the working copy instead" },
        LinkCase {
            "Unknown", RepositoryLinkStatus::Unknown, false, "Unchecked", "Local repository · link not checked yet" },
        LinkCase { "OutOfRange", static_cast<RepositoryLinkStatus>(99), false, "Unchecked",
            "Local repository · link not checked yet" }),
    Orvo::Tests::CaseName());

} // namespace
