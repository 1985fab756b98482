/*
 * Checks that a commit message made up only of co-author lines counts as having no subject, and
 * that the composer's edits keep such a message in one block. Each row of the table goes through
 * three functions that have to agree: the detection itself, the hint shown to the user and the
 * validity of the message. The last test adds and removes people on a message that has no subject.
 */
#include "Domain/Writes/CoAuthors.h"
#include "Domain/Writes/WriteRequests.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Qt::StringLiterals;

namespace {

const QString subjectHint = QStringLiteral("Write the commit's subject above its Co-authored-by lines.");

// A message typed into the commit box, and whether it has a subject of its own above its co-author lines.
struct SubjectCase {
    std::string name;
    QString message;
    bool lacksSubject;
};

// Puts the message next to the case name when a row fails.
[[maybe_unused]] void PrintTo(const SubjectCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.message);
}

class CoAuthorSubjectTest : public testing::TestWithParam<SubjectCase> { };

TEST_P(CoAuthorSubjectTest, AMessageOfOnlyCoAuthorLinesHasNoSubject)
{
    const SubjectCase& test = GetParam();
    // A missing subject must bring both the hint and the rejection. If only one of them changed,
    // the user would be refused without a reason or warned about a message that is accepted.
    EXPECT_EQ(CoAuthors::lacksSubject(test.message), test.lacksSubject);
    EXPECT_EQ(CommitRequest::messageHint(test.message), test.lacksSubject ? subjectHint : QString());
    EXPECT_EQ(CommitRequest::isValidMessage(test.message), !test.lacksSubject);
}

// The key is matched without regard to case, and line feeds or CRLF at the end make no difference.
// Looking like a trailer is not enough: "Fix: the crash" is a subject. "Co-authored-by: nobody"
// has no address, so it does not count as a co-author line either.
INSTANTIATE_TEST_SUITE_P(Messages, CoAuthorSubjectTest,
    testing::Values(SubjectCase { "one_co_author_line", u"Co-authored-by: Bo <bo@example.com>"_s, true },
        SubjectCase { "one_co_author_line_and_a_line_feed", u"Co-authored-by: Bo <bo@example.com>\n"_s, true },
        SubjectCase { "one_co_author_line_in_lower_case", u"co-authored-by: Bo <bo@example.com>"_s, true },
        SubjectCase { "one_co_author_line_with_crlf", u"Co-authored-by: Bo <bo@example.com>\r\n"_s, true },
        SubjectCase { "two_co_author_lines",
            u"Co-authored-by: Bo <bo@example.com>\nCo-authored-by: Ada "
            "<ada@example.com>"_s,
            true },
        SubjectCase { "co_author_line_below_a_blank_first_line", u"\nCo-authored-by: Bo <bo@example.com>"_s, true },
        SubjectCase { "subject_above_a_blank_line", u"Fix the crash\n\nCo-authored-by: Bo <bo@example.com>"_s, false },
        SubjectCase { "subject_that_looks_like_a_trailer", u"Fix: the crash"_s, false },
        SubjectCase {
            "trailer_like_subject_above_a_co_author", u"Fix: the crash\nCo-authored-by: Bo <bo@example.com>"_s, false },
        SubjectCase { "co_author_line_above_a_body", u"Co-authored-by: Bo <bo@example.com>\nThe body"_s, false },
        SubjectCase { "co_author_line_that_names_nobody", u"Co-authored-by: nobody"_s, false },
        SubjectCase { "only_a_sign_off", u"Signed-off-by: Bo <bo@example.com>"_s, false }),
    Orvo::Tests::CaseName());

// The composer keeps a message of only co-author lines as such when it adds or removes a person.
TEST(CoAuthorOnlyMessageTest, StaysOneBlockWhenPeopleAreAddedAndRemoved)
{
    const GitIdentity ada { .name = QStringLiteral("Ada"), .email = QStringLiteral("ada@example.com") };
    const GitIdentity bo { .name = QStringLiteral("Bo"), .email = QStringLiteral("bo@example.com") };
    const QString one = QStringLiteral("Co-authored-by: Bo <bo@example.com>\n");

    // The new line joins directly below the first. A blank line between them would split the
    // block, and the first person would no longer be found.
    const QString two = CoAuthors::with(one, ada);
    EXPECT_EQ(two, QStringLiteral("Co-authored-by: Bo <bo@example.com>\nCo-authored-by: Ada <ada@example.com>\n"));
    EXPECT_EQ(CoAuthors::of(two), (QList<GitIdentity> { bo, ada }));
    EXPECT_TRUE(CoAuthors::lacksSubject(two));
    EXPECT_EQ(CoAuthors::without(two, ada), one);
    // Removing the last person takes out the line but keeps the message's final line feed, so the
    // result is not empty.
    EXPECT_EQ(CoAuthors::without(one, bo), QStringLiteral("\n"));
}

} // namespace
