// The repository details dialog's view model over a real repository: read afresh at every opening, nothing stale
// between two openings, and a person's row closing the dialog for a search of their commits.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using ViewModels::RepositoryDetailsViewModel;
using namespace Qt::StringLiterals;

// Waits on the test's thread until the opening command has settled, so the callers' checks see the
// finished read. A failed ASSERT here returns from this helper only, and the calling test goes on.
void open(RepositoryDetailsViewModel& view)
{
    Settled<void> done = awaitOnThisThread(view.openCommand()->executeAsync());
    ASSERT_FALSE(done.failure);
}

// The people's addresses in the order the overview lists them, so comparisons check the ranking
// too; without an overview the list is empty.
QStringList emailsOf(const RepositoryDetailsViewModel& view)
{
    QStringList emails;
    if (const std::optional<Domain::RepositoryOverview> overview = view.overview())
        for (const Domain::ContributorRow& person : overview->people)
            emails.append(person.identity.email);
    return emails;
}

// Only the author is set here, the committer stays whatever git is configured with. The file name
// doubles as the message, and each call needs a new name: the text is fixed, so a repeated name
// would leave git nothing to commit.
void commitAs(const TestRepository& repository, const QString& name, const QString& email, const QString& file)
{
    repository.write(file, "text\n");
    repository.git({ u"add"_s, u"--"_s, file });
    repository.git({ u"commit"_s, u"-q"_s, u"--author="_s + name + u" <"_s + email + u">"_s, u"-m"_s, file });
}

TEST(RepositoryDetailsViewModelTest, EveryOpeningReadsTheDetailsAgainAndClosingForgetsThem)
{
    TestRepository repository;
    commitAs(repository, u"Ada"_s, u"ada@example.org"_s, u"a.txt"_s);
    LiveRig rig;
    rig.open(repository);
    RepositoryDetailsViewModel view(rig.repository->details());
    EXPECT_FALSE(view.isOpen());
    EXPECT_FALSE(view.overviewValue().isValid());

    open(view);
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(emailsOf(view), QStringList({ u"ada@example.org"_s }));
    EXPECT_EQ(view.overview()->commits, u"1 commit on main · 1 on all branches"_s)
        << view.overview()->commits.toStdString();
    EXPECT_TRUE(view.overviewValue().isValid());

    view.closeCommand()->execute();
    EXPECT_FALSE(view.isOpen());
    EXPECT_FALSE(view.overview());
    // Two commits for Grace against Ada's one: a fresh read must put her first, while a leftover
    // overview would still list Ada alone.
    commitAs(repository, u"Grace"_s, u"grace@example.org"_s, u"b.txt"_s);
    commitAs(repository, u"Grace"_s, u"grace@example.org"_s, u"c.txt"_s);
    rig.refresh();

    // Connected after the close, so it records the second opening only. The single false expected
    // below means one signal, sent while no overview was there.
    QList<bool> staleWhileReading;
    QObject::connect(&view, &RepositoryDetailsViewModel::isOpenChanged,
        [&] { staleWhileReading.append(view.overview().has_value()); });
    open(view);
    EXPECT_EQ(staleWhileReading, QList<bool>({ false }));
    EXPECT_EQ(emailsOf(view), QStringList({ u"grace@example.org"_s, u"ada@example.org"_s }));
}

TEST(RepositoryDetailsViewModelTest, APersonsRowClosesTheDialogAndSearchesTheirAddress)
{
    TestRepository repository;
    commitAs(repository, u"Ada"_s, u"ada@example.org"_s, u"a.txt"_s);
    LiveRig rig;
    rig.open(repository);
    RepositoryDetailsViewModel view(rig.repository->details());
    QStringList searches;
    view.setSearchPerson([&](const QString& text) { searches.append(text); });
    open(view);
    // Guards the people[0] below.
    ASSERT_EQ(view.overview()->people.size(), 1);

    // fromValue copies the row, so the argument outlives the overview that closing drops.
    view.showPersonCommand()->execute(QVariant::fromValue(view.overview()->people[0]));

    EXPECT_EQ(searches, QStringList({ u"ada@example.org"_s }));
    EXPECT_FALSE(view.isOpen());
    EXPECT_FALSE(view.overview());
    // Without a person, nothing happens.
    open(view);
    // The dialog was reopened first, since only an open one can show that an empty QVariant leaves
    // it open; the one search is still Ada's.
    view.showPersonCommand()->execute(QVariant());
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(searches.size(), 1);
}

} // namespace
} // namespace Orvo::Tests
