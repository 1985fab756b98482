// A provider's account card alone over the real accounts section: the account service with its tokens in memory,
// GitLab and GitHub's device sign-in on the loopback fake. The signed-in account's row shows its texts, and under
// them its buttons, which act on that account with real clicks: Remove asks first, Cancel keeps it, Confirm removes
// it. Each card draws its provider's mark. The device sign-in's dialog shows the code, copies it, opens the page and
// cancels the sign-in.

#include "Application/Accounts/AccountSettingsModel.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Desktop/Themes/StyleClass.h"
#include "Desktop/Views/ViewRig.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/FakeProviderServer.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Accounts/AccountsViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The accounts section as the settings window makes it, its GitLab under "/gl" answering for alice.
struct AccountsSection {
    AccountsSection()
        : service(std::make_shared<Infrastructure::AccountService>(accountsFile, memory, *client))
        , port(std::make_shared<Desktop::AccountServicePort>(service))
        , model(Application::AccountOperations(port), std::make_shared<Desktop::ViewDispatcher>())
        , view(model, server.address(u"/login/device"_s))
    {
        view.setOpenBrowser([this](const QUrl& page) {
            opened.append(page);
            return true;
        });
    }

    // Signs alice in on the fake's GitLab, for this session only.
    void signInAlice()
    {
        view.setMemoryOnly(true);
        view.addGitLabCommand()->execute();
        view.setGitLabAddress(server.origin() + u"/gl"_s);
        QByteArray token = "glpat-alice-card";
        token.detach();
        const Settled<void> done = awaitOnThisThread(view.connectGitLabAsync(port, token));
        ASSERT_FALSE(done.failure);
        ASSERT_EQ(view.gitLabAccounts().size(), 1);
    }

    // GitHub's device sign-in hands out a code and then waits for the person's approval, which never comes.
    FakeProviderServer server { [this](const FakeHttpRequest& request) {
        if (request.target.startsWith("/gl/api/v4/user"))
            return FakeProviderServer::json(R"({"id":42,"username":"alice"})");
        if (request.target == "/login/device/code")
            return FakeProviderServer::json(R"({"device_code":"dc-1","user_code":"ABCD-1234","verification_uri":")"
                + server.origin().toUtf8() + R"(/login/device","expires_in":900,"interval":5})");
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(R"({"error":"authorization_pending"})");
        return FakeProviderServer::json("[]");
    } };
    QList<QUrl> opened;
    std::unique_ptr<Infrastructure::ProviderClient> client = providerClientFor(server);
    QTemporaryDir settings;
    QString accountsFile = settings.filePath(u"accounts.json"_s);
    Infrastructure::MemorySecretStore memory;
    std::shared_ptr<Infrastructure::AccountService> service;
    std::shared_ptr<Desktop::AccountServicePort> port;
    Application::AccountSettingsModel model;
    ViewModels::AccountsViewModel view;
};

QVariantMap cardOf(AccountsSection& section, bool isGitLab)
{
    return { { u"accounts"_s, QVariant::fromValue(&section.view) }, { u"isGitLab"_s, isGitLab },
        { u"heading"_s, isGitLab ? u"GitLab"_s : u"GitHub"_s },
        { u"addButtonName"_s, isGitLab ? u"AddGitLabButton"_s : u"AddGitHubButton"_s },
        { u"addCommand"_s,
            QVariant::fromValue<ViewModels::Command*>(isGitLab
                    ? static_cast<ViewModels::Command*>(section.view.addGitLabCommand())
                    : static_cast<ViewModels::Command*>(section.view.addGitHubCommand())) } };
}

bool shows(const ViewRig& rig, const QString& name)
{
    const QQuickItem* item = rig.item(name);
    return item != nullptr && item->isVisible();
}

