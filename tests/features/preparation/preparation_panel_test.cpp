// The panel offscreen: the plan it asks for on its own, the sizes and rows it shows, what each
// phase enables, the editor's copy-on-edit rules and the notices of an ending run.

#include "features/preparation/presentation/preparation_panel.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/theme/app_theme.h"
#include "features/preparation/state/preparation_controller.h"
#include "features/preparation/presentation/preparation_plan_view.h"
#include "features/preparation/presentation/preparation_selection_editor.h"
#include "features/preparation/presentation/preparation_texts.h"
#include "tests/features/preparation/fake_preparation_service.h"
#include "tests/features/preparation/plan_builders.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;

// An incomplete total means the known bytes are a lower bound, with further sizes not yet
// determined.
fm::PreparationByteTotal total(quint64 bytes, bool complete = true)
{
    fm::PreparationByteTotal value;
    value.set_known_bytes(bytes);
    value.set_complete(complete);
    return value;
}

// Kilobytes are rounded up: 1 byte shows as 1 KB, and 1048575 bytes, one short of a megabyte, as
// 1024 KB. From 1048576 bytes on the text changes to megabytes, so 1572864 gives 1.5 MB. An
// incomplete total puts its 2 KB into a sentence saying that more is undetermined.
TEST(PreparationSizeTextTest, KilobytesBelowAMegabyteThenOneDecimal)
{
    const struct {
        quint64 bytes;
        bool complete;
        const char* text;
    } cases[] = {
        {0, true, "0 KB"},
        {1, true, "1 KB"},
        {1048575, true, "1024 KB"},
        {1048576, true, "1.0 MB"},
        {1572864, true, "1.5 MB"},
        {2048, false, "已知 2 KB，另有未确定大小"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preparationSizeText(total(c.bytes, c.complete)), QString::fromUtf8(c.text)) << c.bytes;
    }
}

fm::PreparationPlan shownPlan()
{
    // The two resources cover both forms of a row: ocr is ready and has a name and a licence, asr
    // is missing and has neither, so its row must do with the id. The two totals differ by one
    // byte and fall on either side of the change from KB to MB.
    auto ready = builtinResource("ocr", "m1", fm::PREPARATION_RESOURCE_STATE_READY);
    ready.set_display_name("文字识别");
    ready.set_license("Apache-2.0");
    auto plan = makePlan({ready, builtinResource("asr", "m2")});
    *plan.mutable_remaining_download() = total(1048576);
    *plan.mutable_installed_size() = total(1048575);
    return plan;
}

// What a screen reader says for a resource row's state icon.
QString spokenStateOf(const QWidget* row)
{
    // A missing icon or interface gives an empty string, so a comparison fails with a message and
    // no null pointer is followed.
    auto* icon = row->findChild<QLabel*>(QStringLiteral("icon"));
    QAccessibleInterface* spoken = icon ? QAccessible::queryAccessibleInterface(icon) : nullptr;
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// The panel runs against a real provider container in which only the service and the routing scope
// are replaced. A test queues an answer, calls open(), moves the clock until the answer arrives,
// and then reads the widgets or the controller behind them.
class PanelTest : public ::testing::Test {
protected:
    // The default locale belongs to the whole process. It is set before a panel is built and put
    // back in the destructor, or later tests in the same run would inherit it.
    PanelTest() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    ~PanelTest() override
    {
        // Closed by hand, so the panel's teardown still runs under the Chinese locale; left to the
        // member's own destruction it would come after the reset.
        panel.reset();
        QLocale::setDefault(QLocale::c());
    }

    void open(PreparationOwner owner = PreparationOwner::general())
    {
        // Kept because controller() finds its controller by owner; with another owner it would
        // look at a different one from the panel's.
        owner_ = owner;
        panel = std::make_unique<PreparationPanel>(scope, owner, QStringLiteral("onboarding_prepare_intelligence"));
        // show() then makes the panel visible to Qt, so isVisible() and mouse clicks behave as
        // usual, but no window appears.
        panel->setAttribute(Qt::WA_DontShowOnScreen);
        panel->resize(640, 800);
        panel->show();
        // Listening starts before the first event turn, so the list covers the run from its first
        // request. An empty state is skipped; for the others only the severity is kept, in order.
        feedback = scope.listen(appFeedbackProvider, nullptr, [this] {
            if (const auto& event = scope.read(appFeedbackProvider).state()) {
                notices.push_back(event->severity);
            }
        });
        QCoreApplication::processEvents();   // the first plan is asked after the first turn
    }
    // Reads the same controller the panel uses, from the same container.
    PreparationController& controller() { return scope.read(preparationProvider(owner_)); }
    PreparationPhase phase() { return controller().state().phase; }
    template <class W>
    W* find(const QString& key) const
    {
        return panel->findChild<W*>(key);
    }

    ScopedFakeClock clock;
    std::shared_ptr<FakePreparationService> service = std::make_shared<FakePreparationService>();
    std::optional<CapabilityRoutingScope> routing;
    // The override reads routing each time the provider is computed. Assigning routing therefore
    // has no effect on a value already computed until the provider is invalidated. The container
    // is declared before the panel and so outlives it.
    ProviderContainer scope{{preparationServiceProvider.overrideWithValue(service),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; })}};
    PreparationOwner owner_;
    std::unique_ptr<PreparationPanel> panel;
    Subscription feedback;
    std::vector<AppFeedbackSeverity> notices;
};

