#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain::ConflictOutcomeText {

// The side a resolution took in a merge's words: "mine" for 0, "theirs" for 1, "both sides" for any other choice.
QString side(int choice);
// path + " resolved with " + side + "."; the side is a choice in a merge's words, or the word the page shows for it.
QString resolvedWith(const QString& path, int choice);
QString resolvedWith(const QString& path, const QString& side);
// path + " resolved as deleted, as " + side + " had it.".
QString resolvedAsDeleted(const QString& path, int choice);
QString resolvedAsDeleted(const QString& path, const QString& side);
// "Conflict 2 of 5 in path now uses theirs."
QString blockUses(int index, int count, const QString& path, int choice);
QString blockUses(int index, int count, const QString& path, const QString& side);
// path + " still contains conflict markers. ..." for a file marked as resolved whose working file still has a block.
QString markersStillThere(const QString& path);

// Taking a whole side: the sides of the file could not be listed, or git failed on the chosen side.
const QString& sidesNotListed();
const QString& sideNotTaken();
// Taking one block: the file is no longer a plain file, its bytes are not the ones shown, or its blocks changed.
const QString& notPlainFile();
const QString& changedSinceShown();
const QString& blocksChanged();
// Reopening a conflict: git could not recreate it, or it did (path + " is in conflict again.").
const QString& notReopened();
QString inConflictAgain(const QString& path);

// What became of the user's own bytes of a working file a resolution replaced: "Your version of " + path +
// " was put back." where they are in the file again, "Your version of " + path + " was kept as " + kept + "." where
// they lie beside it.
QString versionPutBack(const QString& path);
QString versionKept(const QString& path, const QString& kept);
// "Copies of your versions are still kept: " + the copies, joined by ", " + "."
QString copiesStillKept(const QStringList& copies);

} // namespace Orvo::Domain::ConflictOutcomeText
