/*
 * Finds submodules in two places: the declarations in ".gitmodules", read with git config, and the
 * gitlink entries of the index, read with git ls-files. Both accept any exit code and work from
 * whatever git printed, so a failed run shows up as fewer results. Lookups of concrete paths are
 * split into batches that share one listing method with the pathspec lookups.
 */
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Parsing/GitEntries.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"
#include "Infrastructure/Git/Parsing/PathBatches.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

QList<SubmodulePaths::Submodule> SubmodulePaths::listed(
    const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token)
{
    // Asked here because without a ".gitmodules" file the method returns before any git run could
    // notice the cancellation.
    token.throwIfCancellationRequested();
    if (!QFileInfo(QDir(root).filePath(QStringLiteral(".gitmodules"))).isFile())
        return {};

    // Any exit code is accepted because git config also exits with non-zero when no key matches.
    const GitResult result = runner.run(root,
        { QStringLiteral("config"), QStringLiteral("--file"), QStringLiteral(".gitmodules"), QStringLiteral("--null"),
            QStringLiteral("--get-regexp"), QStringLiteral("^submodule\\..*\\.(path|update)$") },
        token, { .allowedExit = AllowedExit::any });
    GitConfiguration configuration;
    try {
        configuration = GitConfiguration(GitConfigParser::parse(result.standardOutput));
    } catch (const Domain::FormatException&) {
        return {};
    }

    const QString prefix = QStringLiteral("submodule.");
    const QString suffix = QStringLiteral(".path");
    QList<Submodule> submodules;
    for (const GitConfigEntry& entry : configuration.rawEntries()) {
        // Prefix and suffix may not share their dot: "submodule.path" has 14 characters, fewer
        // than 10 + 5, and would give a name of length -1 below.
        if (!entry.key.endsWith(suffix) || !entry.key.startsWith(prefix)
            || entry.key.size() < prefix.size() + suffix.size())
            continue;
        // "submodule.libs/a.path" has 21 characters; without the first 10 and the last 5, the 6 of
        // "libs/a" remain.
        const QString name = entry.key.sliced(prefix.size(), entry.key.size() - prefix.size() - suffix.size());
        // Values are looked up by key and not taken from the entry, so a key that occurs twice
        // among the entries gives two equal elements.
        submodules.append(Submodule { name, configuration.value(prefix + name + suffix),
            configuration.value(prefix + name + QStringLiteral(".update")) });
    }
    return submodules;
}

QStringList SubmodulePaths::gitlinks(const PresetGitRunner& runner, const QString& root, const QStringList& paths,
    const Domain::CancellationToken& token)
{
    QStringList found;
    for (const QStringList& batch : PathBatches::of(paths))
        found.append(gitlinksOf(runner, root, batch, true, token));
    return found;
}

QStringList SubmodulePaths::gitlinksOf(const PresetGitRunner& runner, const QString& root, const QStringList& pathspecs,
    bool literalPathspecs, const Domain::CancellationToken& token)
{
    QStringList arguments { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"),
        QStringLiteral("--") };
    arguments.append(pathspecs);
    const GitResult result
        = runner.run(root, arguments, token, { .allowedExit = AllowedExit::any, .pathspecMagic = !literalPathspecs });

    // Declared outside the try block, so paths gathered before a FormatException are still
    // returned. Duplicates are not removed.
    QStringList found;
    try {
        for (const QByteArray& record : NulRecordReader::records(result.standardOutput)) {
            if (!GitEntries::isGitlink(record))
                continue;
            // The path follows the first tab: "160000 <id> 0", a tab and "libs/a" give "libs/a".
            // With "-z" git leaves paths unquoted, so a later tab belongs to the path.
            const qsizetype tab = record.indexOf('\t');
            if (tab >= 0)
                found.append(GitBytes::decodeLenient(QByteArrayView(record).sliced(tab + 1)));
        }
    } catch (const Domain::FormatException&) {
        // An unterminated tail is what a stopped git leaves; the complete records count.
    }
    return found;
}

} // namespace Orvo::Infrastructure
