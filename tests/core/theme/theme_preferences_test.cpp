/*
 * Follows a theme choice from the preference store through the notifiers to the window that shows
 * it. A notifier starts at its default, loads the stored text only when the event loop runs, and
 * saves at once when set, so the tests call processEvents to separate the state before and after
 * loading. ThemeHost listens to the mode and family notifiers and restyles its window and the
 * application palette. Two tests in between cover the text scaling that goes with these settings.
 */
#include "core/persistence/memory_preference_store.h"
#include "core/theme/text_scaler.h"
#include "core/theme/theme_host.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_providers.h"
#include "core/theme/theme_style_sheet.h"
#include "log_file/process_log_file.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QWidget>

namespace tolvane {
namespace {

// A store whose writes fail.
class ReadOnlyStore final : public PreferenceStore {
public:
    bool remove(const QString&) override { return false; }

protected:
    // Reads find nothing, so a pending load has no stored value that could explain the state seen
    // after a failed write.
    std::optional<QVariant> read(const QString&) const override { return std::nullopt; }
    bool write(const QString&, const QVariant&) override { return false; }
};

// The test framework builds a new fixture for each test, so each one starts with its own empty
// store.
struct ThemePreferences : ::testing::Test {
    MemoryPreferenceStore store;
    // The return type is spelt out because a deduced one would return the store by value, and
    // writes would land in a copy. The lambda holds the fixture's address, so a notifier using it
    // must not outlive the test.
    ThemeStoreSource source() { return [this]() -> PreferenceStore& { return store; }; }
};

TEST_F(ThemePreferences, EmptyStoreGivesDefaults)
{
    ThemeModeNotifier mode(source());
    ThemeFamilyNotifier family(source());
    // Lets the deferred load run, so the defaults below are the outcome of loading and not just
    // the initial state.
    QCoreApplication::processEvents();
    EXPECT_EQ(mode.state(), ThemeMode::system);
    EXPECT_EQ(family.state(), AppThemeFamily::minimal);
}

TEST_F(ThemePreferences, StoredValueFollowsTheFirstFrame)
{
    ThemeModeNotifier::preference().write(store, QStringLiteral("dark"));
    ThemeFamilyNotifier::preference().write(store, QStringLiteral("aiCore"));
    ThemeModeNotifier mode(source());
    ThemeFamilyNotifier family(source());
    // Still the default although "dark" is already stored: the constructor does not wait for the
    // load.
    EXPECT_EQ(mode.state(), ThemeMode::system);
    QCoreApplication::processEvents();
    EXPECT_EQ(mode.state(), ThemeMode::dark);
    EXPECT_EQ(family.state(), AppThemeFamily::aiCore);
}

TEST_F(ThemePreferences, OtherTextsGiveTheDefault)
{
    // Names are matched exactly: "Dark" and "aicore" differ from the stored names only in case,
    // and a number is not taken as an index.
    for (const auto* text : {"Dark", "aicore", "2", ""}) {
        ThemeModeNotifier::preference().write(store, QString::fromLatin1(text));
        ThemeFamilyNotifier::preference().write(store, QString::fromLatin1(text));
        ThemeModeNotifier mode(source());
        ThemeFamilyNotifier family(source());
        QCoreApplication::processEvents();
        EXPECT_EQ(mode.state(), ThemeMode::system) << text;
        EXPECT_EQ(family.state(), AppThemeFamily::minimal) << text;
    }
}

TEST_F(ThemePreferences, ChoiceBeforeLoadIsNeverReplacedAndIsStored)
{
    ThemeModeNotifier::preference().write(store, QStringLiteral("dark"));
    ThemeModeNotifier mode(source());
    QSignalSpy changed(&mode, &NotifierBase::changed);
    // Set while the load is still pending; when that load runs below, it must not replace the
    // choice.
    mode.set(ThemeMode::light);
    // The signal arrives during set itself, before the event loop has run.
    EXPECT_EQ(changed.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(mode.state(), ThemeMode::light);
    EXPECT_EQ(ThemeModeNotifier::preference().read(store), QStringLiteral("light"));
}

TEST_F(ThemePreferences, ProvidersShareTheStoreAndLiveInTheRootScope)
{
    ThemeFamilyNotifier::preference().write(store, QStringLiteral("aiCore"));
    // The container is given a pointer to the store, which as a fixture member outlives this local
    // container.
    ProviderContainer root({themePreferencesProvider.overrideWithValue(&store)});
    auto& family = root.read(themeFamilyProvider);
    EXPECT_EQ(family.state(), AppThemeFamily::minimal);
    QCoreApplication::processEvents();
    EXPECT_EQ(family.state(), AppThemeFamily::aiCore);
    // A second read returns the same notifier, so a state change reaches everyone who reads the
    // provider.
    EXPECT_EQ(&root.read(themeFamilyProvider), &family);
    root.read(themeModeProvider).set(ThemeMode::dark);
    EXPECT_EQ(ThemeModeNotifier::preference().read(store), QStringLiteral("dark"));
    EXPECT_EQ(root.read(themeSeedColorProvider), defaultThemeSeedColor);
    EXPECT_EQ(root.read(fontScaleProvider), FontScale::medium);
}

TEST(ThemePreferenceWrite, FailedWriteKeepsTheChosenValue)
{
    // Created before the refused write, so that the warning is there to be read back.
    test::ProcessLogFile log;
    ReadOnlyStore store;
    ThemeFamilyNotifier family([&store]() -> PreferenceStore& { return store; });
    try {
        family.set(AppThemeFamily::aiCore);
        // Reached only when set returns normally; the exception expected here jumps past it.
        ADD_FAILURE() << "a refused write must fail the set";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to save theme preference"));
    }
    QCoreApplication::processEvents();
    // The chosen family stays in force for this run although set threw and nothing was saved.
    EXPECT_EQ(family.state(), AppThemeFamily::aiCore);
    // The whole list is compared, so the warning must appear exactly once and name the key that
    // failed.
    EXPECT_EQ(log.linesWith(QStringLiteral("[ThemePreference]")),
              QStringList{QStringLiteral("WARN   [ThemePreference] - 主题偏好保存失败: theme.family")});
}

TEST(TextScaler, MediumKeepsThePlatformScaler)
{
    const auto platform = TextScaler::linear(1.5);
    // Medium adds no factor of its own: 14 × 1.5 = 21, and a default scaler leaves 14 as it is.
    EXPECT_DOUBLE_EQ(combineSystemTextScaler(platform, FontScale::medium).scale(14), 21);
    EXPECT_DOUBLE_EQ(combineSystemTextScaler(TextScaler{}, FontScale::medium).scale(14), 14);
}

TEST(TextScaler, SystemPreferenceScalerBounds)
{
    // The factor is held between 0 and 3: 5 becomes 3, so 10 scales to 30, and -1 becomes 0, so 10
    // scales to 0.
    const auto scaler = systemPreferenceTextScaler(TextScaler::linear(5));
    EXPECT_DOUBLE_EQ(scaler.scale(0), 0);
    EXPECT_DOUBLE_EQ(scaler.scale(10), 30);
    EXPECT_DOUBLE_EQ(systemPreferenceTextScaler(TextScaler::linear(-1)).scale(10), 0);
    EXPECT_DOUBLE_EQ(scaler.textScaleFactor(), 3);
}

// The window takes the chosen theme in one step: restyling it for each frame of an interpolation
// would drag the change out through half-way themes.
TEST_F(ThemePreferences, HostFollowsChoicesInOneStep)
{
    QWidget window;
    ThemeModeNotifier mode(source());
    ThemeFamilyNotifier family(source());
    // Declared last, so it is destroyed before the window and the notifiers it was given pointers
    // to.
    ThemeHost host(&window, &mode, &family);
    // Fixes the brightness, so the platform's setting cannot decide which theme is compared below.
    mode.set(ThemeMode::light);
    const auto before = host.theme().colorScheme.primary;
    EXPECT_EQ(ThemeHost::of(&window).colorScheme.primary.rgba(), defaultThemeSeedColor);

    // Counting starts after the mode was set, so only the family change is counted.
    int changes = 0;
    QObject::connect(&host, &ThemeHost::themeChanged, [&changes] { ++changes; });
    family.set(AppThemeFamily::aiCore);
    const auto target = AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor);
    EXPECT_NE(target.colorScheme.primary, before);
    EXPECT_EQ(host.theme().colorScheme.primary, target.colorScheme.primary) << "at once, with no frame in between";
    EXPECT_EQ(changes, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1) << "and nothing follows";
    EXPECT_EQ(window.palette().color(QPalette::Window), paletteFor(target).color(QPalette::Window));
    EXPECT_TRUE(window.styleSheet().contains(QStringLiteral("QPushButton[variant=\"filled\"]")));
    QWidget child(&window);
    // A child widget resolves to the host's own theme object, not to a copy, so it sees later
    // changes too.
    EXPECT_EQ(&ThemeHost::of(&child), &host.theme());
}

// Windows Qt builds by itself (a file dialog, a message box) take their text colours from the
// window's style sheet, which reaches them through their parent; their surfaces come from the
// application palette, so the app's host keeps that in the theme too, and hands the old one back.
TEST_F(ThemePreferences, AWindowQtBuildsPaintsItsSurfaceInTheThemeInForce)
{
    const QPalette before = QGuiApplication::palette();
    {
        // The inner scope ends the host's life before the last check, which looks for the restored
        // palette.
        QWidget window;
        ThemeModeNotifier mode(source());
        ThemeFamilyNotifier family(source());
        ThemeHost host(&window, &mode, &family);
        // Returning to dark at the end covers a switch in both directions, not only the first
        // change.
        for (const auto choice : {ThemeMode::dark, ThemeMode::light, ThemeMode::dark}) {
            mode.set(choice);
            QFileDialog dialog(&window);
            // A native dialog is drawn by the platform, so its pixels would say nothing about the
            // palette.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.show();
            QCoreApplication::processEvents();
            const QPalette expected = paletteFor(host.theme());
            const QImage shown = dialog.grab().toImage();
            // A point near the corner shows the dialog's bare background, and rgb() ignores alpha,
            // so only the colour channels are compared.
            EXPECT_EQ(shown.pixelColor(2, 2).rgb(), expected.color(QPalette::Window).rgb())
                << "mode " << static_cast<int>(choice);
        }
        // The app is in dark mode at this point, so a reading taken from its own palette would
        // give true; the check relies on the test platform being light.
        EXPECT_FALSE(ThemeHost::systemIsDark()) << "the platform's brightness, not the app's own";
    }
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), before.color(QPalette::Window));
}

}  // namespace
}  // namespace tolvane
