#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::BranchNames {

// The sentence for a branch name the user typed, or the empty text when it can be used. The name is trimmed first;
// a blank name gives the empty text (callers refuse blank names themselves). existing are the local branch names;
// renamed is the old name of a branch being renamed, which may nest with the new one.
QString error(QStringView name, const QStringList& existing, const std::optional<QString>& renamed = std::nullopt);

bool isValid(QStringView name, const QStringList& existing);
bool isValidRename(QStringView newName, const QString& oldName, const QStringList& existing);

// One name followed by "/" begins the other, ignoring case: git cannot hold both as refs.
bool nests(QStringView name, QStringView other);

// The base name when no taken name equals it ignoring case, else the first free of base-2, base-3, ...
QString uniqueName(const QString& base, const QStringList& taken);

// A branch name made of the first six words of a commit subject, or "from-" + the short id when it has none.
QString suggest(QStringView subject, const QString& shortId);
QString suggestFor(QStringView subject, const QString& commitId, const QStringList& taken);
// The name offered for commits a detached HEAD would leave behind.
QString suggestKept(const QString& commitId, const QStringList& taken);

} // namespace Orvo::Domain::BranchNames
