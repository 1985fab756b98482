/*
 * Asks git var for an identity and takes the name and e-mail out of its answer, giving nothing
 * when git fails or the line has another form.
 */
#include "Infrastructure/Git/Read/GitIdentityReader.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitIdentity;

GitIdentityReader::GitIdentityReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<GitIdentity> GitIdentityReader::read(
    const QString& root, const QString& variable, const CancellationToken& token) const
{
    GitRunOptions options;
    options.environment = runner_.with(std::nullopt);
    options.literalPathspecs = true;
    const GitResult result
        = runner_.runner().run(root, runner_.preset().arguments({ QStringLiteral("var"), variable }), token, options);
    if (result.exitCode != 0)
        return std::nullopt;
    return fromVarLine(GitBytes::text(result.standardOutput));
}

std::optional<GitIdentity> GitIdentityReader::fromVarLine(const QString& line)
{
    // Searching from the end passes over the date and time zone after the address. In "A B <c> 0
    // +0000" close is 6 and open is 4, giving name "A B" and e-mail "c".
    const qsizetype close = line.lastIndexOf(u'>');
    if (close < 0)
        return std::nullopt;
    const qsizetype open = close == 0 ? -1 : line.lastIndexOf(u'<', close - 1);
    // Refuses a line that starts with '<' and an empty "<>", where close - open is 1.
    if (open < 1 || close - open < 2)
        return std::nullopt;
    QString name = line.first(open);
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isSpace())
        --end;
    name.truncate(end);
    return GitIdentity { .name = name, .email = line.mid(open + 1, close - open - 1) };
}

} // namespace Orvo::Infrastructure
