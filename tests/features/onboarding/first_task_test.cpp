/*
 * Runs the first-task progress from stored flags through the preferences and the controller to the
 * path card. The storage tests share one fake store per test: they seed or refuse keys in it, call
 * load() or a mark, then compare the returned progress with the recorded writes. Migration and
 * controller behaviour are thus checked without real settings, while the stage table and the card
 * are tested on progress values built by hand.
 */
#include "features/onboarding/data/first_task_preferences.h"
#include "features/onboarding/state/first_task_progress_controller.h"
#include "features/onboarding/presentation/widgets/first_task_path_card.h"
#include "features/onboarding/presentation/widgets/first_task_step_tile.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <QVariant>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// A store that records writes and refuses the keys it is told to.
class FakeFirstTaskStore : public FirstTaskPreferenceStore {
public:
    QHash<QString, QVariant> values;
    QStringList writes;
    QSet<QString> refused;

    // A missing key gives an invalid QVariant, whose type is not Bool, so absent and wrongly typed
    // values both read as nullopt. A stored false stays distinct from an absent flag, which the
    // migration test depends on.
    std::optional<bool> getBool(const QString& key) const override
    {
        const auto value = values.value(key);
        return value.typeId() == QMetaType::Bool ? std::optional<bool>(value.toBool()) : std::nullopt;
    }
    bool setBool(const QString& key, bool value) override { return write(key, value); }
    std::optional<qint64> getInt(const QString& key) const override
    {
        const auto value = values.value(key);
        // Only a 64-bit value counts, so a test seeding values directly must insert a qint64; a
        // plain int would read as absent.
        return value.typeId() == QMetaType::LongLong ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    }
    bool setInt(const QString& key, qint64 value) override { return write(key, value); }
    bool containsKey(const QString& key) const override { return values.contains(key); }

private:
    bool write(const QString& key, const QVariant& value)
    {
        // The refusal comes before both the record and the insert: a refused key keeps its old
        // value, and writes lists successful writes only.
        if (refused.contains(key)) {
            return false;
        }
        writes.append(key);
        values.insert(key, value);
        return true;
    }
};

// The store is declared before the preferences that reach it through the lambda, and tests keep
// access to the same object to seed, refuse and inspect keys.
struct FirstTaskFixture : ::testing::Test {
    std::shared_ptr<FakeFirstTaskStore> store = std::make_shared<FakeFirstTaskStore>();
    std::shared_ptr<SharedPreferencesFirstTaskPreferences> preferences =
        std::make_shared<SharedPreferencesFirstTaskPreferences>([this] { return store; });
};

TEST(FirstTaskProgress, StageIsTheFirstOpenStep)
{
    // Stage and count are independent: with import, ask and save done but search open, the stage
    // is searchFiles while the count is 3. A later step done early counts without moving the
    // stage.
    const struct {
        FirstTaskProgress progress;
        FirstTaskStage stage;
        int count;
    } cases[] = {
        {{}, FirstTaskStage::importFiles, 0},
        {{false, true, false, false}, FirstTaskStage::importFiles, 1},
        {{true, false, true, true}, FirstTaskStage::searchFiles, 3},
        {{true, true, false, false}, FirstTaskStage::askAi, 2},
        {{true, true, true, false}, FirstTaskStage::saveResult, 3},
        {{true, true, true, true}, FirstTaskStage::completed, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.progress.stage(), c.stage);
        EXPECT_EQ(c.progress.completedCount(), c.count);
    }
}

TEST_F(FirstTaskFixture, FreshStoreWritesOnlyTheSchemaVersion)
{
    EXPECT_EQ(preferences->load(), FirstTaskProgress{});
    // Absent flags are not written out as false; loading an empty store leaves just the version
    // behind.
    EXPECT_EQ(store->writes, QStringList{FirstTaskKeys::schemaVersion});
    EXPECT_EQ(store->getInt(FirstTaskKeys::schemaVersion), 2);
}

TEST_F(FirstTaskFixture, MigrationCopiesLegacyFlagsOnceAndNeverOverwrites)
{
    store->values.insert(FirstTaskKeys::legacyImportSubmitted, true);
    store->values.insert(FirstTaskKeys::legacySearchSucceeded, false);
    store->values.insert(FirstTaskKeys::legacyAiAnswerSucceeded, true);
    store->values.insert(FirstTaskKeys::aiAnswerSucceeded, false);  // already migrated: kept
    const auto progress = preferences->load();
    EXPECT_TRUE(progress.importSubmitted);
    EXPECT_FALSE(progress.searchSucceeded);
    EXPECT_FALSE(progress.aiAnswerSucceeded);
    EXPECT_EQ(store->getBool(FirstTaskKeys::searchSucceeded), false);  // a false is copied as false
    // The AI flag is missing from the list because its new key already existed. The version comes
    // last, so it is recorded only after the flags are copied.
    EXPECT_EQ(store->writes, (QStringList{FirstTaskKeys::importSubmitted, FirstTaskKeys::searchSucceeded,
                                          FirstTaskKeys::schemaVersion}));
    EXPECT_TRUE(store->containsKey(FirstTaskKeys::legacyImportSubmitted));

    // Version 2 in place: legacy flags are ignored from now on.
    store->values.insert(FirstTaskKeys::legacyAiAnswerSucceeded, true);
    // With the new key gone, a second migration would copy the legacy true again. Reading false
    // shows that the stored version alone stops it.
    store->values.remove(FirstTaskKeys::aiAnswerSucceeded);
    EXPECT_FALSE(preferences->load().aiAnswerSucceeded);
}