TEST(ProviderAccountCardTest, TheAccountsRowShowsItsTextsAndItsButtonsActOnIt)
{
    AccountsSection section;
    section.signInAlice();
    {
        // The GitHub card lists GitHub's accounts only: none.
        ViewRig gitHub(u"ProviderAccountCard"_s, cardOf(section, false), QSize(700, 300));
        EXPECT_TRUE(gitHub.items(u"AccountDisplay"_s).isEmpty());
        EXPECT_TRUE(reachable(gitHub.item(u"AddGitHubButton"_s), u"AddGitHubButton"_s));
    }
    ViewRig card(u"ProviderAccountCard"_s, cardOf(section, true), QSize(700, 300));

    ASSERT_EQ(card.items(u"AccountDisplay"_s).size(), 1);
    const QString origin = section.server.origin();
    EXPECT_EQ(card.text(u"AccountDisplay"_s), u"alice · "_s + origin);
    const QStringList texts = shownTexts(&card.view());
    EXPECT_TRUE(texts.contains(u"This session only · sign in again after closing Orvo"_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(reachable(card.item(u"ReplaceTokenButton"_s), u"ReplaceTokenButton"_s));
    EXPECT_TRUE(reachable(card.item(u"VerifyAccountButton"_s), u"VerifyAccountButton"_s));
    EXPECT_FALSE(shows(card, u"ConfirmRemovalButton"_s));

    // Remove asks first, in the row; Cancel keeps the account.
    ASSERT_TRUE(card.click(u"RemoveAccountButton"_s));
    card.settle();
    EXPECT_TRUE(reachable(card.item(u"ConfirmRemovalButton"_s), u"ConfirmRemovalButton"_s));
    EXPECT_TRUE(reachable(card.item(u"KeepAccountButton"_s), u"KeepAccountButton"_s));
    EXPECT_FALSE(shows(card, u"RemoveAccountButton"_s));
    // Check connection stays while the row asks; Confirm is the emphasised button.
    EXPECT_TRUE(reachable(card.item(u"VerifyAccountButton"_s), u"VerifyAccountButton"_s));
    const auto* confirmClasses = qobject_cast<Desktop::StyleClass*>(
        qmlAttachedPropertiesObject<Desktop::StyleClass>(card.item(u"ConfirmRemovalButton"_s), false));
    ASSERT_NE(confirmClasses, nullptr);
    EXPECT_EQ(confirmClasses->names(), QStringList { u"accent"_s });
    ASSERT_TRUE(card.click(u"KeepAccountButton"_s));
    card.settle();
    EXPECT_TRUE(reachable(card.item(u"RemoveAccountButton"_s), u"RemoveAccountButton"_s));
    EXPECT_EQ(section.view.gitLabAccounts().size(), 1);

    // Confirmed, the account goes, and its row with it.
    ASSERT_TRUE(card.click(u"RemoveAccountButton"_s));
    card.settle();
    ASSERT_TRUE(card.click(u"ConfirmRemovalButton"_s));
    ASSERT_TRUE(runUntil([&] { return section.view.gitLabAccounts().isEmpty(); }));
    card.settle();
    EXPECT_TRUE(card.items(u"AccountDisplay"_s).isEmpty());
}

QRectF cardRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// In a narrow card the row's lines take the card's whole width, and the row's buttons lie in a grid under them:
// "Check connection" at the left, "Replace token" and "Remove" at the right, in that order.
TEST(ProviderAccountCardTest, TheRowsButtonsLieUnderItsLinesCheckAtTheLeftTheOthersAtTheRight)
{
    AccountsSection section;
    section.signInAlice();
    ViewRig card(u"ProviderAccountCard"_s, cardOf(section, true), QSize(420, 320));
    QQuickItem* display = card.item(u"AccountDisplay"_s);
    QQuickItem* identity = card.item(u"AccountIdentity"_s);
    QQuickItem* actions = card.item(u"AccountActions"_s);
    ASSERT_TRUE(display != nullptr && identity != nullptr && actions != nullptr);
    const QRectF grid = cardRect(*actions);
    EXPECT_NEAR(cardRect(*display).width(), grid.width(), 0.5);
    EXPECT_NEAR(cardRect(*display).left(), grid.left(), 0.5);
    const QRectF verify = cardRect(*card.item(u"VerifyAccountButton"_s));
    const QRectF replace = cardRect(*card.item(u"ReplaceTokenButton"_s));
    const QRectF remove = cardRect(*card.item(u"RemoveAccountButton"_s));
    EXPECT_GE(verify.top(), cardRect(*identity).bottom() + 6 - 0.5);
    EXPECT_NEAR(verify.left(), grid.left(), 0.5);
    EXPECT_GT(replace.left(), verify.right());
    EXPECT_NEAR(remove.left() - replace.right(), 8, 0.5);
    EXPECT_NEAR(remove.right(), grid.right(), 1);
    EXPECT_TRUE(reachable(card.item(u"RemoveAccountButton"_s), u"RemoveAccountButton"_s));
}

// Each card's heading starts with its provider's mark, 30 by 30 in a column 32 wide, drawn: GitHub's in the text
// colour.
TEST(ProviderAccountCardTest, EachCardDrawsItsProvidersMark)
{
    AccountsSection section;
    for (const bool isGitLab : { false, true }) {
        SCOPED_TRACE(isGitLab ? "GitLab" : "GitHub");
        ViewRig card(u"ProviderAccountCard"_s, cardOf(section, isGitLab), QSize(700, 200));
        QQuickItem* mark = card.item(isGitLab ? u"GitLabLogo"_s : u"GitHubMark"_s);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(card.item(isGitLab ? u"GitHubMark"_s : u"GitLabLogo"_s), nullptr);
        EXPECT_EQ(mark->size(), QSizeF(30, 30));
        EXPECT_EQ(mark->parentItem()->width(), 32);
        const QColor fill = mark->property("fill").value<QColor>();
        const QImage shown = card.window().grabWindow().convertToFormat(QImage::Format_ARGB32);
        const QRect box = cardRect(*mark).toRect();
        int filled = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                filled += shown.pixelColor(x, y).rgb() == fill.rgb() ? 1 : 0;
        // A filled mark, not an empty box nor a filled square.
        EXPECT_GT(filled, box.width() * box.height() / 5);
        EXPECT_LT(filled, box.width() * box.height() * 4 / 5);
    }
}

// While GitHub's device sign-in waits, its dialog shows the code; Copy puts the code on the clipboard, "Open in
// browser" opens the device page, and Escape cancels the sign-in, which closes the dialog and says so.
TEST(DeviceLoginDialogTest, ShowsTheCodeCopiesItOpensThePageAndEscapeCancels)
{
    AccountsSection section;
    section.view.setMemoryOnly(true);
    ViewRig dialog(u"DeviceLoginDialog"_s, { { u"accounts"_s, QVariant::fromValue(&section.view) } }, QSize(700, 500));
    EXPECT_FALSE(dialog.view().property("isOpen").toBool());
    ASSERT_TRUE(runUntil([&] { return section.view.addGitHubCommand()->canExecute({}); }));
    std::optional<QCoro::Task<>> signIn = section.view.addGitHubCommand()->executeAsync({});
    // However the test ends, the sign-in is cancelled and over before the section goes.
    const auto over = qScopeGuard([&] {
        if (!signIn)
            return;
        section.view.cancelCommand()->execute({});
        awaitOnThisThread(std::move(*signIn));
    });
    ASSERT_TRUE(runUntil([&] { return section.view.login()->hasCode(); })) << section.view.status().toStdString();
    dialog.settle();
    EXPECT_TRUE(dialog.view().property("isOpen").toBool());
    EXPECT_EQ(dialog.view().property("title").toString(), u"Sign in to GitHub"_s);
    EXPECT_EQ(dialog.view().property("subtitle").toString(), u"Approve Orvo's access on GitHub's page."_s);
    EXPECT_EQ(dialog.text(u"DeviceCodeCaption"_s), u"Enter this code on GitHub"_s);
    EXPECT_EQ(dialog.text(u"DeviceCode"_s), u"ABCD-1234"_s);
    EXPECT_EQ(dialog.text(u"OpenDevicePageButton"_s), u"Open in browser"_s);
    EXPECT_EQ(dialog.text(u"CopyDeviceCodeButton"_s), u"Copy"_s);
    EXPECT_TRUE(dialog.item(u"DeviceLoginProgress"_s)->isVisible());
    EXPECT_NEAR(dialog.item(u"DeviceLoginProgress"_s)->height(), 2, 0.5);

    QGuiApplication::clipboard()->setText(u"something else"_s);
    ASSERT_TRUE(dialog.click(u"CopyDeviceCodeButton"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ABCD-1234"_s);
    // The code stays as it was shown, nothing of it left selected.
    EXPECT_EQ(dialog.text(u"DeviceCode"_s), u"ABCD-1234"_s);
    EXPECT_EQ(dialog.item(u"DeviceCode"_s)->property("selectedText").toString(), QString());

    const qsizetype openedBefore = section.opened.size();
    ASSERT_TRUE(dialog.click(u"OpenDevicePageButton"_s));
    ASSERT_EQ(section.opened.size(), openedBefore + 1);
    EXPECT_EQ(section.opened.last(), section.server.address(u"/login/device"_s));

    dialog.press(Qt::Key_Escape);
    const Settled<void> ended = awaitOnThisThread(std::move(*signIn));
    signIn.reset();
    EXPECT_FALSE(ended.failure);
    ASSERT_TRUE(runUntil([&] { return !section.view.login()->hasCode(); }));
    dialog.settle();
    EXPECT_FALSE(dialog.view().property("isOpen").toBool());
    EXPECT_EQ(section.view.status(), u"Sign-in or account operation canceled. You can try again."_s);
}

} // namespace
} // namespace Orvo::Tests
