/*
 * Supplies the sentences for the progress and the results of synchronising with a remote. Some are
 * composed around fragments from the caller, so the caller's punctuation has to fit the text
 * around it. The fixed ones are built on the first call, kept in function-local statics and
 * returned by reference. A time limit is put into words by silence(), and both forms of
 * serverSilent() depend on it.
 */
#include "Domain/Presentation/Text/SyncOutcomeText.h"

using namespace Qt::StringLiterals;

namespace Orvo::Domain::SyncOutcomeText {

namespace {

// Only words the limit, as "2 minutes", when serverSilent() is called without one; no timer here
// uses it. A transfer that ran under another limit needs the overload that takes it.
constexpr int silentMinutes = 2;
// The upper bound quoted by mappingCount(); the number is only worded here, not enforced.
constexpr int mostMappings = 32;

} // namespace

// The action is a phrase without a period that can follow "before", such as "updating submodules".
QString stateUnsupported(const QString& action)
{
    return QStringLiteral("The repository changed or has an unsupported state. Refresh and review before ") + action
        + QLatin1Char('.');
}

QString destinationUnreadable(const QString& reason)
{
    // The reason has to be a full sentence with its own period, since only spaces set it apart
    // from the text on either side.
    return QStringLiteral("The push destination could not be read. ") + reason + QStringLiteral(" Nothing was sent.");
}

QString overlappingNames(const QString& first, const QString& second)
{
    return QStringLiteral("The names of remotes ") + first + QStringLiteral(" and ") + second
        + QStringLiteral(" overlap, so their remote-tracking branches mix. Rename one of them before synchronizing.");
}

const QString& serverSilent()
{
    // Passing a duration selects the overload below, so both forms share one wording and this one
    // is composed only once.
    static const QString text = serverSilent(std::chrono::minutes(silentMinutes));
    return text;
}

QString serverSilent(std::chrono::milliseconds limit)
{
    return QStringLiteral("The server sent nothing for ") + silence(limit)
        + QStringLiteral(", so Orvo stopped waiting. Check the connection or the sign-in, then try again.");
}

QString silence(std::chrono::milliseconds limit)
{
    // Only a count of exactly 1 drops the "s"; zero takes the plural, as in "0 milliseconds".
    const auto counted = [](qint64 count, const char* unit) {
        return QString::number(count) + u' ' + QLatin1String(unit) + (count == 1 ? QString() : QStringLiteral("s"));
    };
    // The cast cuts off the fraction, so 1500 ms reads "1 second", while 999 ms gives zero seconds
    // and is worded in milliseconds.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    // Minutes are used only when nothing is left over: 120 seconds read "2 minutes", but 90 stay
    // "90 seconds". The lower bound of 60 keeps zero out, as it would also pass the remainder
    // test.
    if (seconds >= 60 && seconds % 60 == 0)
        return counted(seconds / 60, "minute");
    if (seconds >= 1)
        return counted(seconds, "second");
    return counted(limit.count(), "millisecond");
}

const QString& mappingCount()
{
    static const QString text = QStringLiteral("A remote needs between 1 and ") + QString::number(mostMappings)
        + QStringLiteral(" supported branch fetch mappings.");
    return text;
}

const QString& canceled()
{
    // A fetch may have moved remote-tracking branches before it was stopped, so the sentence must
    // not promise that nothing changed.
    static const QString text = QStringLiteral(
        "Synchronization canceled. Fetched references may already have changed; status is being refreshed.");
    return text;
}

const QString& couldNotFinish()
{
    static const QString text = QStringLiteral("Synchronization could not finish. Check the repository, remote "
                                               "configuration, network and existing Git credentials, then refresh.");
    return text;
}

const QString& chooseRemote()
{
    static const QString text = QStringLiteral("Choose a remote and review its synchronization target.");
    return text;
}

const QString& checkingTarget()
{
    // The _s suffix makes a QString from the literal and needs the using directive at the top.
    static const QString text = u"Checking repository and synchronization target…"_s;
    return text;
}

const QString& configurationChanged()
{
    static const QString text = QStringLiteral(
        "The remote configuration changed since it was last read. Review the synchronization target and retry.");
    return text;
}

const QString& accountSelectionChanged()
{
    static const QString text
        = QStringLiteral("The account selection changed or needs review. Choose and save the account before syncing.");
    return text;
}

const QString& accountSelectionUnavailable()
{
    static const QString text = QStringLiteral("Account selection is unavailable in this session.");
    return text;
}

const QString& accountSelectionSaved()
{
    static const QString text
        = QStringLiteral("Account selection saved for this remote. Your Git commit author is unchanged.");
    return text;
}

const QString& chooseUpstream()
{
    static const QString text = QStringLiteral(
        "Choose an upstream branch for the current committed branch. No synchronization target is inferred.");
    return text;
}

const QString& remoteCommitsNeverHad()
{
    static const QString text
        = QStringLiteral("The remote branch has commits this branch never had. Pull them first; nothing was sent.");
    return text;
}

const QString& submodulesIncomplete()
{
    static const QString text = QStringLiteral("Git could not update every submodule. Review the details below.");
    return text;
}

const QString& submodulesUpdated()
{
    static const QString text = QStringLiteral("Submodules are at the commits this branch records.");
    return text;
}

} // namespace Orvo::Domain::SyncOutcomeText
