/*
 * Exercises the accounts file in a real temporary folder: some tests let update write it and check
 * the bytes, others plant bytes with writeFile and check what load and update make of them. update
 * reads the current accounts, hands them to a callback and saves what the callback returns; when
 * reading fails, the callback must not run and the file must stay as it was. Expected documents
 * come from AccountJson::writeDocument, and fileWith alters one member of such a document to get a
 * file with a single known difference.
 */
#include "Infrastructure/Accounts/AccountSettingsFile.h"

#include "Domain/Accounts/AccountJson.h"
#include "Domain/Errors/RepositoryException.h"
#include "Support/AccountSamples.h"
#include "Support/Files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo;
using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

using Accounts = AccountSettingsFile::Accounts;

// n distinct saved GitHub accounts.
Accounts manyAccounts(int n)
{
    Accounts accounts;
    // The second argument counts up from 1000, so manyAccounts(101) runs from user0 with 1000 to
    // user100 with 1100 and no two accounts clash.
    for (int i = 0; i < n; ++i)
        accounts.append(AccountSamples::gitHub(QStringLiteral("user%1").arg(i), QString::number(1000 + i)));
    return accounts;
}

// The accounts file of the accounts with one row's member replaced by raw JSON, or left out when empty.
QByteArray fileWith(const Accounts& accounts, int row, const char* member, const QByteArray& value)
{
    QJsonObject document = QJsonDocument::fromJson(AccountJson::writeDocument({ accounts })).object();
    QJsonArray rows = document.value(QStringLiteral("Accounts")).toArray();
    QJsonObject changed = rows[row].toObject();
    // QJsonDocument parses only an object or an array at the top level, so a bare value such as
    // false is wrapped as [false] and taken out again at index 0. An empty value drops the member,
    // which is a different case from a JSON null.
    if (value.isEmpty())
        changed.remove(QLatin1String(member));
    else
        changed.insert(QLatin1String(member), QJsonDocument::fromJson("[" + value + "]").array().at(0));
    // Qt's JSON types are values: unless the row goes back into the array and the array back into
    // the document, the edit stays in the copies.
    rows[row] = changed;
    document.insert(QStringLiteral("Accounts"), rows);
    // QJsonObject keeps its keys sorted, so Display comes before Id here, while writeDocument puts
    // Id first.
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

class AccountSettingsFileTest : public ::testing::Test {
protected:
    // The Orvo subfolder does not exist at first, so a first update has to create it as well as
    // the file.
    QString path() const { return folder_.filePath(QStringLiteral("Orvo/accounts.json")); }

    QTemporaryDir folder_;
};

TEST_F(AccountSettingsFileTest, KeepsTheAccountsWithTheirDisplayAndNoToken)
{
    AccountSettingsFile file(path());
    // A missing file loads as an empty list, not as nullopt, which stands for having no folder at
    // all.
    EXPECT_EQ(file.load({}), Accounts());
    const Accounts saved { AccountSamples::gitHub(), AccountSamples::gitLab(QStringLiteral("https://gitlab.example")) };
    file.update([&](Accounts current) { return current + saved; }, {});
    EXPECT_EQ(file.load({}), saved);
    const QByteArray bytes = bytesOf(path());
    EXPECT_TRUE(bytes.startsWith("{\"Accounts\":[{\"Id\":\"account-"));
    // The middle dot has to appear as an ASCII escape with upper-case hex digits, not as raw
    // UTF-8.
    EXPECT_TRUE(bytes.contains("\"Display\":\"octocat \\u00B7 https://github.com\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"ExpiresAt\":null"));
    EXPECT_FALSE(bytes.contains("Token"));
    // The exact listing also shows that saving leaves no temporary file behind and that a plain
    // update does not create the renewal lock file.
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files),
        (QStringList { QStringLiteral("accounts.json"), QStringLiteral("accounts.json.lock") }));
}

TEST_F(AccountSettingsFileTest, AHundredAccountsLoad)
{
    writeFile(path(), AccountJson::writeDocument({ manyAccounts(100) }));
    // One hundred is the largest count accepted; the AHundredAndOneAccounts row below covers the
    // first one refused.
    EXPECT_EQ(AccountSettingsFile(path()).load({})->size(), 100);
}

TEST_F(AccountSettingsFileTest, ANullExpiryIsAcceptedAndADisagreeingDisplayIsRewritten)
{
    const Accounts accounts { AccountSamples::gitHub() };
    writeFile(path(), fileWith(accounts, 0, "Display", "\"someone else\""));
    AccountSettingsFile file(path());
    EXPECT_EQ(file.load({}), accounts);
    // The callback changes nothing, yet the file must be written again: that is what replaces the
    // planted Display with the derived one.
    file.update([](Accounts current) { return current; }, {});
    EXPECT_EQ(bytesOf(path()), AccountJson::writeDocument({ accounts }));
}

TEST_F(AccountSettingsFileTest, WithoutAFolderNothingIsReadOrWrittenAndRenewalTakesNoLock)
{
    AccountSettingsFile file(std::nullopt);
    EXPECT_EQ(file.load({}), std::nullopt);
    bool changed = false;
    // Without a folder, update returns without throwing and without calling the callback, so a
    // caller cannot take a normal return as proof of a save.
    file.update(
        [&](Accounts current) {
            changed = true;
            return current;
        },
        {});
    EXPECT_FALSE(changed);
    EXPECT_EQ(file.renewalLock({}), std::nullopt);
}

