#pragma once

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// settings.json: the repository open when Orvo last closed.
struct LastRepositorySettings {
    std::optional<QString> lastRepository;

    bool operator==(const LastRepositorySettings& other) const = default;
};

// git.json: the git program the user chose.
struct GitChoiceSettings {
    std::optional<QString> executable;

    bool operator==(const GitChoiceSettings& other) const = default;
};

// repositories.json: the repository list; a null list reads as none.
struct RepositoryCatalogDocument {
    std::optional<QList<Domain::RepositoryEntry>> repositories;

    bool operator==(const RepositoryCatalogDocument& other) const = default;
};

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

JsonCodec<LastRepositorySettings> lastRepository();
JsonCodec<Domain::SavedLayout> layout();
JsonCodec<GitChoiceSettings> gitChoice();
JsonCodec<RepositoryCatalogDocument> catalog();

} // namespace StorageJsonContext

} // namespace Orvo::Infrastructure
