/*
 * Checks which credentials a remote can use and which of them is selected. AccountChoice turns
 * accounts into a list headed by the external entry, and RemoteAccountSelection combines the
 * accounts, the fetch and push addresses and a saved id into a state with choices, a selected id
 * and a message. The first test covers the list and its defaults, the second runs whole remotes
 * through choose(), and the last builds states by hand to reach combinations that the table does
 * not contain.
 */
#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/RemoteAccountSelection.h"
#include "Support/AccountSamples.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// These are compared as whole strings, so a change of wording in the domain code has to be
// repeated here.
const QString externalMessage = QStringLiteral("Using your existing Git credentials. SSH uses its configured agent.");
const QString sshMessage = QStringLiteral("SSH uses its configured key independently of the hosting account.");
const QString savedMessage = QStringLiteral("Using the saved account for this repository.");

// Reduces choices to their ids in list order, so one comparison covers number, order and identity
// without the display text.
QStringList ids(const QList<AccountChoice>& choices)
{
    QStringList result;
    for (const AccountChoice& choice : choices)
        result.append(choice.id);
    return result;
}

} // namespace

TEST(AccountChoiceTest, ChoicesAndDefaults)
{
    const AccountInfo hub = AccountSamples::gitHub();
    const AccountInfo lab = AccountSamples::gitLab(QStringLiteral("https://gitlab.example"));
    EXPECT_EQ(AccountChoice::external(),
        (AccountChoice {
            .id = QStringLiteral("external"), .display = QStringLiteral("Existing Git credentials / SSH agent") }));
    // The external entry is not an account, so its id maps to nothing. The comparison is exact:
    // "External" passes through as an account id.
    EXPECT_EQ(AccountChoice::orvoAccount(QStringLiteral("external")), std::nullopt);
    EXPECT_EQ(AccountChoice::orvoAccount(QStringLiteral("External")), QStringLiteral("External"));

    const QList<AccountChoice> both = AccountChoice::forAccounts({ lab, hub });
    // The external entry comes first and the accounts follow in the order given, which the
    // index-based checks below rely on.
    EXPECT_EQ(ids(both), (QStringList { QStringLiteral("external"), lab.id, hub.id }));
    EXPECT_EQ(both[2].display, QString::fromUtf16(u"octocat \u00B7 https://github.com"));

    // Surrounding spaces are ignored. The external entry is added only when some account matches;
    // otherwise the list is empty, as it is for an SSH address.
    EXPECT_EQ(ids(AccountChoice::forUrl(u" https://github.com/octocat/app ", { lab, hub })),
        (QStringList { QStringLiteral("external"), hub.id }));
    EXPECT_TRUE(AccountChoice::forUrl(u"https://example.org/o/r", { lab, hub }).isEmpty());
    EXPECT_TRUE(AccountChoice::forUrl(u"git@github.com:octocat/app.git", { lab, hub }).isEmpty());
    EXPECT_TRUE(AccountChoice::forUrl(u"", { lab, hub }).isEmpty());

    // A saved id wins if it is in the list, and an unknown one falls back to the external entry.
    // With nothing saved, a single account is preferred over external, and an empty list has no
    // default.
    EXPECT_EQ(AccountChoice::defaultChoice(both, lab.id), both[1]);
    EXPECT_EQ(AccountChoice::defaultChoice(both, QStringLiteral("gone")), both[0]);
    EXPECT_EQ(AccountChoice::defaultChoice(AccountChoice::forAccounts({ hub }), std::nullopt),
        AccountChoice::forAccounts({ hub })[1]);
    EXPECT_EQ(AccountChoice::defaultChoice({}, std::nullopt), std::nullopt);
}

