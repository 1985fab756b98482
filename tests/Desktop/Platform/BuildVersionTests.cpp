/*
 * Checks that the program's version reads as three dotted numbers, optionally followed by a plus
 * sign and twelve lowercase hexadecimal digits.
 */
#include "Desktop/Platform/BuildVersion.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

TEST(BuildVersionTest, IsTheVersionNumberAndTheSourceRevision)
{
    const QString version = Desktop::BuildVersion::value();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+(\\+[0-9a-f]{12})?$")).match(version).hasMatch())
        << version.toStdString();
}

} // namespace
} // namespace Orvo::Tests
