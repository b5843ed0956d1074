// The storage set-up page against the fake node agent: validate, initialise and wait, with the
// verdicts shown as the node agent gives them, the picker's seam and failed calls.

#include "features/onboarding/presentation/gate/storage_setup_overlay.h"
#include "features/onboarding/presentation/gate/storage_setup_screens.h"
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"
#include "features/storage_setup/presentation/pages/storage_setup_page.h"
#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_notifier.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"

#include "core/grpc/tls_channel.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/utils/app_errors.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_storage/fake_storage_setup_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace tolvane {
namespace {

namespace storage_pb = brivanta::facade::storage;
using test::UnaryReply;
using test::pumpUntil;

// A scripted picker: it hands back `answer`, or throws when `fail` is set, and logs one title per
// call, so the length of `titles` doubles as the call count the tests wait on.
class FakeDirectoryPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> getDirectoryPath(QString title, QWidget*) override
    {
        // Logged before the failure branch, so a call that throws is counted too; the picker test
        // waits for a second title after setting `fail`.
        titles << title;
        if (fail) {
            // The co_return below makes this a coroutine, so the error does not leave the call
            // itself: it is stored in the task and rethrown where the caller awaits it.
            throw PlatformError(QStringLiteral("NO_PORTAL"), QStringLiteral("no portal"));
        }
        co_return answer;
    }
    // Starts as nullopt, an answer with no path at all; a path of blanks is a separate case, which
    // the picker test covers.
    std::optional<QString> answer;
    bool fail = false;
    QStringList titles;
};

// Runs a real page, notifier state and gRPC service against an in-process fake agent. The picker,
// the connection status and the reconnect action are replaced through `scope`. Tests queue the
// replies first, then act on the widgets, then pump the event loop until a counter or a request
// log shows the result.
class StorageSetupPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the service is registered before the server starts, the channel is
        // made from the started server, and the status reply is in place before the page exists,
        // so a status read caused by the page finds an answer.
        server.addService(&storage);
        server.start();
        channels.channel = test::channelTo(server);
        storage.GetStorageSetupStatusReplies.setFallback(
            UnaryReply<storage_pb::GetStorageSetupStatusResponse>::success(test::firstSetupStatus()));
        // Captures of a coroutine lambda live in the closure, not in the coroutine frame. This one
        // never suspends, so `this` is used up at once; an added co_await would need the closure
        // to outlive the wait.
        page = new StorageSetupPage(scope, [this]() -> QCoro::Task<void> {
            ++initializedCalls;
            co_return;
        });
        page->resize(900, 700);
        // The page has to be shown, because the tests ask isVisible(), which is false for a child
        // of a hidden window.
        page->show();
    }
    // The page goes first, while the container and server it works with are still alive. Calls
    // still under way are drained afterwards, before the members are destroyed.
    void TearDown() override
    {
        delete page;
        test::drainCalls(server, channels.channel);
    }

    // Returns the texts of the panels now on show. Tests index the list: the validation verdict
    // comes at 0 and, when there is one, the initialisation message at 1.
    QStringList panelTexts()
    {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() when no event loop is running, so the
        // deletions are sent by hand; a panel waiting for deletion could otherwise still be found
        // and counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList texts;
        for (auto* panel : page->findChildren<StorageSetupMessagePanel*>()) {
            // Asks whether the panel would show when the page does, so a panel hidden on purpose
            // is left out whatever the state of the window.
            if (panel->isVisibleTo(page)) {
                texts << panel->text();
            }
        }
        return texts;
    }
    // True before a call starts as well as after it ends. After an action that may not start
    // loading at once, pair it with a request count, or the wait can end too early.
    bool idle() { return !scope.read(storageSetupNotifierProvider).state().isLoading; }
    // Leaves a screenshot beside the test binaries when run by CTest.
    static void snapshot(QWidget* widget, const char* name)
    {
        // Without the variable nothing is grabbed. With /b/tests and a.png the file is written to
        // /b/tests/../a.png, that is /b/a.png, and a failed save fails the test.
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../") + QLatin1String(name))));
        }
    }
    // Sends real key events, so the field reacts as it does to a user's edit. Nothing is cleared
    // first: a second call adds to the text already there.
    void type(const QString& text)
    {
        page->pathInput()->setFocus();
        QTest::keyClicks(page->pathInput(), text);
    }
    // Needs a reply queued with pushValidation() beforehand. Waiting on idle() alone is enough
    // here because the click sets the loading state before it returns. The ASSERT leaves this
    // helper, not the calling test, so a timeout is recorded and the test goes on.
    void validate()
    {
        page->findChild<QToolButton*>(QStringLiteral("storage_setup_validate_directory"))->click();
        ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    }
    QPushButton* initializeButton() { return page->findChild<QPushButton*>(QStringLiteral("storage_setup_initialize")); }
    // Queues one reply for a validation still to come; the verdict is fixed here and does not
    // depend on the path the page sends.
    void pushValidation(storage_pb::ValidateStorageRootResponse reply)
    {
        storage.ValidateStorageRootReplies.push(UnaryReply<storage_pb::ValidateStorageRootResponse>::success(reply));
    }

    // Members are destroyed in reverse order, so `storage` has to stay above `server`, which was
    // given its address, and `channels` above the service built on it.
    test::FakeStorageSetupService storage;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // Built before SetUp() fills in the channel, so the service has to ask the provider for it at
    // call time and not at construction.
    std::shared_ptr<StorageSetupGrpcService> service = std::make_shared<StorageSetupGrpcService>(channels);
    std::shared_ptr<FakeDirectoryPicker> picker = std::make_shared<FakeDirectoryPicker>();
    int reconnects = 0;
    int initializedCalls = 0;
    // Takes copies of `service` and `picker` while it is being constructed, so it must stay
    // declared below both; moved above them it would read members that do not exist yet.
    ProviderContainer scope{{
        storageSetupOperationsProvider.overrideWithValue(service),
        storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::connected);
        }),
        storageSetupReadyOverride(),
        directoryPickerProvider.overrideWithValue(picker),
        storageSetupReconnectProvider.overrideWithValue([this]() -> QCoro::Task<bool> {
            // Reports success without touching the channel, so a recheck shows up as a count and
            // nothing else changes.
            ++reconnects;
            co_return true;
        }),
    }};
    // Has no parent and is owned by the fixture: made in SetUp(), deleted in TearDown().
    StorageSetupPage* page = nullptr;
};

