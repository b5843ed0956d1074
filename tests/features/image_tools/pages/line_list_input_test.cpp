#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include "core/theme/app_theme.h"

#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tolvane {
namespace {

using test::ThemedPlacement;

LineListInput::Params params(int* edits)
{
    return {.title = QStringLiteral("Input"),
            .hint = QStringLiteral("One per line"),
            .clearLabel = QStringLiteral("Clear"),
            .keyPrefix = QStringLiteral("lines"),
            .onEdited = [edits] { ++*edits; }};
}

// The clear button empties the field, which reports the edit like any other; it is there only
// while the page says there are lines.
TEST(LineListInput, ClearEmptiesTheFieldWhileThereAreLines)
{
    int edits = 0;
    auto* input = new LineListInput(params(&edits));
    ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* clear = input->findChild<QPushButton*>(QStringLiteral("lines_clear"));
    ASSERT_NE(clear, nullptr);
    ASSERT_EQ(input->findChild<QPlainTextEdit*>(QStringLiteral("lines_content")), input->field());

    input->field()->setPlainText(QStringLiteral("a\nb"));
    input->showCount(QStringLiteral("2 items"), true);
    QApplication::processEvents();
    EXPECT_EQ(input->findChild<QLabel*>(QStringLiteral("lines_count"))->text(), QStringLiteral("2 items"));
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(input->field()->toPlainText().isEmpty());
    EXPECT_EQ(edits, 2);

    input->showCount(QStringLiteral("0 items"), false);
    EXPECT_FALSE(clear->isVisible());
}

// The page's blocks follow the field in the order added, and the progress stays last: a new
// progress takes the place of the one before, which leaves the page.
TEST(LineListInput, BlocksFollowTheFieldAndProgressStaysLast)
{
    int edits = 0;
    auto* input = new LineListInput(params(&edits));
    ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    input->addBlock(first);
    QPointer<QLabel> oldProgress = new QLabel(QStringLiteral("old progress"));
    input->setProgress(oldProgress);
    input->addBlock(second);
    QPointer<QLabel> newProgress = new QLabel(QStringLiteral("new progress"));
    input->setProgress(newProgress);
    input->window()->resize(600, 500);
    QApplication::processEvents();

    EXPECT_FALSE(oldProgress && oldProgress->isVisibleTo(input));
    const auto top = [input](QWidget* w) { return w->mapTo(input, QPoint()).y(); };
    EXPECT_LT(top(input->field()), top(first));
    EXPECT_LT(top(first), top(second));
    ASSERT_TRUE(newProgress);
    EXPECT_LT(top(second), top(newProgress));

    input->setProgress(nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(newProgress && newProgress->isVisibleTo(input));
}

}  // namespace
}  // namespace tolvane
