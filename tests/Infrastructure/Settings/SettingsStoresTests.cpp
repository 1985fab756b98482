// The settings stores over real files of a temporary settings folder: what a missing, blank, oversized or
// unusual file gives, the exact bytes written, and the cleaning of the repository list on every read and update.

#include "Infrastructure/Settings/RepositoryEntrySanitizer.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/Files.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// The order of the members matters: folder is initialised from dir, which must therefore be
// declared first. The folder is deleted with this object.
struct SettingsFolder {
    QTemporaryDir dir;
    QString folder = dir.path();
};

// An entry with a fixed UTC time and no optional values, so that the stored bytes can be
// predicted.
RepositoryEntry entryAt(const QString& path, const QString& name = QStringLiteral("n"))
{
    return RepositoryEntry { .path = path,
        .name = name,
        .addedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
        .lastOpenedAt = std::nullopt,
        .remoteUrl = std::nullopt,
        .branch = std::nullopt };
}

// Joins the rows as they are, with a comma before each but the first. Nothing is escaped or
// checked, so a row may also be a bare null.
QByteArray catalogOf(const QList<QByteArray>& rows)
{
    QByteArray json("{\"Repositories\":[");
    for (qsizetype row = 0; row < rows.size(); ++row)
        json += (row > 0 ? "," : "") + rows[row];
    return json + "]}";
}

QByteArray row(const QByteArray& path, const QByteArray& extra = {})
{
    return "{\"Path\":\"" + path + "\",\"Name\":\"n\",\"AddedAt\":\"2026-01-02T03:04:05+00:00\"" + extra + "}";
}

TEST(LastRepositoryStoreTest, MissingNullAndBlankGiveNone)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::settingsFile(settings.folder);
    LastRepositoryStore store(file);
    EXPECT_EQ(store.load({}), std::nullopt);
    // The doubled backslash reaches the file as the JSON escape for a tab, so the third content is
    // blank only after parsing. The last one lacks the property altogether.
    for (const QByteArray& content : { QByteArray("null"), QByteArray("{\"LastRepository\":null}"),
             QByteArray("{\"LastRepository\":\" \\t \"}"), QByteArray("{\"Other\":1}") }) {
        writeFile(file, content);
        EXPECT_EQ(store.load({}), std::nullopt) << content.toStdString();
    }
}

TEST(LastRepositoryStoreTest, SavesCompactEscapedJsonAndReadsItBack)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::settingsFile(settings.folder);
    EXPECT_TRUE(file.endsWith(QStringLiteral("/settings.json")));
    LastRepositoryStore store(file);
    const QString path = QStringLiteral("/home/zoë/it's");
    store.save(path, {});
    EXPECT_EQ(bytesOf(file), "{\"LastRepository\":\"/home/zo\\u00EB/it\\u0027s\"}");
    EXPECT_EQ(store.load({}), path);
    // Saving none keeps the file and writes an explicit null instead of deleting it.
    store.save(std::nullopt, {});
    EXPECT_EQ(bytesOf(file), "{\"LastRepository\":null}");
    EXPECT_EQ(store.load({}), std::nullopt);
}

TEST(LayoutStoreTest, MissingGivesTheDefaultsWrittenAsNumbers)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::layoutFile(settings.folder);
    // The layout's name is the settings file's name with a suffix, so the two lie side by side in
    // the folder.
    EXPECT_TRUE(file.endsWith(QStringLiteral("/settings.json.diff.json")));
    LayoutStore store(file);
    const SavedLayout defaults = store.load({});
    EXPECT_EQ(defaults.mode, 0);
    EXPECT_EQ(defaults.theme, 0);
    EXPECT_EQ(defaults.autoFetch, 1);
    EXPECT_EQ(defaults.splitRatio, 0.5);
    EXPECT_EQ(defaults.filesRatio, 0.36);
    EXPECT_EQ(defaults.historyRatio, 0.45);
    EXPECT_EQ(defaults.stageRatio, 0.5);
    EXPECT_EQ(defaults.commitRatio, 1.0);
    EXPECT_EQ(defaults.messageHeight, -1.0);
    store.save(defaults, {});
    // Whole ratios lose their fraction: 1.0 is written as 1 and -1.0 as -1. The order of the
    // properties is fixed as well.
    EXPECT_EQ(bytesOf(file),
        "{\"Mode\":0,\"SplitRatio\":0.5,\"FilesRatio\":0.36,\"Theme\":0,\"HistoryRatio\":0.45,\"StageRatio\":0.5,"
        "\"CommitRatio\":1,\"AutoFetch\":1,\"MessageHeight\":-1}");
    // Values that differ from the defaults, so that a load which ignored the file could not pass.
    SavedLayout changed = defaults;
    changed.mode = 1;
    changed.splitRatio = 0.25;
    changed.autoFetch = 15;
    store.save(changed, {});
    EXPECT_EQ(store.load({}), changed);
}

