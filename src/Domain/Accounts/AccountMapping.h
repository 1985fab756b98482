#pragma once

#include <QStringView>
#include <QUrl>

namespace Orvo::Domain::AccountMapping {

// The public GitHub service: its REST API base and its web origin (root paths, with a trailing "/").
const QUrl& gitHubApiBase();
const QUrl& gitHubWebOrigin();

// The REST API base of a GitLab instance: the instance address + "api/v4/" (an instance under a path keeps its
// path). Fails with ArgumentException for an address that is not https or carries credentials, a query or a
// fragment.
QUrl gitLabApiBase(QStringView instance);

} // namespace Orvo::Domain::AccountMapping
