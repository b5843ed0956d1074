// The stored promotion choices, the one-time migration of the older setting, and the controller:
// loading, pausing for 24 hours, resuming and the pause running out in fake time.

#include "features/promotion/data/local_promotion_preferences.h"
#include "features/promotion/state/promotion_preference_controller.h"

#include "core/persistence/memory_preference_store.h"

#include <QHash>
#include "core/utils/app_errors.h"

#include "fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Refuses every write once `refuse` is set.
class RefusingStore final : public PreferenceStore {
public:
    bool refuse = false;
    // Removal works even while writes are refused, and reports true whether or not the key
    // existed.
    bool remove(const QString& key) override { return values_.remove(key), true; }

protected:
    std::optional<QVariant> read(const QString& key) const override
    {
        // An absent key gives no value at all, which lets callers tell it from a stored empty one.
        if (!values_.contains(key))
            return std::nullopt;
        return values_.value(key);
    }
    bool write(const QString& key, const QVariant& value) override
    {
        // A refused write leaves the earlier value in place.
        if (refuse)
            return false;
        values_.insert(key, value);
        return true;
    }

private:
    QHash<QString, QVariant> values_;
};

TEST(LocalPromotionPreferences, KeysAndStoredForm)
{
    EXPECT_EQ(LocalPromotionPreferences::keyFor(QStringLiteral("guest")), QStringLiteral("ads.pause.v2.guest"));
    // The profile part of the key is percent-encoded: the colon becomes %3A and the space %20.
    EXPECT_EQ(LocalPromotionPreferences::keyFor(QStringLiteral("profile:p 1")),
        QStringLiteral("ads.pause.v2.profile%3Ap%201"));

    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1'767'225'600'123, Qt::UTC);
    const PromotionChoice pause = PromotionChoice::pauseFrom(t);
    // The stored form is the version, the decision time in milliseconds, and then the end of the
    // pause or "on". Here the end is 1767225600123 + 86400000 = 1767312000123.
    EXPECT_EQ(LocalPromotionPreferences::encode(pause),
        (QStringList{"2", "1767225600123", QString::number(1'767'225'600'123 + 86'400'000)}));
    EXPECT_EQ(LocalPromotionPreferences::decode(LocalPromotionPreferences::encode(pause)), pause);
    EXPECT_EQ(LocalPromotionPreferences::decode({"2", "1000", "on"}), PromotionChoice::onFrom(
        QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC)));

    // Each entry breaks one rule: another version, a field too many, a field missing, a time that
    // is no number, a last field other than "on" or a time, a fractional time, and an empty list.
    const QStringList malformed[] = {{"3", "1000", "on"}, {"2", "1000", "on", "x"}, {"2", "1000"},
        {"2", "x", "on"}, {"2", "1000", "off"}, {"2", "1.5", "on"}, {}};
    for (const QStringList& stored : malformed)
        EXPECT_THROW(LocalPromotionPreferences::decode(stored), FormatError) << stored.join(u',').toStdString();
}

TEST(LocalPromotionPreferences, MigratesTheOlderSettingOnce)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'767'225'600, Qt::UTC);
    {
        MemoryPreferenceStore store;
        // The older setting switched off becomes a 24-hour pause that starts at the time of
        // migration.
        store.setBool(QStringLiteral("search.ad.enabled"), false);
        LocalPromotionPreferences preferences(store);
        EXPECT_EQ(preferences.migration(now), PromotionChoice::pauseFrom(now));
        // Asking again five seconds later gives the first pause, not one shifted by five seconds.
        EXPECT_EQ(preferences.migration(now.addSecs(5)), PromotionChoice::pauseFrom(now));
        EXPECT_EQ(store.getStringList(QStringLiteral("ads.migration.v2")),
            LocalPromotionPreferences::encode(PromotionChoice::pauseFrom(now)));
        // Migration reads the older setting but leaves it unchanged.
        EXPECT_EQ(store.getBool(QStringLiteral("search.ad.enabled")), false);
        // A later start reads the record, not the older setting.
        LocalPromotionPreferences again(store);
        // Three days on, this pause is long over and is still returned as recorded. Whether it has
        // run out is for the caller to judge.
        EXPECT_EQ(again.migration(now.addDays(3)), PromotionChoice::pauseFrom(now));
    }
    // Switched on and never set both mean there is nothing to carry over. That outcome is recorded
    // too, as "none".
    for (std::optional<bool> legacy : {std::optional<bool>(true), std::optional<bool>()}) {
        MemoryPreferenceStore store;
        if (legacy)
            store.setBool(QStringLiteral("search.ad.enabled"), *legacy);
        LocalPromotionPreferences preferences(store);
        EXPECT_EQ(preferences.migration(now), std::nullopt);
        EXPECT_EQ(store.getStringList(QStringLiteral("ads.migration.v2")), QStringList{"none"});
    }
    RefusingStore refusing;
    refusing.refuse = true;
    LocalPromotionPreferences failing(refusing);
    // A result that cannot be recorded is not returned: the refused write surfaces as an
    // exception, and the same object can then try again.
    EXPECT_THROW(failing.migration(now), StateError);
    refusing.refuse = false;
    EXPECT_EQ(failing.migration(now), std::nullopt);  // tried again
}

