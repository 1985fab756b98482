/*
 * Puts the outcome of looking for git, and the facts of the git in use, into words. A finding goes
 * through problem or forgotten, which give the empty text when there is nothing to say. An
 * installation goes through facts, which passes a configured credential helper on to helperName,
 * and that cuts the helper's command down to a short name. The functions share no state that
 * changes between calls.
 */
#include "Domain/Views/GitSetupText.h"

#include "Domain/Setup/GitFeatures.h"
#include "Domain/Setup/GitFinding.h"

namespace Orvo::Domain::GitSetupText {

namespace {

// "2.43"
QString minimumTwoParts()
{
    // Both install sentences take the number from here, so they follow minimumGitVersion when it
    // changes.
    return QString::number(minimumGitVersion.major) + u'.' + QString::number(minimumGitVersion.minor);
}

bool isBlank(QChar character)
{
    return character == u' ' || character == u'\t';
}

// The helper's first word: quoted up to the closing quote, otherwise up to the first blank; a backslash before
// a blank keeps the blank in the word.
QString firstWord(const QString& helper)
{
    const bool quoted = helper.startsWith(u'"');
    QString word;
    word.reserve(helper.size());
    // Starting at 1 for a quoted helper skips the opening quote, which would otherwise end the
    // word at once.
    for (qsizetype index = quoted ? 1 : 0; index < helper.size(); ++index) {
        const QChar character = helper.at(index);
        if (character == u'\\' && index + 1 < helper.size() && isBlank(helper.at(index + 1))) {
            word += helper.at(++index);
            continue;
        }
        // Blanks inside quotes belong to the word. Without a closing quote the word runs to the
        // end of the text.
        if (quoted ? character == u'"' : isBlank(character))
            break;
        word += character;
    }
    return word;
}

QString originText(GitOrigin origin)
{
    switch (origin) {
    case GitOrigin::Path: return QStringLiteral("In a folder of the PATH");
    case GitOrigin::InstallFolder: return QStringLiteral("In a standard install folder");
    case GitOrigin::Chosen: return QStringLiteral("Chosen by you");
    default: return QString();
    }
}

QString signingText(CommitSigning signing)
{
    switch (signing) {
    case CommitSigning::OpenPgp: return QStringLiteral("With a GPG key");
    case CommitSigning::Ssh: return QStringLiteral("With an SSH key");
    case CommitSigning::X509: return QStringLiteral("With an X.509 certificate");
    case CommitSigning::None: return QStringLiteral("No");
    default: return QString();
    }
}

} // namespace

const QUrl& downloadPage()
{
    static const QUrl address(QStringLiteral("https://git-scm.com/downloads"));
    return address;
}

QString problem(const GitFinding& finding)
{
    switch (finding.problem) {
    case GitProblem::Missing:
        return QLatin1String("No Git was found on this computer. Install Git ") + minimumTwoParts()
            + QLatin1String(" or newer, or choose the git you already have.");
    case GitProblem::TooOld: {
        // The finding may come without a git, so version and path fall back to empty texts instead
        // of being read through nothing.
        const QString version = finding.git ? finding.git->version.toString() : QString();
        const QString path = finding.git ? finding.git->path : QString();
        return QLatin1String("Git ") + version + QLatin1String(" at ") + path
            + QLatin1String(" is older than Orvo works with. Install Git ") + minimumTwoParts()
            + QLatin1String(" or newer, or choose the git of a newer one.");
    }
    case GitProblem::NotGit:
        return QStringLiteral(
            "The chosen file does not run as Git. Choose the git of a Git installation, or install Git.");
    default: return QString();
    }
}

QString forgotten(const GitFinding& finding)
{
    if (finding.runs())
        return QString();
    return QStringLiteral("Orvo found no other Git, so it keeps running the chosen one.");
}

QList<Fact> facts(const GitInstallation& installation, const std::optional<GitFeatures>& features)
{
    QList<Fact> list;
    // Three rows are appended in any case and three more with features; keep the numbers in step
    // with the appends below.
    list.reserve(features ? 6 : 3);
    list.append(Fact { .label = QStringLiteral("Program"), .value = installation.path });
    list.append(Fact { .label = QStringLiteral("Version"), .value = installation.version.toString() });
    list.append(Fact { .label = QStringLiteral("Found"), .value = originText(installation.origin) });
    // Without features the list ends here, so unknown values are not shown as "Not installed" or
    // "None".
    if (!features)
        return list;
    list.append(Fact { .label = QStringLiteral("Git LFS"),
        .value = features->lfs ? QStringLiteral("Installed") : QStringLiteral("Not installed") });
    list.append(Fact { .label = QStringLiteral("Credential helper"),
        .value = features->credentialHelper ? helperName(*features->credentialHelper) : QStringLiteral("None") });
    list.append(Fact { .label = QStringLiteral("Signs commits"), .value = signingText(features->signing) });
    return list;
}

QString helperName(const QString& helper)
{
    // Git runs a helper that starts with "!" as a shell snippet, so there is no program file to
    // take a name from.
    if (helper.startsWith(u'!'))
        return QStringLiteral("A custom script");
    // Arguments go first, then the folder, the extension and the prefix:
    // "/usr/bin/git-credential-manager.exe get" becomes the path alone, then
    // "git-credential-manager.exe", "git-credential-manager" and at last "manager".
    QString name = firstWord(helper);
    // Without a slash lastIndexOf gives -1, so zero characters are removed and the name stays
    // whole.
    name.remove(0, name.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    static const QLatin1String prefix("git-credential-");
    if (name.size() > 14 && name.startsWith(prefix))
        return name.mid(prefix.size());
    return name;
}

} // namespace Orvo::Domain::GitSetupText
