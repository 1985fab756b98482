#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// The unified patch of one status row that fits the size limit, or, for an untracked file, its content as
// added lines. Holds only its runner (plain preset).
class FilePatchReader {
public:
    // The most patch bytes kept; a longer patch is cut there and shown limited.
    static constexpr qint64 outputLimit = 5242880;

    explicit FilePatchReader(PresetGitRunner runner);

    // An unstaged untracked row reads at most outputLimit + 1 bytes of the working file at fullPath without
    // running git: every line an addition numbered on the new side, limited when the file had more than
    // outputLimit bytes (it may have grown since it was measured). Otherwise one "diff --patch" run over the
    // pathspecs with Myers, full context and renames found, and never a text conversion, an external diff
    // tool or an index refresh; its output is cut at outputLimit bytes, which limits the diff and is no
    // failure. Throws GitCommandException when git fails, IOException when the untracked file cannot be read.
    Domain::FileDiff read(const QString& root, const Domain::FileStatus& row, const QString& fullPath, bool staged,
        bool preview, const QList<Domain::FileDiffMetadata>& metadata, const QStringList& pathspecs,
        const Domain::CancellationToken& token) const;

    // read() in two steps, so that git works on the patch while the caller measures the row: start() starts
    // the "diff --patch" run (nothing for an unstaged untracked row, which is read from its file), finish()
    // reads it. A started run that is never finished ends with its whole process group.
    std::optional<PresetGitRunner::Started> start(const QString& root, const Domain::FileStatus& row, bool staged,
        const QStringList& pathspecs, const Domain::CancellationToken& token) const;
    static Domain::FileDiff finish(std::optional<PresetGitRunner::Started> started, const QString& fullPath,
        bool preview, const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