// The most opaque colour of a glyph label's picture: the colour it is drawn in.
QColor glyphColourOf(const QLabel* icon)
{
    // ARGB32 keeps the colour apart from the alpha, so a half-covered edge pixel does not come out
    // darker. The most opaque pixel is the one least affected by smoothing at the glyph's edge.
    const QImage image = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > best.alpha()) {
                best = pixel;
            }
        }
    }
    return best;
}

// A resource's state icon is drawn in the theme's colours, as the app's other checks are: a ready
// one's check in the primary colour, one still to prepare in the muted colour, and again in the
// new theme's after a switch.
TEST_F(PanelTest, TheStateIconsAreDrawnInTheThemesColoursAndFollowASwitch)
{
    test::allowShownData({QStringLiteral("文字识别")});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    service->answerPlan(shownPlan());
    // This test places its own panel and does not call open(), because the panel has to sit under
    // a theme that can be switched. The answer is queued first, since the panel asks during the
    // event turn below.
    test::ThemedPlacement placed(new PreparationPanel(scope, PreparationOwner::general(), QStringLiteral("prepare")), light);
    QCoreApplication::processEvents();
    // The turn before this sends the request, the clock delivers the plan, and the turn after it
    // lets the new rows settle.
    clock.advance(10);
    QCoreApplication::processEvents();
    // Looks the row up again on each call, so an icon rebuilt by a theme switch is not read
    // through an old pointer.
    const auto iconOf = [&](const char* id) {
        auto* row = placed.view()->findChild<QWidget*>(QStringLiteral("onboarding_model_") + QLatin1String(id));
        return row ? row->findChild<QLabel*>(QStringLiteral("icon")) : nullptr;
    };
    ASSERT_TRUE(iconOf("ocr") && iconOf("asr"));
    // The first pass checks the theme the panel was built under, the second a real switch from
    // light to dark.
    for (const ThemeData* theme : {&light, &dark}) {
        SCOPED_TRACE(theme == &light ? "light" : "dark");
        placed.setTheme(*theme);
        QCoreApplication::processEvents();
        EXPECT_EQ(glyphColourOf(iconOf("ocr")).rgb(), theme->colorScheme.primary.rgb()) << "ready";
        EXPECT_EQ(glyphColourOf(iconOf("asr")).rgb(), theme->colorScheme.onSurfaceVariant.rgb()) << "still to prepare";
    }
    // Takes the icon's parent, because the helper searches for the icon among the children of the
    // widget it is given. Read after the switch, so the spoken state must have survived it.
    EXPECT_EQ(spokenStateOf(iconOf("ocr")->parentWidget()), QStringLiteral("已就绪"));
}

