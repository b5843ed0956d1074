#include "testing/shown_language/shown_in_english_check.h"

#include "core/i18n/tr.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A window with a translated label, a Chinese literal no table can reach, a name from the demo's
// fakes and a name the test declares as its data.
struct Window {
    Window()
    {
        auto* column = new QVBoxLayout(&widget);
        column->addWidget(translated = new QLabel(tr(QStringLiteral("common.copy"), QStringLiteral("复制"))));
        column->addWidget(new QLabel(QStringLiteral("漏译：未译")));
        column->addWidget(new QLabel(QStringLiteral("Space 设计团队")));
        column->addWidget(new QLabel(QStringLiteral("员工甲.docx")));
    }
    QWidget widget;
    QLabel* translated = nullptr;
};

TEST(ShownInEnglishCheck, LeavesOnlyTextsNoTableReachesAndPutsTheWindowBack)
{
    Window window;
    test::allowShownData({QStringLiteral("员工甲")});
    EXPECT_EQ(test::chineseLeftInEnglish(&window.widget), QStringList{QStringLiteral("漏译：未译")});
    EXPECT_EQ(window.translated->text(), QStringLiteral("复制"));
}

// Full-width punctuation belongs to the Chinese data it sits beside; among English words it is
// the app writing English the Chinese way.
TEST(ShownInEnglishCheck, FullWidthPunctuationCountsOnlyBesideData)
{
    const struct {
        const char* shown;
        bool left;
    } cases[] = {
        {"6 tasks，contains the current task", true},
        {"Open 「Settings」", true},
        {"Space：personal", true},
        {"设计团队，家庭空间", false},
        {"Space: 「设计团队」", false},
        {"Space: 设计团队", false},
        {"Open “Settings”", false},
    };
    for (const auto& c : cases) {
        QWidget widget;
        auto* column = new QVBoxLayout(&widget);
        column->addWidget(new QLabel(QString::fromUtf8(c.shown)));
        EXPECT_EQ(!test::chineseLeftInEnglish(&widget).isEmpty(), c.left) << c.shown;
    }
}

TEST(ShownInEnglishCheck, AShownWindowWithChineseFailsTheTest)
{
    Window window;
    EXPECT_NONFATAL_FAILURE(
        {
            window.widget.show();
            QCoreApplication::processEvents();
        },
        "漏译：未译");
}

TEST(ShownInEnglishCheck, AWindowInEnglishAndDataPasses)
{
    QWidget widget;
    auto* column = new QVBoxLayout(&widget);
    column->addWidget(new QLabel(tr(QStringLiteral("common.cancel"), QStringLiteral("取消"))));
    column->addWidget(new QLabel(QStringLiteral("设计团队")));
    widget.show();
    QCoreApplication::processEvents();
    // A widget shown later inside the window is checked too.
    auto* late = new QLabel(tr(QStringLiteral("common.copy"), QStringLiteral("复制")));
    column->addWidget(late);
    late->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(late->text(), QStringLiteral("复制"));
}

}  // namespace
}  // namespace tolvane
