#pragma once

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Orvo::Tests {

// A JSON object as the document of a file store: compact on write, strict on read.
inline Infrastructure::JsonCodec<QJsonObject> jsonObjectCodec()
{
    return {
        .write = [](const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); },
        .read =
            [](QByteArrayView bytes) {
                QJsonParseError error {};
                const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
                if (error.error != QJsonParseError::NoError || !document.isObject())
                    throw Domain::FormatException(QStringLiteral("The settings file is not a JSON object."));
                return document.object();
            },
    };
}

// The document the interrupted saver writes as its nth save: its number and a padding whose length depends on it,
// so a mix of two documents cannot pass for either.
inline QJsonObject numberedDocument(int n)
{
    return QJsonObject { { QStringLiteral("n"), n }, { QStringLiteral("pad"), QString((n % 7) * 300, u'x') } };
}

} // namespace Orvo::Tests
