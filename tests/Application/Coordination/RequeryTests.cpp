/*
 * Checks the passes of a Requery: invalidate() has each added command re-evaluate, in the order
 * they were added, and then emits suggested. Requests made during a pass are gathered into one
 * more pass after it, and fold() holds back the requests of its body until the body has returned.
 * Commands and signal handlers write to one log, so a single comparison shows what ran, in which
 * order and how often.
 */
#include "Application/Coordination/Requery.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Orvo::Tests {
namespace {

using Application::Requery;
using namespace Qt::StringLiterals;

// A command that notes each re-evaluation and may act during it.
class NotingCommand final : public Application::RequeryTarget {
public:
    // The log is kept by reference and must outlive the command; the name is the command's own.
    NotingCommand(QString name, QStringList& log)
        : name_(std::move(name))
        , log_(log)
    {
    }

    // Called after the name was logged, so a command that throws or calls back into the requery
    // still leaves its entry. Empty means that it only notes.
    std::function<void()> during;

    void notifyCanExecuteChanged() override
    {
        log_.append(name_);
        if (during)
            during();
    }

private:
    QString name_;
    QStringList& log_;
};

enum class Reentry { FromACommand, FromASuggestedHandler };

struct ReentryCase {
    std::string name;
    Reentry from;
};

void PrintTo(const ReentryCase& test, std::ostream* out)
{
    *out << test.name;
}

class RequeryReentry : public testing::TestWithParam<ReentryCase> { };

TEST_P(RequeryReentry, ACallDuringAPassReturnsAtOnceAndCausesExactlyOneMorePass)
{
    Requery requery;
    QStringList log;
    NotingCommand first(u"first"_s, log);
    NotingCommand second(u"second"_s, log);
    requery.add({ &first, &second });
    int reentries = 0;
    const auto reenter = [&] {
        // Twice during the first pass only: both calls together cause one more pass.
        if (reentries++ > 0)
            return;
        requery.invalidate();
        requery.invalidate();
        log.append(u"returned"_s);
    };
    if (GetParam().from == Reentry::FromACommand)
        first.during = reenter;
    QObject::connect(&requery, &Requery::suggested, [&] {
        log.append(u"suggested"_s);
        if (GetParam().from == Reentry::FromASuggestedHandler)
            reenter();
    });

    requery.invalidate();

    // The place of "returned" shows that the calls did not start a pass of their own: from a
    // command it comes before "second", from a handler right after "suggested". In both cases the
    // first pass runs to its end and exactly one more follows.
    const QStringList expected = GetParam().from == Reentry::FromACommand
        ? QStringList { u"first"_s, u"returned"_s, u"second"_s, u"suggested"_s, u"first"_s, u"second"_s,
              u"suggested"_s }
        : QStringList { u"first"_s, u"second"_s, u"suggested"_s, u"returned"_s, u"first"_s, u"second"_s,
              u"suggested"_s };
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Callers, RequeryReentry,
    testing::Values(ReentryCase { "FromACommand", Reentry::FromACommand },
        ReentryCase { "FromASuggestedHandler", Reentry::FromASuggestedHandler }),
    CaseName());

// A body run through fold(): how many times it asks for a pass, whether it asks from a fold of its own inside, and
// whether it then throws.
struct FoldCase {
    std::string name;
    int requests;
    bool nested;
    bool throws;
    // The whole log, including the pass caused by the request made after the fold.
    QStringList expected;
};

void PrintTo(const FoldCase& test, std::ostream* out)
{
    *out << test.name;
}

class RequeryFold : public testing::TestWithParam<FoldCase> { };

TEST_P(RequeryFold, TheRequestsOfTheBodyCauseOnePassAfterItReturned)
{
    Requery requery;
    QStringList log;
    NotingCommand command(u"command"_s, log);
    requery.add({ &command });
    QObject::connect(&requery, &Requery::suggested, [&] { log.append(u"suggested"_s); });
    const FoldCase& test = GetParam();
    const auto ask = [&] {
        for (int request = 0; request < test.requests; ++request)
            requery.invalidate();
        // Logged after the requests, so a command entry in front of it would betray a pass that
        // ran too early.
        log.append(u"asked"_s);
    };
    // A nested fold must leave its requests to the outer one: "body" is still logged before the
    // command is asked.
    const auto body = [&] {
        if (test.nested)
            requery.fold(ask);
        else
            ask();
        log.append(u"body"_s);
        if (test.throws)
            throw Domain::InvalidOperationException();
    };

    if (test.throws)
        EXPECT_THROW(requery.fold(body), Domain::InvalidOperationException);
    else
        requery.fold(body);
    // A later request runs its pass at once, whatever the fold left.
    log.append(u"after"_s);
    requery.invalidate();

    EXPECT_EQ(log, test.expected);
}

// Each log ends with "after", "command", "suggested", the pass of the later request. What stands
// between "body" and "after" belongs to the fold: nothing without a request, one pass for three
// requests or for two from a fold inside, and nothing when the body throws, as its request is
// dropped.
INSTANTIATE_TEST_SUITE_P(Bodies, RequeryFold,
    testing::Values(
        FoldCase { "NoRequest", 0, false, false, { u"asked"_s, u"body"_s, u"after"_s, u"command"_s, u"suggested"_s } },
        FoldCase { "ThreeRequests", 3, false, false,
            { u"asked"_s, u"body"_s, u"command"_s, u"suggested"_s, u"after"_s, u"command"_s, u"suggested"_s } },
        FoldCase { "FromAFoldInside", 2, true, false,
            { u"asked"_s, u"body"_s, u"command"_s, u"suggested"_s, u"after"_s, u"command"_s, u"suggested"_s } },
        FoldCase { "ThenThrows", 1, false, true, { u"asked"_s, u"body"_s, u"after"_s, u"command"_s, u"suggested"_s } }),
    CaseName());

TEST(RequeryTest, AFailingCommandDoesNotBlockLaterPasses)
{
    Requery requery;
    QStringList log;
    NotingCommand failing(u"failing"_s, log);
    NotingCommand after(u"after"_s, log);
    failing.during = [] { throw Domain::InvalidOperationException(); };
    requery.add({ &failing });
    requery.add({ &after });
    QObject::connect(&requery, &Requery::suggested, [&] { log.append(u"suggested"_s); });

    // The exception leaves the pass midway, so neither the second command nor the signal gets an
    // entry this time.
    EXPECT_THROW(requery.invalidate(), Domain::InvalidOperationException);
    // Clearing the action lets the same command succeed. The next pass would not run if the failed
    // one had left the requery marked as busy.
    failing.during = nullptr;
    requery.invalidate();

    EXPECT_EQ(log, (QStringList { u"failing"_s, u"failing"_s, u"after"_s, u"suggested"_s }));
}

TEST(RequeryTest, ARemovedCommandIsNotAskedAgainEvenWhenRemovedDuringAPass)
{
    Requery requery;
    QStringList log;
    NotingCommand first(u"first"_s, log);
    // Held by pointer so that the test can destroy it in the middle of a pass.
    auto second = std::make_unique<NotingCommand>(u"second"_s, log);
    NotingCommand third(u"third"_s, log);
    requery.add({ &first, second.get(), &third });
    // The first command's owner lets the second go while the pass runs, as a dialog closing in a handler would.
    first.during = [&] {
        // Removed before it is destroyed, because the requery was given only a raw pointer and
        // would otherwise reach a dead command later in this pass.
        requery.remove(second.get());
        second.reset();
    };

    requery.invalidate();
    first.during = nullptr;
    requery.remove(&third);
    requery.invalidate();

    // The first pass asks first and third, skipping the command that is gone. Third is then
    // removed between the passes, so the second one asks first alone.
    EXPECT_EQ(log, (QStringList { u"first"_s, u"third"_s, u"first"_s }));
}

} // namespace
} // namespace Orvo::Tests
