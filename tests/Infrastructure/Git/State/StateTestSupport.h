/*
 * Helpers for the state tests: one puts exact bytes on disk and throws on failure, so that no test
 * goes on with a partly written file, and the other gives the expected text of a hash.
 */
#pragma once

#include "Support/GitRunners.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <stdexcept>

namespace Orvo::Tests {

// Writes a file, creating its folders.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline QString sha256Text(const QByteArray& bytes)
{
    // Upper case is needed because the text is compared, letter case included, with what
    // StateFile::fingerprint returns.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace Orvo::Tests