TEST_F(PanelTest, AsksForAPlanOnItsOwnAndShowsItsSizesAndResources)
{
    service->answerPlan(shownPlan());
    open();

    ASSERT_EQ(service->requests.size(), 1u);
    // The selection the panel starts with when nobody has touched the editor: text knowledge, with
    // Chinese as both input and output language.
    const auto& asked = service->requests[0].selection();
    ASSERT_EQ(asked.tasks_size(), 1);
    EXPECT_EQ(asked.tasks(0), fm::PREPARATION_TASK_TEXT_KNOWLEDGE);
    ASSERT_EQ(asked.input_language_tags_size(), 1);
    EXPECT_EQ(asked.input_language_tags(0), "zh");
    EXPECT_EQ(asked.output_language_tag(), "zh");
    EXPECT_EQ(phase(), PreparationPhase::planning);
    EXPECT_EQ(panel->planView()->downloadSizeLabel(), nullptr);   // no plan yet, so no sizes
    EXPECT_FALSE(panel->installButton()->isEnabled());
    EXPECT_TRUE(panel->cancelButton()->isVisible());

    clock.advance(10);

    ASSERT_EQ(phase(), PreparationPhase::ready);
    EXPECT_EQ(panel->planView()->downloadSizeLabel()->text(), QStringLiteral("仍需下载：1.0 MB"));
    EXPECT_EQ(panel->planView()->installedSizeLabel()->text(), QStringLiteral("资源文件量：1024 KB（另需安装暂存空间）"));
    auto* ocr = find<QWidget>(QStringLiteral("onboarding_model_ocr"));
    auto* asr = find<QWidget>(QStringLiteral("onboarding_model_asr"));
    ASSERT_TRUE(ocr && asr);
    EXPECT_EQ(ocr->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("文字识别"));
    EXPECT_EQ(ocr->findChild<QLabel*>(QStringLiteral("subtitle"))->text(), QStringLiteral("资源已校验 · Apache-2.0"));
    // Without a display name the title is the resource id, and without a licence the subtitle is
    // the state alone, with no separator after it.
    EXPECT_EQ(asr->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("asr"));
    EXPECT_EQ(asr->findChild<QLabel*>(QStringLiteral("subtitle"))->text(), QStringLiteral("待准备或复核"));
    EXPECT_EQ(spokenStateOf(ocr), QStringLiteral("已就绪"));
    EXPECT_EQ(spokenStateOf(asr), QStringLiteral("待准备"));
    EXPECT_TRUE(panel->installButton()->isEnabled());
    // The button carries the key passed to the panel's constructor, so each place that embeds the
    // panel can name its own.
    EXPECT_EQ(panel->installButton()->objectName(), QStringLiteral("onboarding_prepare_intelligence"));
    EXPECT_FALSE(panel->cancelButton()->isVisible());
    EXPECT_TRUE(notices.empty());   // a plan arriving is no outcome
    // The field's label stays visible above the prefilled codes.
    auto* languagesLabel = find<QLabel>(QStringLiteral("model_preparation_input_languages_label"));
    ASSERT_NE(languagesLabel, nullptr);
    EXPECT_EQ(languagesLabel->text(), QStringLiteral("资料/语音输入语言"));
    EXPECT_TRUE(languagesLabel->isVisible());
    EXPECT_EQ(languagesLabel->buddy(), panel->editor()->inputLanguages());
}