TEST(RemainingPauseMinutes, TruncatedAndClamped)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'767'225'600, Qt::UTC);
    EXPECT_EQ(remainingPauseMinutes(now, now.addSecs(86'400)), 1440);
    // 90'000 s are 1500 minutes, cut to the 1440 of a full pause. Below, 119 s round down to 1
    // minute, and an end already past gives 0 instead of a negative number.
    EXPECT_EQ(remainingPauseMinutes(now, now.addSecs(90'000)), 1440);
    EXPECT_EQ(remainingPauseMinutes(now, now.addSecs(119)), 1);
    EXPECT_EQ(remainingPauseMinutes(now, now.addSecs(59)), 0);
    EXPECT_EQ(remainingPauseMinutes(now, now.addSecs(-600)), 0);
}

class PromotionControllerTest : public ::testing::Test {
protected:
    // Builds a controller whose load has already run. The constructor only schedules that load, so
    // without processing events the state would not be settled yet.
    std::unique_ptr<PromotionPreferenceController> controller(const QString& profile = QStringLiteral("guest"))
    {
        // The clock is passed as a function so that each decision sees the current fake time,
        // including later advances.
        auto made = std::make_unique<PromotionPreferenceController>(PromotionScope{1, profile}, preferences,
            [this] { return fake.nowUtc(); });
        QCoreApplication::processEvents();  // the scheduled load
        return made;
    }

    FakeClock fake{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    ScopedClock useFake{fake};
    RefusingStore store;
    std::shared_ptr<LocalPromotionPreferences> preferences = std::make_shared<LocalPromotionPreferences>(store);
};

TEST_F(PromotionControllerTest, MigratedPauseThenOwnChoiceAndTheResumeTimer)
{
    // The older setting has to be there before the controller is built, because its load performs
    // the migration.
    store.setBool(QStringLiteral("search.ad.enabled"), false);
    auto guest = controller();
    EXPECT_EQ(guest->state().phase, PromotionPhase::paused);
    EXPECT_TRUE(guest->state().migrated);
    EXPECT_EQ(guest->state().pausedUntil, fake.nowUtc().addSecs(86'400));

    fake.advance(3'600'000);
    // One hour into the migrated pause, the new one runs a full 24 hours from here instead of the
    // 23 that were left, and the migrated mark goes.
    guest->pause();  // a new 24 hours from now, the user's own
    const QDateTime until = fake.nowUtc().addSecs(86'400);
    EXPECT_EQ(guest->state(), (PromotionPreference{PromotionPhase::paused, until, false}));
    EXPECT_EQ(store.getStringList(LocalPromotionPreferences::keyFor(QStringLiteral("guest"))),
        LocalPromotionPreferences::encode(PromotionChoice::pauseFrom(fake.nowUtc())));

    // This step also crosses the end of the first pause, 23 hours in, which must not enable
    // promotions. The new pause ends on its last millisecond.
    fake.advance(86'400'000 - 1);
    EXPECT_EQ(guest->state().phase, PromotionPhase::paused);
    fake.advance(1);
    EXPECT_EQ(guest->state().phase, PromotionPhase::enabled);
}

TEST_F(PromotionControllerTest, StoredChoicesThatCannotBeTrustedFail)
{
    const QString key = LocalPromotionPreferences::keyFor(QStringLiteral("profile:p1"));
    const qint64 now = fake.nowUtc().toMSecsSinceEpoch();
    struct Case {
        QStringList stored;
        PromotionPhase phase;
    };
    // The second pause began 25 hours ago and ended one hour ago, so it has run out and counts as
    // enabled. The failures are a decision 5 s in the future, a pause of one hour instead of
    // exactly 24, and an unsupported version.
    const Case cases[] = {
        {{"2", QString::number(now - 5000), "on"}, PromotionPhase::enabled},
        {{"2", QString::number(now - 90'000'000), QString::number(now - 3'600'000)}, PromotionPhase::enabled},
        {{"2", QString::number(now + 5000), "on"}, PromotionPhase::failed},
        {{"2", QString::number(now), QString::number(now + 3'600'000)}, PromotionPhase::failed},
        {{"1", QString::number(now), "on"}, PromotionPhase::failed},
    };
    for (const Case& c : cases) {
        store.setStringList(key, c.stored);
        auto profile = controller(QStringLiteral("profile:p1"));
        EXPECT_EQ(profile->state().phase, c.phase) << c.stored.join(u',').toStdString();
        EXPECT_EQ(store.getStringList(key), c.stored);  // never overwritten by loading
    }
    // A decision in the future stays failed until the clock passes it.
    store.setStringList(key, {"2", QString::number(now + 5000), "on"});
    auto profile = controller(QStringLiteral("profile:p1"));
    profile->load();
    EXPECT_EQ(profile->state().phase, PromotionPhase::failed);
    // The decision time now equals the clock, which is enough: only a time later than now is
    // rejected.
    fake.advance(5000);
    profile->load();
    EXPECT_EQ(profile->state().phase, PromotionPhase::enabled);
}

TEST_F(PromotionControllerTest, ARefusedSaveFailsAndResumeEnables)
{
    auto guest = controller();
    EXPECT_EQ(guest->state().phase, PromotionPhase::enabled);
    store.refuse = true;
    // A choice that could not be saved is not applied, so the state becomes failed instead of
    // paused.
    guest->pause();
    EXPECT_EQ(guest->state().phase, PromotionPhase::failed);
    store.refuse = false;
    // A failed state still accepts a new choice, and this one is saved.
    guest->pause();
    EXPECT_EQ(guest->state().phase, PromotionPhase::paused);
    guest->resume();
    // Resuming also clears the end time and the migrated mark.
    EXPECT_EQ(guest->state(), (PromotionPreference{PromotionPhase::enabled, std::nullopt, false}));
    // The resumed choice does not bring the pause back when its timer would have fired.
    fake.advance(86'400'000);
    EXPECT_EQ(guest->state().phase, PromotionPhase::enabled);
}

}  // namespace
}  // namespace tolvane
