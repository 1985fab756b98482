#pragma once

#include "Domain/Diff/LfsPointer.h"

#include <QByteArray>

namespace Orvo::Tests {

// The text of a Git LFS pointer file to content that no repository has, so a download of it always fails.
inline QByteArray pointerToMissingLfsContent()
{
    return Domain::LfsPointer::versionLine().toUtf8()
        + "\noid sha256:4d7a214614ab2935c943f9e0ff69d22eadbb8f32b1258daaa5e2ca24d17e2393\nsize 12345\n";
}

} // namespace Orvo::Tests