TEST(LayoutStoreTest, AFileOverItsLimitFails)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::layoutFile(settings.folder);
    // The last size that loads and the first that does not.
    for (const qsizetype size : { 4096, 4097 }) {
        // A valid layout padded with blanks to the size.
        QByteArray content("{\"Mode\":1}");
        // The object takes 10 bytes, so 4,086 or 4,087 blanks follow. Blanks after the value are
        // valid JSON, which leaves the size as the only difference.
        content += QByteArray(size - content.size(), ' ');
        writeFile(file, content);
        LayoutStore store(file);
        if (size == 4096) {
            // The default mode is 0, so a 1 proves that the file was read.
            EXPECT_EQ(store.load({}).mode, 1);
            continue;
        }
        try {
            store.load({});
            ADD_FAILURE() << "a 4,097-byte layout loaded";
        } catch (const IOException& failure) {
            EXPECT_EQ(failure.message(), "I/O error occurred.");
        }
    }
}

TEST(GitChoiceStoreTest, KeepsTheChosenProgram)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::gitChoiceFile(settings.folder);
    EXPECT_TRUE(file.endsWith(QStringLiteral("/git.json")));
    GitChoiceStore store(file);
    EXPECT_EQ(store.load({}), std::nullopt);
    store.save(QStringLiteral("/opt/git/bin/git"), {});
    EXPECT_EQ(bytesOf(file), "{\"Executable\":\"/opt/git/bin/git\"}");
    EXPECT_EQ(store.load({}), QStringLiteral("/opt/git/bin/git"));
    // Clearing the choice reads back like a file that was never there.
    store.save(std::nullopt, {});
    EXPECT_EQ(store.load({}), std::nullopt);
}

// The surplus is cut from the end: /r/0 to /r/499 stay in file order and the last hundred are
// dropped. It is not an error, unlike an oversized layout.
TEST(RepositoryCatalogStoreTest, SixHundredEntriesLoadAsTheFirst500)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::catalogFile(settings.folder);
    QList<QByteArray> rows;
    for (int entry = 0; entry < 600; ++entry)
        rows.append(row("/r/" + QByteArray::number(entry)));
    writeFile(file, catalogOf(rows));
    const auto entries = RepositoryCatalogStore(file).load({});
    ASSERT_EQ(entries.size(), 500);
    EXPECT_EQ(entries.first().path, "/r/0");
    EXPECT_EQ(entries.last().path, "/r/499");
}

TEST(RepositoryCatalogStoreTest, EachEntryIsCleanedAsItLoads)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::catalogFile(settings.folder);
    // Too long to be kept as a remote address; the entry itself must survive without it.
    const QByteArray longUrl(2049, 'u');
    // Of the eleven rows four go: /x/App/ repeats /x/App but for its trailing slash, one is null,
    // one has a control character in its path and one has a blank path. /x/app stays, as case
    // counts.
    writeFile(file,
        catalogOf({ row("/x/App"), row("/x/App/"), row("/x/app"), "null",
            "{\"Path\":\"/x/named\",\"Name\":\"   \",\"AddedAt\":\"2026-01-02T03:04:05+00:00\"}",
            "{\"Path\":\"/x/padded\",\"Name\":\" Pad \"}", row("/x/long", ",\"RemoteUrl\":\"" + longUrl + "\""),
            row("/x/ok", ",\"RemoteUrl\":\"https://h/r.git\",\"Branch\":\"  \""), row("/x/bad\\u0007path"), row("  "),
            row("/x/extra", ",\"Unknown\":[1,2]") }));
    const auto entries = RepositoryCatalogStore(file).load({});
    QStringList paths;
    for (const RepositoryEntry& entry : entries)
        paths.append(entry.path);
    EXPECT_EQ(paths, (QStringList { "/x/App", "/x/app", "/x/named", "/x/padded", "/x/long", "/x/ok", "/x/extra" }));
    ASSERT_EQ(entries.size(), 7);
    // A blank name is replaced by the last part of the path.
    EXPECT_EQ(entries[2].name, "named");
    EXPECT_EQ(entries[3].name, "Pad");
    // The row has no AddedAt, which gives the first moment of year 1 instead of a failure.
    EXPECT_EQ(entries[3].addedAt, PreciseDateTime(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(entries[4].remoteUrl, std::nullopt);
    EXPECT_EQ(entries[5].remoteUrl, QStringLiteral("https://h/r.git"));
    // A blank branch counts as none, while the address beside it is kept.
    EXPECT_EQ(entries[5].branch, std::nullopt);
}

TEST(RepositoryCatalogStoreTest, ANullOrMissingListLoadsEmpty)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::catalogFile(settings.folder);
    RepositoryCatalogStore store(file);
    EXPECT_TRUE(store.load({}).isEmpty());
    for (const QByteArray& content : { QByteArray("{\"Repositories\":null}"), QByteArray("{}"), QByteArray("null") }) {
        writeFile(file, content);
        EXPECT_TRUE(store.load({}).isEmpty()) << content.toStdString();
    }
    // A list of the wrong type is a format failure, unlike a null or absent one, so damaged data
    // is not taken for an empty catalog.
    writeFile(file, "{\"Repositories\":\"none\"}");
    EXPECT_THROW(store.load({}), FormatException);
}

