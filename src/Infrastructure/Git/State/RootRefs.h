#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// git's root refs that tell which operation is in progress: "ORIG_HEAD", "CHERRY_PICK_HEAD",
// "REVERT_HEAD", "REBASE_HEAD" and "MERGE_AUTOSTASH", read from plain files in the git directory
// or, when the repository keeps its refs in a reftable, through git. Only the names that exist
// are held.
struct RootRefs {
    // Each existing root ref mapped to its value.
    QMap<QString, QString> values;

    // The names looked for, in order.
    static const QStringList& names();

    // The root refs of a repository. Without a "reftable" folder in the common directory they come
    // from the files of the git directory (fromFiles); otherwise from "git for-each-ref
    // --include-root-refs" in the working folder, which fails with GitCommandException on a
    // non-zero exit code.
    static RootRefs read(const PresetGitRunner& runner, const QString& folder, const QString& gitDirectory,
        const QString& commonDirectory, const Domain::CancellationToken& token);

    // The root refs whose file exists in the git directory, each mapped to the file's trimmed text,
    // or to the empty text when the file is longer than 1,024 bytes. A file that disappears before
    // it is opened counts as missing; other read errors throw IOException or AccessDeniedException.
    // An empty git directory throws ArgumentException.
    static RootRefs fromFiles(const QString& gitDirectory);

    bool contains(const QString& name) const { return values.contains(name); }
    // The value of a root ref; nothing when it does not exist.
    std::optional<QString> value(const QString& name) const;
    bool isEmpty() const noexcept { return values.isEmpty(); }

    bool operator==(const RootRefs& other) const = default;
};

} // namespace Orvo::Infrastructure
