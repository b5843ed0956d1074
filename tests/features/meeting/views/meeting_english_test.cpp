// The meeting page in English under the packaged English table, over the sample meetings: the
// list with nothing chosen, and an ended meeting with its transcript and summary panel. What the
// node agent holds (titles, speakers, lines) is shown as it came; a switch to simplified Chinese
// and back with the page open rewrites the page's own texts each way.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/presentation/pages/meeting_page.h"
#include "features/meeting/presentation/widgets/utterance_list_view.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>

namespace tolvane::test {
namespace {

// The sample meetings' own words.
const char* const kSampleData[] = {"产品周会", "客户需求访谈", "技术评审", "林晓", "周明", "陈颖", "大家好", "上周的进度",
    "离线翻译", "用户访谈", "访谈提纲", "发布计划", "二十号发布", "待办事项"};

class MeetingPageInEnglish : public MeetingViewTest {
protected:
    void SetUp() override { use(brivanta::common::LANGUAGE_EN_US); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }
    static void use(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    }
    // The Chinese texts the page shows of its own, the sample data left out.
    static std::string chinese(const QWidget* view)
    {
        QStringList own;
        for (const QString& text : chineseTextsShown(view)) {
            const bool data = std::any_of(std::begin(kSampleData), std::end(kSampleData),
                                          [&](const char* sample) { return text.contains(QString::fromUtf8(sample)); });
            if (!data) {
                own << text;
            }
        }
        return own.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(MeetingPageInEnglish, ListAndEndedMeetingShowNoChineseTextOfTheirOwnAndFollowASwitch)
{
    auto* page = new MeetingPage(scope);
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(1280, 820);
    loadList();
    QApplication::processEvents();
    EXPECT_EQ(chinese(page), "") << "nothing chosen";

    select(QStringLiteral("meeting-1"));
    auto* transcript = page->findChild<UtteranceListView*>();
    ASSERT_TRUE(transcript);
    ASSERT_TRUE(pumpUntil([&] { return transcript->tiles().size() == 8; }));
    QApplication::processEvents();
    EXPECT_EQ(chinese(page), "") << "an ended meeting";
    EXPECT_EQ(cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("meeting_page_en.png")));

    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chinese(page), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page), "") << "after a switch back";

    select(QStringLiteral("meeting-3"));
    QApplication::processEvents();
    EXPECT_EQ(chinese(page), "") << "a meeting still open";
}

}  // namespace
}  // namespace tolvane::test