TEST_F(PanelTest, WhatEachPhaseAllows)
{
    service->answerPlan(shownPlan());
    open();
    clock.advance(10);

    service->answerPlan(shownPlan());
    // The install stays open after its single event, which holds the run in preparing while the
    // widgets are checked.
    service->installs["asr"] = {{PreparationProgress{"asr", false, 25, 100}}, nullptr, true};
    QTest::mouseClick(panel->installButton(), Qt::LeftButton);
    EXPECT_EQ(phase(), PreparationPhase::verifying);
    EXPECT_EQ(panel->planView()->phaseLabel()->text(), QStringLiteral("正在复核实际资源"));
    // 10 for the re-read and 10 for the first event of the install.
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);
    EXPECT_FALSE(panel->editor()->inputLanguages()->isEnabled());
    EXPECT_FALSE(panel->reviewButton()->isEnabled());
    EXPECT_FALSE(panel->installButton()->isEnabled());
    EXPECT_TRUE(panel->cancelButton()->isEnabled());
    // The bar counts in thousandths: 25 of 100 bytes is 250.
    EXPECT_EQ(panel->planView()->progressBar()->value(), 250);
    EXPECT_EQ(panel->planView()->phaseLabel()->text(), QStringLiteral("正在准备所选资源"));

    // The theme colours every widget's text by a style sheet; the error text must still show in red.
    panel->setStyleSheet(QStringLiteral("QWidget { color: #123456; }"));
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(phase(), PreparationPhase::cancelled);
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("本次准备已取消；已完成的文件会保留。"));
    // Style sheet colours reach the palette when a widget is polished, so this must come before
    // the palette is read.
    panel->statusLabel()->ensurePolished();
    EXPECT_EQ(panel->statusLabel()->palette().color(QPalette::WindowText), themeOf(panel.get()).colorScheme.error);
    EXPECT_TRUE(panel->installButton()->isEnabled());   // the plan was kept
    EXPECT_TRUE(panel->reviewButton()->isEnabled());
    EXPECT_FALSE(panel->cancelButton()->isVisible());
    // One notice for the whole run so far: neither the arriving plan nor the re-read and the
    // progress added one.
    EXPECT_EQ(notices, (std::vector<AppFeedbackSeverity>{AppFeedbackSeverity::info}));

    // Index 1 is asr, the only resource still missing. With it ready the reviewed plan goes
    // straight to completed, and the success notice joins the earlier info one.
    auto done = shownPlan();
    done.mutable_resources(1)->mutable_observation()->set_state(fm::PREPARATION_RESOURCE_STATE_READY);
    service->answerPlan(done);
    QTest::mouseClick(panel->reviewButton(), Qt::LeftButton);
    clock.advance(10);
    EXPECT_EQ(phase(), PreparationPhase::completed);
    EXPECT_FALSE(panel->installButton()->isVisible());
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("所选资源已准备完成，并通过校验。"));
    EXPECT_EQ(notices, (std::vector<AppFeedbackSeverity>{AppFeedbackSeverity::info, AppFeedbackSeverity::success}));
}

TEST_F(PanelTest, ABlockedPlanShowsItsBlockersAndCannotBeInstalled)
{
    // The inner call adds the first blocker, so the labels come in that order. The second has no
    // message and must show the general advice in its place, not an empty line.
    service->answerPlan(withBlocker(withBlocker(shownPlan(), "缺少语言包"), ""));
    open();
    clock.advance(10);

    const auto blockers = panel->planView()->blockerLabels();
    ASSERT_EQ(blockers.size(), 2);
    EXPECT_EQ(blockers[0]->text(), QStringLiteral("缺少语言包"));
    EXPECT_EQ(blockers[1]->text(), QStringLiteral("当前选择无法准备，请调整任务、语言或能力配置。"));
    EXPECT_FALSE(panel->installButton()->isEnabled());
    // Review stays open, since changing the selection and asking again is the way out of a blocked
    // plan.
    EXPECT_TRUE(panel->reviewButton()->isEnabled());
}

TEST_F(PanelTest, TypingALanguageDropsThePlan)
{
    service->answerPlan(shownPlan());
    open();
    clock.advance(10);

    // Typed key by key, so the first key already drops the plan and the rest arrive in the
    // selecting phase. The finished text splits into two tags, the second without its leading
    // space, while the field keeps the text as typed.
    QTest::keyClicks(panel->editor()->inputLanguages(), QStringLiteral(", en"));

    EXPECT_EQ(phase(), PreparationPhase::selecting);
    EXPECT_EQ(panel->planView()->downloadSizeLabel(), nullptr);
    EXPECT_FALSE(panel->installButton()->isEnabled());
    EXPECT_TRUE(panel->reviewButton()->isEnabled());
    ASSERT_TRUE(panel->selection());
    ASSERT_EQ(panel->selection()->input_language_tags_size(), 2);
    EXPECT_EQ(panel->selection()->input_language_tags(1), "en");
    EXPECT_EQ(panel->editor()->inputLanguages()->text(), QStringLiteral("zh, en"));
}

