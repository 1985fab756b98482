#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// Keeps reads and writes of working-tree files inside the working tree. Paths compare ordinally (case-sensitive)
// and "/" is the only separator: "\" is an ordinary file-name character. Stateless.
class RepositoryPathGuard {
public:
    RepositoryPathGuard() = delete;

    // The full, normalised path of a path relative to the working-tree root. Throws IOException "Path outside
    // repository." for any path that does not end up strictly below the root (".." components, an absolute path,
    // a NUL character).
    static QString safePath(const QString& root, const QString& relative);

    // Whether the path, or any folder between it and the root, is a symbolic link. The root and its parents are
    // not looked at; parts that do not exist yet are skipped. Throws IOException or AccessDeniedException when an
    // existing entry cannot be examined.
    static bool hasLink(const QString& root, const QString& path);

    static QString outsideMessage();
};

} // namespace Orvo::Infrastructure