// One long walk in which each stage starts from the state the last one left: refusal, valid
// verdict, edit, second validation, initialisation, recheck, and a second page on the same
// container.
TEST_F(StorageSetupPageTest, ValidatesInitialisesAndWaitsForTheRuntime)
{
    // Enter on an empty field asks the node agent, which answers with its verdict.
    storage_pb::ValidateStorageRootResponse required;
    required.set_outcome(storage_pb::STORAGE_ROOT_VALIDATION_OUTCOME_PATH_REQUIRED);
    pushValidation(required);
    QTest::keyClick(page->pathInput(), Qt::Key_Return);
    // Both halves are needed: idle() also holds before the request leaves, and the request count
    // rises on the server before the reply has reached the page.
    ASSERT_TRUE(pumpUntil([this] { return storage.ValidateStorageRootRequests.all().size() == 1 && idle(); }));
    EXPECT_EQ(storage.ValidateStorageRootRequests.all()[0].path(), "");
    ASSERT_EQ(panelTexts().size(), 1);
    EXPECT_TRUE(panelTexts()[0].startsWith(QStringLiteral("请选择数据存储目录")));
    EXPECT_FALSE(initializeButton()->isEnabled());

    // The blanks around the path are gone from the request checked below. They are removed above
    // the gRPC service, which sends whatever path it is given unchanged.
    type(QStringLiteral("  /data/tolvane  "));
    EXPECT_TRUE(panelTexts().isEmpty());  // an edit withdraws the verdict
    pushValidation(test::validRoot("/data/tolvane", 0));
    validate();
    EXPECT_EQ(storage.ValidateStorageRootRequests.all().back().path(), "/data/tolvane");
    ASSERT_EQ(panelTexts().size(), 1);
    // Two line breaks mean three lines of text. The later reply with free space gives three
    // breaks, so the free space takes a line of its own.
    EXPECT_EQ(panelTexts()[0].count(QLatin1Char('\n')), 2);  // no free space line for 0 bytes
    EXPECT_TRUE(initializeButton()->isEnabled());

    // The verdict belongs to the exact text that was validated. One more character is enough to
    // disable the button, and after the Backspace the path is validated again before the button is
    // used.
    type(QStringLiteral("x"));
    EXPECT_FALSE(initializeButton()->isEnabled());
    QTest::keyClick(page->pathInput(), Qt::Key_Backspace);
    // 5 × 2^30 is 5368709120 bytes. The LL suffix keeps the shift in 64 bits, as the result does
    // not fit a 32-bit int.
    pushValidation(test::validRoot("/data/tolvane", 5LL << 30));
    // While the validation runs, the field and every button wait, the initialise button turning.
    page->findChild<QToolButton*>(QStringLiteral("storage_setup_validate_directory"))->click();
    // No events are pumped between the click and these checks, so the busy state has to be set
    // within the click itself; the reply cannot have been handled yet.
    EXPECT_FALSE(page->pathInput()->isEnabled());
    EXPECT_FALSE(page->findChild<QToolButton*>(QStringLiteral("storage_setup_pick_directory"))->isEnabled());
    EXPECT_FALSE(page->findChild<QToolButton*>(QStringLiteral("storage_setup_validate_directory"))->isEnabled());
    EXPECT_FALSE(initializeButton()->isEnabled());
    EXPECT_TRUE(page->showsBusyIcon());
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    EXPECT_FALSE(page->showsBusyIcon());
    EXPECT_EQ(panelTexts()[0].count(QLatin1Char('\n')), 3);
    ASSERT_TRUE(initializeButton()->isEnabled());
    snapshot(page, "storage_setup_page_valid.png");

    // Taken before the click, so the later wait asks for one read more than this, however many the
    // page has made so far.
    const auto statusReads = storage.GetStorageSetupStatusRequests.all().size();
    // Switched before the initialise click, so the read that follows the initialisation already
    // reports a starting runtime.
    storage.GetStorageSetupStatusReplies.setFallback(
        UnaryReply<storage_pb::GetStorageSetupStatusResponse>::success(test::startingStatus()));
    storage.InitializeStorageRootReplies.push(
        UnaryReply<storage_pb::InitializeStorageRootResponse>::success(test::initializedRoot()));
    initializeButton()->click();
    ASSERT_TRUE(pumpUntil([this] { return initializedCalls == 1; }));
    EXPECT_EQ(storage.InitializeStorageRootRequests.all()[0].path(), "/data/tolvane");
    // The status is read again, and the page waits with the progress and a recheck.
    ASSERT_TRUE(pumpUntil([&] { return storage.GetStorageSetupStatusRequests.all().size() > statusReads; }));
    // The fallback now reports the starting phase, which is what swaps the initialise button for
    // the progress panel and the recheck button.
    EXPECT_TRUE(page->findChild<StartupProgressPanel*>() != nullptr);
    auto* recheck = page->findChild<QPushButton*>(QStringLiteral("storage_setup_recheck"));
    ASSERT_TRUE(recheck->isVisible());
    EXPECT_FALSE(initializeButton()->isVisible());
    snapshot(page, "storage_setup_page_initialised.png");
    recheck->click();
    ASSERT_TRUE(pumpUntil([this] { return reconnects == 1; }));

    // Shown again (the onboarding's back button): an empty field under the last verdicts.
    StorageSetupPage again(scope, [this]() -> QCoro::Task<void> {
        ++initializedCalls;
        co_return;
    });
    again.resize(900, 700);
    again.show();
    EXPECT_TRUE(again.pathInput()->text().isEmpty());
    EXPECT_NE(again.findChild<StartupProgressPanel*>(), nullptr);
    EXPECT_TRUE(again.findChild<QPushButton*>(QStringLiteral("storage_setup_recheck"))->isVisible());
    EXPECT_FALSE(again.findChild<QPushButton*>(QStringLiteral("storage_setup_initialize"))->isVisible());
    QCoreApplication::processEvents();
    const auto verdicts = again.findChildren<StorageSetupMessagePanel*>();
    ASSERT_EQ(verdicts.size(), 1);
    EXPECT_TRUE(verdicts[0]->text().startsWith(QStringLiteral("目录可用")));
}

