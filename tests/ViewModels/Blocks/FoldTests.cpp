/*
 * Toggles a fold twice through its command and checks that it ends open again, with one recorded
 * notification for each real change.
 */
#include "Support/NotificationRecorder.h"
#include "ViewModels/Blocks/Fold.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(FoldTest, StartsOpenAndTogglingTwiceComesBackWithTwoNotifications)
{
    ViewModels::Fold fold;
    NotificationRecorder notifications(fold);
    ViewModels::Command* toggle = fold.toggleCommand();
    ASSERT_TRUE(fold.isOpen());

    toggle->execute();
    EXPECT_FALSE(fold.isOpen());
    fold.toggleCommand()->execute();

    EXPECT_TRUE(fold.isOpen());
    EXPECT_EQ(fold.toggleCommand(), toggle);
    EXPECT_TRUE(toggle->canExecute());
    EXPECT_EQ(notifications.take(), (QStringList { u"isOpen=false"_s, u"isOpen=true"_s }));
    // The fold is already open here, so setting the same value must notify nothing.
    fold.setIsOpen(true);
    EXPECT_EQ(notifications.take(), QStringList {});
}

} // namespace
} // namespace Orvo::Tests
