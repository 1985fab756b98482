#pragma once

#include "Support/Files.h"
#include "Support/GitRunners.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace Orvo::Tests {

inline QString sha256Text(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace Orvo::Tests
