/*
 * Checks how a change is rated as Fits, Large or NotDownloaded, with 5242880 bytes as the last
 * size that fits. Hand-built git results go straight to the static size(), which turns an answer
 * into a rating. The later tests take the whole path through measure() and measureObjects(),
 * against a real repository or a script that stands in for git. Each test builds its own
 * inspector, so nothing carries over between them.
 */
#include "Infrastructure/Git/Diff/DiffSizeInspector.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Diff/DiffContext.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/GitRunners.h"
#include "Support/ObjectIds.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::GitPath;
using Orvo::Tests::nullObjectId;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// The last test passes an executable that points at its own script, which lets it see what the
// inspector writes to git.
DiffSizeInspector inspector(std::shared_ptr<GitExecutable> executable = std::make_shared<GitExecutable>())
{
    return DiffSizeInspector(plainRunner(std::move(executable)));
}

GitResult answer(int exitCode, const QByteArray& output, const QByteArray& error = {})
{
    GitResult result;
    result.exitCode = exitCode;
    result.standardOutput = output;
    result.standardError = error;
    return result;
}

// The old mode stays 100644 even when the old id is null. Only the new mode can be changed, so
// that a test can pass "000000" for a deleted side.
FileDiffMetadata entry(const QString& oldId, const QString& newId, const QString& newMode = "100644")
{
    return FileDiffMetadata { .path = GitPath(QByteArray("big.txt")),
        .status = "M",
        .oldMode = "100644",
        .newMode = newMode,
        .oldObject = oldId,
        .newObject = newId };
}

} // namespace

TEST(DiffSizeInspectorTests, ContextArgument)
{
    // A file of up to 50000 lines is thus printed whole around its changes.
    EXPECT_EQ(DiffContext::unified(), "--unified=50000");
}

TEST(DiffSizeInspectorTests, ReadsTheBatchAnswer)
{
    // The limit is 5 * 1024 * 1024 = 5242880 and holds for each object, not for the sum: 12 and
    // 5242880 together exceed it and still fit. A missing object outranks a large one, and a
    // failed fetch from a promisor remote counts as not downloaded instead of as an error.
    const std::pair<GitResult, DiffSize> table[] = {
        { answer(0, ""), DiffSize::Fits },
        { answer(0, "12\n5242880\n"), DiffSize::Fits },
        { answer(0, "5242881\n"), DiffSize::Large },
        { answer(0, "100\n6000000\n"), DiffSize::Large },
        { answer(0, "6000000\n" + QByteArray(40, 'a') + " missing\n"), DiffSize::NotDownloaded },
        { answer(128, "", "fatal: could not fetch abc from promisor remote\n"), DiffSize::NotDownloaded },
    };
    for (const auto& [result, size] : table)
        EXPECT_EQ(DiffSizeInspector::size(result), size) << result.standardOutput.toStdString();
}

TEST(DiffSizeInspectorTests, FailuresOfTheBatchAnswer)
{
    // The exit code is the same 128 as in the promisor row above; only the error text decides
    // between a rating and an exception.
    try {
        DiffSizeInspector::size(answer(128, "", "fatal: bad object\n"));
        ADD_FAILURE();
    } catch (const GitCommandException& error) {
        EXPECT_EQ(error.exitCode(), 128);
    }
    // A size must be plain digits. A lenient number parser could accept the trailing space or the
    // plus sign, and the last value does not fit in 64 bits.
    for (const QByteArray& output : { QByteArray("12 \n"), QByteArray("-1\n"), QByteArray("+5\n"), QByteArray("abc\n"),
             QByteArray("99999999999999999999999\n") })
        EXPECT_THROW(DiffSizeInspector::size(answer(0, output)), Orvo::Domain::FormatException) << output.toStdString();
}

