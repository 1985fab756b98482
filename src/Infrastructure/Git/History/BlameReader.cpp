/*
 * Runs git blame for one file and hands its output to BlamePorcelain while git is still writing
 * it. readBlame first checks the revision, then does the rest under one time limit: ignoreFiles
 * asks git's configuration for ignore lists, and the blame run follows with the ones that exist.
 */
#include "Infrastructure/Git/History/BlameReader.h"

#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/History/BlamePorcelain.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

BlameReader::BlameReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

Domain::FileBlame BlameReader::readBlame(const QString& root, const std::optional<QString>& revision,
    const QString& path, const Domain::BlameOptions& options, const Domain::CancellationToken& token,
    const Domain::BlameFirstLines& first) const
{
    // The revision stands before the "--" on the command line, where text starting with a dash
    // would be taken as an option.
    if (revision)
        Domain::GitObjectId::validate(*revision);
    return ReadTimeout::run<Domain::FileBlame>(
        readLimit,
        [&](const Domain::CancellationToken& limited) {
            // --no-ignore-revs-file empties the list git took from its configuration, where a
            // missing file would fail the blame. It must stay ahead of the files added back below,
            // or it would drop them too.
            QStringList arguments { QStringLiteral("-c"), QStringLiteral("core.quotePath=false"),
                QStringLiteral("blame"), QStringLiteral("--porcelain"), QStringLiteral("--encoding=UTF-8"),
                QStringLiteral("--no-ignore-revs-file") };
            arguments += ignoreFiles(root, limited);
            if (options.ignoreWhitespace)
                arguments += QStringLiteral("-w");
            if (options.detectMoves)
                arguments += QStringLiteral("-C");
            if (revision)
                arguments += *revision;
            arguments += QStringLiteral("--");
            arguments += path;
            // Read as it comes: the output of a long file may be far larger than one run's output limit.
            return runner_.stream<Domain::FileBlame>(
                root, arguments,
                [&first](GitOutputStream& output, const Domain::CancellationToken& reading) {
                    GitRecordStream lines(output, '\n');
                    return BlamePorcelain::read(lines, reading, first);
                },
                limited);
        },
        token);
}

QStringList BlameReader::ignoreFiles(const QString& root, const Domain::CancellationToken& token) const
{
    // git config exits with 1 when the key is not set; that is an ordinary answer here and yields
    // no arguments.
    const GitResult configured = runner_.run(root,
        { QStringLiteral("config"), QStringLiteral("--get-all"), QStringLiteral("--path"),
            QStringLiteral("blame.ignoreRevsFile") },
        token, { .allowedExit = AllowedExit::zeroOrOne });
    QStringList arguments;
    const QDir folder(root);
    // Without SkipEmptyParts the text after the last line feed would resolve to the root folder,
    // which exists, and add an option with no file name.
    for (const QString& entry : GitBytes::decodeLenient(configured.standardOutput).split(u'\n', Qt::SkipEmptyParts)) {
        if (QFileInfo::exists(folder.filePath(entry)))
            arguments += QStringLiteral("--ignore-revs-file=") + entry;
    }
    return arguments;
}

} // namespace Orvo::Infrastructure
