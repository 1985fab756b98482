#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What appending a pattern to a ".gitignore" adds.
class IgnoreFile {
public:
    IgnoreFile() = delete;

    // The text to append to a file with this content: a line end first when the file does not end with one, the
    // pattern, and the file's own line end ("\r\n" when it has one, else "\n"). Absent when the pattern is already a
    // line of the file.
    static std::optional<QString> addition(const QByteArray& content, const QString& pattern);
};

} // namespace Orvo::Domain