TEST_F(AccountSettingsFileTest, RenewalLockIsTheFileBesideTheAccountsFileAndStays)
{
    AccountSettingsFile file(path());
    {
        // The lock lasts as long as this object. The block ends it before the check below, which
        // shows that releasing the lock does not delete its file.
        std::optional<FileLock::Held> held = file.renewalLock({});
        ASSERT_TRUE(held.has_value());
    }
    EXPECT_TRUE(QFileInfo::exists(folder_.filePath(QStringLiteral("Orvo/accounts.json.renewal.lock"))));
}

TEST_F(AccountSettingsFileTest, ALockFileThatCannotBeOpenedFailsTheChangeAsUnsaved)
{
    const QByteArray before = AccountJson::writeDocument({ { AccountSamples::gitHub() } });
    writeFile(path(), before);
    // A directory cannot be opened for writing even by root, so the failure does not depend on who
    // runs the tests, as one made with file permissions would.
    QDir().mkpath(path() + QStringLiteral(".lock")); // a folder where the lock file belongs
    AccountSettingsFile file(path());
    try {
        file.update([](Accounts) { return Accounts(); }, {});
        FAIL() << "changed";
    } catch (const AccountException& failure) {
        EXPECT_EQ(failure.message(),
            QStringLiteral("Account settings could not be saved. Check access to the Orvo settings folder and retry."));
        EXPECT_EQ(failure.details(), QString());
    }
    EXPECT_EQ(bytesOf(path()), before);
}

// Files that are refused as a whole, on load and before any change.
struct UnreadableFile {
    const char* name;
    // A function, so that the bytes are built when the test runs and not while the parameters are
    // being registered.
    std::function<QByteArray()> content;
    // A file over the size limit fails the change's load as an I/O failure, which the change reports as unsaved.
    bool changeSaysUnsaved = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnreadableFile; it puts the row's name in failure messages.
void PrintTo(const UnreadableFile& unreadable, std::ostream* out)
{
    *out << unreadable.name;
}

class AccountSettingsFileUnreadable : public AccountSettingsFileTest,
                                      public ::testing::WithParamInterface<UnreadableFile> { };

TEST_P(AccountSettingsFileUnreadable, IsRefusedAndLeftAsItWas)
{
    const QByteArray content = GetParam().content();
    writeFile(path(), content);
    AccountSettingsFile file(path());
    const QString sentence = QStringLiteral(
        "Account settings could not be read. Check access to the Orvo settings folder before retrying.");
    try {
        file.load({});
        ADD_FAILURE() << "loaded";
    } catch (const AccountException& failure) {
        EXPECT_EQ(failure.message(), sentence);
        EXPECT_EQ(failure.details(), QString());
    }
    // Set inside the callback, so it tells a refusal before the change from one that comes after
    // the callback has run.
    bool changed = false;
    try {
        file.update(
            [&](Accounts) {
                changed = true;
                return Accounts();
            },
            {});
        ADD_FAILURE() << "changed";
    } catch (const AccountException& failure) {
        EXPECT_EQ(failure.message(),
            GetParam().changeSaysUnsaved ? QStringLiteral(
                "Account settings could not be saved. Check access to the Orvo settings folder and retry.")
                                         : sentence);
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(bytesOf(path()), content);
}

// The names become test name suffixes, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, AccountSettingsFileUnreadable,
    ::testing::Values(UnreadableFile { "OnlyNull", [] { return QByteArray("null"); } },
        UnreadableFile { "EmptyObject", [] { return QByteArray("{}"); } },
        UnreadableFile { "NullAccounts", [] { return QByteArray("{\"Accounts\":null}"); } },
        UnreadableFile { "NullEntry", [] { return QByteArray("{\"Accounts\":[null]}"); } },
        UnreadableFile { "AHundredAndOneAccounts", [] { return AccountJson::writeDocument({ manyAccounts(101) }); } },
        UnreadableFile { "SameIdTwice",
            [] {
                // Both rows are valid on their own; only the repeated Id makes the document
                // unacceptable.
                return AccountJson::writeDocument({ { AccountSamples::gitHub(), AccountSamples::gitHub() } });
            } },
        UnreadableFile {
            "NotPersistent", [] { return fileWith({ AccountSamples::gitHub() }, 0, "IsPersistent", "false"); } },
        UnreadableFile {
            "IdOfAnotherUser", [] { return fileWith({ AccountSamples::gitHub() }, 0, "ProviderUserId", "\"124\""); } },
        UnreadableFile {
            "ProviderByName", [] { return fileWith({ AccountSamples::gitHub() }, 0, "Provider", "\"GitHub\""); } },
        UnreadableFile { "NoExpiry", [] { return fileWith({ AccountSamples::gitHub() }, 0, "ExpiresAt", ""); } },
        UnreadableFile { "LongerThan256KiB",
            [] {
                QByteArray json = AccountJson::writeDocument({ { AccountSamples::gitHub() } });
                // Inserted right after the opening brace, so the JSON stays well formed. The
                // padding alone is 256 * 1024 = 262,144 bytes, so with the rest of the document
                // the file is over the limit.
                json.insert(1, "\"Padding\":\"" + QByteArray(262'144, 'p') + "\",");
                return json;
            },
            true },
        UnreadableFile { "NotJson", [] { return QByteArray("{\"Accounts\":["); } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
