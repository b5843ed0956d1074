// A knowledge base's health chips take later figures in place: a count that changes, the task
// status unavailable and back, a switch of language and of theme destroy no chip; a figure that
// appears adds its chip, and one that is gone again takes only that chip.

#include "features/knowledge/presentation/detail/knowledge_base_health_chips.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/knowledge/language_switch.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>

namespace tolvane::test {
namespace {

// Drives one live row of chips through successive figures, languages and a theme, gathering what
// churnOf reports for each step into a list that must end empty. Each step starts from the state
// the one before left, so their order matters. The second half adds and removes a single figure
// and follows the chips through QPointer, which turns null when its widget is deleted. The fixture
// sets the language before the chips exist and takes the placement down before the translation
// table.
FileListStats statsOf(qint64 total, qint64 completed, qint64 failed, bool taskStatus = true)
{
    FileListStats stats;
    stats.totalCount = total;
    stats.completedCount = completed;
    // Pending is whatever the other two leave, so 5, 2 and 1 give 2; completed and failed together
    // must not exceed the total.
    stats.pendingCount = total - completed - failed;
    stats.failedCount = failed;
    stats.taskStatusAvailable = taskStatus;
    return stats;
}

class HealthChipsInPlace : public ::testing::Test {
protected:
    void SetUp() override { use(brivanta::common::LANGUAGE_ZH_CN); }
    void TearDown() override
    {
        placed.reset();
        // Widgets released through deleteLater wait for an event loop, so their deletion is forced
        // here, while the translation table is still installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEffectiveTranslationTable(nullptr);
    }

    std::string valueOf(const char* chip) const
    {
        const auto* label = placed->view()->findChild<QLabel*>(QStringLiteral("knowledge_health_%1_value").arg(QLatin1String(chip)));
        return label ? label->text().toStdString() : "<none>";
    }

    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(HealthChipsInPlace, LaterFiguresLanguageAndThemeKeepEachChipAndAFigureGoneTakesOnlyItsOwn)
{
    auto* chips = new KnowledgeBaseHealthChips(statsOf(3, 1, 1));
    placed = std::make_unique<ThemedPlacement>(chips, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();
    FileListStats cancelled = statsOf(5, 2, 1);
    // Set on top of statsOf, so these figures differ from statsOf(5, 2, 1) in the cancelled count
    // alone.
    cancelled.cancelledCount = 2;
    // An unavailable task status turns the failed value into a dash while the total stays 5. The
    // last row has no failures and must read 0, keeping "none" apart from "unknown".
    const struct {
        const char* what;
        FileListStats stats;
        const char* total;
        const char* failed;
    } figures[] = {
        {"more files", statsOf(5, 2, 1), "5", "1"},
        {"task status unavailable", statsOf(5, 2, 1, false), "5", "—"},
        {"task status again", statsOf(5, 4, 0), "5", "0"},
    };
    QStringList destroying;
    for (const auto& figure : figures) {
        destroying << churnOf(chips, QString::fromLatin1(figure.what), [&] { chips->setStats(figure.stats); }, settle);
        EXPECT_EQ(valueOf("total"), figure.total) << figure.what;
        EXPECT_EQ(valueOf("failed"), figure.failed) << figure.what;
    }
    destroying << churnOf(chips, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // Without this, chips that ignored the language switch would pass, since they destroy nothing
    // either.
    EXPECT_EQ(chineseTextsShown(chips).join(QLatin1Char('|')).toStdString(), "") << "the labels follow the language";
    destroying << churnOf(chips, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << churnOf(chips, QStringLiteral("dark"), [this] {
        placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();

    const QPointer<QWidget> total = chips->findChild<QWidget*>(QStringLiteral("knowledge_health_total"));
    chips->setStats(cancelled);
    settle();
    const QPointer<QWidget> shownCancelled = chips->findChild<QWidget*>(QStringLiteral("knowledge_health_cancelled"));
    ASSERT_FALSE(shownCancelled.isNull());
    EXPECT_EQ(valueOf("cancelled"), "2");
    chips->setStats(statsOf(5, 2, 1));
    settle();
    // Hiding the chip would not be enough: the pointer is null only once the widget is deleted.
    // The total chip must still be the very same object.
    EXPECT_TRUE(shownCancelled.isNull());
    EXPECT_FALSE(total.isNull());
    EXPECT_EQ(chips->findChild<QWidget*>(QStringLiteral("knowledge_health_total")), total.data());
}

} // namespace
} // namespace tolvane::test
