#pragma once

#include "Domain/Status/FileStatus.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace Orvo::Domain {

// Finds the untracked files that a checkout or restore writing some paths would overwrite.
class OverwrittenUntracked {
public:
    OverwrittenUntracked() = delete;

    // The path of every untracked row, in row order, that is one of the written paths, a folder of
    // one of them, or lies inside a folder that is one of them. Paths are compared byte for byte.
    static QList<GitPath> of(const QList<FileStatus>& rows, const QList<GitPath>& written);

    // The byte prefixes before each '/' of a path, in order: a/b/c gives a, then a/b.
    static QList<QByteArray> folders(QByteArrayView path);
};

} // namespace Orvo::Domain
