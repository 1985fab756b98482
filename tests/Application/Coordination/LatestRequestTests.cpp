/*
 * Checks how a LatestRequest and the scopes it hands out agree on which request counts. A scope
 * takes the next sequence number when it begins and stays the latest until another begin() or a
 * cancel() moves the counter on. It is current only while it is the latest and its token is not
 * cancelled, so the two answers can differ. The parameterised test ends one scope in several ways;
 * the others cover disposal, an idle cancel and a scope that outlives its owner.
 */
#include "Application/Coordination/LatestRequest.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Orvo::Tests {
namespace {

using Application::LatestRequest;
using Domain::CancellationSource;

struct ScopeEndCase {
    std::string name;
    // Acts on the family while the scope (begun with the outer token) is under way.
    std::function<void(LatestRequest&, const CancellationSource& outer)> act;
    // Expected isLatest() after the act: false when the counter moved on, true when only the token
    // was cancelled.
    bool latest;
};

void PrintTo(const ScopeEndCase& test, std::ostream* out)
{
    *out << test.name;
}

class LatestRequestScopeEnd : public testing::TestWithParam<ScopeEndCase> { };

TEST_P(LatestRequestScopeEnd, CancelsTheScopeAndSaysWhetherItStaysLatest)
{
    LatestRequest latest;
    CancellationSource outer;
    LatestRequest::Scope scope = latest.begin(outer.token());
    EXPECT_EQ(scope.sequence(), 1);
    EXPECT_TRUE(scope.isLatest());
    EXPECT_TRUE(scope.isCurrent());

    GetParam().act(latest, outer);

    EXPECT_TRUE(scope.token().isCancellationRequested());
    EXPECT_EQ(scope.isLatest(), GetParam().latest);
    EXPECT_EQ(latest.isCurrent(scope.sequence()), GetParam().latest);
    EXPECT_FALSE(scope.isCurrent());
}

INSTANTIATE_TEST_SUITE_P(Ends, LatestRequestScopeEnd,
    testing::Values(ScopeEndCase { "ASecondScopeBegins",
                        [](LatestRequest& latest, const CancellationSource&) {
                            // This scope is destroyed when the lambda returns, yet the first scope
                            // must still not be the latest afterwards: the counter does not go
                            // back.
                            LatestRequest::Scope second = latest.begin();
                            EXPECT_EQ(second.sequence(), 2);
                            EXPECT_TRUE(second.isLatest());
                            EXPECT_TRUE(second.isCurrent());
                        },
                        false },
        ScopeEndCase { "Cancel", [](LatestRequest& latest, const CancellationSource&) { latest.cancel(); }, false },
        ScopeEndCase {
            "Interrupt", [](LatestRequest& latest, const CancellationSource&) { latest.interrupt(); }, true },
        ScopeEndCase {
            "OuterTokenCancelled", [](LatestRequest&, const CancellationSource& outer) { outer.cancel(); }, true }),
    CaseName());

TEST(LatestRequestTest, DisposingAnOlderScopeLeavesTheNewerScopesSourceInPlace)
{
    LatestRequest latest;
    LatestRequest::Scope first = latest.begin();
    LatestRequest::Scope second = latest.begin();
    // A repeated dispose must do nothing more, and neither call may drop the source that now
    // belongs to the second scope.
    first.dispose();
    first.dispose();
    EXPECT_TRUE(second.isCurrent());

    // The owner still holds the newer source: interrupting reaches it.
    latest.interrupt();
    EXPECT_TRUE(second.token().isCancellationRequested());
    EXPECT_TRUE(second.isLatest());
}

TEST(LatestRequestTest, CancelWithNoRequestUnderWayOnlyAdvancesTheCounter)
{
    LatestRequest latest;
    EXPECT_TRUE(latest.isCurrent(0));
    // The counter goes from 0 to 1 with no scope to cancel, so the scope begun further down gets
    // 2. An interrupt leaves the counter alone.
    latest.cancel();
    EXPECT_FALSE(latest.isCurrent(0));
    EXPECT_TRUE(latest.isCurrent(1));
    latest.interrupt();
    EXPECT_TRUE(latest.isCurrent(1));

    LatestRequest::Scope scope = latest.begin();
    EXPECT_EQ(scope.sequence(), 2);
    EXPECT_TRUE(scope.isCurrent());
}

TEST(LatestRequestTest, AScopeOutlivingItsOwnerStaysReadable)
{
    // The optional lets the test destroy the owner while a scope is still held.
    std::optional<LatestRequest> latest(std::in_place);
    LatestRequest::Scope scope = latest->begin();
    LatestRequest::Scope moved = std::move(scope);
    latest.reset();

    EXPECT_TRUE(moved.isCurrent());
    // A moved-from scope no longer stands for the request, so it answers false instead of sharing
    // it with its successor.
    EXPECT_FALSE(scope.isLatest());
    moved.dispose();
    // Disposing neither advances the counter nor cancels the token.
    EXPECT_TRUE(moved.isLatest());
    EXPECT_FALSE(moved.token().isCancellationRequested());
}

} // namespace
} // namespace Orvo::Tests
