// What a screen reader says on every routed screen and in every dialog a press there opens, over
// the fake node agent's data, in each language and after a switch to the other one: every control
// that takes the focus, on the screen as it opens and after each press that leaves it in front
// (another tab, an unfolded part), has a name and is a control a screen reader can tell, every
// item of a list has a name, a drop-down is named by its label, and once the language changes
// every name and description the screen or dialog speaks, and every text it paints itself, is in
// the new language (none kept from the tables of the old one, and, in English, no Chinese that is
// not data).

#include "agent_screens_walk.h"
#include "spoken_controls.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/painted_texts.h"

#include <QSet>
#include <QTest>

namespace tolvane::test {
namespace {

QString nameOf(Language language)
{
    return language == Language::LANGUAGE_ZH_CN ? QStringLiteral("zh_CN") : QStringLiteral("en_US");
}

class EveryScreenSpokenNames : public AgentScreensWalk, public ::testing::WithParamInterface<Language> {
protected:
    EveryScreenSpokenNames() : AgentScreensWalk(GetParam()) {}

    Language other() const
    {
        return GetParam() == Language::LANGUAGE_ZH_CN ? Language::LANGUAGE_EN_US : Language::LANGUAGE_ZH_CN;
    }

    // The language chosen as the settings page chooses it, and its table in force.
    void switchTo(Language language)
    {
        launchGuarded(scope().read(languageProvider).set(language));
        ASSERT_TRUE(pumpUntil([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
        settle();
    }

    // What `shown` says, and paints, that it should not, before and after a switch to the other
    // language. English left painted on a Chinese screen is told from a word written in Latin
    // letters in both ("Email") by what the screen painted before the switch there and back.
    void check(QWidget* shown, const QString& where)
    {
        const QPointer<QWidget> guarded(shown);
        const QStringList paintedBefore = textsPainted(shown);
        const SpokenControls spoken = spokenControls(shown);
        for (const QString& control : spoken.unnamed + spoken.misnamed) {
            unnamed << where + QStringLiteral(" › ") + control;
        }
        switchTo(other());
        if (guarded) {
            for (const QString& text : spokenInAnotherLanguage(guarded)) {
                stale << where + QStringLiteral(" in ") + nameOf(other()) + QStringLiteral(": ") + text;
            }
            if (other() == Language::LANGUAGE_EN_US) {
                for (const QString& text : chineseSpoken(guarded)) {
                    stale << where + QStringLiteral(" in en_US: ") + text;
                }
                for (const QString& text : chinesePainted(guarded)) {
                    stale << where + QStringLiteral(" in en_US, painted: ") + text;
                }
            }
        }
        switchTo(GetParam());
        if (guarded) {
            for (const QString& text : spokenInAnotherLanguage(guarded)) {
                stale << where + QStringLiteral(" back in ") + nameOf(GetParam()) + QStringLiteral(": ") + text;
            }
            const bool english = GetParam() == Language::LANGUAGE_EN_US;
            for (const QString& text : english ? chinesePainted(guarded) : englishPainted(guarded, paintedBefore)) {
                stale << where + QStringLiteral(" back in ") + nameOf(GetParam()) + QStringLiteral(", painted: ") + text;
            }
        }
        ++checked;
    }

    // A press that leaves the screen in front shows parts it did not show as it opened (another
    // tab, an unfolded section): every control they hold is named too, and so is every control of
    // the window around the screen (the sidebar, the top bar). Read once per control.
    void pressedOn(QWidget* page, const QString& what) override
    {
        const SpokenControls spoken = spokenControls(page->window());
        for (const QString& control : spoken.unnamed + spoken.misnamed) {
            if (!seenAfterPresses.contains(control)) {
                seenAfterPresses.insert(control);
                unnamed << what + QStringLiteral(" › ") + control;
            }
        }
    }

    QStringList unnamed;
    QStringList stale;
    QSet<QString> seenAfterPresses;
    int checked = 0;
};

TEST_P(EveryScreenSpokenNames, EveryControlHasANameAndEveryNameFollowsASwitch)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    // A task the walk makes is stored with the default title of the language it was made in: the
    // node agent's data from then on.
    allowShownData({tr(QStringLiteral("llm.sidebar.new_task_default"), QStringLiteral("新任务"))});
    // The check of every shown window words the texts it reads anew as it switches there and back,
    // which would hide a name or a painted text left in the old language here.
    const ShownInEnglishCheckPaused paused;
    int locations = 0;
    const Visit visit = [this](QWidget* shown, const QString& where) { check(shown, where); };
    const int dialogs = walkScreensAndDialogs(visit, visit, &locations);
    RecordProperty("locations", locations);
    RecordProperty("dialogs", dialogs);
    EXPECT_GT(locations, 50) << "the routes and the places their rows lead to";
    EXPECT_GT(dialogs, 10) << "the dialogs the screens open";
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " unnamed:\n" << unnamed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(stale.isEmpty()) << stale.size() << " not in the language switched to:\n"
                                 << stale.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryScreenSpokenNames, ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) { return nameOf(info.param).toStdString(); });

}  // namespace
}  // namespace tolvane::test