// Three attempts on one validated path: a refusal by the agent, a failed call, and a success. The
// validation verdict survives them all, so no new validation is needed between attempts.
TEST_F(StorageSetupPageTest, AFailedInitialisationKeepsTheVerdictAndAllowsAnotherTry)
{
    type(QStringLiteral("/data/tolvane"));
    pushValidation(test::validRoot("/data/tolvane"));
    validate();

    storage.InitializeStorageRootReplies.push(UnaryReply<storage_pb::InitializeStorageRootResponse>::success(
        test::initializedRoot(storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_ALREADY_CONFIGURED_DIFFERENT_ROOT)));
    initializeButton()->click();
    // A refused attempt never runs the page's callback, so the wait is on the request count
    // together with idle(), not on `initializedCalls`.
    ASSERT_TRUE(pumpUntil([this] { return storage.InitializeStorageRootRequests.all().size() == 1 && idle(); }));
    ASSERT_EQ(panelTexts().size(), 2);
    EXPECT_EQ(panelTexts()[1], QStringLiteral("数据存储目录已经配置，如需更换请在设置中迁移"));
    EXPECT_TRUE(initializeButton()->isEnabled());

    storage.InitializeStorageRootReplies.push(UnaryReply<storage_pb::InitializeStorageRootResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    initializeButton()->click();
    ASSERT_TRUE(pumpUntil([this] { return storage.InitializeStorageRootRequests.all().size() == 2 && idle(); }));
    // Still two panels: the message of the failed call takes the place of the refusal and is not
    // added below it.
    ASSERT_EQ(panelTexts().size(), 2);
    EXPECT_TRUE(panelTexts()[0].startsWith(QStringLiteral("目录可用")));
    EXPECT_EQ(panelTexts()[1], QStringLiteral("暂时无法初始化目录，请重试"));
    // Neither the refusal nor the failed call may run the callback, which would report a set-up
    // that did not happen.
    EXPECT_EQ(initializedCalls, 0);

    // A root the node agent had already initialised counts as success.
    storage.InitializeStorageRootReplies.push(UnaryReply<storage_pb::InitializeStorageRootResponse>::success(
        test::initializedRoot(storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_ALREADY_INITIALIZED)));
    initializeButton()->click();
    ASSERT_TRUE(pumpUntil([this] { return initializedCalls == 1; }));
    // Success clears the initialisation message and leaves the validation verdict alone on show.
    EXPECT_EQ(panelTexts().size(), 1);
}

// Takes one page through a blank answer, a failing picker and a usable path, in that order, so the
// last step also shows that the earlier failure is forgotten.
TEST_F(StorageSetupPageTest, ThePickerFillsTheFieldOrReportsItsFailure)
{
    auto* pick = page->findChild<QToolButton*>(QStringLiteral("storage_setup_pick_directory"));
    // A path of blanks counts as no choice: the field stays empty and no request is sent.
    picker->answer = QStringLiteral("   ");
    pick->click();
    // No validation follows a blank answer, so there is no request to count; the wait uses the
    // picker's own log and the page's busy state.
    ASSERT_TRUE(pumpUntil([this] { return picker->titles.size() == 1 && !page->isBusy(); }));
    EXPECT_EQ(picker->titles[0], QStringLiteral("选择数据存储目录"));
    EXPECT_TRUE(page->pathInput()->text().isEmpty());
    EXPECT_TRUE(storage.ValidateStorageRootRequests.all().empty());

    picker->fail = true;
    pick->click();
    ASSERT_TRUE(pumpUntil([this] { return picker->titles.size() == 2 && !page->isBusy(); }));
    EXPECT_EQ(panelTexts(), QStringList{QStringLiteral("无法打开目录选择器，请重试。")});

    picker->fail = false;
    picker->answer = QStringLiteral("/mnt/big");
    // Queued before the click because a usable path is validated straight away, with no press of
    // the validate button.
    pushValidation(test::validRoot("/mnt/big"));
    pick->click();
    ASSERT_TRUE(pumpUntil([this] { return storage.ValidateStorageRootRequests.all().size() == 1 && idle(); }));
    EXPECT_EQ(page->pathInput()->text(), QStringLiteral("/mnt/big"));
    EXPECT_FALSE(page->directoryPickerFailed());
    EXPECT_TRUE(initializeButton()->isEnabled());
}

// A verdict's icon is drawn in its tone's colour of the theme in force, light or dark: the theme's
// style sheet colours every label's text, so a palette colour of the icon's own never showed.
int channelDistance(const QColor& a, const QColor& b)
{
    // The largest difference in a single channel, from 0 to 255. White (255, 255, 255) against
    // (231, 240, 255) differs by 24, 15 and 0, which gives 24 and just meets the limit used for
    // the path field.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The set-up page and the gate's screens fill with the theme's surface, light or dark, and follow
// a change of theme; the window behind them keeps the platform's grey, as in the app.
TEST_F(StorageSetupPageTest, PagesFillWithTheThemeSurface)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Holds factories, not widgets, so each page is built in its own turn of the loop and handed
    // straight to its placement. The set-up page gets an empty callback, which is fine while
    // nothing is initialised.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages{
        {"set-up page", [this] { return new StorageSetupPage(scope, {}); }},
        {"loading", [] { return new StorageSetupLoading; }},
        {"runtime starting", [this] { return new StorageSetupRuntimeStarting(scope, [] {}); }},
        {"recovery required", [this] { return new StorageSetupRecoveryRequired(scope); }},
        {"overlay", [] { return new StorageSetupOverlay; }},
    };
    for (const auto& [name, make] : pages) {
        test::ThemedPlacement placed(make(), light);
        // The point lies just inside the top left corner, where the page's own fill is expected
        // and not its content.
        EXPECT_EQ(placed.colourAt(QPoint(2, 2)).rgb(), test::surfaceOf(light).rgb()) << name << " light";
        // The same widget is measured again after the switch, so a page that took its colour once
        // when built would fail here.
        placed.setTheme(dark);
        EXPECT_EQ(placed.colourAt(QPoint(2, 2)).rgb(), test::surfaceOf(dark).rgb()) << name << " dark";
    }
}

