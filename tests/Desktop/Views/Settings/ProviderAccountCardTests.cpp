// A provider's account card alone over the real accounts section: the account service with its tokens in memory,
// GitLab on the loopback fake. The signed-in account's row shows its texts, and its buttons act on that account with
// real clicks: Remove asks first, Cancel keeps it, Confirm removes it.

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

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

    FakeProviderServer server { [](const FakeHttpRequest& request) {
        return request.target.startsWith("/gl/api/v4/user")
            ? FakeProviderServer::json(R"({"id":42,"username":"alice"})")
            : FakeProviderServer::json("[]");
    } };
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

} // namespace
} // namespace Orvo::Tests
