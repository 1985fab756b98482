/*
 * Writes a credential request as JSON by hand and reads one back with Qt's parser. Writing by hand
 * fixes the property order and the escapes, so equal requests give equal bytes. Reading is strict
 * about the two properties it needs and reports each failure as a FormatException.
 */
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"

#include "Domain/Errors/OrvoException.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace Orvo::Infrastructure {

namespace {

void appendJsonString(QByteArray& out, const QString& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out.append('"');
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // Inside the switch, continue moves on to the next character of the loop; only units
        // without a short escape reach the code below.
        switch (unit) {
        case u'"': out.append("\\\""); continue;
        case u'\\': out.append("\\\\"); continue;
        case u'\n': out.append("\\n"); continue;
        case u'\r': out.append("\\r"); continue;
        case u'\t': out.append("\\t"); continue;
        case u'\b': out.append("\\b"); continue;
        case u'\f': out.append("\\f"); continue;
        default: break;
        }
        const bool plain = unit >= 0x20 && unit < 0x7F && unit != u'&' && unit != u'\'' && unit != u'+' && unit != u'<'
            && unit != u'>' && unit != u'`';
        if (plain) {
            out.append(static_cast<char>(unit));
        } else {
            out.append("\\u");
            out.append(hex[(unit >> 12) & 0xF]);
            out.append(hex[(unit >> 8) & 0xF]);
            out.append(hex[(unit >> 4) & 0xF]);
            out.append(hex[unit & 0xF]);
        }
    }
    out.append('"');
}

// A missing property reads as undefined, so it fails the same check as a number or null. An empty
// string is accepted.
QString requiredString(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    if (!value.isString())
        throw Domain::FormatException(QStringLiteral("The credential request has no %1.").arg(name));
    return value.toString();
}

} // namespace

QByteArray CredentialRequest::toJson() const
{
    QByteArray out;
    out.reserve(32 + operationId.size() + prompt.size() * 2);
    out.append("{\"OperationId\":");
    appendJsonString(out, operationId);
    out.append(",\"Prompt\":");
    appendJsonString(out, prompt);
    out.append('}');
    return out;
}

std::optional<CredentialRequest> CredentialRequest::fromJson(const QByteArray& payload)
{
    // The literal null is neither an object nor an array, so it has to be caught here, before the
    // object check below would refuse it. Surrounding white space is allowed.
    if (payload.trimmed() == "null")
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Domain::FormatException(QStringLiteral("The credential request is not a JSON object."));
    const QJsonObject object = document.object();
    return CredentialRequest { .operationId = requiredString(object, QStringLiteral("OperationId")),
        .prompt = requiredString(object, QStringLiteral("Prompt")) };
}

} // namespace Orvo::Infrastructure
