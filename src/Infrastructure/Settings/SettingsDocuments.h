#pragma once

#include "Domain/Catalog/RepositoryCatalogDocument.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Domain/Settings/GitChoiceSettings.h"
#include "Domain/Settings/LastRepositorySettings.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The files of the settings folder, their byte limits and their JSON forms: one compact object each, members in
// declared order, null written as null; on reading, members match exactly, others are ignored and a missing one
// takes its default. The layout is read and written by the layout record itself.
namespace StorageJsonContext {

inline constexpr qint64 lastRepositoryLimit = 65536;
inline constexpr qint64 layoutLimit = 4096;
inline constexpr qint64 gitChoiceLimit = 65536;
inline constexpr qint64 catalogLimit = 1048576;

// The files, beside the settings file "settings.json" (the layout's name is the settings file's plus ".diff.json").
QString settingsFile(const QString& folder);
QString layoutFile(const QString& folder);
QString gitChoiceFile(const QString& folder);
QString catalogFile(const QString& folder);

JsonCodec<Domain::LastRepositorySettings> lastRepository();
JsonCodec<Domain::SavedLayout> layout();
JsonCodec<Domain::GitChoiceSettings> gitChoice();
JsonCodec<Domain::RepositoryCatalogDocument> catalog();

} // namespace StorageJsonContext

} // namespace Orvo::Infrastructure
