// Cloning from the repository list over real repositories: a local bare remote cloned by the real git through the
// application's catalog adapter, the clone listed in a real repositories.json, where suggested clones go, and the
// folder picker's outcomes.

#include "Application/Catalog/CatalogShelf.h"
#include "Application/Catalog/CloneWorkflow.h"
#include "Application/Catalog/FolderPick.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/StandInPrograms.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::CloneWorkflow;
using Application::FolderPick;
using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::CloneRequest;
using Domain::CloneResult;
using Domain::RepositoryEntry;
using namespace Qt::StringLiterals;

// A bare remote holding one commit on main.
TestRepository bareRemote()
{
    // The working copy lives only inside this function; the push carries its commit into the bare
    // folder, which alone is returned. The remote is named by its path, so the working copy needs
    // no configured origin.
    TestRepository remote = TestRepository::bare();
    const TestRepository work;
    work.commitFile(u"README.md"_s, "# shop\n", u"first"_s);
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    return remote;
}

// Runs one clone to its end. A clone that fails or is canceled comes back as a result with
// succeeded false, so an exception here is unexpected and fails the test. The default token is
// never cancelled.
CloneResult cloned(
    CloneWorkflow& workflow, const QString& address, const QString& target, Domain::CancellationToken token = {})
{
    Settled<CloneResult> settled
        = awaitOnThisThread(workflow.runAsync(CloneRequest { .cloneUrl = address, .targetFolder = target }, token));
    EXPECT_EQ(failureText(settled.failure), "none");
    // After an exception there is no value; the default result lets the caller's own comparisons
    // run and fail readably instead of reading an empty optional.
    return settled.value.value_or(CloneResult {});
}

TEST(CloneWorkflowTest, ACloneOfALocalBareRepositoryIsListedAsANewWorkingCopy)
{
    const TestRepository remote = bareRemote();
    const Shelf shelf;
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    // This only names the folder: the clone has to make it. Its last part, shop, is also the name
    // the entry is expected to carry.
    const QString target = shelf.scratch(u"shop"_s);

    const CloneResult result = cloned(workflow, remote.root(), target);

    // The address is expected exactly as it was requested, and the branch is the one bareRemote
    // pushed. No lastOpenedAt is set, because cloning a repository does not count as opening it.
    const RepositoryEntry entry {
        .path = target, .name = u"shop"_s, .addedAt = shelf.now(), .remoteUrl = remote.root(), .branch = u"main"_s
    };
    // The extra parentheses keep the commas of the braced initializer from being read as separate
    // macro arguments.
    EXPECT_EQ(result,
        (CloneResult { .succeeded = true,
            .message = u"Repository cloned."_s,
            .addition = CatalogAddition { .outcome = CatalogAdditionOutcome::Added, .entry = entry } }));
    EXPECT_EQ(shelf.stored(), QList { entry });
    // Reading the committed file back shows that a working tree was checked out, not just that an
    // entry was written.
    EXPECT_EQ(bytesOf(target + u"/README.md"_s), "# shop\n");
}

TEST(CloneWorkflowTest, AFullListStillClonesAndSaysTheListIsFull)
{
    const TestRepository remote = bareRemote();
    const Shelf shelf;
    QList<RepositoryEntry> full;
    // Indexes 0 to 499 give 500 distinct paths, which is exactly the limit, so the clone would be
    // entry 501. The paths need not exist, since storing them checks no folder.
    for (int index = 0; index < 500; ++index)
        full.append(RepositoryEntry { .path = u"/r/"_s + QString::number(index), .name = QString::number(index) });
    shelf.store(full);
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    const QString target = shelf.scratch(u"shop"_s);

    const CloneResult result = cloned(workflow, remote.root(), target);

    // The clone itself worked, so succeeded stays true with the usual message; only the addition
    // tells that the list was full, and it carries no entry.
    EXPECT_EQ(result,
        (CloneResult { .succeeded = true,
            .message = u"Repository cloned."_s,
            .addition = CatalogAddition { .outcome = CatalogAdditionOutcome::Full } }));
    EXPECT_EQ(shelf.stored(), full);
    // The list refused the entry but the clone stays on disk, so a full list must never lead to
    // the target being deleted.
    EXPECT_TRUE(QFileInfo(target + u"/.git"_s).isDir());
}

TEST(CloneWorkflowTest, AListThatCannotBeSavedKeepsTheCloneAndSaysSo)
{
    const TestRepository remote = bareRemote();
    const Shelf shelf;
    // The list file is a folder: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(shelf.file()));
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    const QString target = shelf.scratch(u"shop"_s);

    const CloneResult result = cloned(workflow, remote.root(), target);

    // Here succeeded is false although the clone is complete on disk, unlike the full list above.
    // There is no addition to report, and the message sends the user to the target folder instead.
    EXPECT_EQ(result,
        (CloneResult { .succeeded = false,
            .message = u"The clone result could not be displayed. Review the target folder in your Git tools."_s }));
    EXPECT_EQ(bytesOf(target + u"/README.md"_s), "# shop\n");
}