// On the surface the path field still shows: its edge stands out at rest (the minimal light
// theme's white glass field on a white page would not), and turns the theme's focused colour.
TEST_F(StorageSetupPageTest, PathFieldStandsOutFromTheSurface)
{
    for (const ThemeData& theme : {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                                   AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                                   AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor)}) {
        test::ThemedPlacement placed(new StorageSetupPage(scope, {}), theme);
        auto* field = placed.view()->findChild<ThemedTextField*>();
        ASSERT_NE(field, nullptr);
        // Makes sure the field found is the path field. The cast holds because the view is the
        // page created just above.
        ASSERT_EQ(field->lineEdit(), static_cast<StorageSetupPage*>(placed.view())->pathInput());
        // The leftmost column at half height lies on the straight part of the border, away from
        // the corners: a field 56 high is sampled at (0, 28).
        const QPoint edge(0, field->height() / 2);
        const QColor surface = test::surfaceOf(theme);
        EXPECT_GE(channelDistance(placed.colourAt(field, edge), surface), 24)
            << placed.colourAt(field, edge).name().toStdString() << " on " << surface.name().toStdString();
        EXPECT_FALSE(field->labelFloats());

        // Qt gives a widget keyboard focus only in an active window, so the window is activated
        // and waited for first. The colours at rest were read above, before focus could change
        // them.
        field->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->lineEdit()->setFocus();
        ASSERT_TRUE(field->lineEdit()->hasFocus());
        EXPECT_TRUE(field->labelFloats());
        EXPECT_EQ(placed.colourAt(field, edge).rgb(), theme.components.input.focusedBorder.color.rgb());
    }
}

