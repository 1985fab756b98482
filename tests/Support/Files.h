#pragma once

#include "Support/TestRepository.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <stdexcept>

namespace Orvo::Tests {

// The bytes of a file; none when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file whole, creating its folders; throws when it cannot.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The path of a file in the repository's git directory.
inline QString gitFile(const TestRepository& repository, const QString& name)
{
    return QDir(repository.gitDir()).filePath(name);
}

} // namespace Orvo::Tests
