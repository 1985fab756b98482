#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace Orvo::Domain::AccountMapping {

// The public GitHub service: its REST API base and its web origin (root paths, with a trailing "/"). Their hosts
// are settings of the build (ORVO_GITHUB_API_HOST, ORVO_GITHUB_WEB_HOST).
const QUrl& gitHubApiBase();
const QUrl& gitHubWebOrigin();
// The identifier of the OAuth application GitHub knows Orvo by, a setting of the build (ORVO_GITHUB_CLIENT_ID).
const QString& gitHubClientId();

// The REST API base of a GitLab instance: the instance address + "api/v4/" (an instance under a path keeps its
// path). Fails with ArgumentException for an address that is not https or carries credentials, a query or a
// fragment.
QUrl gitLabApiBase(QStringView instance);

} // namespace Orvo::Domain::AccountMapping