TEST_F(PanelTest, UntickingLocalVoiceDropsTheVoiceExtras)
{
    // No answer is queued, so the first request fails. That is enough here: the editor is locked
    // while planning and opens again in the failed phase, and no plan is needed to change tasks.
    open();
    EXPECT_FALSE(panel->editor()->taskChip(fm::PREPARATION_TASK_OCR)->isEnabled());   // while planning
    clock.advance(10);   // no plan: the run fails and the editor opens again
    ASSERT_EQ(phase(), PreparationPhase::failed);
    auto* voice = panel->editor()->taskChip(fm::PREPARATION_TASK_LOCAL_VOICE);
    ASSERT_TRUE(voice);
    QTest::mouseClick(voice, Qt::LeftButton);
    auto* wake = find<QPushButton>(QStringLiteral("model_preparation_wake"));
    ASSERT_TRUE(wake && wake->isVisible());
    QTest::mouseClick(wake, Qt::LeftButton);
    ASSERT_TRUE(panel->selection()->voice().wake_word());

    // Unticking removes the whole voice part from the selection. Ticking again must start with the
    // wake word off, which shows that the extra was reset and not merely hidden.
    QTest::mouseClick(voice, Qt::LeftButton);
    EXPECT_FALSE(panel->selection()->has_voice());
    QTest::mouseClick(voice, Qt::LeftButton);
    EXPECT_FALSE(wake->isChecked());
    EXPECT_FALSE(panel->selection()->voice().wake_word());

    // Dropping the only knowledge task also drops the classification index.
    find<QCheckBox>(QStringLiteral("model_preparation_classification"))->click();
    ASSERT_TRUE(panel->selection()->classification_requested());
    // Text knowledge is ticked from the start, so this click unticks it and leaves only local
    // voice, which is no knowledge task.
    QTest::mouseClick(panel->editor()->taskChip(fm::PREPARATION_TASK_TEXT_KNOWLEDGE), Qt::LeftButton);
    EXPECT_FALSE(panel->selection()->classification_requested());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("model_preparation_classification"))->isVisible());
}

TEST_F(PanelTest, KnowledgeOwnersGetFewerTaskChips)
{
    // Must match the owner's scope and be set before open(), or the controller would start
    // revoked.
    routing = CapabilityRoutingScope{QStringLiteral("p"), 1, QStringLiteral("s"), 1};

    // The id decides which chips exist: an owner with an empty id is offered two tasks, one with
    // an id is offered none. Chips not offered are not created at all, so looking them up gives
    // null.
    open(PreparationOwner::knowledgeBase(*routing, QString()));
    EXPECT_EQ(panel->editor()->offeredTasks(),
        (QList<int>{fm::PREPARATION_TASK_SCANNED_KNOWLEDGE, fm::PREPARATION_TASK_IMAGE_SEARCH}));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("model_preparation_task_2")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("model_preparation_task_1")));

    // Closes the first panel before the second is built, so the two are not open together.
    panel.reset();
    open(PreparationOwner::knowledgeBase(*routing, QStringLiteral("kb-1")));
    EXPECT_TRUE(panel->editor()->offeredTasks().isEmpty());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("model_preparation_task_2")));
}