TEST(DiffSizeInspectorTests, MeasuresTheWorkingFileByItsLength)
{
    TestRepository repository;
    repository.commitFile("big.txt", "small\n", "first");
    const QString id = repository.git({ "rev-parse", "HEAD:big.txt" }).text();
    // The working file has no stored object yet, so its new id is null and its size must come from
    // the path.
    const QList<FileDiffMetadata> metadata = { entry(id, nullObjectId) };
    const QString path = repository.path("big.txt");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize() sets the length without writing content. It also works by name on the closed file,
    // which moves the length one byte past the limit further down.
    ASSERT_TRUE(file.resize(5242880));
    file.close();
    EXPECT_EQ(inspector().measure(repository.root(), path, false, metadata, {}), DiffSize::Fits);
    ASSERT_TRUE(file.resize(5242881));
    EXPECT_EQ(inspector().measure(repository.root(), path, false, metadata, {}), DiffSize::Large);
    // A staged row is measured by its objects only.
    EXPECT_EQ(inspector().measure(repository.root(), path, true, metadata, {}), DiffSize::Fits);
    // A link to a large file is measured by what git stores.
    ASSERT_TRUE(QFile::link(path, repository.path("link.txt")));
    // The metadata still names the six-byte blob, so following the link would give 5242881 bytes
    // and Large.
    EXPECT_EQ(inspector().measure(repository.root(), repository.path("link.txt"), false, metadata, {}), DiffSize::Fits);
}

TEST(DiffSizeInspectorTests, MeasuresObjectsWithGit)
{
    TestRepository repository;
    repository.commitFile("small.txt", "small\n", "small");
    repository.commitFile("big.txt", QByteArray(6000000, 'x'), "big");
    const QString small = repository.git({ "rev-parse", "HEAD:small.txt" }).text();
    const QString big = repository.git({ "rev-parse", "HEAD:big.txt" }).text();
    // A well-formed id that names no object in this repository.
    const QString absent(40, u'e');

    const DiffSizeInspector sizes = inspector();
    EXPECT_EQ(sizes.measureObjects(repository.root(), {}, {}), DiffSize::Fits);
    EXPECT_EQ(sizes.measureObjects(repository.root(), { small }, {}), DiffSize::Fits);
    EXPECT_EQ(sizes.measureObjects(repository.root(), { small, big }, {}), DiffSize::Large);
    EXPECT_EQ(sizes.measureObjects(repository.root(), { big, absent }, {}), DiffSize::NotDownloaded);
    EXPECT_EQ(sizes.measure(repository.root(), repository.path("none.txt"), false, { entry(small, big) }, {}),
        DiffSize::Large);
    // Null and empty ids are skipped, which leaves nothing to measure.
    EXPECT_EQ(sizes.measure(repository.root(), repository.path("none.txt"), false, { entry(nullObjectId, "") }, {}),
        DiffSize::Fits);
    // Git could resolve HEAD, but the list takes object ids, not revision names.
    EXPECT_THROW(sizes.measureObjects(repository.root(), { "HEAD" }, {}), Orvo::Domain::FormatException);
}

TEST(DiffSizeInspectorTests, SendsEachDistinctObjectOnce)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("input");
    // tee keeps a copy of the ids sent on standard input, and sed answers 10 for each line, so
    // every object fits.
    const QString script = Orvo::Tests::makeExecutable(
        folder.filePath("git"), "#!/bin/sh\ntee '" + input.toUtf8() + "' | sed 's/.*/10/'\n");
    const DiffSizeInspector sizes = inspector(std::make_shared<GitExecutable>(script));
    const QString first(40, u'1');
    const QString second(40, u'2');

    // The path does not exist, so only the objects are measured. tee overwrites its file on each
    // run, so the bytes read back belong to this call alone.
    const auto sent = [&](const QList<FileDiffMetadata>& metadata) {
        EXPECT_EQ(sizes.measure(folder.path(), folder.filePath("none"), false, metadata, {}), DiffSize::Fits);
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    EXPECT_EQ(sent({ entry(nullObjectId, first) }), first.toLatin1() + "\n");
    EXPECT_EQ(sent({ entry(first, second) }), first.toLatin1() + "\n" + second.toLatin1() + "\n");
    // The same id is the old side of one entry and the new side of the other, yet it is sent once.
    EXPECT_EQ(sent({ entry(first, nullObjectId, "000000"), entry(nullObjectId, first) }), first.toLatin1() + "\n");
}
