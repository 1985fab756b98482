/*
 * Converts accounts to and from the JSON of the accounts file. Writing builds each row with
 * JsonRow and joins the rows as text; reading parses the whole document, then takes it apart row
 * by row. Missing or malformed values end in JsonRow::fail, so a single bad row fails the whole
 * document. Whether the fields of a row agree with each other is not checked here;
 * AccountInfoValidator does that.
 */
#include "Domain/Accounts/AccountJson.h"

#include "Domain/Accounts/JsonRow.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Orvo::Domain::AccountJson {

namespace {

// A null QString counts as absent, while an empty but non-null text passes. The result refers to
// the argument itself, so it must not outlive it.
const QString& required(const QString& value, const char* name)
{
    if (value.isNull())
        JsonRow::fail(QLatin1String("The account member \"") + QLatin1String(name) + QLatin1String("\" is null."));
    return value;
}

// An empty address is refused when writing because readAddress() would refuse the row later. The
// fully encoded form is the one readAddress() compares against.
QString address(const QUrl& url, const char* name)
{
    if (url.isEmpty())
        JsonRow::fail(QLatin1String("The account member \"") + QLatin1String(name) + QLatin1String("\" is null."));
    return url.toString(QUrl::FullyEncoded);
}

// The address as write() puts it in the row, so that the row saved again reads back the same: the parser keeps
// some characters apart from their encoding (a second "#" in a fragment, which the writer encodes as "%23"). An
// address whose written form reads back as another one is refused.
QUrl readAddress(const QJsonObject& row, QStringView name)
{
    // The two flags demand a member that is present and not null, which is why the result can be
    // dereferenced without a test.
    const QString text = *JsonRow::readText(row, name, true, false);
    const QUrl url(text, QUrl::StrictMode);
    // The address is parsed, written and parsed again: the fragment "##" is written as "#%23%23"
    // when the address ends in "###", and that second form is the one kept.
    const QUrl written = url.isValid() ? QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode) : QUrl();
    // Writing the kept form once more must give the same address, or each save could alter the
    // row. Empty text and text that strict parsing rejects fail here too.
    if (text.isEmpty() || !written.isValid() || written.isEmpty()
        || QUrl(written.toString(QUrl::FullyEncoded), QUrl::StrictMode) != written)
        JsonRow::fail(QLatin1String("The JSON member \"") + name.toString() + QLatin1String("\" is not an address."));
    return written;
}

} // namespace

QByteArray write(const AccountInfo& account)
{
    JsonRow row;
    // JsonRow gets the members in the order they are to have in the file. Display is derived from
    // the other fields and is not read back.
    row.text(u"Id", required(account.id, "Id"))
        .number(u"Provider", static_cast<int>(account.provider))
        .text(u"ProviderUserId", required(account.providerUserId, "ProviderUserId"))
        .text(u"UserName", required(account.userName, "UserName"))
        .text(u"ApiBaseUri", address(account.apiBaseUri, "ApiBaseUri"))
        .text(u"TransportOrigin", address(account.transportOrigin, "TransportOrigin"))
        .boolean(u"IsPersistent", account.isPersistent)
        .date(u"VerifiedAt", account.verifiedAt)
        .optionalDate(u"ExpiresAt", account.expiresAt)
        .text(u"Display", account.display());
    return row.json();
}

AccountInfo read(const QJsonValue& value)
{
    const QJsonObject row = JsonRow::object(value, u"an account");
    QString id = *JsonRow::readText(row, u"Id", true, false);
    // The number is not checked against the enumeration: 7 becomes an AccountProvider without a
    // name, which isDefined() tells apart later.
    const int provider = *JsonRow::readInteger(row, u"Provider", true);
    QString providerUserId = *JsonRow::readText(row, u"ProviderUserId", true, false);
    QString userName = *JsonRow::readText(row, u"UserName", true, false);
    QUrl apiBaseUri = readAddress(row, u"ApiBaseUri");
    QUrl transportOrigin = readAddress(row, u"TransportOrigin");
    const bool isPersistent = *JsonRow::readBoolean(row, u"IsPersistent", true);
    PreciseDateTime verifiedAt = *JsonRow::readDate(row, u"VerifiedAt", true, false);
    // The second flag allows null here, so the optional is passed on as it is instead of being
    // dereferenced.
    std::optional<PreciseDateTime> expiresAt = JsonRow::readDate(row, u"ExpiresAt", true, true);
    return AccountInfo { .id = std::move(id),
        .provider = static_cast<AccountProvider>(provider),
        .providerUserId = std::move(providerUserId),
        .userName = std::move(userName),
        .apiBaseUri = std::move(apiBaseUri),
        .transportOrigin = std::move(transportOrigin),
        .isPersistent = isPersistent,
        .verifiedAt = std::move(verifiedAt),
        .expiresAt = std::move(expiresAt) };
}

AccountInfo read(QByteArrayView json)
{
    return read(QJsonValue(JsonRow::parseObject(json)));
}

QByteArray writeDocument(const AccountDocument& document)
{
    const QList<AccountInfo>& accounts = document.accounts;
    // Joining finished rows as text keeps the member order that write() gives; a QJsonObject would
    // sort the members by key.
    QByteArray json = QByteArrayLiteral("{\"Accounts\":[");
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (i > 0)
            json += ',';
        // A row that cannot be written fails the whole call, so no shortened document is returned.
        json += write(accounts[i]);
    }
    json += "]}";
    return json;
}

AccountDocument readDocument(QByteArrayView json)
{
    const QJsonObject document = JsonRow::parseObject(json);
    const auto found = document.constFind(QStringLiteral("Accounts"));
    // A missing member and one of another type fail alike, while an empty array is a valid
    // document without accounts.
    if (found == document.constEnd() || !found->isArray())
        JsonRow::fail(QStringLiteral("The accounts file has no array \"Accounts\"."));
    QList<AccountInfo> accounts;
    const QJsonArray rows = found->toArray();
    accounts.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        // Tested before read() so that a null row gets a message of its own.
        if (row.isNull())
            JsonRow::fail(QStringLiteral("The accounts file holds a null account."));
        accounts.append(read(row));
    }
    return AccountDocument { .accounts = std::move(accounts) };
}

} // namespace Orvo::Domain::AccountJson
