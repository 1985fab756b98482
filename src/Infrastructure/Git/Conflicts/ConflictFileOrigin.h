#pragma once

#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Processes/GitResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure::ConflictFileOrigin {

// One side of a conflicted file as the index lists it.
struct SideEntry {
    QString mode;
    QString objectId;
};

// Runs git in the repository's root with the arguments (a reader's runner or a writer's, on the index it works on).
using Run = std::function<GitResult(const QStringList& arguments)>;

// The entry of the stage ("1" base, "2" ours, "3" theirs) among "ls-files --stage -z" records ("mode id
// stage<TAB>path"), for exactly the path.
std::optional<SideEntry> sideEntry(const QByteArray& listing, const QByteArray& path, const QByteArray& stage);

// The text with every marker line of the size (a start, base or end marker, with its label) cut to its marker
// characters and line end, so that two conflicted files compare whatever names their sides carry.
QByteArray withoutMarkerLabels(const QByteArray& text, int markerSize);

// Whether the working bytes of a conflicted file are what git wrote there: one of the versions the listing names
// (workingBlob is the working file's blob id as git would stage it, when git could hash it), or the conflicted text
// git makes of them, marker labels aside. Git's merges count lines with either of two diff algorithms, so either
// result counts. Anything else holds edits of the user's.
bool isGitsConflictFile(const Run& run, const QByteArray& listing, const Domain::GitPath& path,
    const std::optional<QString>& workingBlob, const QByteArray& working, int markerSize);

} // namespace Orvo::Infrastructure::ConflictFileOrigin