TEST_F(FirstTaskFixture, InterruptedMigrationRunsAgain)
{
    store->values.insert(FirstTaskKeys::legacyImportSubmitted, true);
    // Refusing just the version lets the flag copy succeed first, which leaves the store as an
    // interruption between the two writes would.
    store->refused.insert(FirstTaskKeys::schemaVersion);
    EXPECT_THROW(preferences->load(), FirstTaskPreferenceError);
    EXPECT_FALSE(store->containsKey(FirstTaskKeys::schemaVersion));
    store->refused.clear();
    // Cleared so that the list below shows the second load alone.
    store->writes.clear();
    EXPECT_TRUE(preferences->load().importSubmitted);
    // The import flag was copied by the failed attempt and is not written again; only the version
    // was still owed.
    EXPECT_EQ(store->writes, QStringList{FirstTaskKeys::schemaVersion});
}

TEST_F(FirstTaskFixture, ControllerPublishesMarksAndKeepsItsValueWhenAWriteFails)
{
    FirstTaskProgressController controller(preferences);
    // The state is ready straight after construction, with no event loop run in between.
    ASSERT_TRUE(controller.state().hasValue());
    controller.markSearchSucceeded();
    EXPECT_TRUE(controller.state().value().searchSucceeded);
    // Search is done but import is still open, so the stage does not advance.
    EXPECT_EQ(controller.state().value().stage(), FirstTaskStage::importFiles);

    store->refused.insert(FirstTaskKeys::resultSaved);
    int changes = 0;
    // Connected after the successful mark, so the counter sees only what the refused write causes.
    QObject::connect(&controller, &NotifierBase::changed, [&changes] { ++changes; });
    controller.markResultSaved();  // logged, never thrown at the caller
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(controller.state().value().resultSaved);
    EXPECT_FALSE(controller.state().hasError());
}

TEST_F(FirstTaskFixture, AFailedLoadShowsAllStepsOpen)
{
    // On a fresh store load() has to write the version, so this refusal makes the load itself
    // fail.
    store->refused.insert(FirstTaskKeys::schemaVersion);
    FirstTaskProgressController controller(preferences);
    EXPECT_TRUE(controller.state().hasError());
    EXPECT_EQ(controller.progressOrEmpty(), FirstTaskProgress{});
}

TEST(FirstTaskPathCard, ShowsCountStatusAndCompletion)
{
    int asked = 0;
    // Only the third callback is filled in; it is the one that tapping steps[2] runs.
    FirstTaskPathCard card({{}, {}, [&asked] { ++asked; }, {}});
    // The second step alone is done: the chip reads 1/4, the first step is current, the second
    // shows as completed although it lies after the current one, and the third waits.
    card.setProgress({false, true, false, false});
    EXPECT_EQ(card.title()->text(), QStringLiteral("从这里获得第一次结果"));
    EXPECT_EQ(card.chip()->text(), QStringLiteral("1/4"));
    // The spoken text sits on the chip's parent widget, not on the label that shows the short
    // form.
    EXPECT_EQ(card.chip()->parentWidget()->accessibleName(), QStringLiteral("已完成 1 / 4"));
    const auto steps = card.steps();
    EXPECT_TRUE(steps[0]->current());
    EXPECT_EQ(steps[0]->statusPill()->text(), QStringLiteral("当前步骤"));
    EXPECT_EQ(steps[1]->statusPill()->text(), QStringLiteral("已完成"));
    EXPECT_EQ(steps[1]->statusPill()->objectName(), QStringLiteral("home_core_search_status"));
    EXPECT_EQ(steps[2]->statusPill()->text(), QStringLiteral("待完成"));

    card.setProgress({true, true, true, true});
    EXPECT_EQ(card.title()->text(), QStringLiteral("第一次知识任务已完成"));
    EXPECT_EQ(card.chip()->text(), QStringLiteral("4/4"));
    steps[2]->tap();  // still tappable when done
    EXPECT_EQ(asked, 1);
}

}  // namespace
