// The account choice of a remote as the sync panel offers it, over account states as the remote's account store
// gives them.

#include "Application/Sync/SyncAccountSelection.h"
#include "Application/Sync/SyncOverview.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::SyncAccountSelection;
using Domain::AccountChoice;
using Domain::RemoteAccountState;
using namespace Qt::StringLiterals;

// The ids are what a state's selectedId refers to, while the display texts are only what the user
// sees.
const AccountChoice ada { .id = u"acc-ada"_s, .display = u"ada (GitHub)"_s };
const AccountChoice bob { .id = u"acc-bob"_s, .display = u"bob (GitHub)"_s };

// One row: the state given at construction, an optional later choice, and the four answers
// expected then. The rows below are filled by position, so the order of these members must not
// change.
struct SelectionCase {
    const char* name;
    // Without a state there is nothing to choose from, which is a case of its own and differs from
    // a state whose selectedId is empty.
    std::optional<RemoteAccountState> state;
    // The choice pointed at after construction; none keeps the saved one.
    std::optional<AccountChoice> chosen;
    // True as soon as the state offers choices, whether or not one of them is selected.
    bool hasChoices;
    // True when the selected choice differs from the saved one. In the row where nothing was saved
    // and nothing is selected it stays false.
    bool isUnsaved;
    // Needs a selected choice but not a changed one: the saved account itself can be saved again.
    bool canSave;
    // True when the selection is the saved choice, and also when there is no state, since then no
    // choice is asked for. Choices with nothing selected are not confirmed.
    bool isConfirmed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectionCase. A failure then shows the row's name instead of its bytes.
void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SyncAccountSelectionTest : public testing::TestWithParam<SelectionCase> { };

TEST_P(SyncAccountSelectionTest, SaysWhetherTheChoiceIsConfirmed)
{
    const SelectionCase& c = GetParam();
    SyncAccountSelection selection(c.state);
    // The check matters, because setting an empty choice clears the selection instead of keeping
    // the saved one.
    if (c.chosen)
        selection.setSelected(c.chosen);
    EXPECT_EQ(selection.hasChoices(), c.hasChoices);
    EXPECT_EQ(selection.isUnsaved(), c.isUnsaved);
    EXPECT_EQ(selection.canSave(), c.canSave);
    EXPECT_EQ(selection.isConfirmed(), c.isConfirmed);
}

// Take AnotherAccountChosen: acc-ada is saved and bob is then chosen, so there are choices, the
// selection is unsaved and can be saved, and it is not confirmed. The external choice counts like
// an account: saved under its id, it is confirmed from the start.
INSTANTIATE_TEST_SUITE_P(States, SyncAccountSelectionTest,
    testing::Values(SelectionCase { "NoState", std::nullopt, std::nullopt, false, false, false, true },
        SelectionCase { "SavedAccount",
            RemoteAccountState { .choices = { AccountChoice::external(), ada, bob }, .selectedId = ada.id },
            std::nullopt, true, false, true, true },
        SelectionCase { "ChoicesButNoSavedChoice",
            RemoteAccountState { .choices = { AccountChoice::external(), ada, bob }, .selectedId = QString() },
            std::nullopt, true, false, false, false },
        SelectionCase { "AnotherAccountChosen",
            RemoteAccountState { .choices = { AccountChoice::external(), ada, bob }, .selectedId = ada.id }, bob, true,
            true, true, false },
        SelectionCase { "ExternalWithOneAccount",
            RemoteAccountState { .choices = { AccountChoice::external(), ada }, .selectedId = u"external"_s },
            std::nullopt, true, false, true, true }),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST(SyncAccountSelectionChangeTest, ASelectionStartsOnTheSavedChoiceAndRaisesOnlyRealChanges)
{
    const RemoteAccountState state { .choices = { AccountChoice::external(), ada, bob },
        .selectedId = ada.id,
        .message = u"Using the saved account for this repository."_s };
    SyncAccountSelection selection(state);
    EXPECT_EQ(selection.selected(), ada);
    EXPECT_EQ(selection.items().size(), 3);
    EXPECT_EQ(selection.message(), u"Using the saved account for this repository."_s);

    QStringList raised;
    // The slots run directly inside setSelected, so the list is complete when the call returns and
    // holds the signals in the order they were raised.
    QObject::connect(&selection, &SyncAccountSelection::selectedChanged, [&] { raised.append(u"Selected"_s); });
    QObject::connect(&selection, &SyncAccountSelection::isUnsavedChanged, [&] { raised.append(u"IsUnsaved"_s); });
    QObject::connect(&selection, &SyncAccountSelection::isConfirmedChanged, [&] { raised.append(u"IsConfirmed"_s); });
    QObject::connect(&selection, &SyncAccountSelection::canSaveChanged, [&] { raised.append(u"CanSave"_s); });

    // Ada is already selected from the saved id, so setting her again has to stay silent.
    selection.setSelected(ada);
    EXPECT_TRUE(raised.isEmpty());
    selection.setSelected(bob);
    // The four signals go together with a change of selection, not with a change of each value:
    // canSave is true for ada and for bob, yet its signal is raised. The order is part of the
    // check.
    EXPECT_EQ(raised, (QStringList { u"Selected"_s, u"IsUnsaved"_s, u"IsConfirmed"_s, u"CanSave"_s }));
    raised.clear();
    // Clearing is a change too and raises all four again, although the selection was already
    // unconfirmed with bob.
    selection.setSelected(std::nullopt);
    EXPECT_EQ(raised.size(), 4);
    EXPECT_FALSE(selection.canSave());
    EXPECT_FALSE(selection.isConfirmed());
}

TEST(SyncOverviewTest, TheEmptyOverviewAsksForARemoteAndAllowsNothing)
{
    // Being const, this overview cannot be altered by the calls below: reading and fetched answer
    // with an overview of their own.
    const Application::SyncOverview none = Application::SyncOverview::empty();
    EXPECT_EQ(none.message, u"Choose an existing remote to synchronize."_s);
    EXPECT_EQ(none.target.fetchAddress, u"Choose a remote"_s);
    EXPECT_EQ(none.counts.text, u"Ahead / behind unknown"_s);
    EXPECT_FALSE(none.canSynchronize());
    EXPECT_EQ(none.reading().message, u"Reading local branch references…"_s);
    // Without a state a fetch changes nothing.
    EXPECT_EQ(none.fetched(QDateTime::currentDateTimeUtc()), none);

    // With a remote the empty overview shows that remote's address in place of the request to
    // choose one.
    const Application::SyncOverview origin = Application::SyncOverview::empty(Domain::RepositoryRemote {
        .name = u"origin"_s, .fetchAddress = u"/srv/a.git"_s, .pushAddress = u"/srv/a.git"_s });
    EXPECT_EQ(origin.target.fetchAddress, u"/srv/a.git"_s);
    // Two empty overviews have account selections of their own.
    EXPECT_NE(none, Application::SyncOverview::empty());
}

} // namespace
} // namespace Orvo::Tests
