/*
 * Checks how the choice of account for one remote is kept in a repository's local git
 * configuration. Save checks an account against both the fetch and the push address, then writes
 * its id, or the word external, under a key derived from the remote name and the two addresses.
 * Read looks that key up and matches the value with the accounts the store is given. Apart from
 * the key test, the tests work on real repositories and compare the store's answers with what git
 * or the configuration file holds.
 */
#include "Infrastructure/Accounts/RemoteAccountStore.h"

#include "Domain/Errors/RepositoryException.h"
#include "Support/AccountSamples.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::RemoteAccountStore;

const QString gitHubFetch = u"https://github.com/octocat/hello.git"_s;
const QString gitHubPush = u"https://github.com/octocat/hello.git"_s;
const QString otherHostPush = u"https://gitlab.example/octocat/hello.git"_s;

RemoteAccountStore storeWith(const QList<Domain::AccountInfo>& accounts)
{
    return RemoteAccountStore(plainRunner(), [accounts](const Domain::CancellationToken&) { return accounts; });
}

QString localConfig(const TestRepository& repository)
{
    return QString::fromUtf8(bytesOf(repository.gitDir() + u"/config"_s));
}

// The pair is joined with one blank before hashing: fetch a and push b give the hash of "a b". The
// word before the second hash matters to git, whose variable names have to start with a letter,
// while a hex digest may start with a digit.
TEST(RemoteAccountStoreTest, KeyIsTheSectionOfTheNameHashAndTheChoiceOfTheAddressHash)
{
    const QString key = RemoteAccountStore::key(u"origin"_s, u"a"_s, u"b"_s);
    EXPECT_EQ(key,
        u"orvo-accounts."_s + RemoteAccountStore::hash(u"origin"_s) + u".choice"_s
            + RemoteAccountStore::hash(u"a b"_s));
    // A literal digest pins the hash itself. Comparing hash with hash would still pass after a
    // change of algorithm or letter case, yet keys already saved in repositories would no longer
    // be found.
    EXPECT_EQ(
        RemoteAccountStore::hash(u"abc"_s), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    // Two remotes with the same addresses, and one remote whose push address differs, get other keys.
    EXPECT_NE(RemoteAccountStore::section(u"origin"_s), RemoteAccountStore::section(u"upstream"_s));
    EXPECT_NE(key, RemoteAccountStore::key(u"origin"_s, u"a"_s, u"a"_s));
}

TEST(RemoteAccountStoreTest, NothingSavedSelectsTheOnlyMatchingAccountOrExternal)
{
    const TestRepository repository;
    const Domain::AccountInfo account = AccountSamples::gitHub();
    const auto withAccount = storeWith({ account }).read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {});
    EXPECT_EQ(withAccount.selectedId, account.id);
    const auto without = storeWith({}).read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {});
    EXPECT_EQ(without.selectedId, u"external"_s);
}

TEST(RemoteAccountStoreTest, SavedChoiceReadsBackAndExternalAlwaysSaves)
{
    const TestRepository repository;
    const Domain::AccountInfo first = AccountSamples::gitHub();
    // Both accounts match the address, so there is no single match to default to, and reading back
    // the second shows that the saved value was used.
    const Domain::AccountInfo second = AccountSamples::gitHub(u"other"_s, u"456"_s);
    const RemoteAccountStore store = storeWith({ first, second });
    store.save(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, second.id, {});
    EXPECT_EQ(store.read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {}).selectedId, second.id);

    // Saving external needs no matching account: this store has none. It goes under the same key
    // as the first save, and --get-all would print two lines if the old value had been kept beside
    // it.
    storeWith({}).save(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, u"external"_s, {});
    EXPECT_EQ(store.read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {}).selectedId, u"external"_s);
    EXPECT_EQ(repository
                  .git({ u"config"_s, u"--local"_s, u"--get-all"_s,
                      RemoteAccountStore::key(u"origin"_s, gitHubFetch, gitHubPush) })
                  .text(),
        u"external"_s);
}

TEST(RemoteAccountStoreTest, AccountMatchingOnlyTheFetchAddressIsRefusedAndNothingWritten)
{
    const TestRepository repository;
    const Domain::AccountInfo account = AccountSamples::gitHub();
    // The whole file is compared before and after, so a new empty section would be noticed as well
    // as a new value.
    const QString before = localConfig(repository);
    try {
        storeWith({ account }).save(repository.root(), u"origin"_s, gitHubFetch, otherHostPush, account.id, {});
        FAIL() << "saved";
    } catch (const Domain::AccountException& failure) {
        EXPECT_EQ(failure.message(),
            u"Choose an account matching both destinations, or use your existing Git credentials."_s);
        EXPECT_EQ(failure.details(), QString());
    }
    EXPECT_EQ(localConfig(repository), before);
}

