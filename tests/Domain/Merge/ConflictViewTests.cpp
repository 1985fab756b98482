/*
 * Checks how ConflictView::from() turns a ConflictText into parts to show or a message that
 * explains why there are none. The outcome also decides the hash: it is kept when the markers
 * could be parsed and left empty otherwise.
 */
#include "Domain/Merge/ConflictView.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString hash = QString(64, u'A');

TEST(ConflictViewTest, UnavailableTextKeepsItsMessage)
{
    // An unavailable text still has the default marker size of 7, and its message passes to the
    // view unchanged.
    const ConflictText text = ConflictText::unavailable("Gone.");
    EXPECT_FALSE(text.isReadable());
    EXPECT_EQ(text.markerSize, 7);
    EXPECT_EQ(ConflictView::from(text), (ConflictView { .parts = {}, .message = "Gone." }));
}

TEST(ConflictViewTest, EmptyTextHasNoBlockLeftAndKeepsTheHash)
{
    // Empty text is readable but has no blocks, so message and hash are both set.
    const ConflictView view = ConflictView::from(ConflictText { .hash = hash, .markerSize = 7 });
    EXPECT_EQ(view,
        (ConflictView { .parts = {},
            .hash = hash,
            .message = "No conflict block is left in this file. Mark it as resolved when its content is right." }));
    EXPECT_TRUE(view.hasMessage());
}

TEST(ConflictViewTest, IncompleteMarkersHaveNoHash)
{
    // The block never closes, so the given hash is dropped.
    const ConflictView view
        = ConflictView::from(ConflictText { .text = "<<<<<<< a\nx\n", .hash = hash, .markerSize = 7 });
    EXPECT_EQ(view,
        (ConflictView { .parts = {},
            .message = "The conflict markers in this file are incomplete. Open it in the editor, or use a side." }));
}

TEST(ConflictViewTest, BlocksBecomeParts)
{
    const ConflictView view = ConflictView::from(
        ConflictText { .text = "<<<<<<< a\nx\n=======\ny\n>>>>>>> b\n", .hash = hash, .markerSize = 7 });
    EXPECT_FALSE(view.hasMessage());
    EXPECT_EQ(view.hash, hash);
    ASSERT_EQ(view.parts.size(), 1);
    EXPECT_EQ(view.parts[0].title, "Conflict 1 of 1");
    EXPECT_TRUE(ConflictView::empty().parts.isEmpty());
    EXPECT_FALSE(ConflictView::empty().hasMessage());
}

} // namespace
