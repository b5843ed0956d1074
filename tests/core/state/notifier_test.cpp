// State holders announce only real changes; asynchronous values keep what was loaded before.
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include "core/i18n/i18n_service.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

struct Panel {
    bool collapsed = false;
    int width = 320;
    bool operator==(const Panel&) const = default;
};

TEST(Notifier, EmitsChangedOnlyWhenTheStateReallyDiffers)
{
    StateHolder<Panel> panel;
    QSignalSpy spy(&panel, &NotifierBase::changed);
    const struct {
        Panel next;
        int expectedSignals;
    } steps[] = {
        {{false, 320}, 0},  // equal to the initial state
        {{true, 320}, 1},
        {{true, 320}, 1},   // repeated
        {{true, 280}, 2},
        {{false, 320}, 3},
    };
    for (const auto& step : steps) {
        panel.setState(step.next);
        EXPECT_EQ(spy.count(), step.expectedSignals);
        EXPECT_EQ(panel.state(), step.next);
    }
}

using Names = AsyncValue<QStringList>;

TEST(AsyncValue, LoadingAndErrorKeepThePreviousValue)
{
    const Names initial;
    EXPECT_TRUE(initial.isLoading());
    EXPECT_FALSE(initial.hasValue());
    EXPECT_EQ(initial.valueOrNull(), nullptr);

    const Names loaded = Names::data({"a", "b"});
    EXPECT_FALSE(loaded.isLoading());
    EXPECT_EQ(loaded.value(), (QStringList{"a", "b"}));

    const Names refreshing = loaded.toLoading();
    EXPECT_TRUE(refreshing.isLoading());
    EXPECT_EQ(refreshing.value(), (QStringList{"a", "b"}));

    const auto failure = std::make_exception_ptr(std::runtime_error("服务未连接"));
    const Names failed = refreshing.toError(failure);
    EXPECT_TRUE(failed.hasError());
    EXPECT_FALSE(failed.isLoading());
    EXPECT_EQ(failed.value(), (QStringList{"a", "b"}));
    EXPECT_EQ(failed.error(), failure);

    const Names retried = failed.toLoading();
    EXPECT_FALSE(retried.hasError());
    EXPECT_TRUE(retried.errorText().isEmpty());

    const Names fresh = Names::error(failure, QStringLiteral("加载失败"));
    EXPECT_FALSE(fresh.hasValue());
    EXPECT_EQ(fresh.errorText(), QStringLiteral("加载失败"));
}

// An error state's text is what a screen shows: the error's own text (a library's, a path, the
// log's Chinese) never, a text the error was raised with for a screen in the language in force,
// and the public message with its diagnostic id for anything else.
TEST(AsyncValue, ErrorTextIsThePublicMessageOfTheError)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const auto plain = std::make_exception_ptr(std::runtime_error("/home/user/secret: 服务未连接"));
    const auto shown = std::make_exception_ptr(shownError<StateError>("common.load_failed", "加载失败"));
    const auto internal = publicErrorMessage(std::exception_ptr());
    EXPECT_EQ(Names::error(plain).errorText(), internal);
    EXPECT_TRUE(internal.contains(QStringLiteral("BV-2000"))) << internal.toStdString();
    EXPECT_EQ(Names::error(shown).errorText(), QStringLiteral("加载失败"));

    // Worded when read: a state kept across a language switch speaks the new language.
    const Names kept = Names::error(shown);
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    EXPECT_EQ(kept.errorText(), QStringLiteral("Failed to load"));
    EXPECT_FALSE(Names::error(plain).errorText().contains(QStringLiteral("secret")));
}

TEST(AsyncValue, EqualityDrivesNotifierChanges)
{
    StateHolder<Names> holder;
    QSignalSpy spy(&holder, &NotifierBase::changed);
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    holder.setState(Names::loading());
    holder.setState(Names::data({"a"}));
    holder.setState(Names::data({"a"}));
    holder.setState(holder.state().toError(failure));
    holder.setState(holder.state().toError(failure));  // the same failure again
    holder.setState(holder.state().toError(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_EQ(spy.count(), 3);
}

TEST(AsyncValueDeathTest, ValueWithoutOneStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Names::loading().value(), "no value");
}

}  // namespace
}  // namespace tolvane
