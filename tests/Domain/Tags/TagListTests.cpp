/*
 * Checks the texts and the filter that TagList derives from a list of tags, and the equality and
 * text form of the two tag records. The lists are built in the order they should be shown, because
 * TagList takes the first entry as the one to name.
 */
#include "Domain/Tags/TagList.h"
#include "Domain/Tags/TagOperation.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

TagInfo tag(const char* name)
{
    return TagInfo { QString::fromUtf8(name), QString(40, QLatin1Char('1')), QStringLiteral("Release") };
}

QStringList names(const QList<TagInfo>& tags)
{
    QStringList result;
    for (const TagInfo& info : tags)
        result.append(info.name);
    return result;
}

} // namespace

TEST(TagListTest, ButtonAndCountTexts)
{
    EXPECT_EQ(TagList::buttonText({}), "Tags");
    EXPECT_EQ(TagList::countText({}), "");
    // One tag needs no count next to its name; from two on, the button names the first and the
    // count appears.
    EXPECT_EQ(TagList::buttonText({ tag("v2.0") }), "v2.0");
    EXPECT_EQ(TagList::countText({ tag("v2.0") }), "");
    EXPECT_EQ(TagList::buttonText({ tag("v2.0"), tag("v1.0") }), "v2.0");
    EXPECT_EQ(TagList::countText({ tag("v2.0"), tag("v1.0") }), "2");
    // The count is written without a thousands separator.
    QList<TagInfo> many(1234, tag("v"));
    EXPECT_EQ(TagList::countText(many), "1234");
}

TEST(TagListTest, FilterTrimsAndIgnoresCase)
{
    const QList<TagInfo> tags { tag("release-2"), tag("r-e-l"), tag("PRERELEASE"), tag("v1") };
    // The filter text is trimmed to Rel and matched anywhere in the name. PRERELEASE contains it,
    // while r-e-l does not, since the hyphens count.
    EXPECT_EQ(names(TagList::filter(tags, u"  Rel ")), QStringList({ "release-2", "PRERELEASE" }));
    EXPECT_TRUE(TagList::filter(tags, u"nothing").isEmpty());

    const QList<TagInfo> same = TagList::filter(tags, u" \t ");
    // A blank filter must return the very list it was given, sharing its storage, and not an equal
    // copy.
    EXPECT_TRUE(same.isSharedWith(tags));
}

TEST(TagRecordsTest, ValueEqualityAndText)
{
    EXPECT_EQ(tag("v1"), tag("v1"));
    EXPECT_NE(tag("v1"), tag("v2"));
    EXPECT_EQ(TagInfo({ "v1", "abc", "" }).toString(), "TagInfo { Name = v1, Commit = abc, Subject =  }");
    const TagOperation operation { QStringLiteral("v1"), QStringLiteral("abc"), QStringLiteral("First") };
    EXPECT_EQ(operation.toString(), "TagOperation { Name = v1, Commit = abc, Message = First }");
    // An absent message differs from a present one.
    EXPECT_NE(operation, (TagOperation { QStringLiteral("v1"), QStringLiteral("abc"), std::nullopt }));
}
