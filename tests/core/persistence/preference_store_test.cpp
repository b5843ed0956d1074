#include "core/persistence/memory_preference_store.h"
#include "core/persistence/preference.h"
#include "core/persistence/settings_preference_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tolvane;

namespace {

// Both stores must answer the same way; the INI one is also read back from a copy of its file,
// which no QSettings object of this process has cached.
class PreferenceStoreTest : public ::testing::TestWithParam<bool> {
protected:
    bool fileBacked() const { return GetParam(); }

    std::unique_ptr<PreferenceStore> makeStore(const QString& name = QStringLiteral("prefs.ini"))
    {
        if (fileBacked()) {
            return std::make_unique<SettingsPreferenceStore>(dir_.filePath(name));
        }
        return std::make_unique<MemoryPreferenceStore>();
    }

    // The store as a later run would see it.
    std::unique_ptr<PreferenceStore> reopened(std::unique_ptr<PreferenceStore> store)
    {
        if (!fileBacked()) {
            return store;
        }
        store.reset();
        const QString copy = dir_.filePath(QStringLiteral("copy%1.ini").arg(++copies_));
        EXPECT_TRUE(QFile::copy(dir_.filePath(QStringLiteral("prefs.ini")), copy));
        return std::make_unique<SettingsPreferenceStore>(copy);
    }

    QTemporaryDir dir_;
    int copies_ = 0;
};

TEST_P(PreferenceStoreTest, TypedValuesRoundTripAcrossRuns)
{
    auto store = makeStore();
    ASSERT_TRUE(store->setString("theme.mode", "dark, \"quoted\" @text"));
    ASSERT_TRUE(store->setBool("logging.file.enabled", false));
    ASSERT_TRUE(store->setInt("telemetry.last_sent.v1", 1'700'000'000'123LL));
    ASSERT_TRUE(store->setDouble("window.scale", 0.1));
    ASSERT_TRUE(store->setStringList("list.one", {"only, item"}));
    ASSERT_TRUE(store->setStringList("list.empty", {}));
    ASSERT_TRUE(store->setStringList("list.many", {"a", "b,c", ""}));

    store = reopened(std::move(store));
    EXPECT_EQ(store->getString("theme.mode"), QString("dark, \"quoted\" @text"));
    EXPECT_EQ(store->getBool("logging.file.enabled"), false);
    EXPECT_EQ(store->getInt("telemetry.last_sent.v1"), 1'700'000'000'123LL);
    EXPECT_EQ(store->getDouble("window.scale"), 0.1);
    EXPECT_EQ(store->getStringList("list.one"), QStringList{"only, item"});
    EXPECT_EQ(store->getStringList("list.empty"), QStringList{});
    EXPECT_EQ(store->getStringList("list.many"), (QStringList{"a", "b,c", ""}));
    EXPECT_FALSE(store->contains("missing.key"));
}

TEST_P(PreferenceStoreTest, AValueOfAnotherTypeReadsAsAbsent)
{
    auto store = makeStore();
    store->setString("k.text", "abc");
    store->setStringList("k.list", {"1"});
    store->setInt("k.int", 7);

    EXPECT_EQ(store->getBool("k.text"), std::nullopt);
    EXPECT_EQ(store->getInt("k.text"), std::nullopt);
    EXPECT_EQ(store->getDouble("k.text"), std::nullopt);
    EXPECT_EQ(store->getStringList("k.text"), std::nullopt);
    EXPECT_EQ(store->getString("k.list"), std::nullopt);
    EXPECT_EQ(store->getInt("k.list"), std::nullopt);
    // Every scalar has one text form, so text reads of numbers work the same in both stores.
    EXPECT_EQ(store->getString("k.int"), QString("7"));
}

TEST_P(PreferenceStoreTest, OverwritingChangesTheShapeAndRemoveForgets)
{
    auto store = makeStore();
    store->setStringList("k", {"a", "b"});
    store->setString("k", "scalar");
    EXPECT_EQ(store->getStringList("k"), std::nullopt);
    store->setStringList("k", {"x"});
    EXPECT_EQ(store->getString("k"), std::nullopt);

    EXPECT_TRUE(store->remove("k"));
    EXPECT_TRUE(store->remove("never.set"));
    store = reopened(std::move(store));
    EXPECT_FALSE(store->contains("k"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ini" : "Memory"; });

TEST(SettingsPreferenceStore, AnUnwritableFileReportsTheWriteAsFailed)
{
    QTemporaryDir dir;
    // A folder where the file should be: the INI file can never be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("prefs.ini"));
    SettingsPreferenceStore store(dir.filePath("prefs.ini"));
    EXPECT_FALSE(store.setBool("logging.file.enabled", true));
}

TEST(Preference, ReadsTheDefaultWhenAbsentOrUnreadable)
{
    MemoryPreferenceStore store;
    const Preference<int> size{"logging.max_file_size_mb", 10};
    const Preference<QString> mode{"theme.mode", "system"};

    EXPECT_EQ(size.read(store), 10);
    EXPECT_EQ(size.stored(store), std::nullopt);
    store.setString("logging.max_file_size_mb", "ten");
    EXPECT_EQ(size.read(store), 10);
    store.setInt("logging.max_file_size_mb", 1LL << 40);  // does not fit an int
    EXPECT_EQ(size.read(store), 10);

    ASSERT_TRUE(size.write(store, -3));
    EXPECT_EQ(size.read(store), -3);
    ASSERT_TRUE(mode.write(store, "dark"));
    EXPECT_EQ(mode.read(store), "dark");
    ASSERT_TRUE(mode.remove(store));
    EXPECT_EQ(mode.read(store), "system");
}

TEST(Preference, EveryTypeWritesWhatItReads)
{
    MemoryPreferenceStore store;
    const Preference<bool> flag{"a.flag", true};
    const Preference<qint64> stamp{"a.stamp", 0};
    const Preference<double> ratio{"a.ratio", 1.5};
    const Preference<QStringList> recent{"a.recent", {"x"}};

    EXPECT_EQ(flag.read(store), true);
    EXPECT_EQ(ratio.read(store), 1.5);
    EXPECT_EQ(recent.read(store), QStringList{"x"});
    ASSERT_TRUE(flag.write(store, false) && stamp.write(store, -(1LL << 40)) && ratio.write(store, 2.25) &&
                recent.write(store, {}));
    EXPECT_EQ(flag.read(store), false);
    EXPECT_EQ(stamp.read(store), -(1LL << 40));
    EXPECT_EQ(ratio.read(store), 2.25);
    EXPECT_EQ(recent.stored(store), QStringList{});
}

}  // namespace
