#pragma once

#include "Domain/Catalog/CatalogAddition.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace Orvo::Domain {

struct RemoteRepository;
struct RepositoryEntry;

// The repository list page: its rows, its groups of hosted repositories and what adding a folder came to.
namespace CatalogText {

// The most entries the repository list keeps.
inline constexpr int mostEntries = 500;
// The most hosted repositories listed per account.
inline constexpr int mostListed = 1000;

// The list already holds mostEntries.
const QString& full();
// A repository was opened but the full list could not take it.
const QString& openedButFull();
// "Orvo lists at most 1,000 repositories, the most recently active ones."
const QString& listLimit();

QString removalQuestion(const QString& name);
QString initializeQuestion(const QString& folder);
// "Local repositories (3)"
QString localHeader(int count);
QString initialized(const QString& name);
QString added(const QString& name, bool alreadyListed);
// "Cloning owner/name…"
QString cloningFrom(const QString& source);
// When the entry was last opened, or "Never".
QString lastOpened(const RepositoryEntry& entry, const QDateTime& now);
// How long ago the hosted repository changed, or "Unknown".
QString updated(const RemoteRepository& repository, const QDateTime& now);
// The local clone's path when there is one, else when the hosted repository changed, else "Not cloned".
QString remoteSubtitle(
    const RemoteRepository& repository, const std::optional<QString>& localPath, const QDateTime& now);
// "Private", "Public" or "Unknown".
QString visibility(std::optional<bool> isPrivate);
// The address without "https://" (in any letter case); any other address unchanged.
QString webText(const QString& address);
// The line under a group of hosted repositories: loading, the loader's failure, an empty account, or the limit.
QString groupMessage(bool busy, const QString& message, bool loaded, bool hasRows, bool reachedLimit);
// What adding a folder came to; none after a cancellation, the failure text for a failure.
std::optional<QString> addition(CatalogAdditionOutcome outcome, const QString& failure, const QString& name);
// The short word of a local row's link; "Checking…" while it is being checked.
QString linkStatus(RepositoryLinkStatus status, bool checking);
// The line of a local row's link.
QString link(RepositoryLinkStatus status, bool checking);

} // namespace CatalogText

// What a clone leaves behind when it fails.
namespace CloneText {

// Minutes without progress after which a clone stops.
inline constexpr int stallMinutes = 2;

// Appended to a failed clone's message when what it wrote could not be taken back.
QString left(const QString& folder);
// The clone's own time limit stopped it.
const QString& stalled();
// The same for the silence limit that applied: "2 minutes", "20 seconds".
QString stalled(std::chrono::milliseconds limit);

} // namespace CloneText

} // namespace Orvo::Domain