TEST(RemoteAccountStoreTest, ValueEndingInCarriageReturnAndLineFeedReadsBackWithoutThem)
{
    const TestRepository repository;
    const Domain::AccountInfo account = AccountSamples::gitHub(u"other"_s, u"456"_s);
    const QString key = RemoteAccountStore::key(u"origin"_s, gitHubFetch, gitHubPush);
    // Written through git, past the store's own save. With the line ending left on, the value
    // would equal no account's id, and two accounts match, so the single-match default cannot hide
    // that.
    repository.git({ u"config"_s, u"--local"_s, key, account.id + u"\r\n"_s });
    const auto state = storeWith({ AccountSamples::gitHub(), account })
                           .read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {});
    EXPECT_EQ(state.selectedId, account.id);
}

TEST(RemoteAccountStoreTest, ChangedPushAddressLosesTheChoiceAndSavingAddsAKeyBesideTheOld)
{
    const TestRepository repository;
    const Domain::AccountInfo first = AccountSamples::gitHub();
    const Domain::AccountInfo second = AccountSamples::gitHub(u"other"_s, u"456"_s);
    const RemoteAccountStore store = storeWith({ first, second });
    store.save(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, second.id, {});
    const QString movedPush = u"https://github.com/octocat/moved.git"_s;
    // The key hashes the push address too, so the moved address leads to a key with no value. Two
    // accounts match, which leaves external.
    EXPECT_EQ(store.read(repository.root(), u"origin"_s, gitHubFetch, movedPush, {}).selectedId, u"external"_s);
    store.save(repository.root(), u"origin"_s, gitHubFetch, movedPush, first.id, {});
    EXPECT_EQ(repository
                  .git({ u"config"_s, u"--local"_s, u"--get"_s,
                      RemoteAccountStore::key(u"origin"_s, gitHubFetch, gitHubPush) })
                  .text(),
        second.id);
}

TEST(RemoteAccountStoreTest, ConfigurationThatCannotBeReadOrWrittenGivesItsSentence)
{
    const TestRepository repository;
    // Git creates config.lock exclusively before it rewrites the configuration, so an existing one
    // makes the write fail.
    writeFile(repository.gitDir() + u"/config.lock"_s, "");
    try {
        storeWith({}).save(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, u"external"_s, {});
        FAIL() << "saved under a configuration lock";
    } catch (const Domain::AccountException& failure) {
        EXPECT_EQ(failure.message(),
            u"The account selection could not be saved. Check the repository configuration lock and retry."_s);
    }
    QFile::remove(repository.gitDir() + u"/config.lock"_s);
    // An unclosed section header makes git refuse the whole file.
    writeFile(repository.gitDir() + u"/config"_s, "[broken\n");
    try {
        storeWith({}).read(repository.root(), u"origin"_s, gitHubFetch, gitHubPush, {});
        FAIL() << "read a broken configuration";
    } catch (const Domain::AccountException& failure) {
        EXPECT_EQ(failure.message(), u"The repository account selection could not be read."_s);
    }
}

// The saved values are git's answer about one file: asked again exactly when that file's bytes changed, by this store
// or a copy of it, or by anyone else.
TEST(RemoteAccountStoreTest, SavedValuesAreAskedAgainOnlyWhenTheConfigurationFileChanged)
{
    const TestRepository repository;
    const LoggingGit logging;
    const RemoteAccountStore store(
        Infrastructure::PresetGitRunner(processRunner(logging.executable()), Infrastructure::LocalGitPreset::plain()),
        [](const Domain::CancellationToken&) { return QList<Domain::AccountInfo>(); });
    // Copied before the first read, so an answer the copy gets without a git run must come from
    // state shared with the original, not from values copied along.
    const RemoteAccountStore copy = store;
    // Counts the logged runs with --no-includes since the previous call. Taking the runs also
    // empties the log, which is why 1 is expected three times and not 1, 2, 3.
    const auto asked = [&] { return logging.takeRuns().filter(u" --no-includes "_s).size(); };
    const QString key = RemoteAccountStore::key(u"origin"_s, gitHubFetch, gitHubPush);

    EXPECT_EQ(store.readSaved(repository.root(), u"origin"_s, {}), RemoteAccountStore::SavedChoices());
    EXPECT_EQ(copy.readSaved(repository.root(), u"origin"_s, {}), RemoteAccountStore::SavedChoices());
    EXPECT_EQ(asked(), 1);
    repository.git({ u"config"_s, key, u"external"_s });
    EXPECT_EQ(copy.readSaved(repository.root(), u"origin"_s, {}).value(key), u"external"_s);
    EXPECT_EQ(store.readSaved(repository.root(), u"origin"_s, {}).value(key), u"external"_s);
    EXPECT_EQ(asked(), 1);
    // An unrelated setting changes the file as well. What counts is the file, not the store's own
    // keys, so git is asked once more although the answer is the same.
    repository.git({ u"config"_s, u"user.name"_s, u"Someone Else"_s });
    EXPECT_EQ(store.readSaved(repository.root(), u"origin"_s, {}).value(key), u"external"_s);
    EXPECT_EQ(asked(), 1);
}

} // namespace
} // namespace Orvo::Tests
