/*
 * Feeds hand-made byte records to CommitRecord and checks the parsed fields, the refusals and the
 * signed variant, without running git. The record helper joins the fields in the order the parser
 * expects, and recordFailure turns a FormatException into its message.
 */
#include "Infrastructure/Git/History/CommitRecord.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::FormatException;
using Orvo::Domain::SignatureCheck;

namespace {

// Forty hexadecimal digits, the length of a SHA-1 object ID.
const QByteArray commitId(40, 'c');
const QByteArray parentId(40, 'd');

// Each field ends in a NUL byte except the body, which comes last and runs to the end of the
// record.
QByteArray record(const QByteArray& commit, const QByteArray& parents, const QByteArray& body)
{
    QByteArray bytes;
    for (const QByteArray& field :
        { commit, parents, QByteArray("Ann"), QByteArray("ann@example.com"), QByteArray("2024-05-01T10:00:00+02:00") })
        bytes += field + '\0';
    return bytes + body;
}

// Returns an empty text when parsing succeeds, so a record wrongly accepted fails the comparison
// with the expected message.
QString recordFailure(const QByteArray& bytes)
{
    try {
        CommitRecord::parse(bytes);
    } catch (const FormatException& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(CommitRecordTest, ReadsTheSummaryAndTheWholeMessage)
{
    // The subject skips the leading blank lines and joins the first paragraph with spaces, giving
    // "Title continued". The message keeps the body unchanged.
    const QByteArray body = "\n\nTitle\ncontinued  \n\nBody";
    // Two spaces between the parents must not produce an empty third parent.
    const CommitRecord commit = CommitRecord::parse(record(commitId, parentId + "  " + parentId, body));
    EXPECT_EQ(commit.summary.id, QString::fromLatin1(commitId));
    EXPECT_EQ(commit.summary.parents, QStringList({ QString::fromLatin1(parentId), QString::fromLatin1(parentId) }));
    EXPECT_EQ(commit.summary.author, "Ann");
    EXPECT_EQ(commit.summary.email, "ann@example.com");
    EXPECT_EQ(commit.summary.date, "2024-05-01T10:00:00+02:00");
    EXPECT_EQ(commit.summary.subject, "Title continued");
    EXPECT_EQ(commit.message, QString::fromUtf8(body));
    EXPECT_TRUE(CommitRecord::parse(record(commitId, "", "")).summary.subject.isEmpty());
}

TEST(CommitRecordTest, RefusesBrokenRecords)
{
    EXPECT_EQ(recordFailure(commitId + '\0' + "x"), "Incomplete history record.");
    // One digit short of a full ID.
    EXPECT_EQ(recordFailure(record(commitId.first(39), "", "m")), "Invalid history object ID.");
    EXPECT_EQ(recordFailure(record(commitId, "abc", "m")), "Invalid parent object ID.");
}

TEST(CommitRecordTest, SignedRecordsCarryTheCheck)
{
    // The length is given because the text contains NUL bytes: 1 for G, 1 NUL, 10 for the name and
    // 1 NUL make 13.
    const auto [commit, signature]
        = CommitRecord::parseSigned(QByteArray("G\0Ann Signer\0", 13) + record(commitId, "", "m"), {});
    EXPECT_EQ(commit.summary.id, QString::fromLatin1(commitId));
    EXPECT_EQ(signature.check, SignatureCheck::Good);
    EXPECT_EQ(signature.signer, "Ann Signer");
    // The order of the placeholders has to match the order in which the fields are parsed: status
    // and signer first, then the plain record.
    EXPECT_EQ(CommitRecord::signedFormat(), "--format=%G?%x00%GS%x00%H%x00%P%x00%aN%x00%aE%x00%aI%x00%B");
}
