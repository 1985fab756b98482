// The About page's update check over the real update model and the application's checker, against the maker's
// update service on a loopback server: the model's changes passed on as the view model's own, Check and Download.

#include "Application/Updates/UpdateModel.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Support/FakeProviderServer.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Updates/UpdateViewModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

std::shared_ptr<Application::IUpdateChecker> updateChecker(const FakeProviderServer& server)
{
    return std::make_shared<Desktop::UpdateCheckerPort>(
        std::make_shared<const Infrastructure::UpdateClient>(Infrastructure::UpdateTransport {
            .endpoint = server.address(u"/api/orvo/update"_s), .tls = server.clientTls() }));
}

// Runs the view model's check command to its end.
void check(ViewModels::UpdateViewModel& update)
{
    finish(update.checkCommand()->executeAsync(QVariant()));
}

TEST(UpdateViewModelTest, PassesTheChecksOnAndDownloadsOnlyAnOffer)
{
    // Counts requests to choose the answer: the first gets status 500, later ones the offer of
    // 1.2.3. It is declared before the server because the handler holds it by reference.
    int answered = 0;
    FakeProviderServer service([&](const FakeHttpRequest&) {
        return ++answered == 1
            ? FakeProviderServer::json("{}", 500)
            : FakeProviderServer::json(R"({"updateAvailable":true,"latestVersion":"1.2.3",)"
                                       R"("downloadUrl":"https://zelmarsoftware.com/orvo/download"})");
    });
    Application::UpdateModel model(updateChecker(service), u"1.0.0+abc"_s);
    QList<QUrl> opened;
    // Takes the place of opening a browser: addresses are collected in the list, and true reports
    // success.
    ViewModels::UpdateViewModel update(model, [&](const QUrl& address) {
        opened.append(address);
        return true;
    });
    EXPECT_EQ(update.status(), QString());
    EXPECT_FALSE(update.hasStatus());
    EXPECT_TRUE(update.canCheck());
    EXPECT_FALSE(update.offersDownload());
    // Executing the command without an offer must do nothing, even when it is called directly.
    update.downloadCommand()->execute();
    EXPECT_TRUE(opened.isEmpty());

    // Created after the initial state is checked, so it records only what the check itself
    // changes.
    NotificationRecorder recorder(update);
    check(update);
    // Two rounds of four: one when the check starts, one when it fails. All four properties are
    // announced each time, even offersDownload, which stays false throughout.
    EXPECT_EQ(recorder.take(),
        QStringList({ u"status=Checking for updates…"_s, u"hasStatus=true"_s, u"canCheck=false"_s,
            u"offersDownload=false"_s, u"status=Could not check for updates."_s, u"hasStatus=true"_s,
            u"canCheck=true"_s, u"offersDownload=false"_s }));
    update.downloadCommand()->execute();
    EXPECT_TRUE(opened.isEmpty());

    check(update);
    EXPECT_EQ(update.status(), u"There is a new update! Version 1.2.3"_s);
    // Once an update is offered, checking is switched off and downloading takes its place.
    EXPECT_FALSE(update.canCheck());
    EXPECT_TRUE(update.offersDownload());
    update.downloadCommand()->execute();
    // Exactly one address also shows that the two earlier download attempts opened nothing.
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(u"https://zelmarsoftware.com/orvo/download"_s) }));
    // One request per check; the download command sends none to the service.
    EXPECT_EQ(service.requests().size(), 2);
}

} // namespace
} // namespace Orvo::Tests
