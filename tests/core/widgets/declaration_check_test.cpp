// A declaration statement row: it shows the state it was built with, and a tap on the box or on
// the statement text toggles it and reports the new state.

#include "core/theme/app_theme.h"
#include "core/widgets/input/declaration_check.h"

#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(DeclarationCheck, ATapOnTheTextOrTheBoxTogglesAndReports)
{
    test::allowShownData({QStringLiteral("我确认对该文件具有合法访问或使用依据")});
    QList<bool> reported;
    auto* row = new DeclarationCheck(true, QStringLiteral("我确认对该文件具有合法访问或使用依据。"),
        [&reported](bool state) { reported.append(state); }, QStringLiteral("rag-p2p-lawful-access-confirmation"));
    test::ThemedPlacement placed(row, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    EXPECT_EQ(row->findChild<QCheckBox*>(QStringLiteral("rag-p2p-lawful-access-confirmation")), row->box());
    EXPECT_TRUE(row->isTicked());
    EXPECT_TRUE(row->title()->wordWrap());

    QTest::mouseClick(row->title(), Qt::LeftButton);
    EXPECT_EQ(reported, QList<bool>{false});
    EXPECT_FALSE(row->isTicked());
    QTest::mouseClick(row->box(), Qt::LeftButton);
    EXPECT_EQ(reported, (QList<bool>{false, true}));
    QTest::mouseClick(row->title(), Qt::RightButton);
    EXPECT_EQ(reported.size(), 2) << "only the primary button taps";
}

} // namespace
} // namespace tolvane
