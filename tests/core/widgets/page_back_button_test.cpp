#include "core/widgets/navigation/page_back_button.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <memory>

namespace tolvane {
namespace {

// The arrow carries its key and the common tooltip unless the page names its own, and its action
// ends with the context it was given: a click after the page is gone reaches nothing.
TEST(PageBackButton, KeyTooltipAndAnActionBoundToItsContext)
{
    int backs = 0;
    auto context = std::make_unique<QObject>();
    std::unique_ptr<QToolButton> back(pageBackButton(QStringLiteral("demo_back"), [&backs] { ++backs; }, context.get()));
    EXPECT_EQ(back->objectName(), QStringLiteral("demo_back"));
    EXPECT_EQ(back->toolTip(), QStringLiteral("返回"));
    back->click();
    EXPECT_EQ(backs, 1);
    context.reset();
    back->click();
    EXPECT_EQ(backs, 1);

    std::unique_ptr<QToolButton> own(pageBackButton(QStringLiteral("list_back"), {}, nullptr, QStringLiteral("返回列表")));
    EXPECT_EQ(own->toolTip(), QStringLiteral("返回列表"));
    own->click();
}

}  // namespace
}  // namespace tolvane