TEST(CloneWorkflowTest, AFailedCloneIsGivenAsTheCloneWordedItAndListsNothing)
{
    const Shelf shelf;
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    const QString target = shelf.scratch(u"shop"_s);
    // An existing folder that is not a repository.
    QDir().mkpath(shelf.scratch(u"plain"_s));

    const CloneResult result = cloned(workflow, shelf.scratch(u"plain"_s), target);

    // The wording of the failure is left open: it has to say something and must not be the success
    // message.
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_NE(result.message, u"Repository cloned."_s);
    EXPECT_EQ(result.addition, std::nullopt);
    // A failed clone leaves no target folder behind, and the list file is not even created, so
    // nothing was saved on the way.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(shelf.file()));
}

TEST(CloneWorkflowTest, ACancelWhileGitClonesTakesTheFolderBackAndListsNothing)
{
    const TestRepository remote = bareRemote();
    const StandInPrograms programs;
    const QString marker = programs.path(u"cloning"_s);
    programs.script(u"git"_s,
        "for argument in \"$@\"; do [ \"$argument\" = clone ] && touch '" + QFile::encodeName(marker)
            + "' && sleep 1; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    const Shelf shelf(programs.path(u"git"_s));
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    const QString target = shelf.scratch(u"shop"_s);
    Domain::CancellationSource source;

    CloneResult result;
    {
        // The inner block ends the stopper before the checks below, so it is no longer at work
        // when the same source is used for the second clone.
        const CancelOnMarker stopper(marker, source);
        result = cloned(workflow, remote.root(), target, source.token());
    }

    EXPECT_EQ(result, (CloneResult { .succeeded = false, .message = u"Clone canceled."_s }));
    EXPECT_FALSE(QFileInfo::exists(target));
    // Hidden entries are listed too, so a partial clone left under a dotted name beside the target
    // would also fail this check.
    EXPECT_EQ(
        QDir(shelf.scratchFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(shelf.file()));

    // A token cancelled before the clone starts touches nothing either.
    EXPECT_EQ(cloned(workflow, remote.root(), target, source.token()),
        (CloneResult { .succeeded = false, .message = u"Clone canceled."_s }));
    EXPECT_FALSE(QFileInfo::exists(target));
}

// With a null creator the clone ends in an exception, not in a result with succeeded false. The
// expected text is made by throwing the same exception through failureText, so the test does not
// depend on how that helper formats it. Suggesting a target needs no creator, but its root is then
// the bare word Repos rather than a folder under the home folder.
TEST(CloneWorkflowTest, WithoutACreatorNothingIsClonedAndSuggestionsStayRelative)
{
    const Shelf shelf;
    CloneWorkflow workflow(nullptr, shelf.shared());
    EXPECT_EQ(
        failureText(awaitOnThisThread(
            workflow.runAsync(CloneRequest { .cloneUrl = u"/nowhere"_s, .targetFolder = shelf.scratch(u"c"_s) }, {}))
                        .failure),
        failureText([] { throw Domain::InvalidOperationException(u"This catalog cannot clone."_s); }));
    EXPECT_EQ(workflow.suggestTarget(u"https://example.com/team/shop.git"_s, u"x"_s, u"y"_s), u"Repos/team/shop"_s);
}

// A hosted repository whose clone is suggested, with what the provider says about its owner and name.
struct SuggestionCase {
    // Becomes the test's name through CaseName and its printed value through PrintTo.
    std::string name;
    // When an address is given, the owner and name are taken from it and the two fields below are
    // overruled; the cases with an empty address fall back on those fields.
    QString address;
    QString owner;
    QString repository;
    // The two folders under the clone root.
    QString expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const SuggestionCase& suggestion, std::ostream* out)
{
    *out << suggestion.name;
}

class SuggestedTargets : public testing::TestWithParam<SuggestionCase> { };

TEST_P(SuggestedTargets, StayTwoFoldersUnderTheCloneRoot)
{
    const SuggestionCase& suggestion = GetParam();
    const Shelf shelf;
    CloneWorkflow workflow(shelf.port(), shelf.shared());
    const QString root = QDir::homePath() + u"/Repos"_s;

    const QString target = workflow.suggestTarget(suggestion.address, suggestion.owner, suggestion.repository);

    EXPECT_EQ(target, root + u"/"_s + suggestion.expected);
    // Equality with the cleaned path proves that no dot segment or doubled slash is left in the
    // suggestion.
    EXPECT_EQ(QDir::cleanPath(target), target);
    // One slash means owner folder and repository folder, nothing deeper. Alone this would let
    // ../x through, which has one slash as well; the check above rejects that one.
    EXPECT_EQ(QDir(root).relativeFilePath(target).count(u'/'), 1);
}

// Separators and control characters inside a name turn into dashes, so ../x becomes ..-x and /etc
// becomes -etc: each name stays a single folder. A name of nothing but dots or blanks becomes the
// word repository. In the first case the address gives team/shop although the owner passed in is
// other.
INSTANTIATE_TEST_SUITE_P(CloneWorkflowTest, SuggestedTargets,
    testing::Values(SuggestionCase { "OwnerAndNameFromTheAddress", u"https://example.com/team/shop.git"_s, u"other"_s,
                        u"x"_s, u"team/shop"_s },
        SuggestionCase { "ParentFolderAsName", u""_s, u"team"_s, u"../x"_s, u"team/..-x"_s },
        SuggestionCase { "DotsAlone", u""_s, u".."_s, u"."_s, u"repository/repository"_s },
        SuggestionCase { "AbsoluteOwner", u""_s, u"/etc"_s, u"passwd"_s, u"-etc/passwd"_s },
        SuggestionCase { "AbsoluteName", u""_s, u"team"_s, u"/home/someone/.ssh"_s, u"team/-home-someone-.ssh"_s },
        SuggestionCase { "BackslashesAndControls", u""_s, u"a\\..\\b"_s, u"n\tame"_s, u"a-..-b/n-ame"_s },
        SuggestionCase { "EmptyNames", u""_s, u"  "_s, u""_s, u"repository/repository"_s }),
    CaseName());

TEST(CloneWorkflowTest, SuggestionsGoNextToTheMostRecentlyOpenedRepository)
{
    const Shelf shelf;
    // Just the second entry has been opened, so it decides the place. Its parent folder, team, is
    // also the owner in its address, which makes /work/code the root. Taking the parent as the
    // root would suggest /work/code/team/team/shop.
    shelf.store({ RepositoryEntry { .path = u"/work/old/app"_s, .name = u"app"_s },
        RepositoryEntry { .path = u"/work/code/team/site"_s,
            .name = u"site"_s,
            .lastOpenedAt = shelf.now(),
            .remoteUrl = u"https://example.com/team/site.git"_s } });
    // Storing writes the file only; the catalog has to load it before the suggestion can see the
    // entries, since suggestTarget answers at once and cannot wait for a read.
    ASSERT_EQ(failureText(awaitCompletion(shelf.catalog().list().ensureLoadedAsync({})).failure), "none");
    CloneWorkflow workflow(shelf.port(), shelf.shared());

    // The owner folder of the latest repository is stepped over.
    EXPECT_EQ(workflow.suggestTarget(u"git@example.com:team/shop.git"_s, u""_s, u""_s), u"/work/code/team/shop"_s);
}

// What a folder picker does, and what asking it gives.
struct PickCase {
    std::string name;
    // A function rather than a finished task, so that the picker starts inside askAsync and may
    // also throw from the call itself.
    std::function<QCoro::Task<std::optional<QString>>()> picker;
    FolderPick expected;
};

void PrintTo(const PickCase& pick, std::ostream* out)
{
    *out << pick.name;
}

QCoro::Task<std::optional<QString>> picked(std::optional<QString> path)
{
    co_return path;
}

// The failure is raised inside the coroutine body, so it is kept in the task and appears when the
// task is awaited. The co_return after it is never reached, but it makes this function a
// coroutine; without it the exception would leave at the call.
QCoro::Task<std::optional<QString>> pickerFailing(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    co_return std::nullopt;
}

class FolderPicks : public testing::TestWithParam<PickCase> { };

TEST_P(FolderPicks, NeverFailAndTellAFailedPickerFromAClosedOne)
{
    const Settled<FolderPick> settled = awaitOnThisThread(FolderPick::askAsync(GetParam().picker));
    EXPECT_EQ(failureText(settled.failure), "none");
    EXPECT_EQ(settled.value, std::optional(GetParam().expected));
}

// A cancellation counts as a closed picker and gives the empty pick, while any other exception
// sets failed. The lambda of PickerThrewAtOnce is no coroutine: it throws before a task exists, so
// askAsync has to guard the call as well as the await.
INSTANTIATE_TEST_SUITE_P(FolderPickTest, FolderPicks,
    testing::Values(
        PickCase { "Chosen", [] { return picked(u"/home/ann/code"_s); }, FolderPick { u"/home/ann/code"_s } },
        PickCase { "Closed", [] { return picked(std::nullopt); }, FolderPick {} },
        PickCase { "Canceled",
            [] { return pickerFailing(std::make_exception_ptr(Domain::OperationCanceledException())); },
            FolderPick {} },
        PickCase { "PickerFailed",
            [] { return pickerFailing(std::make_exception_ptr(std::runtime_error("no portal"))); },
            FolderPick { .failed = true } },
        PickCase { "PickerThrewAtOnce",
            []() -> QCoro::Task<std::optional<QString>> { throw std::runtime_error("no window"); },
            FolderPick { .failed = true } }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
