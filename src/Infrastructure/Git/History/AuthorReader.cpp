/*
 * Runs one git log that prints a name and an email per commit and splits the output into
 * identities.
 */
#include "Infrastructure/Git/History/AuthorReader.h"

namespace Orvo::Infrastructure {

using namespace Qt::StringLiterals;

AuthorReader::AuthorReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QList<Domain::GitIdentity> AuthorReader::readAuthors(const QString& root, const Domain::CancellationToken& token) const
{
    // A NUL separates the two fields because neither can contain one, whereas a space may be part
    // of a name.
    const GitResult result = runner_.run(root,
        { u"log"_s, u"-n"_s, QString::number(commits), u"--no-show-signature"_s, u"--encoding=UTF-8"_s,
            u"--format=%aN%x00%aE"_s, u"HEAD"_s, u"--"_s },
        token);
    const QString text = QString::fromUtf8(result.standardOutput);
    QList<Domain::GitIdentity> authors;
    // Skips the empty piece after the last LF. A commit with empty name and email still has its
    // NUL, so it is kept.
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype nul = line.indexOf(QChar(u'\0'));
        authors.append(nul < 0
                ? Domain::GitIdentity { .name = line.toString(), .email = {} }
                : Domain::GitIdentity { .name = line.first(nul).toString(), .email = line.sliced(nul + 1).toString() });
    }
    return authors;
}

} // namespace Orvo::Infrastructure
