// Every routed screen, switched to English and then to the dark theme and narrowed to its compact
// width and back, as a user does in the settings: no Chinese text of the app is left. A part that
// keeps a text it was given and writes it again at a theme change or a resize (a chip's label, a
// row's task count) put the old language back on the screen after a language switch.

#include "routed_app.h"

#include "core/i18n/i18n_providers.h"
#include "core/theme/theme_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QTest>

namespace tolvane::test {
namespace {

class TextsAfterSwitches : public RoutedApp {
protected:
    void chooseLanguage(Language language)
    {
        // Switched at once; whether the node agent kept it too does not matter here.
        tolvane::testing::waitForTask(scope().read(languageProvider).set(language));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
        settle();
    }
    void chooseTheme(ThemeMode mode)
    {
        scope().read(themeModeProvider).set(mode);
        settle();
    }
};

TEST_F(TextsAfterSwitches, NoScreenKeepsTheOldLanguageAfterASwitchThenAThemeChange)
{
    CloseWhatOpens closer;
    LocationWalk walk;
    QStringList left;
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        router().go(location);
        settle();
        chooseLanguage(Language::LANGUAGE_EN_US);
        chooseTheme(ThemeMode::dark);
        resizeWindow({900, 700});
        resizeWindow({1440, 900});
        closeOpenDialogs();
        settle();
        for (const QString& text : chineseShownNow(view()->window())) {
            left << location + QStringLiteral(" › ") + text;
        }
        chooseTheme(ThemeMode::light);
        chooseLanguage(Language::LANGUAGE_ZH_CN);
    }
    RecordProperty("locations", walk.opened());
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
