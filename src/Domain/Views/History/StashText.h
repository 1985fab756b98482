#pragma once

#include "Domain/Stash/StashEntry.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The stash list, its dialogs and its preview.
namespace Orvo::Domain::StashText {

// The hint of the empty message field: git's own name for the stash.
QString defaultHint(const std::optional<QString>& branch);
// "main · Today 14:05": the branch when known, then when it was made.
QString detail(const StashEntry& stash, const QDateTime& now);
QString tooltip(const StashEntry& stash);
QString dropQuestion(const StashEntry& stash);
QString previewTitle(const StashEntry& stash);

} // namespace Orvo::Domain::StashText