TEST(RepositoryCatalogStoreTest, AnUpdateSeesACleanListAndStoresAtMost500)
{
    const SettingsFolder settings;
    const QString file = StorageJsonContext::catalogFile(settings.folder);
    // Three rows that clean down to one: the second repeats the first and the third has a control
    // character for its path.
    writeFile(file, catalogOf({ row("/a"), row("/a/"), row("\\u0001") }));
    RepositoryCatalogStore store(file);
    QList<RepositoryEntry> seen;
    const auto stored = store.update(
        [&](const QList<RepositoryEntry>& current) {
            seen = current;
            QList<RepositoryEntry> next = current;
            // With /a already in the list this makes 501 entries, one more than may be stored.
            for (int entry = 0; entry < 500; ++entry)
                next.append(entryAt(QStringLiteral("/b/%1").arg(entry), QStringLiteral(" b ")));
            return next;
        },
        {});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().path, "/a");
    ASSERT_EQ(stored.size(), 500);
    // The names were given as " b ", so the result of the change is cleaned as well, not just the
    // list handed to it.
    EXPECT_EQ(stored[1].name, "b");
    // The returned list must be what was written, so a caller need not load again after an update.
    EXPECT_EQ(store.load({}), stored);
    // Absent optional values are written as null rather than left out.
    EXPECT_TRUE(bytesOf(file).startsWith("{\"Repositories\":[{\"Path\":\"/a\",\"Name\":\"n\",\"AddedAt\":"
                                         "\"2026-01-02T03:04:05+00:00\",\"LastOpenedAt\":null,\"RemoteUrl\":null,"
                                         "\"Branch\":null},"));
}

TEST(MemoryStoresTest, KeepValuesForTheRunAndRefuseACancelledUpdate)
{
    MemoryLastRepositoryStore last;
    EXPECT_EQ(last.load({}), std::nullopt);
    last.save(QStringLiteral("/r"), {});
    EXPECT_EQ(last.load({}), QStringLiteral("/r"));

    MemoryRepositoryCatalogStore catalog;
    EXPECT_TRUE(catalog.load({}).isEmpty());
    const auto stored = catalog.update(
        [](const QList<RepositoryEntry>&) {
            // The same folder with and without a trailing slash: the memory store removes
            // duplicates as the file store does.
            return QList<RepositoryEntry> { entryAt(QStringLiteral("/r")), entryAt(QStringLiteral("/r/")) };
        },
        {});
    EXPECT_EQ(stored.size(), 1);
    CancellationSource cancelled;
    // Cancelled before the update starts, so the change must not be called at all.
    cancelled.cancel();
    bool called = false;
    EXPECT_THROW(catalog.update(
                     [&](const QList<RepositoryEntry>& current) {
                         called = true;
                         return current;
                     },
                     cancelled.token()),
        OperationCanceledException);
    EXPECT_FALSE(called);
    // The refused update leaves the list of the earlier one in place.
    EXPECT_EQ(catalog.load({}), stored);
}

} // namespace