TEST_F(StorageSetupPageTest, VerdictIconsWearTheirToneColourOfTheTheme)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* host = new ThemeHost(page, light);
    storage_pb::ValidateStorageRootResponse notWritable;
    notWritable.set_outcome(storage_pb::STORAGE_ROOT_VALIDATION_OUTCOME_NOT_WRITABLE);
    using Tone = StorageSetupMessagePanel::Tone;
    // One verdict for each tone under test. The field stays empty throughout, which does not
    // matter as the replies are scripted.
    const std::vector<std::pair<storage_pb::ValidateStorageRootResponse, Tone>> verdicts{
        {test::validRoot("/data/tolvane"), Tone::primary}, {notWritable, Tone::error}};
    for (const auto& [verdict, tone] : verdicts) {
        pushValidation(verdict);
        validate();
        ASSERT_EQ(panelTexts().size(), 1);
        StorageSetupMessagePanel* panel = nullptr;
        for (auto* candidate : page->findChildren<StorageSetupMessagePanel*>()) {
            // Keeps the last visible panel. The check above found exactly one, so this is that
            // one, and hidden panels are passed over.
            panel = candidate->isVisibleTo(page) ? candidate : panel;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->tone(), tone);
        // Pointers let the failure message tell dark from light by address. The panel is not
        // rebuilt between the two themes, so its icon has to follow the switch.
        for (const ThemeData* theme : {&light, &dark}) {
            host->setTheme(*theme);
            QCoreApplication::processEvents();
            const QRgb expected = StorageSetupMessagePanel::colourOf(*theme, tone).rgb();
            // Grabs the icon as painted, style sheet included; reading its palette would not show
            // which colour reaches the screen.
            const QImage icon = panel->icon()->grab().toImage();
            int inColour = 0;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    // Counts exact matches, a true comparison adding 1. Smoothed edges blend with
                    // the background and do not match, so one pixel in the full colour is enough
                    // to pass.
                    inColour += icon.pixelColor(x, y).rgb() == expected;
                }
            }
            EXPECT_GT(inColour, 0) << panel->text().toStdString() << (theme == &dark ? " dark" : " light");
        }
    }
}

