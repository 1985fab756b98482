// A program that could not be started leaves its notice until a start of the same kind succeeds; a notice another
// step left stays.

#include "Desktop/Services/HostRig.h"

#include "Support/CaseNames.h"
#include "Support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// One kind of start and the notice it leaves when it fails.
struct StartCase {
    std::string name;
    std::function<void(Desktop::ShellHost&, const QString& folder, const QString& file)> start;
    QString notice;
};

[[maybe_unused]] void PrintTo(const StartCase& test, std::ostream* out)
{
    *out << test.name;
}

class ShellHostNotice : public testing::TestWithParam<StartCase> {
protected:
    ShellHostNotice() { writeFile(file(), "notes\n"); }
    QString file() const { return folder.filePath(u"notes.txt"_s); }
    void start() { GetParam().start(rig.host, folder.path(), file()); }

    QTemporaryDir folder;
    HostRig rig;
};

TEST_P(ShellHostNotice, TheNextStartOfTheSameKindThatSucceedsTakesItsNoticeBack)
{
    rig.starts = false;
    start();
    ASSERT_EQ(rig.notice(), GetParam().notice);

    rig.starts = true;
    start();
    EXPECT_EQ(rig.notice(), QString());

    // A notice of another step is not this start's to take back.
    const QString other = u"Repository opened, but its location could not be remembered."_s;
    rig.shell.shell->statusBar()->setNotice(other);
    start();
    EXPECT_EQ(rig.notice(), other);
}

INSTANTIATE_TEST_SUITE_P(Starts, ShellHostNotice,
    testing::Values(StartCase { "OpenFile",
                        [](Desktop::ShellHost& host, const QString&, const QString& file) { host.openFile(file); },
                        u"No program could be started to open this file."_s },
        StartCase { "RevealFile",
            [](Desktop::ShellHost& host, const QString&, const QString& file) { host.revealFile(file); },
            u"The file manager could not be started."_s },
        StartCase { "Reveal",
            [](Desktop::ShellHost& host, const QString& folder, const QString&) { host.reveal(folder); },
            u"The file manager could not be started."_s },
        StartCase { "Terminal",
            [](Desktop::ShellHost& host, const QString& folder, const QString&) { host.openTerminal(folder); },
            u"No terminal could be started."_s },
        StartCase { "Browser",
            [](Desktop::ShellHost& host, const QString&, const QString&) {
                host.openBrowser(u"https://example.com/"_s);
            },
            u"The browser could not be started."_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
