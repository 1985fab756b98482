#include "Domain/Catalog/RepositoryEntryJson.h"

#include "Domain/Accounts/JsonRow.h"

#include <QJsonObject>

namespace Orvo::Domain::RepositoryEntryJson {

QByteArray write(const RepositoryEntry& entry)
{
    JsonRow row;
    row.text(u"Path", entry.path)
        .text(u"Name", entry.name)
        .date(u"AddedAt", entry.addedAt)
        .optionalDate(u"LastOpenedAt", entry.lastOpenedAt)
        .optionalText(u"RemoteUrl", entry.remoteUrl)
        .optionalText(u"Branch", entry.branch);
    return row.json();
}

RepositoryEntry read(const QJsonValue& value)
{
    const QJsonObject row = JsonRow::object(value, u"a repository entry");
    QString path = JsonRow::readText(row, u"Path", false, true).value_or(QString());
    QString name = JsonRow::readText(row, u"Name", false, true).value_or(QString());
    PreciseDateTime addedAt = JsonRow::readDate(row, u"AddedAt", false, false).value_or(JsonRow::zeroDate());
    return RepositoryEntry { .path = std::move(path),
        .name = std::move(name),
        .addedAt = std::move(addedAt),
        .lastOpenedAt = JsonRow::readDate(row, u"LastOpenedAt", false, true),
        .remoteUrl = JsonRow::readText(row, u"RemoteUrl", false, true),
        .branch = JsonRow::readText(row, u"Branch", false, true) };
}

RepositoryEntry read(QByteArrayView json)
{
    return read(QJsonValue(JsonRow::parseObject(json)));
}

} // namespace Orvo::Domain::RepositoryEntryJson
