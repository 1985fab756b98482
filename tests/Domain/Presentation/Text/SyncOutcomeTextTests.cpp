/*
 * Pins the sentences that report how a synchronization ended, what it is waiting for, or what the
 * user has to choose first, including the account selection and submodule messages. The rows run
 * independently through one inherited check, and most take no argument, so their text is a
 * constant. The exceptions are the wording that names the activity and the timeout message, which
 * formats a duration.
 */
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Support/CaseNames.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Exists to give the rows a separate suite name, which must stay unique in the test program.
class SyncOutcomeSentences : public Orvo::Tests::TextCaseTest { };

// Runs once for each row below; a failing row is reported under its own name and does not stop the
// others.
TEST_P(SyncOutcomeSentences, AreExact)
{
    check();
}

// The silence rows cover how a duration is worded. Without an argument the text says 2 minutes; 60
// seconds becomes "1 minute" in the singular; 20 and 90 stay in seconds. The 90 case matters
// because dividing by 60 alone would give 1 and lose half a minute. The word passed to the
// unsupported-state text lands at the end, after "before". The checking-target row spells its last
// character as UTF-8 bytes, so it needs fromUtf8 to become one character.
INSTANTIATE_TEST_SUITE_P(SyncOutcome, SyncOutcomeSentences,
    testing::Values(
        TextCase { "StateUnsupported",
            [] { return SyncOutcomeText::stateUnsupported(QStringLiteral("synchronizing")); },
            "The repository changed or has an unsupported state. Refresh and review before synchronizing." },
        TextCase { "ServerSilent", [] { return SyncOutcomeText::serverSilent(); },
            "The server sent nothing for 2 minutes, so Orvo stopped waiting. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "ServerSilentForSeconds", [] { return SyncOutcomeText::serverSilent(std::chrono::seconds(20)); },
            "The server sent nothing for 20 seconds, so Orvo stopped waiting. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "ServerSilentForAMinute", [] { return SyncOutcomeText::serverSilent(std::chrono::seconds(60)); },
            "The server sent nothing for 1 minute, so Orvo stopped waiting. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "ServerSilentForNinetySeconds",
            [] { return SyncOutcomeText::serverSilent(std::chrono::seconds(90)); },
            "The server sent nothing for 90 seconds, so Orvo stopped waiting. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "Canceled", [] { return SyncOutcomeText::canceled(); },
            "Synchronization canceled. Fetched references may already have changed; status is being refreshed." },
        TextCase { "CouldNotFinish", [] { return SyncOutcomeText::couldNotFinish(); },
            "Synchronization could not finish. Check the repository, remote configuration, network and existing Git "
            "credentials, then refresh." },
        TextCase { "ChooseRemote", [] { return SyncOutcomeText::chooseRemote(); },
            "Choose a remote and review its synchronization target." },
        TextCase { "CheckingTarget", [] { return SyncOutcomeText::checkingTarget(); },
            QString::fromUtf8("Checking repository and synchronization target\xE2\x80\xA6") },
        TextCase { "ConfigurationChanged", [] { return SyncOutcomeText::configurationChanged(); },
            "The remote configuration changed since it was last read. Review the synchronization target and retry." },
        TextCase { "AccountSelectionChanged", [] { return SyncOutcomeText::accountSelectionChanged(); },
            "The account selection changed or needs review. Choose and save the account before syncing." },
        TextCase { "AccountSelectionUnavailable", [] { return SyncOutcomeText::accountSelectionUnavailable(); },
            "Account selection is unavailable in this session." },
        TextCase { "AccountSelectionSaved", [] { return SyncOutcomeText::accountSelectionSaved(); },
            "Account selection saved for this remote. Your Git commit author is unchanged." },
        TextCase { "ChooseUpstream", [] { return SyncOutcomeText::chooseUpstream(); },
            "Choose an upstream branch for the current committed branch. No synchronization target is inferred." },
        TextCase { "RemoteCommitsNeverHad", [] { return SyncOutcomeText::remoteCommitsNeverHad(); },
            "The remote branch has commits this branch never had. Pull them first; nothing was sent." },
        TextCase { "SubmodulesIncomplete", [] { return SyncOutcomeText::submodulesIncomplete(); },
            "Git could not update every submodule. Review the details below." },
        TextCase { "SubmodulesUpdated", [] { return SyncOutcomeText::submodulesUpdated(); },
            "Submodules are at the commits this branch records." }),
    Orvo::Tests::CaseName());

} // namespace
