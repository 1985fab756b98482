#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// Everything needed to start one git process: started directly, never through a shell,
// with its three standard streams on pipes.
struct GitStartInfo {
    // File name (looked up on PATH) or path of the program.
    QString program;
    // Folder the process starts in; empty keeps the current folder.
    QString workingFolder;
    // The arguments after the program name, each passed as one argument.
    QStringList arguments;
    // The complete environment of the process, as NAME=VALUE entries. Bytes, as the
    // operating system hands them over: an inherited value is never decoded, so a variable
    // that is not valid UTF-8 reaches git unchanged.
    QByteArrayList environment;

    bool operator==(const GitStartInfo&) const = default;
};

} // namespace Orvo::Infrastructure
