/*
 * Tracks one working file through two flags: whether something was at the path at the start, and
 * whether a second name now holds its bytes. Each way of ending, be it restoring, putting back or
 * leaving the copy to the user, updates the second flag, and the destructor unlinks the second
 * name only while it is still set. The static functions name and list the copies left to users.
 */
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include "Domain/Merge/KeptCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

// Whether nothing at all is at the path (not even a dangling link).
bool absent(const QByteArray& path)
{
    // Only ENOENT counts as absent; with another error, such as a denied permission, the path is
    // treated as taken.
    struct stat status { };
    return ::lstat(path.constData(), &status) != 0 && errno == ENOENT;
}

} // namespace

QString WorkingFileKeeper::besideName(const QString& fullPath, int number)
{
    return fullPath + QStringLiteral(".orvo-mine")
        + (number > 1 ? QLatin1Char('-') + QString::number(number) : QString());
}

QString WorkingFileKeeper::keptFolder(const QString& gitDirectory)
{
    return Domain::KeptCopies::folderIn(gitDirectory);
}

QString WorkingFileKeeper::copyPathIn(const QString& gitDirectory, const QString& treePath)
{
    return keptFolder(gitDirectory) + QLatin1Char('/') + treePath;
}

QStringList WorkingFileKeeper::copiesKept(
    const QString& root, const std::optional<QString>& gitDirectory, const QStringList& untrackedPaths)
{
    QStringList copies;
    if (gitDirectory) {
        QDirIterator files(
            keptFolder(*gitDirectory), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext())
            copies << files.next();
        // The folder walk has no fixed order, so its files are sorted; copies beside files follow
        // in the order given.
        copies.sort();
    }
    // Anchored at the end: "a.txt.orvo-mine" and "a.txt.orvo-mine-2" match, "a.orvo-mine.txt" does
    // not.
    static const QRegularExpression beside(QStringLiteral("\\.orvo-mine(-[0-9]+)?$"));
    for (const QString& path : untrackedPaths) {
        if (beside.match(path).hasMatch())
            copies << QDir(root).filePath(path);
    }
    return copies;
}

WorkingFileKeeper::WorkingFileKeeper(QString fullPath, QString keptPath, QString copyPath)
    : fullPath_(std::move(fullPath))
    , keptPath_(std::move(keptPath))
    , copyPath_(std::move(copyPath))
{
    const QByteArray from = QFile::encodeName(fullPath_);
    const QByteArray to = QFile::encodeName(keptPath_);
    struct stat status { };
    if (::lstat(from.constData(), &status) != 0)
        return;
    existed_ = true;
    // A link or folder counts as existing but is not kept, so putBack answers false for it and
    // keepForUser returns none.
    if (!S_ISREG(status.st_mode))
        return;
    // A hard link shares the file's data, so it preserves the old bytes when the file is replaced,
    // not when it is written in place. QFile::copy does not overwrite, so if keptPath_ is already
    // taken both attempts fail and nothing is kept.
    kept_ = ::link(from.constData(), to.constData()) == 0 || QFile::copy(fullPath_, keptPath_);
}

WorkingFileKeeper::~WorkingFileKeeper()
{
    if (kept_)
        ::unlink(QFile::encodeName(keptPath_).constData());
}

void WorkingFileKeeper::restoreIfGone()
{
    if (!kept_ || !absent(QFile::encodeName(fullPath_)))
        return;
    // The rename uses up the second name, so the flag is cleared and the destructor has nothing to
    // remove.
    if (::rename(QFile::encodeName(keptPath_).constData(), QFile::encodeName(fullPath_).constData()) == 0)
        kept_ = false;
}

bool WorkingFileKeeper::putBack()
{
    const QByteArray path = QFile::encodeName(fullPath_);
    if (!existed_) {
        struct stat status { };
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(path.constData());
        // A folder or link that appeared at the path is left alone, and the answer is then false.
        return absent(path);
    }
    if (!kept_)
        return false;
    // Where git never replaced the file, both names are links to it and rename leaves them be; the destructor then
    // removes the second name.
    if (::rename(QFile::encodeName(keptPath_).constData(), path.constData()) != 0)
        return false;
    // If the second name is gone, the rename really moved it; if it is still there, kept_ stays
    // set for the destructor.
    struct stat kept { };
    if (::lstat(QFile::encodeName(keptPath_).constData(), &kept) != 0)
        kept_ = false;
    return true;
}

std::optional<QString> WorkingFileKeeper::keepForUser()
{
    if (!kept_)
        return std::nullopt;
    // Cleared before any attempt, so the destructor spares the bytes even when no new name can be
    // made and keptPath_ is returned.
    kept_ = false;
    if (!copyPath_.isEmpty())
        QDir().mkpath(QFileInfo(copyPath_).absolutePath());
    // A hard link (or, across file systems, a copy) is made only under a free name, so an earlier copy of the user's
    // is never replaced.
    for (int number = 1; number <= maxBesideNames; ++number) {
        // With copy path "k/a.txt" the tries are "k/a.txt", "k/a.txt-2", up to "k/a.txt-100".
        const QString name = copyPath_.isEmpty()
            ? besideName(fullPath_, number)
            : copyPath_ + (number > 1 ? QLatin1Char('-') + QString::number(number) : QString());
        const QByteArray target = QFile::encodeName(name);
        if (::link(QFile::encodeName(keptPath_).constData(), target.constData()) == 0) {
            ::unlink(QFile::encodeName(keptPath_).constData());
            return name;
        }
        if (errno == EXDEV && absent(target) && QFile::copy(keptPath_, name)) {
            ::unlink(QFile::encodeName(keptPath_).constData());
            return name;
        }
        // Only a taken name leads to the next number; another error ends the search.
        if (errno != EEXIST)
            break;
    }
    return keptPath_;
}

} // namespace Orvo::Infrastructure
