#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// One prompt of git as the askpass client forwards it: the operation id from the client's environment and git's
// prompt text exactly as git passed it.
struct CredentialRequest {
    QString operationId;
    QString prompt;

    bool operator==(const CredentialRequest&) const = default;

    // Compact UTF-8 JSON holding exactly "OperationId" then "Prompt"; characters outside plain ASCII, and those
    // that could be read as markup (such as the apostrophe), are written as \u escapes.
    QByteArray toJson() const;
    // The request in a payload; nothing for the JSON literal null. Fails with FormatException for anything that
    // is not an object with both properties as strings (names matched exactly, other properties ignored).
    static std::optional<CredentialRequest> fromJson(const QByteArray& payload);
};

} // namespace Orvo::Infrastructure
