#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace Orvo::Tests {

struct GitOutput {
    int exitCode = 0;
    QByteArray standardOutput;
    QByteArray standardError;
    QString text() const { return QString::fromUtf8(standardOutput).trimmed(); }
};

// Fixes the process environment every test runs in: HOME inside a private
// temporary folder, no system configuration, a fixed author, committer and dates.
// TestMain calls it once; the code under test inherits the same environment.
void installTestEnvironment();

// A real repository in a temporary folder, driven by the real git.
class TestRepository {
public:
    // `git init -b main` plus the extra arguments (e.g. "--ref-format=reftable").
    explicit TestRepository(const QStringList& initArguments = {});
    // A bare repository, e.g. for a remote.
    static TestRepository bare();
    // A repository whose root is a folder of this name inside the temporary folder (`git init -b main`).
    static TestRepository inFolderNamed(const QString& name);

    TestRepository(TestRepository&&) noexcept = default;
    TestRepository& operator=(TestRepository&&) noexcept = default;

    const QString& root() const { return root_; }
    QString path(const QString& relative) const;
    QString gitDir() const;

    void write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;
    // The file's content, or nothing while it is not there (git may be rewriting it).
    std::optional<QByteArray> readIfThere(const QString& relative) const;
    void remove(const QString& relative) const;

    // Stages everything and commits; returns the new HEAD id.
    QString commitAll(const QString& message) const;
    // Writes one file, stages it and commits; returns the new HEAD id.
    QString commitFile(const QString& relative, const QByteArray& content, const QString& message) const;
    QString head() const;

    // Runs git in the repository; a non-zero exit fails the calling test by throwing.
    GitOutput git(const QStringList& arguments, const QByteArray& input = {}) const;
    // Runs git and returns whatever it did.
    GitOutput tryGit(const QStringList& arguments, const QByteArray& input = {}) const;

    // Runs git in any folder with the test environment.
    static GitOutput runGit(const QString& folder, const QStringList& arguments, const QByteArray& input = {});

private:
    struct BareTag { };
    explicit TestRepository(BareTag);
    struct NamedTag { };
    TestRepository(NamedTag, const QString& name);

    std::unique_ptr<QTemporaryDir> dir_;
    QString root_;
};

// A temporary folder for tests that need files but no repository.
QString makeExecutable(const QString& path, const QByteArray& script);

} // namespace Orvo::Tests
