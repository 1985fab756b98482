#pragma once

#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// The plain local runner over the git on PATH.
inline Infrastructure::PresetGitRunner plainRunner(const QString& gitPath = QStringLiteral("git"))
{
    auto runner = std::make_shared<const Infrastructure::GitProcessRunner>(
        std::make_shared<Infrastructure::GitExecutable>(gitPath));
    return Infrastructure::PresetGitRunner(runner, Infrastructure::LocalGitPreset::plain());
}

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
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace Orvo::Tests
