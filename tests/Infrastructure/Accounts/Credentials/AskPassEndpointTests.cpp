// Without a desktop session's runtime folder, the askpass sockets live in a private folder made as the desktop would:
// in the user's own temporary folder, mode 0700, and used only while it is this user's and closed to others.

#include "Infrastructure/Accounts/Credentials/AskPassEndpoint.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Infrastructure::AskPassEndpoint::runtimeFolder;

class MadeRuntimeFolder : public testing::Test {
protected:
    MadeRuntimeFolder()
    {
        environment.unset("XDG_RUNTIME_DIR");
        environment.set("TMPDIR", temporary.path().toLocal8Bit());
    }
    QByteArray expected() const
    {
        return temporary.path().toLocal8Bit() + "/orvo-runtime-" + QByteArray::number(::geteuid());
    }

    QTemporaryDir temporary;
    ScopedEnvironment environment;
};

TEST_F(MadeRuntimeFolder, IsMadeInTheTemporaryFolderOpenToThisUserAlone)
{
    EXPECT_EQ(runtimeFolder(), expected());
    struct stat status { };
    ASSERT_EQ(::lstat(expected().constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700U);
    EXPECT_EQ(status.st_uid, ::geteuid());
    // Made once, then used as it is.
    EXPECT_EQ(runtimeFolder(), expected());
    EXPECT_EQ(Infrastructure::AskPassEndpoint::socketPath(u"orvo-askpass-1"_s), expected() + "/orvo-askpass-1");
}

TEST_F(MadeRuntimeFolder, OneOthersMayEnterIsRefused)
{
    ASSERT_EQ(::mkdir(expected().constData(), 0755), 0);
    ASSERT_EQ(::chmod(expected().constData(), 0755), 0);
    EXPECT_THROW(runtimeFolder(), Domain::AccessDeniedException);
}

TEST_F(MadeRuntimeFolder, ALinkInItsPlaceIsRefused)
{
    const QString elsewhere = temporary.filePath(u"elsewhere"_s);
    ASSERT_EQ(::mkdir(elsewhere.toLocal8Bit().constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(elsewhere, QString::fromLocal8Bit(expected())));
    EXPECT_THROW(runtimeFolder(), Domain::IOException);
}

} // namespace
} // namespace Orvo::Tests
