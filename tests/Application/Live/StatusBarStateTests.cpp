/*
 * Checks the texts of the status bar state and the notifications that changing them raises. A
 * recorder attached to a state collects "property=value" entries, and taking them empties it, so
 * each step compares just the notifications it caused. One parameterised suite drives a settable
 * text through new, equal, differently cased and cleared values. Separate tests cover the starting
 * values and the operation details, which are derived from the write and sync details.
 */
#include "Application/Live/StatusBarState.h"
#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::StatusBarState;
using namespace Qt::StringLiterals;

TEST(StatusBarStateTest, StartsReadyWithNoBannerAndNoDetails)
{
    const StatusBarState state;

    EXPECT_EQ(state.status(), u"Ready · Open a local repository to begin"_s);
    EXPECT_EQ(state.property("status").toString(), u"Ready · Open a local repository to begin"_s);
    for (const char* text : { "errorMessage", "notice", "repositoryWarning", "writeDetails", "syncDetails",
             "syncOperationText", "operationDetails" })
        EXPECT_EQ(state.property(text).toString(), QString()) << text;
    for (const char* flag : { "hasError", "hasNotice", "hasWarning", "hasOperationDetails" })
        EXPECT_FALSE(state.property(flag).toBool()) << flag;
}

// One settable text: the notifications a change raises, in order, and the flag that tells whether it shows.
struct BarTextCase {
    std::string name;
    const char* member;
    // Property names in the order their notifications must arrive. Derived operation details come
    // before the text that was set.
    QStringList raised;
    // Stays null for a text that has no flag, such as the status itself.
    const char* flag = nullptr;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in
// failures.
void PrintTo(const BarTextCase& barCase, std::ostream* out)
{
    *out << barCase.name;
}

class StatusBarTexts : public testing::TestWithParam<BarTextCase> {
protected:
    // What the recorder should have seen: each raised member with the value it holds now.
    static QStringList raisedWithValues(const StatusBarState& state)
    {
        // The values are read when this is called, so it has to run before the next change. A set
        // error message gives "errorMessage=…" followed by "hasError=true".
        QStringList seen;
        for (const QString& member : GetParam().raised)
            seen.append(member + u'=' + state.property(member.toLatin1().constData()).toString());
        return seen;
    }
};

TEST_P(StatusBarTexts, ChangedTextRaisesItsNotificationsInOrderAndAnEqualTextNone)
{
    const BarTextCase& barCase = GetParam();
    StatusBarState state;
    NotificationRecorder recorder(state);
    // A text without a flag counts as shown.
    const auto shows = [&] { return barCase.flag == nullptr || state.property(barCase.flag).toBool(); };

    // QObject::setProperty returns true just for a declared property, so a misspelt name in the
    // table ends the test here.
    ASSERT_TRUE(state.setProperty(barCase.member, u"Could not remember the repository."_s));
    EXPECT_EQ(state.property(barCase.member).toString(), u"Could not remember the repository."_s);
    EXPECT_TRUE(shows());
    EXPECT_EQ(recorder.take(), raisedWithValues(state));

    // The same characters in a separately built string: equality goes by content, not by shared
    // data.
    state.setProperty(barCase.member, QString::fromUtf8("Could not remember the repository."));
    EXPECT_EQ(recorder.take(), QStringList());

    // Differs in the first letter's case alone, which must still count as a change.
    state.setProperty(barCase.member, u"could not remember the repository."_s);
    EXPECT_EQ(state.property(barCase.member).toString(), u"could not remember the repository."_s);
    EXPECT_EQ(recorder.take(), raisedWithValues(state));

    state.setProperty(barCase.member, QString());
    EXPECT_EQ(state.property(barCase.member).toString(), QString());
    // Without a flag, shows() stays true even for a cleared text, so the check would fail.
    if (barCase.flag != nullptr) {
        EXPECT_FALSE(shows());
    }
    EXPECT_EQ(recorder.take(), raisedWithValues(state));

    state.setProperty(barCase.member, u""_s);
    EXPECT_EQ(recorder.take(), QStringList());
}

// Write and sync details share one flag, and setting either one also announces the derived pair.
INSTANTIATE_TEST_SUITE_P(StatusBar, StatusBarTexts,
    testing::Values(BarTextCase { "Status", "status", { u"status"_s } },
        BarTextCase { "SyncOperationText", "syncOperationText", { u"syncOperationText"_s } },
        BarTextCase { "ErrorMessage", "errorMessage", { u"errorMessage"_s, u"hasError"_s }, "hasError" },
        BarTextCase { "Notice", "notice", { u"notice"_s, u"hasNotice"_s }, "hasNotice" },
        BarTextCase {
            "RepositoryWarning", "repositoryWarning", { u"repositoryWarning"_s, u"hasWarning"_s }, "hasWarning" },
        BarTextCase { "WriteDetails", "writeDetails",
            { u"operationDetails"_s, u"hasOperationDetails"_s, u"writeDetails"_s }, "hasOperationDetails" },
        BarTextCase { "SyncDetails", "syncDetails",
            { u"operationDetails"_s, u"hasOperationDetails"_s, u"syncDetails"_s }, "hasOperationDetails" }),
    CaseName());

TEST(StatusBarStateTest, OperationDetailsAreTheWriteDetailsWhenThereAreAnyElseTheSyncDetails)
{
    StatusBarState state;
    // Set before the recorder exists, so this change does not appear in the first take.
    state.setSyncDetails(u"git fetch exited with 128: fatal: could not read from remote"_s);
    EXPECT_EQ(state.operationDetails(), u"git fetch exited with 128: fatal: could not read from remote"_s);
    NotificationRecorder recorder(state);

    // The write details now hide the sync details. The flag was already true and is announced
    // again, because the text behind it changed.
    state.setWriteDetails(u"git commit exited with 1: hook refused"_s);

    EXPECT_EQ(recorder.take(),
        QStringList({ u"operationDetails=git commit exited with 1: hook refused"_s, u"hasOperationDetails=true"_s,
            u"writeDetails=git commit exited with 1: hook refused"_s }));

    // Clearing the write details brings the older sync text back, so the flag stays true.
    state.setWriteDetails(QString());

    EXPECT_EQ(recorder.take(),
        QStringList({ u"operationDetails=git fetch exited with 128: fatal: could not read from remote"_s,
            u"hasOperationDetails=true"_s, u"writeDetails="_s }));

    state.setSyncDetails(QString());

    // With both sources cleared the flag finally drops to false.
    EXPECT_EQ(
        recorder.take(), QStringList({ u"operationDetails="_s, u"hasOperationDetails=false"_s, u"syncDetails="_s }));
    EXPECT_FALSE(state.hasOperationDetails());
}

} // namespace
} // namespace Orvo::Tests
