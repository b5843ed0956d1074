// The empty and the failed conversation take their narrow and wide forms in place.

#include "features/chat/presentation/message_list/message_list_empty_view.h"
#include "features/chat/presentation/message_list/message_list_failure_view.h"

#include "core/widgets/text/elided_label.h"

#include "testing/shown_language/shown_in_english_check.h"
#include "testing/width_forms/width_form_probe.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Returns -1 for a label that is missing or hidden, so such a label fails the comparison with an
// expected line count instead of passing on its stored limit. Visibility is asked relative to the
// view, which need not be on screen itself.
int linesOf(QWidget* view, const char* key)
{
    auto* label = view->findChild<ElidedLabel*>(QString::fromLatin1(key));
    return label && label->isVisibleTo(view) ? label->maxLines() : -1;
}

class MessageListWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {};

TEST_P(MessageListWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

// Each case pairs a factory with a check that receives the width. The 600 in the checks lies
// between the case's 420 and 820, so the empty view must allow 6 lines at 420 and 4 at 820, and
// the failed one 8 and 6.
INSTANTIATE_TEST_SUITE_P(Views, MessageListWidthForms,
    ::testing::Values(
        test::WidthFormCase{"empty_conversation", [] { return new MessageListEmptyView({}); }, 420, 820,
            [](QWidget* view, int width) { EXPECT_EQ(linesOf(view, "llm_messages_empty_desc"), width < 600 ? 6 : 4); }},
        test::WidthFormCase{"failed_load",
            [] {
                // A long failure text, the test's own, so that its lines can be counted.
                test::allowShownData({QStringLiteral("无法连接到本机服务，请检查服务是否已经启动，然后重试。")});
                auto* failed = new MessageListFailureView({});
                failed->setErrorText(QStringLiteral("无法连接到本机服务，请检查服务是否已经启动，然后重试。"));
                return failed;
            },
            420, 820,
            [](QWidget* view, int width) {
                EXPECT_EQ(linesOf(view, "llm_messages_load_error_text"), width < 600 ? 8 : 6);
            }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
