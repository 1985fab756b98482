// The About page alone over a real update check: the update view model over the update model and the application's
// checker, asking the maker's update service on a loopback server. Real clicks on "Update" and "Download"; each
// answer worded after the dot, the buttons shown and enabled as the check stands, and an offered download handed to
// the browser as its address only.

#include "Application/Updates/UpdateModel.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Desktop/Platform/ShellLauncher.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/Settings/SettingsWindowBuilder.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/CaseNames.h"
#include "Support/FakeProviderServer.h"
#include "ViewModels/Updates/UpdateViewModel.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Holds the service's answers back until opened; opens by itself when it goes, so that a failed test never leaves
// the server waiting.
class AnswerGate {
public:
    AnswerGate() = default;
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;
    ~AnswerGate() { open(); }

    std::shared_future<void> opened() const { return opened_; }
    void open()
    {
        if (!isOpen_) {
            isOpen_ = true;
            promise_.set_value();
        }
    }

private:
    std::promise<void> promise_;
    std::shared_future<void> opened_ = promise_.get_future().share();
    bool isOpen_ = false;
};

std::shared_ptr<Application::IUpdateChecker> checkerAt(const QUrl& endpoint, const QSslConfiguration& tls)
{
    return std::make_shared<Desktop::UpdateCheckerPort>(std::make_shared<const Infrastructure::UpdateClient>(
        Infrastructure::UpdateTransport { .endpoint = endpoint, .tls = tls }));
}

// The About page over the given update check (none: the application has no checker), the launcher recording what
// it starts for the user.
class AboutPageRig {
public:
    explicit AboutPageRig(std::shared_ptr<Application::IUpdateChecker> checker, const QString& version = u"1.0.0"_s,
        const QString& applicationFolder = QString())
        : actions(launcher, std::nullopt, applicationFolder)
    {
        if (checker) {
            model = std::make_unique<Application::UpdateModel>(std::move(checker), version);
            update = std::make_unique<ViewModels::UpdateViewModel>(
                *model, [this](const QUrl& page) { return launcher.openBrowser(page.toString(QUrl::FullyEncoded)); });
        }
        rig = std::make_unique<ViewRig>(u"AboutPage"_s,
            QVariantMap {
                { u"actions"_s, QVariant::fromValue(&actions) }, { u"update"_s, QVariant::fromValue(update.get()) } },
            QSize(760, 560));
    }

    QQuickItem* item(const QString& name) const { return rig->item(name); }
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found != nullptr && found->isVisible() && found->width() > 0;
    }

    QStringList started;
    Desktop::ShellLauncher launcher { [this](const Desktop::ProcessStart& start) {
                                         started.append(start.program + u' ' + start.arguments.join(u' '));
                                         return true;
                                     },
        Desktop::ShellLauncher::Desktop {} };
    Desktop::AboutActions actions;
    std::unique_ptr<Application::UpdateModel> model;
    std::unique_ptr<ViewModels::UpdateViewModel> update;
    std::unique_ptr<ViewRig> rig;
};

TEST(AboutPageTest, WithoutAnUpdateCheckerTheVersionLineShowsTheVersionOnlyAndNoButton)
{
    AboutPageRig page(nullptr);
    EXPECT_TRUE(page.shows(u"AppVersion"_s));
    EXPECT_TRUE(page.item(u"AppVersion"_s)->property("text").toString().startsWith(u"Version "_s));
    for (const QString& hidden : { u"UpdateLine"_s, u"UpdateSeparator"_s, u"UpdateStatus"_s, u"UpdateActions"_s,
             u"CheckForUpdate"_s, u"DownloadUpdate"_s })
        EXPECT_FALSE(page.shows(hidden)) << hidden.toStdString();
}

struct AnswerCase {
    std::string name;
    // The running version.
    QString version;
    // None: nothing listens at the service's address.
    std::optional<FakeHttpResponse> answer;
    QString status;
    bool offersDownload = false;
    // What "Download" starts, when it is offered.
    QString started;
};

void PrintTo(const AnswerCase& answerCase, std::ostream* out)
{
    *out << answerCase.name;
}

FakeHttpResponse offering(const char* version, const char* download = "https://zelmarsoftware.com/orvo/download")
{
    return FakeProviderServer::json(R"({"updateAvailable":true,"latestVersion":")" + QByteArray(version)
        + R"(","downloadUrl":")" + QByteArray(download) + R"("})");
}

class AboutPageAnswers : public testing::TestWithParam<AnswerCase> { };

