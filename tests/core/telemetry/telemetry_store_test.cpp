/*
 * Tests the preference-backed store without a reporter: the on/off switch, the installation hash
 * and the saved event queue. Tests write preferences directly to set up good or damaged values,
 * then read them back through the store. Damage is treated in two ways: a bad seed throws, a bad
 * queue entry is skipped.
 */
#include "telemetry_fixture.h"

#include "core/telemetry/telemetry_preferences.h"

#include <QCryptographicHash>
#include <QUuid>

namespace tolvane {
namespace {

class TelemetryStoreTest : public ::testing::Test {
protected:
    // Declared before the store, which reaches it through the lambda.
    SwitchablePreferenceStore preferences;
    PreferencesTelemetryStore store{[this]() -> PreferenceStore& { return preferences; }};
};

TEST_F(TelemetryStoreTest, SwitchDefaultsToOn)
{
    EXPECT_TRUE(store.isEnabled());
    kTelemetryUsageEnabled.write(preferences, false);
    EXPECT_FALSE(store.isEnabled());
}

TEST_F(TelemetryStoreTest, InstallationHashIsStableAndHashesTheSeedBytes)
{
    const QByteArray first = store.loadOrCreateInstallationHash();
    const auto seed = kTelemetryInstallationSeed.stored(preferences);
    ASSERT_TRUE(seed.has_value());
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(store.loadOrCreateInstallationHash(), first);
    // Hashes the UUID's 16 raw bytes, not its text; hashing the text would give a different hash
    // for the same seed.
    EXPECT_EQ(first, QCryptographicHash::hash(QUuid::fromString(*seed).toRfc4122(),
                                              QCryptographicHash::Sha256));
}

TEST_F(TelemetryStoreTest, InvalidOrUnstorableSeedThrows)
{
    // The first is no UUID; the second has version digit 0, the third variant digit c, outside the
    // 8 to b of RFC 4122.
    for (const char* seed : {"not-a-uuid", "123e4567-e89b-02d3-a456-426614174000",
                             "123e4567-e89b-42d3-c456-426614174000"}) {
        kTelemetryInstallationSeed.write(preferences, QString::fromLatin1(seed));
        // An invalid seed is not silently replaced by a new one.
        EXPECT_ANY_THROW(store.loadOrCreateInstallationHash()) << seed;
    }
    kTelemetryInstallationSeed.remove(preferences);
    // With no seed stored, a new one must be saved; when that fails there is no stable hash to
    // return.
    preferences.writable = false;
    EXPECT_ANY_THROW(store.loadOrCreateInstallationHash());
}

TEST_F(TelemetryStoreTest, UndecodableQueueEntriesAreSkipped)
{
    TelemetryEvent event;
    event.set_event_id("0123456789abcdef");
    event.set_route_id(TELEMETRY_ROUTE_ID_MEETING);
    ASSERT_TRUE(store.saveEvents({event}));
    QStringList entries = kTelemetryEvents.read(preferences);
    entries.prepend(QStringLiteral("***not base64***"));
    // Valid base64, but its bytes do not parse as an event, so it fails one step later than the
    // entry above.
    entries.prepend(QString::fromLatin1(QByteArray("\xff\xff\xff\xff garbage").toBase64()));
    kTelemetryEvents.write(preferences, entries);
    // Both bad entries stand before the good one, so loading has to go on after a failure.
    const auto loaded = store.loadEvents();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].route_id(), TELEMETRY_ROUTE_ID_MEETING);
    EXPECT_EQ(loaded[0].event_id(), "0123456789abcdef");
}

}  // namespace
}  // namespace tolvane
