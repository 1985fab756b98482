/*
 * Drives probe runs two ways and checks both the exit code and the exact output. Table cases and
 * two single tests start the built executable in a prepared ProbeEnvironment, while the dispatcher
 * and account tests call the probe classes inside the test process. A run is always prepared
 * first, then started, then judged by its exit code, its output and sometimes by what it left
 * behind. For that last part the helpers look at the live processes in /proc and at the entries of
 * the keyring. The keyring test and its search share the session bus address of the test process,
 * so the private keyring has to start before either uses it.
 */
#include "Desktop/Diagnostics/Probes/AccountProbe.h"
#include "Desktop/Diagnostics/Probes/Phase0Probes.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"

#include "Desktop/Diagnostics/ProbeRuns.h"
#include "Support/CaseNames.h"
#include "Support/PrivateKeyring.h"
#include "Support/ScopedEnvironment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvo::Tests {
namespace {

// One run of the built executable and everything it must print.
struct ExecutableCase {
    std::string name;
    QStringList arguments;
    // May be empty, for a run in the plain environment; the test asks before calling, since
    // calling an empty std::function throws.
    std::function<void(ProbeEnvironment&)> prepare;
    // In these cases 0 is a pass, 1 a failed probe, 2 refused arguments or a refused askpass
    // context, and 3 a vault that is unavailable.
    int exitCode;
    // Compared byte for byte, with the line feed that ends each line; an empty array means that
    // nothing at all may be printed.
    QByteArray output;
};

// GoogleTest finds this by argument-dependent lookup and shows the name when a case fails; without
// it the struct would be dumped as raw bytes.
void PrintTo(const ExecutableCase& run, std::ostream* out)
{
    *out << run.name;
}

class HeadlessRuns : public testing::TestWithParam<ExecutableCase> { };

TEST_P(HeadlessRuns, PrintExactlyTheirLinesAndExitWithTheirCode)
{
    ProbeEnvironment environment;
    // Preparation has to come before the run, as it edits the variables or replaces the git that
    // the run will meet.
    if (GetParam().prepare)
        GetParam().prepare(environment);
    const ExecutableRun run = environment.run(GetParam().arguments);
    // Both checks are EXPECT, so a wrong code doesn't hide a wrong output, and each failure brings
    // the error text of the run with it.
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.error.toStdString();
    EXPECT_EQ(run.output, GetParam().output) << run.error.toStdString();
    probeLines(run.output);
}

// Shared with the dispatcher test below, so the executable and a direct call are held to the same
// refusal.
const QByteArray usageLine = "{\"Probe\":\"usage\",\"Result\":\"Unknown probe arguments\"}\n";

// The cases cover refused arguments, askpass mode, and the auth, account, process and vault probes
// with a real, faked or absent git. Several share an exit code, so the output is what tells them
// apart: a missing git and a git that answers nothing both give 1, but the first ends in
// SystemException and the second in a diagnostic line followed by InvalidOperationException.
INSTANTIATE_TEST_SUITE_P(Executable, HeadlessRuns,
    testing::Values(ExecutableCase { "ProbeWithASecondArgument",
                        { QStringLiteral("--vault-probe"), QStringLiteral("extra") }, {}, 2, usageLine },
        ExecutableCase { "UnknownProbe", { QStringLiteral("--nope-probe") }, {}, 2, usageLine },
        ExecutableCase {
            "ProbeThenUiSmoke", { QStringLiteral("--vault-probe"), QStringLiteral("--ui-smoke") }, {}, 2, usageLine },
        // Git's askpass program: no probe runs, and outside a git run its context is refused.
        ExecutableCase { "AskPassWinsOverAProbe", { QStringLiteral("--vault-probe") },
            [](ProbeEnvironment& environment) {
                // The variable outranks the probe argument. Exit code 2 is also that of the usage
                // refusals, and only the empty output shows that another path was taken.
                environment.variables().insert(QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1"));
            },
            2, QByteArray() },
        ExecutableCase { "AuthProbe", { QStringLiteral("--auth-probe") }, {}, 0,
            "{\"Probe\":\"auth\",\"Result\":\"Synthetic two-account Git askpass passed\"}\n" },
        // Without a desktop session's runtime folder the askpass socket goes to one made in the temporary folder.
        ExecutableCase { "AuthProbeWithoutARuntimeFolder", { QStringLiteral("--auth-probe") },
            [](ProbeEnvironment& environment) {
                // Taken by reference so that the edits reach the environment of the run; a copy
                // would leave it as it was.
                QProcessEnvironment& variables = environment.variables();
                // The folder has to be read before the next line removes its variable, or TMPDIR
                // would be set to an empty string.
                variables.insert(QStringLiteral("TMPDIR"), variables.value(QStringLiteral("XDG_RUNTIME_DIR")));
                variables.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            },
            0, "{\"Probe\":\"auth\",\"Result\":\"Synthetic two-account Git askpass passed\"}\n" },
        ExecutableCase { "AuthProbeWithAGitThatAnswersNothing", { QStringLiteral("--auth-probe") },
            [](ProbeEnvironment& environment) { environment.fakeGit("exit 0\n"); }, 1,
            "{\"Probe\":\"synthetic-auth-diagnostic\",\"Result\":\"Git exit=0; cannot-run=False; cannot-read=False; "
            "terminal-disabled=False; output-length=0\"}\n"
            "{\"Probe\":\"failure\",\"Result\":\"InvalidOperationException\"}\n" },
        ExecutableCase { "AuthProbeWithAGitThatCannotRunItsAskPass", { QStringLiteral("--auth-probe") },
            [](ProbeEnvironment& environment) {
                // The shell of the fake git expands $GIT_ASKPASS, not C++. Both messages go to
                // standard error, so the diagnostic reports output-length=0 while all three of its
                // flags are True. The 128 shows up only inside that diagnostic; the probe itself
                // still exits with 1.
                environment.fakeGit("echo \"error: cannot run $GIT_ASKPASS: No such file or directory\" >&2\n"
                                    "echo \"fatal: could not read Username: terminal prompts disabled\" >&2\n"
                                    "exit 128\n");
            },
            1,
            "{\"Probe\":\"synthetic-auth-diagnostic\",\"Result\":\"Git exit=128; cannot-run=True; cannot-read=True; "
            "terminal-disabled=True; output-length=0\"}\n"
            "{\"Probe\":\"failure\",\"Result\":\"InvalidOperationException\"}\n" },
        ExecutableCase { "AuthProbeWithoutGit", { QStringLiteral("--auth-probe") },
            [](ProbeEnvironment& environment) { environment.noGit(); }, 1,
            "{\"Probe\":\"failure\",\"Result\":\"SystemException\"}\n" },
        ExecutableCase { "AccountProbe", { QStringLiteral("--account-probe") }, {}, 0,
            "{\"Probe\":\"accounts\",\"Result\":\"Synthetic GitHub device login/refresh, GitLab accounts, exact "
            "repository askpass and helper isolation passed\"}\n" },
        ExecutableCase { "AccountProbeWithAGitThatAnswersTheDecoy", { QStringLiteral("--account-probe") },
            [](ProbeEnvironment& environment) { environment.fakeGit("printf 'username=qwopx\\npassword=qwopx\\n'\n"); },
            1, "{\"Probe\":\"failure\",\"Result\":\"InvalidOperationException\"}\n" },
        ExecutableCase { "ProcessProbeWithAGitThatEndsAtOnce", { QStringLiteral("--process-probe") },
            [](ProbeEnvironment& environment) { environment.fakeGit("exit 1\n"); }, 1, QByteArray() },
        ExecutableCase { "ProcessProbeWithoutGit", { QStringLiteral("--process-probe") },
            [](ProbeEnvironment& environment) { environment.noGit(); }, 1,
            "{\"Probe\":\"failure\",\"Result\":\"SystemException\"}\n" },
        ExecutableCase { "VaultProbeWithoutASessionBus", { QStringLiteral("--vault-probe") },
            [](ProbeEnvironment& environment) {
                // With no bus address the vault counts as unavailable, which has a code of its
                // own, 3, and prints no failure line.
                environment.variables().remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            },
            3, "{\"Probe\":\"vault\",\"Result\":\"Unavailable\"}\n" }),
    CaseName());

// The processes whose environment holds the marker and whose program is sleep.
QStringList markedSleeps(const QByteArray& marker)
{
    QStringList found;
    // Lists every folder of /proc, also those that are no process. They have no environ file, so
    // the open below fails and they are passed over, just like processes that have ended since the
    // listing or belong to another user.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        QFile name(QStringLiteral("/proc/%1/comm").arg(entry));
        QFile status(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!environment.open(QIODevice::ReadOnly) || !name.open(QIODevice::ReadOnly)
            || !status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray state = status.readAll();
        // The program name stands in parentheses and may itself hold blanks or ")", so the state
        // is looked up from the last ")". In "123 (sleep) S 1" that is at 10, and the state "S" at
        // 12. A zombie has already ended and only waits for its parent to collect it, so it
        // doesn't count as left running.
        const bool zombie = state.mid(state.lastIndexOf(')') + 2, 1) == "Z";
        // comm ends with a line feed, hence the trim. environ separates its entries with NUL
        // bytes, and the marker has to equal a whole "NAME=value" entry.
        if (!zombie && name.readAll().trimmed() == "sleep" && environment.readAll().split('\0').contains(marker))
            found.append(entry);
    }
    return found;
}

TEST(ProcessProbeRun, EndsGitAndItsShellChildAndReportsTheTime)
{
    ProbeEnvironment environment;
    // A new id for every run keeps sleeps of other runs, or of other programs, out of the search.
    const QByteArray marker = "ORVO_PROBE_MARK=" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // "ORVO_PROBE_MARK=" is 16 characters long, so mid(16) leaves just the value. Child processes
    // inherit the variable, which is how the shell child of git can be found later.
    environment.variables().insert(QStringLiteral("ORVO_PROBE_MARK"), QString::fromLatin1(marker.mid(16)));
    // A culture that writes "," before the decimals: the report keeps ".".
    environment.variables().insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.variables().insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    const ExecutableRun run = environment.run({ QStringLiteral("--process-probe") });
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    // Asks for exactly one digit after a "." and for nothing before or after the one line; "812,4"
    // would not match.
    const QRegularExpressionMatch line
        = QRegularExpression(QStringLiteral("^\\{\"Probe\":\"process-cancellation\",\"Result\":\"Git and shell child "
                                            "canceled in (\\d+\\.\\d) ms\"\\}\\n$"))
              .match(QString::fromLatin1(run.output));
    // Stops the test here, since without a match the captured time would be empty and the bounds
    // below would judge a 0.
    ASSERT_TRUE(line.hasMatch()) << run.output.toStdString();
    const double milliseconds = line.captured(1).toDouble();
    // The time judged is the one the probe reports, not one measured here; 300.0 still passes and
    // 5000.0 doesn't.
    EXPECT_GE(milliseconds, 300.0);
    EXPECT_LT(milliseconds, 5000.0);
    // Looked up only after the executable has ended. On a failure the message lists the ids of the
    // processes that are still alive.
    EXPECT_EQ(markedSleeps(marker), QStringList());
}

// Every label and attribute value of every item of the Secret Service's collections. The bus is the one the session
// bus address names now: the process's own session bus connection is made once, by whatever first used it (a window's
// theme asking the desktop's settings), perhaps before the private keyring started.
QStringList keyringTexts()
{
    const QString service = QStringLiteral("org.freedesktop.secrets");
    // Qt keeps a connection under its name and hands the same one to later calls, so the private
    // keyring must be running before the first call.
    const QDBusConnection bus = QDBusConnection::connectToBus(
        QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("orvo-keyring-reader"));
    // Reads one property through the standard D-Bus Properties interface. A failed call gives an
    // empty QVariant, which turns into an empty list or text below, so an unreachable service
    // looks the same as an empty keyring.
    const auto property = [&](const QString& path, const QString& interface, const QString& name) {
        QDBusInterface properties(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
        const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), interface, name);
        return reply.isValid() ? reply.value().variant() : QVariant();
    };
    QStringList texts;
    // Walks from the service to its collections and on to their items. The lists may arrive as a
    // still packed QDBusArgument, which qdbus_cast unpacks.
    const auto collections = qdbus_cast<QList<QDBusObjectPath>>(property(QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Collections")));
    for (const QDBusObjectPath& collection : collections) {
        const auto items = qdbus_cast<QList<QDBusObjectPath>>(
            property(collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Items")));
        for (const QDBusObjectPath& item : items) {
            texts.append(property(item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Label"))
                             .toString());
            // Only the values of the attributes are collected; their keys are not searched.
            const auto attributes = qdbus_cast<QMap<QString, QString>>(
                property(item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Attributes")));
            texts.append(attributes.values());
        }
    }
    return texts;
}

// Finds the text anywhere inside a label or value and minds the case, so "phase0-" also finds
// "phase0-seen".
bool keyringMentions(const QString& text)
{
    const QStringList texts = keyringTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const QString& each) { return each.contains(text); });
}

TEST(VaultProbeRun, PassesOnARealKeyringAndLeavesNoTestEntry)
{
    // Comes before the store, the search and the probe run, which all need the private bus. A
    // machine that can't start a keyring skips the test instead of failing it.
    if (const QString failure = PrivateKeyring::start(); !failure.isEmpty())
        GTEST_SKIP() << failure.toStdString();
    // The search sees what the store writes.
    Infrastructure::KeychainSecretStore store;
    store.write(QStringLiteral("phase0-seen"), QByteArray("x"), {});
    // Proves that the search can find an entry at all. As a failed read looks like an empty
    // keyring, the later checks for absence would mean nothing without this one.
    ASSERT_TRUE(keyringMentions(QStringLiteral("phase0-seen")));
    store.remove(QStringLiteral("phase0-seen"), {});
    // Searches for the shorter prefix, so the keyring is known to hold no such entry before the
    // probe starts, and one found afterwards must be new.
    ASSERT_FALSE(keyringMentions(QStringLiteral("phase0-")));

    ProbeEnvironment environment;
    const ExecutableRun run = environment.run({ QStringLiteral("--vault-probe") });
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    EXPECT_EQ(run.output, "{\"Probe\":\"vault\",\"Result\":\"Synthetic write/read/delete passed\"}\n");
    // Asked from outside once the run is over, as the probe's own word that the delete passed is
    // not enough.
    EXPECT_FALSE(keyringMentions(QStringLiteral("phase0-")));
}

// Arguments the dispatcher refuses before any probe runs, including those the entry point never hands it.
TEST(ProbeDispatcher, AnswersEveryOtherArgumentListWithUsage)
{
    // In order: no argument, a known probe given twice, an unknown name, a known name in another
    // case, the UI probe, and a known name without its dashes.
    const QList<QStringList> refused { {}, { QStringLiteral("--vault-probe"), QStringLiteral("--vault-probe") },
        { QStringLiteral("--x-probe") }, { QStringLiteral("--Vault-probe") }, { QStringLiteral("--ui-probe") },
        { QStringLiteral("vault-probe") } };
    for (const QStringList& arguments : refused) {
        // A new capture for each list, set up before the call, keeps the output of one list out of
        // the comparison of the next.
        CapturedOutput output;
        EXPECT_EQ(Desktop::Phase0Probes::run(arguments), 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(output.take(), usageLine) << arguments.join(u' ').toStdString();
    }
}

TEST(ProbeDispatcher, EndsAProbeStillRunningAtTheLimitWithItsCancellation)
{
    for (const QString& probe : { QStringLiteral("--auth-probe"), QStringLiteral("--account-probe") }) {
        CapturedOutput output;
        // With a limit of zero the probe is cancelled from the start. That must count as an
        // ordinary failure with code 1 and name the cancellation, not end silently or as a usage
        // error.
        EXPECT_EQ(Desktop::Phase0Probes::run({ probe }, std::chrono::milliseconds(0)), 1) << probe.toStdString();
        EXPECT_EQ(output.take(), "{\"Probe\":\"failure\",\"Result\":\"OperationCanceledException\"}\n")
            << probe.toStdString();
    }
}

// The limit reached while the GitHub device sign-in waits for its poll interval, after the GitLab checks have run
// with the built executable as git's askpass program.
TEST(AccountProbeRun, StopsAtTheLimitWhileTheDeviceSignInWaits)
{
    ProbeEnvironment environment;
    // The probe runs inside the test process here, so the variables of ProbeEnvironment don't
    // reach it by themselves; the runtime folder is copied into the process's own environment.
    ScopedEnvironment runtime;
    runtime.set("XDG_RUNTIME_DIR", environment.variables().value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit());
    const Domain::CancellationSource limit;
    // The time counts from here, so the three seconds also cover the checks that come before the
    // wait.
    limit.cancelAfter(std::chrono::seconds(3));
    // The path is passed in because the running program is the test binary, not the executable
    // that git has to start as its askpass program.
    EXPECT_THROW(Desktop::AccountProbe::runTransport(QStringLiteral(ORVO_EXECUTABLE), limit.token()),
        Domain::OperationCanceledException);
}

} // namespace
} // namespace Orvo::Tests
