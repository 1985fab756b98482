#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace Orvo::Tests {

// Writes `content` as the whole file at `path`, in a folder that must exist; a file that cannot be opened
// fails the test.
inline void overwriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace Orvo::Tests
