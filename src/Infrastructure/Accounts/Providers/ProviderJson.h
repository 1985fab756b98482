#pragma once

#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>

namespace Orvo::Infrastructure::ProviderJson {

// The provider records read from JSON: members named in lower-case snake case, matched exactly; members a record
// does not declare are ignored; a null or absent member reads as absent (a number as 0); numbers must be JSON
// numbers that fit their type, instants ISO 8601 texts. A value of another shape throws ProviderJsonFailure.
OAuthResponse oAuthResponse(const QJsonValue& value);
ProviderIdentity identity(const QJsonValue& value);
ProviderOwner owner(const QJsonValue& value);
QList<ProviderOwner> owners(const QJsonValue& value);
ProviderRepository repository(const QJsonValue& value);
QList<ProviderRepository> repositories(const QJsonValue& value);

// The compact UTF-8 JSON of a creation body, its members in declaration order, unset ones left out.
QByteArray creation(const RepositoryCreation& body);

} // namespace Orvo::Infrastructure::ProviderJson
