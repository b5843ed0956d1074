#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/computer/support/context.h"

namespace computer {
namespace {

// Children end with their parent's own error, also when made after it ended, and grandchildren
// follow; a child's end leaves its parent running.
TEST(ComputerContextTest, ChildrenEndWithTheirParentsError)
{
    CancelableContext parent = CancelableContext::withCancel(Context::background());
    CancelableContext child = CancelableContext::withCancel(parent.ctx());
    CancelableContext grandchild = CancelableContext::withCancel(child.ctx());
    CancelableContext sibling = CancelableContext::withCancel(parent.ctx());
    sibling.cancel();
    EXPECT_TRUE(sibling.ctx().err().is(ErrCanceled));
    EXPECT_FALSE(parent.ctx().done());

    parent.cancel(ErrDeadlineExceeded);
    EXPECT_TRUE(child.ctx().err().is(ErrDeadlineExceeded));
    EXPECT_TRUE(grandchild.ctx().err().is(ErrDeadlineExceeded));
    CancelableContext late = CancelableContext::withCancel(parent.ctx());
    EXPECT_TRUE(late.ctx().err().is(ErrDeadlineExceeded));
}

// Functions run once, in the order given, when the context ends; a withdrawn one never runs and
// says it had not started; one given to an ended context runs at once.
TEST(ComputerContextTest, AfterFunctionsRunOnceInOrderUnlessWithdrawn)
{
    CancelableContext ctx = CancelableContext::withCancel(Context::background());
    std::vector<std::string> ran;
    auto first = ctx.ctx().afterFunc([&] { ran.push_back("first"); });
    auto withdrawn = ctx.ctx().afterFunc([&] { ran.push_back("withdrawn"); });
    CancelableContext child = CancelableContext::withCancel(ctx.ctx());
    auto last = ctx.ctx().afterFunc([&] { ran.push_back("last"); });
    EXPECT_TRUE(withdrawn());
    EXPECT_FALSE(withdrawn());

    ctx.cancel();
    ctx.cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(child.ctx().done());
    EXPECT_FALSE(first());

    auto atOnce = ctx.ctx().afterFunc([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once");
    EXPECT_FALSE(atOnce());
}

} // namespace
} // namespace computer
