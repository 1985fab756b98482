// The notification strips alone over a status bar state: each shows while its text is not empty and takes no room
// otherwise, error above notice above warning, long texts wrap, a tall warning scrolls inside its strip, and every
// text is plain.

#include "Application/Live/StatusBarState.h"
#include "Desktop/Views/ViewRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class NotificationBannersTest : public ::testing::Test {
protected:
    // The view gets a pointer to state, not a copy, so a test changes the strips by calling the
    // setters and then settling the rig. That is also why state is declared before rig: it is
    // built first and destroyed last.
    NotificationBannersTest()
        : rig(u"NotificationBanners"_s, { { u"statusBar"_s, QVariant::fromValue<QObject*>(&state) } }, QSize(600, 400))
    {
        rig.settle();
    }
    // Dereferences the lookup unchecked, so the name must be that of an existing item. Hidden
    // strips are looked up this way too.
    QQuickItem& strip(const char* name) const { return *rig.item(QLatin1String(name)); }
    // Scene coordinates make the strips comparable whatever their parent items are.
    double top(const char* name) const { return strip(name).mapToScene({}).y(); }

    Application::StatusBarState state;
    ViewRig rig;
};

// Which texts are set and which strips show, top down.
struct StripCase {
    const char* name;
    QString error;
    QString notice;
    QString warning;
    // Object names from top to bottom; empty when no strip may show.
    QStringList shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const StripCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter to the shared fixture here, so the TEST_F tests below can use the same
// fixture without one.
class NotificationStripsTest : public NotificationBannersTest, public ::testing::WithParamInterface<StripCase> { };

TEST_P(NotificationStripsTest, ShowsTheStripsOfTheTextsSetInTheirOrder)
{
    const StripCase& c = GetParam();
    state.setErrorMessage(c.error);
    state.setNotice(c.notice);
    state.setRepositoryWarning(c.warning);
    rig.settle();
    QStringList shown;
    QList<std::pair<double, QString>> strips;
    for (const char* name : { "ErrorBanner", "NoticeBanner", "WarningBanner" })
        if (strip(name).isVisible())
            strips.append({ top(name), QLatin1String(name) });
    // Sorting by y takes the order from the layout, not from the loop above: a notice drawn over
    // the error would come first here and fail the comparison.
    std::sort(strips.begin(), strips.end());
    for (const auto& [y, name] : strips)
        shown.append(name);
    EXPECT_EQ(shown, c.shown);
    double height = 0;
    for (const char* name : { "ErrorBanner", "NoticeBanner", "WarningBanner" })
        height += strip(name).isVisible() ? strip(name).height() : 0;
    // The view is exactly as tall as its visible strips together, with no gaps between them; with
    // no text set, that is 0.
    EXPECT_DOUBLE_EQ(rig.view().implicitHeight(), height);
}

// Each case's name becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NotificationStripsTest,
    ::testing::Values(StripCase { "NothingTakesNoRoom", {}, {}, {}, {} },
        StripCase { "AnErrorAndANoticeTheErrorAbove", u"Push failed."_s, u"Saved."_s, {},
            { u"ErrorBanner"_s, u"NoticeBanner"_s } },
        StripCase { "AllThree", u"e"_s, u"n"_s, u"w"_s, { u"ErrorBanner"_s, u"NoticeBanner"_s, u"WarningBanner"_s } },
        StripCase { "TheWarningAlone", {}, {}, u"The repository has a shallow history."_s, { u"WarningBanner"_s } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationBannersTest, ALongErrorWrapsAndTheStripGrowsWithIt)
{
    state.setErrorMessage(u"short"_s);
    rig.settle();
    const double one = strip("ErrorBanner").height();
    state.setErrorMessage(QString(u"The push was refused by the remote. "_s).repeated(12));
    rig.settle();
    // Measured against the one-line strip: if that were 30 high, the long text would have to make
    // it higher than 40.
    EXPECT_GT(strip("ErrorBanner").height(), 2 * one - 20);
    EXPECT_GT(rig.item(u"ErrorText"_s)->property("lineCount").toInt(), 2);
    // Clearing the text must hide a strip that has already been shown and grown.
    state.setErrorMessage(QString());
    rig.settle();
    EXPECT_FALSE(strip("ErrorBanner").isVisible());
}

TEST_F(NotificationBannersTest, ATallWarningScrollsInsideItsStripOf110Pixels)
{
    state.setRepositoryWarning(QString(u"The index holds files git cannot read back. "_s).repeated(40));
    rig.settle();
    EXPECT_DOUBLE_EQ(strip("WarningBanner").height(), 110);
    QQuickItem& text = *rig.item(u"WarningText"_s);
    // The text stays taller than the strip that holds it, so the height is limited by the strip
    // and not by shortening the text.
    EXPECT_GT(text.height(), 110);
    EXPECT_GT(text.property("lineCount").toInt(), 6);
}

TEST_F(NotificationBannersTest, TextsAreShownAsPlainText)
{
    state.setErrorMessage(u"<b>x</b> failed"_s);
    state.setNotice(u"<i>n</i>"_s);
    rig.settle();
    for (const char* name : { "ErrorText", "NoticeText", "WarningText" })
        EXPECT_EQ(rig.item(QLatin1String(name))->property("textFormat").toInt(), 0) << name;
    EXPECT_EQ(rig.text(u"ErrorText"_s), u"<b>x</b> failed"_s);
}

} // namespace
} // namespace Orvo::Tests