TEST(RemoteAccountSelectionTest, Choose)
{
    const AccountInfo hub = AccountSamples::gitHub();
    const AccountInfo hub2 = AccountSamples::gitHub(QStringLiteral("hubot"), QStringLiteral("456"));
    const AccountInfo lab = AccountSamples::gitLab(QStringLiteral("https://gitlab.example"));
    const QString https = QStringLiteral("https://github.com/octocat/app.git");
    const QString ssh = QStringLiteral("git@github.com:octocat/app.git");
    // This address lies on the GitLab account's host, so paired with the GitHub address no single
    // account fits both fetch and push.
    const QString foreign = QStringLiteral("https://gitlab.example/dev/app.git");
    // With nothing saved, one account matching over HTTPS is selected directly, while two matches
    // or pure SSH stay on external. A removed saved account also gives external, even though one
    // other account would match. Pure SSH offers every account regardless of host; as soon as one
    // side is HTTPS, that side narrows the list.
    const struct {
        const char* name;
        QList<AccountInfo> accounts;
        QString fetch;
        QString push;
        std::optional<QString> saved;
        QStringList choices;
        QString selected;
        QString message;
        // False when external stands alone or when the only account offered is already selected.
        // True with two accounts, or when external is selected beside an account.
        bool hasChoices;
    } cases[] = {
        { "no accounts over https", {}, https, https, std::nullopt, { QStringLiteral("external") },
            QStringLiteral("external"), externalMessage, false },
        { "one match, nothing saved", { lab, hub }, https, https, std::nullopt, { QStringLiteral("external"), hub.id },
            hub.id,
            QString::fromUtf16(u"Using octocat \u00B7 https://github.com, the only account matching this remote. "
                               u"Pick another choice below to change it."),
            false },
        { "one match, external saved", { hub }, https, https, QStringLiteral("external"),
            { QStringLiteral("external"), hub.id }, QStringLiteral("external"), externalMessage, true },
        { "one match, saved", { hub }, https, https, hub.id, { QStringLiteral("external"), hub.id }, hub.id,
            savedMessage, false },
        { "removed account saved", { hub }, https, https, QStringLiteral("account-gone"),
            { QStringLiteral("external"), hub.id }, QStringLiteral("external"), externalMessage, true },
        { "two matches", { hub, hub2 }, https, https, std::nullopt, { QStringLiteral("external"), hub.id, hub2.id },
            QStringLiteral("external"), externalMessage, true },
        { "ssh, nothing saved", { hub, lab }, ssh, ssh, std::nullopt, { QStringLiteral("external"), hub.id, lab.id },
            QStringLiteral("external"), externalMessage, true },
        { "ssh, account saved", { hub, lab }, ssh, ssh, lab.id, { QStringLiteral("external"), hub.id, lab.id }, lab.id,
            sshMessage, true },
        { "fetch and push on different hosts", { hub, lab }, https, foreign, std::nullopt,
            { QStringLiteral("external") }, QStringLiteral("external"), externalMessage, false },
        { "https fetch, ssh push", { hub, lab }, https, ssh, std::nullopt, { QStringLiteral("external"), hub.id },
            hub.id, sshMessage, false },
        { "local paths", { hub }, QStringLiteral("/srv/git/app"), QStringLiteral("/srv/git/app"), std::nullopt,
            { QStringLiteral("external") }, QStringLiteral("external"), externalMessage, false },
        { "credentials in the address", { hub }, QStringLiteral("https://me:pw@github.com/octocat/app"),
            QStringLiteral("https://me:pw@github.com/octocat/app"), std::nullopt, { QStringLiteral("external") },
            QStringLiteral("external"), externalMessage, false },
        { "hostile addresses", { hub }, QString(5000, u'\n'), QString(3, QChar(0)), std::nullopt,
            { QStringLiteral("external") }, QStringLiteral("external"), externalMessage, false },
    };
    for (const auto& entry : cases) {
        const RemoteAccountState state
            = RemoteAccountSelection::choose(entry.accounts, entry.fetch, entry.push, entry.saved);
        EXPECT_EQ(ids(state.choices), entry.choices) << entry.name;
        EXPECT_EQ(state.selectedId, entry.selected) << entry.name;
        EXPECT_EQ(state.message, entry.message) << entry.name;
        EXPECT_EQ(state.hasChoices(), entry.hasChoices) << entry.name;
        // ASSERT ends the test here if the selected id is not among the choices, because the next
        // line dereferences the optional.
        ASSERT_TRUE(state.saved().has_value()) << entry.name;
        EXPECT_EQ(state.saved()->id, entry.selected) << entry.name;
    }
}

TEST(RemoteAccountSelectionTest, StateWithoutTheSelectedChoice)
{
    // The selected id is missing from the choices, so saved() has no entry to return and must not
    // fall back to external.
    const RemoteAccountState state {
        .choices = { AccountChoice::external() }, .selectedId = QStringLiteral("account-x"), .message = QString()
    };
    EXPECT_EQ(state.saved(), std::nullopt);
    EXPECT_FALSE(state.hasChoices());
    EXPECT_FALSE(RemoteAccountState {}.hasChoices());
}