// Unchecked, only "Update" shows, enabled, with no status; clicked, "Checking for updates…" shows after the dot and
// the button waits; then the answer's sentence, with "Download" in place of "Update" only for an offered update.
TEST_P(AboutPageAnswers, UpdateChecksAndTheLineSaysWhatTheServiceAnswered)
{
    const AnswerCase& answerCase = GetParam();
    std::optional<FakeProviderServer> service;
    std::optional<QUrl> endpoint;
    QSslConfiguration tls;
    AnswerGate gate;
    if (answerCase.answer) {
        service.emplace([answer = *answerCase.answer, opened = gate.opened()](const FakeHttpRequest&) {
            opened.wait_for(60s);
            return answer;
        });
        endpoint = service->address(u"/api/orvo/update"_s);
        tls = service->clientTls();
    } else {
        // A port that was listening a moment ago and is closed now: the connection is refused.
        FakeProviderServer closed([](const FakeHttpRequest&) { return FakeProviderServer::json("{}"); });
        endpoint = closed.address(u"/api/orvo/update"_s);
        tls = closed.clientTls();
    }
    AboutPageRig page(checkerAt(*endpoint, tls), answerCase.version);

    ASSERT_TRUE(reachable(page.item(u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    EXPECT_EQ(page.item(u"CheckForUpdate"_s)->property("text").toString(), u"Update"_s);
    EXPECT_TRUE(page.item(u"UpdateLine"_s)->isVisible());
    EXPECT_TRUE(page.shows(u"UpdateActions"_s));
    EXPECT_FALSE(page.shows(u"UpdateSeparator"_s));
    EXPECT_FALSE(page.shows(u"UpdateStatus"_s));
    EXPECT_FALSE(page.shows(u"DownloadUpdate"_s));

    ASSERT_TRUE(click(page.item(u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    if (answerCase.answer) {
        page.rig->settle();
        EXPECT_EQ(page.item(u"UpdateSeparator"_s)->property("text").toString(), u"·"_s);
        EXPECT_TRUE(page.shows(u"UpdateSeparator"_s));
        EXPECT_EQ(page.item(u"UpdateStatus"_s)->property("text").toString(), u"Checking for updates…"_s);
        EXPECT_TRUE(page.shows(u"CheckForUpdate"_s));
        EXPECT_FALSE(page.item(u"CheckForUpdate"_s)->isEnabled());
        gate.open();
    }
    QQuickItem* const status = page.item(u"UpdateStatus"_s);
    ASSERT_TRUE(runUntil([&] { return status->property("text").toString() == answerCase.status; }))
        << status->property("text").toString().toStdString();
    page.rig->settle();
    EXPECT_TRUE(page.shows(u"UpdateSeparator"_s));
    EXPECT_TRUE(page.shows(u"UpdateStatus"_s));
    const Desktop::Theme& theme = Desktop::Theme::current();
    EXPECT_EQ(status->property("color").value<QColor>(),
        answerCase.offersDownload ? theme.accentBrush() : theme.mutedBrush());
    EXPECT_EQ(page.item(u"UpdateSeparator"_s)->property("color").value<QColor>(), theme.mutedBrush());
    EXPECT_EQ(page.shows(u"CheckForUpdate"_s), !answerCase.offersDownload);
    EXPECT_EQ(page.shows(u"DownloadUpdate"_s), answerCase.offersDownload);
    if (!answerCase.offersDownload) {
        // Another check may be asked for.
        EXPECT_TRUE(reachable(page.item(u"CheckForUpdate"_s), u"CheckForUpdate"_s));
        EXPECT_TRUE(page.started.isEmpty());
        return;
    }
    QQuickItem* const download = page.item(u"DownloadUpdate"_s);
    EXPECT_EQ(download->property("text").toString(), u"Download"_s);
    ASSERT_TRUE(click(download, u"DownloadUpdate"_s));
    EXPECT_EQ(page.started, QStringList { answerCase.started });
    ASSERT_EQ(service->requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, AboutPageAnswers,
    testing::Values(AnswerCase { "UpToDate", u"2.0.1"_s,
                        FakeProviderServer::json(R"({"updateAvailable":false,"latestVersion":"2.0.1"})"),
                        u"Orvo is up to date."_s },
        AnswerCase { "NewerVersion", u"1.0.0+5f3c"_s, offering("1.2.3"), u"There is a new update! Version 1.2.3"_s,
            true, u"xdg-open https://zelmarsoftware.com/orvo/download"_s },
        // The download page on a sub-domain of the maker's site, its address handed to the browser as it is.
        AnswerCase { "NewerVersionOnASubDomain", u"1.0.0"_s,
            offering("1.2.4", "https://downloads.zelmarsoftware.com/orvo/1.2.4?file=orvo-linux-x64.tar.gz"),
            u"There is a new update! Version 1.2.4"_s, true,
            u"xdg-open https://downloads.zelmarsoftware.com/orvo/1.2.4?file=orvo-linux-x64.tar.gz"_s },
        AnswerCase { "GarbageAnswer", u"1.0.0"_s, FakeProviderServer::json(R"({"updateAvailable":tru)"),
            u"Could not check for updates."_s },
        AnswerCase { "RefusedConnection", u"1.0.0"_s, std::nullopt, u"Could not check for updates."_s },
        AnswerCase { "DownloadOffTheMakersSite", u"1.0.0"_s, offering("1.2.3", "https://example.com/orvo.tar.gz"),
            u"Could not check for updates."_s },
        AnswerCase { "PlainHttpDownload", u"1.0.0"_s, offering("1.2.3", "http://zelmarsoftware.com/orvo"),
            u"Could not check for updates."_s },
        AnswerCase { "OlderVersionOffered", u"1.3.0"_s, offering("1.2.3"), u"Orvo is up to date."_s }),
    CaseName());

// A failed check allows another, which may find the update.
TEST(AboutPageTest, AFailedCheckCanBeRepeatedAndThenOffersTheDownload)
{
    int answered = 0;
    FakeProviderServer service([&answered](const FakeHttpRequest&) {
        return ++answered == 1 ? FakeProviderServer::json("<html>busy</html>", 503) : offering("1.1.0");
    });
    AboutPageRig page(checkerAt(service.address(u"/api/orvo/update"_s), service.clientTls()));
    QQuickItem* const status = page.item(u"UpdateStatus"_s);

    ASSERT_TRUE(click(page.item(u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    ASSERT_TRUE(runUntil([&] { return status->property("text").toString() == u"Could not check for updates."_s; }));
    ASSERT_TRUE(click(page.item(u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    ASSERT_TRUE(
        runUntil([&] { return status->property("text").toString() == u"There is a new update! Version 1.1.0"_s; }));
    page.rig->settle();
    EXPECT_FALSE(page.shows(u"CheckForUpdate"_s));
    EXPECT_TRUE(reachable(page.item(u"DownloadUpdate"_s), u"DownloadUpdate"_s));
    EXPECT_EQ(service.requests().size(), 2);
    EXPECT_EQ(service.requests()[0].target, "/api/orvo/update?version=1.0.0&platform=linux-x64");
}

// The licence and the notices lie beside the built program, and each button opens its file there.
TEST(AboutPageTest, TheLicenceAndTheNoticesBesideTheProgramOpenFromTheirButtons)
{
    const QString folder = QFileInfo(QStringLiteral(ORVO_EXECUTABLE)).absolutePath();
    AboutPageRig page(nullptr, u"1.0.0"_s, folder);
    const struct {
        QString button;
        QString file;
        QByteArray firstLine;
    } cases[] = {
        { u"OpenLicense"_s, u"LICENSE.txt"_s, "Orvo" },
        { u"OpenNotices"_s, u"THIRD-PARTY-NOTICES.txt"_s, "Third-party notices for Orvo" },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.button.toStdString());
        const QString path = folder + u'/' + entry.file;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readLine().trimmed(), entry.firstLine);
        page.started.clear();
        ASSERT_TRUE(click(page.item(entry.button), entry.button));
        EXPECT_EQ(page.started, QStringList { u"xdg-open file://"_s + path });
    }
}

// A licence file that is not there is said as any file that cannot be opened, and nothing is started for it.
TEST(AboutPageTest, AMissingLicenceFileIsSaidAndOpensNothing)
{
    const QTemporaryDir empty;
    AboutPageRig page(nullptr, u"1.0.0"_s, empty.path());
    QStringList notices;
    page.actions.setNotice([&](const QString& notice) { notices.append(notice); });
    for (const QString& button : { u"OpenLicense"_s, u"OpenNotices"_s }) {
        SCOPED_TRACE(button.toStdString());
        notices.clear();
        ASSERT_TRUE(click(page.item(button), button));
        EXPECT_EQ(notices, QStringList { u"No program could be started to open this file."_s });
    }
    EXPECT_TRUE(page.started.isEmpty());
}

} // namespace
} // namespace Orvo::Tests
