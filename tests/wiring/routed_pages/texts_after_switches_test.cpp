// Every routed screen, switched to English and then to the dark theme and narrowed to its compact
// width and back, as a user does in the settings: no Chinese text of the app is left, neither in a
// widget's text, nor in what a part paints itself, nor in what a screen reader says. A part that
// keeps a text it was given and writes it again at a theme change or a resize (a chip's label, a
// row's task count) put the old language back on the screen after a language switch; one that
// paints a label it was built with (a tab, a filter chip) never left it.

#include "routed_app.h"

#include "core/i18n/i18n_providers.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/theme/theme_watch.h"

#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QPointer>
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
        // Every part shown takes its look again, as a theme change restyles the parts in sight of
        // the app's window; here not every part is reached so (the test window's parts hear no
        // change of their palette), and a look that writes a kept text back would go unseen.
        const QWidgetList shown = view()->window()->findChildren<QWidget*>();
        const QList<QPointer<QWidget>> guarded(shown.begin(), shown.end());
        for (const QPointer<QWidget>& widget : guarded) {
            if (widget && widget->isVisible()) {
                applyThemeWatches(widget);
            }
        }
        settle();
    }
};

TEST_F(TextsAfterSwitches, NoScreenKeepsTheOldLanguageAfterASwitchThenAThemeChange)
{
    CloseWhatOpens closer;
    // The check of every shown window words the texts it reads anew as it switches there and back,
    // which would hide a text left in the old language here.
    const ShownInEnglishCheckPaused paused;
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
        QWidget* window = view()->window();
        for (const QString& text : chineseShownNow(window)) {
            left << location + QStringLiteral(" › ") + text;
        }
        for (const QString& text : chinesePainted(window)) {
            left << location + QStringLiteral(" › painted: ") + text;
        }
        for (const QString& text : chineseSpoken(window)) {
            left << location + QStringLiteral(" › spoken: ") + text;
        }
        chooseTheme(ThemeMode::light);
        chooseLanguage(Language::LANGUAGE_ZH_CN);
    }
    RecordProperty("locations", walk.opened());
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
