#pragma once

#include "Domain/Ignore/IgnoreChoice.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The ways the file-status view offers to ignore an untracked file, each with a ".gitignore" pattern that matches
// exactly what its label says. Paths that are not UTF-8 get no choice: a pattern is text.
class IgnoreChoices {
public:
    IgnoreChoices() = delete;

    // "/" + the escaped path, "This file".
    static std::optional<IgnoreChoice> file(const GitPath& path);
    // "*" + the escaped extension (from the last "." of the file name, at least one character after it), "All *.x
    // files".
    static std::optional<IgnoreChoice> extension(const GitPath& path);
    // "/" + the escaped parent folder + "/", "Folder " + the folder with its "/".
    static std::optional<IgnoreChoice> folder(const GitPath& path);
    // An untracked row with at least one choice.
    static bool offered(const FileStatus& row);
    // The text with "*", "?", "[", "]" and "\" escaped and trailing spaces kept as "\ "; absent for a text holding a
    // line feed, a carriage return or a NUL (a pattern is one line of a text file).
    static std::optional<QString> escaped(const QString& text);
};

} // namespace Orvo::Domain