TEST_F(PanelTest, RevokedDisablesEverythingButTheNotice)
{
    const CapabilityRoutingScope owned{QStringLiteral("p"), 1, QStringLiteral("s"), 1};
    // routing is empty, which does not match the owner's scope, so the panel opens already revoked
    // and does not send its usual first request.
    open(PreparationOwner::knowledgeBase(owned, QStringLiteral("kb-1")));   // no scope in force

    EXPECT_EQ(phase(), PreparationPhase::revoked);
    EXPECT_TRUE(service->requests.empty());
    EXPECT_FALSE(panel->reviewButton()->isEnabled());
    EXPECT_FALSE(panel->installButton()->isEnabled());
    EXPECT_FALSE(panel->cancelButton()->isVisible());
    EXPECT_FALSE(panel->editor()->inputLanguages()->isEnabled());
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("账号或空间已变化，本次准备已停止，请关闭后重新打开。"));
}

TEST_F(PanelTest, ASpaceSwitchDuringAKnowledgeRunRevokesIt)
{
    routing = CapabilityRoutingScope{QStringLiteral("p"), 1, QStringLiteral("s"), 1};
    service->answerPlan(shownPlan());
    open(PreparationOwner::knowledgeBase(*routing, QStringLiteral("kb-1")));
    clock.advance(10);
    service->answerPlan(shownPlan());
    service->installs["asr"] = {{PreparationProgress{"asr", false, 1, 2}}, nullptr, true};
    QTest::mouseClick(panel->installButton(), Qt::LeftButton);
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);

    // Changing the member alone reaches nobody; the invalidation below makes the container compute
    // the scope again. The revocation follows without any step of the clock, and the running
    // install is cancelled with it.
    routing->spaceId = QStringLiteral("other");
    scope.invalidate(capabilityRoutingScopeProvider);

    EXPECT_EQ(*service->installCancels, 1);
    EXPECT_EQ(phase(), PreparationPhase::revoked);
    EXPECT_FALSE(panel->reviewButton()->isEnabled());
    // Unlike a cancel by the user, which keeps the plan and gives a notice, a revocation drops the
    // plan and gives none.
    EXPECT_EQ(panel->planView()->downloadSizeLabel(), nullptr);
    clock.advance(1000);
    EXPECT_EQ(phase(), PreparationPhase::revoked);
    EXPECT_TRUE(notices.empty());
}

TEST_F(PanelTest, ClosingTheLastPanelStopsTheRun)
{
    service->answerPlan(shownPlan());
    open();
    clock.advance(10);
    service->answerPlan(shownPlan());
    service->installs["asr"] = {{PreparationProgress{"asr", false, 1, 2}}, nullptr, true};
    QTest::mouseClick(panel->installButton(), Qt::LeftButton);
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);

    // The cancel must not happen inside the panel's destructor but in a call queued for later. The
    // count is therefore 0 right after the reset and 1 once the queued calls have been delivered.
    panel.reset();
    EXPECT_EQ(*service->installCancels, 0) << "stopped inside the panel's teardown";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(*service->installCancels, 1);
    // Carries out deletions put off with deleteLater; the clock then moves on, so a late event
    // from the stopped install would show itself while the test is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(1000);
}

