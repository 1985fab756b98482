/*
 * Gives the settings stores their file paths and the codecs that turn each settings record into
 * JSON bytes and back. The path functions only join a fixed name to the folder and touch no disk.
 * Each codec is a pair of lambdas without captures, so it holds no state; reading parses the bytes
 * into an object first and then picks members from it. Where a member name is spelled in both
 * halves of a codec, the two must change together, or saved values are no longer found.
 */
#include "Infrastructure/Settings/SettingsDocuments.h"

#include "Domain/Accounts/JsonRow.h"
#include "Domain/Catalog/RepositoryEntryJson.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace Orvo::Infrastructure::StorageJsonContext {

using Domain::JsonRow;

QString settingsFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("settings.json"));
}

QString layoutFile(const QString& folder)
{
    // Built on the settings file's whole path, so folder "/c" gives "/c/settings.json.diff.json";
    // renaming the settings file moves the layout file with it.
    return settingsFile(folder) + QStringLiteral(".diff.json");
}

QString gitChoiceFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("git.json"));
}

QString catalogFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("repositories.json"));
}

JsonCodec<Domain::LastRepositorySettings> lastRepository()
{
    return { .write =
                 [](const Domain::LastRepositorySettings& settings) {
                     return JsonRow().optionalText(u"LastRepository", settings.lastRepository).json();
                 },
        .read =
            [](QByteArrayView json) {
                return Domain::LastRepositorySettings { .lastRepository
                    = JsonRow::readText(JsonRow::parseObject(json), u"LastRepository", false, true) };
            } };
}

JsonCodec<Domain::SavedLayout> layout()
{
    return { .write = [](const Domain::SavedLayout& layout) { return layout.toJson(); },
        .read = [](QByteArrayView json) { return Domain::SavedLayout::fromJson(JsonRow::parseObject(json)); } };
}

JsonCodec<Domain::GitChoiceSettings> gitChoice()
{
    return { .write =
                 [](const Domain::GitChoiceSettings& settings) {
                     return JsonRow().optionalText(u"Executable", settings.executable).json();
                 },
        .read =
            [](QByteArrayView json) {
                return Domain::GitChoiceSettings { .executable
                    = JsonRow::readText(JsonRow::parseObject(json), u"Executable", false, true) };
            } };
}

JsonCodec<Domain::RepositoryCatalogDocument> catalog()
{
    return { .write =
                 [](const Domain::RepositoryCatalogDocument& document) {
                     // An unset list and an empty one stay apart on disk: the first is written as
                     // null, the second as []. The read half tells them apart again.
                     if (!document.repositories)
                         return QByteArray("{\"Repositories\":null}");
                     QByteArray json("{\"Repositories\":[");
                     for (qsizetype index = 0; index < document.repositories->size(); ++index) {
                         // The comma goes before each entry but the first: entries a and b give
                         // [a,b], and a single entry gets no trailing comma, which JSON forbids.
                         if (index > 0)
                             json += ',';
                         json += Domain::RepositoryEntryJson::write(document.repositories->at(index));
                     }
                     return json + "]}";
                 },
        .read =
            [](QByteArrayView json) {
                const QJsonObject object = JsonRow::parseObject(json);
                const QJsonValue list = object.value(QLatin1String("Repositories"));
                // A missing member reads as undefined, not as null, so both are tested; either one
                // gives a document whose list is unset.
                if (list.isUndefined() || list.isNull())
                    return Domain::RepositoryCatalogDocument {};
                if (!list.isArray())
                    JsonRow::fail(QStringLiteral("Repositories is not an array."));
                const QJsonArray rows = list.toArray();
                QList<Domain::RepositoryEntry> entries;
                // An upper bound, as null rows are skipped: [null, x] reserves two places and
                // fills one.
                entries.reserve(rows.size());
                for (const QJsonValue& row : rows) {
                    // A null row is a missing entry: the sanitizer drops it.
                    if (!row.isNull())
                        entries.append(Domain::RepositoryEntryJson::read(row));
                }
                return Domain::RepositoryCatalogDocument { .repositories = std::move(entries) };
            } };
}

} // namespace Orvo::Infrastructure::StorageJsonContext