// In English the set-up page (with a verdict shown) and the gate's screens read in English, and
// follow a switch to simplified Chinese and back while shown.
TEST_F(StorageSetupPageTest, InEnglishThePagesShowNoChineseTextAndFollowASwitch)
{
    // The table is installed before the widgets are told to read their texts again, and the events
    // are run last so that layouts settle. It covers all widgets of the application, the fixture's
    // page among them.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Joins the offending texts into one string, so a failed comparison with "" prints what was
    // still in Chinese.
    const auto chinese = [](const QWidget* view) {
        return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    // The table is shared by the whole process. The destructor clears it even when an ASSERT ends
    // the test early; otherwise later tests, which compare Chinese texts, would meet English ones.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages{
        {"set-up page", [this] { return new StorageSetupPage(scope, {}); }},
        {"loading", [] { return new StorageSetupLoading; }},
        {"runtime starting", [this] { return new StorageSetupRuntimeStarting(scope, [] {}); }},
        {"recovery required", [this] { return new StorageSetupRecoveryRequired(scope); }},
    };
    for (const auto& [name, make] : pages) {
        SCOPED_TRACE(name);
        test::ThemedPlacement placed(make(), light);
        // Whether a text is cut depends on the space it has, so the size is set and the layout run
        // before anything is measured.
        placed.view()->window()->resize(1100, 800);
        QApplication::processEvents();
        EXPECT_EQ(chinese(placed.view()), "");
        EXPECT_EQ(test::cutTextsShown(placed.view()).join(QStringLiteral(" | ")).toStdString(), "");
        // `name` is a plain char pointer; the string_view makes this compare the characters and
        // not the addresses.
        if (std::string_view(name) == "set-up page") {
            EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("storage_setup_page_en.png")));
        }
        use(brivanta::common::LANGUAGE_ZH_CN);
        // The loading screen is a spinner alone.
        EXPECT_EQ(chinese(placed.view()).empty(), std::string_view(name) == "loading");
        // Also leaves English in force for the next turn, whose page is then built in it.
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(chinese(placed.view()), "");
    }
    // Back to the fixture's own page, which was built before the first switch, with a verdict
    // created while English is in force.
    pushValidation(test::validRoot("/data/tolvane"));
    validate();
    ASSERT_EQ(panelTexts().size(), 1);
    EXPECT_EQ(chinese(page), "") << "the verdict";
    EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "the verdict";
}

// An icon of the icon font is a picture to a screen reader, not the glyph's name read out.
TEST(StorageSetupGlyphIcon, IsNotReadOutByItsGlyphName)
{
    // Runs once with an empty colour function and once with a colour from the theme, since both
    // have to give the same accessible result.
    for (const ColorFn& colour : {ColorFn(), ColorFn([](const ThemeData& theme) { return theme.colorScheme.error; })}) {
        // The parent is local to the loop and owns the icon, so the label is deleted with it at
        // the end of each turn.
        QWidget parent;
        QLabel* icon = glyphIcon(QStringLiteral("download_for_offline"), 64, &parent, colour);
        EXPECT_EQ(icon->parentWidget(), &parent);
        // Qt takes a label's accessible name from its text unless one is set, so a glyph name kept
        // as text would be read out.
        EXPECT_TRUE(icon->text().isEmpty());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(icon);
        ASSERT_NE(spoken, nullptr);
        EXPECT_FALSE(spoken->text(QAccessible::Name).contains(QStringLiteral("download")));
    }
}

}  // namespace
}  // namespace tolvane
