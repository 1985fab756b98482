/*
 * Reads the stash list in one git run under a time limit and hands the output to StashListParser.
 * The object keeps only its preset runner, and each call works on its own data.
 */
#include "Infrastructure/Git/Stash/CliStashReader.h"

#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/Stash/StashListParser.h"

namespace Orvo::Infrastructure {

CliStashReader::CliStashReader(std::shared_ptr<const GitProcessRunner> runner)
    : preset_(std::move(runner), LocalGitPreset::fsmonitorOff())
{
}

QList<Domain::StashEntry> CliStashReader::readStashes(const QString& root, const Domain::CancellationToken& token) const
{
    return ReadTimeout::run<QList<Domain::StashEntry>>(
        timeLimit,
        [&](const Domain::CancellationToken& limited) {
            // The three NUL-separated fields must match what StashListParser expects, in this
            // order. Git gets the limited token, so the time limit can stop it too.
            const GitResult result = preset_.run(root,
                { QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("--encoding=UTF-8"),
                    QStringLiteral("--format=%H%x00%gs%x00%at") },
                limited);
            return StashListParser::parse(QString::fromUtf8(result.standardOutput));
        },
        token);
}

} // namespace Orvo::Infrastructure
