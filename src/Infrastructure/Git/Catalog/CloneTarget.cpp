/*
 * Turns a clone request into a checked address and folder or into the sentence that refuses it,
 * and turns the output of a failed clone into advice. The checks run in order, address before
 * folder, and the first that fails decides the answer. They read the disk but write nothing, so a
 * refusal leaves no trace.
 */
#include "Infrastructure/Git/Catalog/CloneTarget.h"

#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Git/Diagnostics/GitFailureText.h"
#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

CloneTargetResolution refused(const char* sentence)
{
    return { .target = std::nullopt, .refusal = QString::fromUtf8(sentence) };
}

} // namespace

bool CloneTarget::isSource(const QString& text)
{
    if (Domain::RemoteUrls::isValidAddress(text))
        return true;
    // The path must be absolute because git is started in the target's parent folder, where a
    // relative source would lead elsewhere.
    return QDir::isAbsolutePath(text) && !hasControlCharacter(text) && QFileInfo(text).isDir();
}

CloneTargetResolution CloneTarget::resolve(const Domain::CloneRequest& request)
{
    // The clone operation trims cloneUrl in the same way when it asks for credentials, so both
    // work with the same address.
    const QString address = request.cloneUrl.trimmed();
    if (!isSource(address))
        return refused("The repository address is not valid.");
    const QString typed = request.targetFolder.trimmed();
    if (typed.isEmpty())
        return refused("Enter a local folder for the clone.");
    if (!QDir::isAbsolutePath(typed) || hasControlCharacter(typed))
        return refused("Enter the full path of a folder for the clone.");
    // Cleaning drops a trailing slash, which the parent depends on: "/home/me/x/../repo/" becomes
    // "/home/me/repo" with the parent "/home/me", while the slash would make the folder its own
    // parent.
    const QString folder = QDir::cleanPath(typed);
    const QFileInfo info(folder);
    // A link to nothing is there too, although nothing is where it leads.
    if ((info.exists() || info.isSymLink()) && !info.isDir())
        return refused("A file already exists at this path. Choose a folder.");
    // Hidden and system entries count too, so a folder that holds nothing but ".git" or a broken
    // link is not taken for empty.
    if (info.isDir()
        && !QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return refused("Choose an empty or new folder for the clone.");
    // An empty drive passes the checks above, but a root has no parent folder to start git in.
    if (info.isRoot())
        return refused("Choose a folder inside a drive or your home directory.");
    return { .target = CloneTarget { .address = address, .folder = folder, .parent = info.absolutePath() },
        .refusal = std::nullopt };
}

QString CloneFailureText::explain(const QString& text)
{
    // Asked before the table, so output that names a missing repository gets this answer even when
    // it also holds one of the table's phrases.
    if (GitOutputExpressions::namesMissingRepository(text))
        return QStringLiteral("The host has no repository at this address, or the account in use cannot see it. "
                              "Check the address and the account, then retry.");
    // One output can hold phrases of two rows: "unable to access" and "returned error: 403" come
    // together when a host refuses over HTTP. Keep the authentication row above the network row.
    static const GitFailureTable table {
        { { QStringLiteral("could not create work tree dir") },
            QStringLiteral("Git could not create the folder for the clone. Choose another folder, then retry.") },
        { { QStringLiteral("Authentication failed"), QStringLiteral("Permission denied"),
              QStringLiteral("could not read Username"), QStringLiteral("HTTP 403"),
              QStringLiteral("returned error: 403") },
            QStringLiteral("Git authentication failed. Check the account in Settings and its repository permissions, "
                           "or your existing Git credentials and SSH agent.") },
        { { QStringLiteral("Could not resolve host"), QStringLiteral("unable to access") },
            QStringLiteral(
                "The repository address could not be reached. Check your network and the address, then retry.") },
        { { QStringLiteral("already exists") },
            QStringLiteral("The target folder already exists and is not empty. Choose another folder.") },
    };
    return GitFailureText::classify(
        text, table, QStringLiteral("Git could not clone this repository. Review the details below, then retry."));
}

} // namespace Orvo::Infrastructure
