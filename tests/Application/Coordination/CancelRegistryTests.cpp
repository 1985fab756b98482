/*
 * Checks a registry in which owners register a question, whether they can cancel, and an action
 * that cancels. Asking goes through the registrations in order and stops at the first yes, while
 * cancelling calls them in order without asking. A registration counts until its handle is
 * disposed or destroyed, so the tests keep the handles alive for as long as they matter. The
 * change signal comes from an explicit call and not from registering or removing.
 */
#include "Application/Coordination/CancelRegistry.h"

#include "Support/CaseNames.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::CancelRegistry;

// `answers` holds one reply per registration, and `asked` lists the places expected to be reached.
struct CanCancelCase {
    std::string name;
    std::vector<bool> answers;
    bool expected;
    // The registrations asked, by their place.
    std::vector<int> asked;
};

void PrintTo(const CanCancelCase& test, std::ostream* out)
{
    *out << test.name;
}

class CancelRegistryCanCancel : public testing::TestWithParam<CanCancelCase> { };

TEST_P(CancelRegistryCanCancel, AsksInRegistrationOrderUntilTheFirstYes)
{
    CancelRegistry registry;
    std::vector<int> asked;
    // The handles are stored because dropping one removes its registration. Declared after the
    // registry and the list, they are destroyed before both.
    std::vector<CancelRegistry::Registration> registrations;
    for (int place = 0; place < static_cast<int>(GetParam().answers.size()); ++place) {
        const bool answer = GetParam().answers[place];
        // Place and answer are captured by value, since they change or end with each turn of the
        // loop.
        registrations.push_back(registry.registerCancel(
            [&asked, place, answer] {
                asked.push_back(place);
                return answer;
            },
            [] {}));
    }

    EXPECT_EQ(registry.canCancel(), GetParam().expected);
    EXPECT_EQ(asked, GetParam().asked);
}

// In SecondSaysYes the third would agree too, but the yes at place 1 ends the search, so just 0
// and 1 are asked.
INSTANTIATE_TEST_SUITE_P(Answers, CancelRegistryCanCancel,
    testing::Values(CanCancelCase { "NothingRegistered", {}, false, {} },
        CanCancelCase { "EveryAnswerNo", { false, false }, false, { 0, 1 } },
        CanCancelCase { "SecondSaysYes", { false, true, true }, true, { 0, 1 } }),
    CaseName());

TEST(CancelRegistryTest, CancelAllCallsEveryRegistrationInOrderAlsoOneRemovedMeanwhile)
{
    CancelRegistry registry;
    // With nothing registered this must simply return.
    registry.cancelAll();

    std::vector<int> canceled;
    std::optional<CancelRegistry::Registration> second;
    // The first action removes the second registration while cancelAll is running. The second is
    // still called in that round, giving 1, 2, 3, and is missing from the next, giving 1, 3.
    CancelRegistry::Registration first = registry.registerCancel([] { return false; },
        [&] {
            canceled.push_back(1);
            second.reset();
        });
    second.emplace(registry.registerCancel([] { return false; }, [&] { canceled.push_back(2); }));
    CancelRegistry::Registration third = registry.registerCancel([] { return true; }, [&] { canceled.push_back(3); });

    registry.cancelAll();
    EXPECT_EQ(canceled, (std::vector { 1, 2, 3 }));

    canceled.clear();
    registry.cancelAll();
    EXPECT_EQ(canceled, (std::vector { 1, 3 }));

    // The third was the one that answered yes. The first is still registered but says no, so the
    // answer turns to false.
    third.dispose();
    EXPECT_FALSE(registry.canCancel());
}

TEST(CancelRegistryTest, ChangedIsRaisedOnlyWhenAnOwnerSaysSo)
{
    auto registry = std::make_unique<CancelRegistry>();
    QSignalSpy changed(registry.get(), &CancelRegistry::changed);
    std::optional<CancelRegistry::Registration> registration(registry->registerCancel([] { return true; }, [] {}));
    EXPECT_TRUE(registry->canCancel());
    registration.reset();
    EXPECT_FALSE(registry->canCancel());
    // Registering and removing both changed the answer of canCancel, yet neither raised the
    // signal; the owner has to call notifyChanged.
    EXPECT_EQ(changed.count(), 0);

    registry->notifyChanged();
    EXPECT_EQ(changed.count(), 1);

    // A registration that outlives its registry is harmless.
    registration.emplace(registry->registerCancel([] { return true; }, [] {}));
    // The registry goes first here, so dispose() has to notice that it is gone instead of reaching
    // into it.
    registry.reset();
    registration->dispose();
}

} // namespace
} // namespace Orvo::Tests