// In English the panel reads in English with a plan shown and while preparing, and follows a
// switch to simplified Chinese and back; the resources' own names are shown as they came.
TEST_F(PanelTest, InEnglishThePanelShowsNoChineseTextAndFollowsASwitch)
{
    // Setting the table does not change texts already on screen, so the widgets are retranslated
    // and the events they post are processed before anything is read.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // The texts found are joined into one string, so a failure prints the ones left in Chinese; an
    // empty string means there were none.
    const auto chinese = [this] { return test::chineseTextsShown(panel.get()).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    // The table is shared by the whole process. A failed ASSERT returns early, so the reset sits
    // in a destructor, which runs on that path too.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto plan = shownPlan();
    // The name is shown as it came from the plan, so the Chinese one would be counted as an
    // untranslated text.
    plan.mutable_resources(0)->set_display_name("Text recognition");
    service->answerPlan(plan);
    open();
    clock.advance(10);
    ASSERT_EQ(phase(), PreparationPhase::ready);
    EXPECT_EQ(chinese(), "") << "a plan shown";
    EXPECT_EQ(test::cutTextsShown(panel.get()).join(QStringLiteral(" | ")).toStdString(), "") << "a plan shown";
    EXPECT_TRUE(test::saveTestScreenshot(panel->grab().toImage(), QStringLiteral("preparation_panel_en.png")));
    // The state icons are read aloud in the language shown, and follow a switch.
    const auto spokenStates = [this] {
        return QStringList{spokenStateOf(find<QWidget>(QStringLiteral("onboarding_model_ocr"))),
            spokenStateOf(find<QWidget>(QStringLiteral("onboarding_model_asr")))};
    };
    EXPECT_EQ(spokenStates(), (QStringList{QStringLiteral("Ready"), QStringLiteral("To prepare")}));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Also shows that the search does find Chinese text when there is some, which gives the empty
    // results around it their meaning.
    EXPECT_NE(chinese(), "");
    EXPECT_EQ(spokenStates(), (QStringList{QStringLiteral("已就绪"), QStringLiteral("待准备")}));
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(), "") << "after a switch back";
    EXPECT_EQ(spokenStates(), (QStringList{QStringLiteral("Ready"), QStringLiteral("To prepare")}));

    service->answerPlan(plan);
    // Held open at 25 of 100, so the texts of the preparing phase can be read before the cancel
    // brings those of the cancelled one.
    service->installs["asr"] = {{PreparationProgress{"asr", false, 25, 100}}, nullptr, true};
    QTest::mouseClick(panel->installButton(), Qt::LeftButton);
    clock.advance(20);
    ASSERT_EQ(phase(), PreparationPhase::preparing);
    EXPECT_EQ(chinese(), "") << "preparing";
    EXPECT_EQ(test::cutTextsShown(panel.get()).join(QStringLiteral(" | ")).toStdString(), "") << "preparing";
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(chinese(), "") << "cancelled";
}

// In a dialog with room to spare on a desktop window, the panel with a ready plan is shown whole:
// the fitting body asks for the height its wrapped texts take at the width they get, so nothing
// sits cut at a scroll edge.
TEST_F(PanelTest, InADialogWithRoomTheWholePanelIsShown)
{
    service->answerPlan(shownPlan());
    // The plan's own resource name, as the node agent sends it.
    allowShownData({QStringLiteral("文字识别")});
    auto* host = new QWidget;
    ThemedPlacement placed(host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // The window gets its size before the dialog is made, so the dialog has the full 1440 by 900
    // to lay itself out in.
    placed.view()->window()->resize(1440, 900);
    QCoreApplication::processEvents();
    // open() is not used here, so the owner has to be set by hand for phase() to find this panel's
    // controller.
    owner_ = PreparationOwner::general();
    auto* shown = new PreparationPanel(scope, owner_, QStringLiteral("knowledge_quick_setup_start"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // No margins, so the body asks for the panel's own height and nothing more.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(shown);
    auto* area = new FittingScrollArea(body);
    ResponsiveDialogSettings settings;
    settings.content = area;
    settings.actions = {new QPushButton(tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")))};
    auto* dialog = new ResponsiveDialog(host, settings);
    dialog->show();
    QCoreApplication::processEvents();
    clock.advance(10);
    ASSERT_EQ(phase(), PreparationPhase::ready);
    // The height of wrapped text is known only after its width, and a new height can post another
    // layout. Several turns let this settle before anything is measured.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    // At least 100 pixels stay unused, so a scroll bar could not be blamed on a dialog that had
    // reached its limit.
    EXPECT_LT(dialog->surface()->height(), dialog->height() - 100) << "the dialog has room to grow";
    // A maximum of 0 means that there is nothing to scroll: the content fits the viewport.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "content " << body->height() << " in " << area->viewport()->height();
    QWidget* review = shown->reviewButton();
    // Mapped into the viewport's coordinates, so the check covers the whole button as it is placed
    // there and not just its top left corner.
    const QRect inViewport(review->mapTo(area->viewport(), QPoint(0, 0)), review->size());
    EXPECT_TRUE(area->viewport()->rect().contains(inViewport));
    delete dialog;
}

} // namespace
} // namespace tolvane
