// Icon-only buttons show a glyph of the icon font as their text; a screen reader must never read
// that glyph's name ("more_vert") but the button's purpose. A labelled button is read by the label
// it shows, also one set after it was made.

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

#include <QAccessible>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

TEST(IconButtonName, AScreenReaderHearsThePurposeNotTheGlyph)
{
    struct Case {
        const char* glyph;
        const char* tooltip;
        const char* spoken;
    };
    const Case cases[] = {
        {"more_vert", "", "更多操作"},
        {"more_vert", "知识库操作", "知识库操作"},  // a tooltip says more than the generic name
        {"expand_less", "", "收起"},
        {"content_copy", "", "复制"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyph);
        std::unique_ptr<QToolButton> button(appIconButton(IconButtonVariant::standard, QString::fromUtf8(c.glyph),
                                                          QString::fromUtf8(c.tooltip)));
        EXPECT_EQ(button->text(), QString::fromUtf8(c.glyph));
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.spoken));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button.get());
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(c.spoken));
        // Only the tooltip that was given, never a made-up one.
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));
    }
}

TEST(IconButtonName, ALabelledButtonIsReadByTheLabelItShowsNow)
{
    std::unique_ptr<QPushButton> button(appButton(ButtonVariant::filled, tr(QStringLiteral("kb.import.submit"),
        QStringLiteral("导入 {count} 个文件"), {{QStringLiteral("count"), 0}})));
    const auto spoken = [&] { return QAccessible::queryAccessibleInterface(button.get())->text(QAccessible::Name); };
    EXPECT_EQ(spoken(), QStringLiteral("导入 0 个文件"));
    // A count of files chosen, set as the button's text, and another label given as such.
    button->setText(tr(QStringLiteral("kb.import.submit"), QStringLiteral("导入 {count} 个文件"), {{QStringLiteral("count"), 3}}));
    EXPECT_EQ(spoken(), QStringLiteral("导入 3 个文件"));
    setButtonLabel(button.get(), QStringLiteral("保存"));
    EXPECT_EQ(spoken(), QStringLiteral("保存"));
}
