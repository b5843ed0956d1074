#include "voice_lan_scripted_gateway.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_dialog.h"
#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"
#include "features/voice_production/presentation/lan/voice_lan_keys.h"
#include "features/voice_production/state/lan/voice_lan_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/coro/wait_for_task.h"
#include "testing/dialog_keys/dialog_keys.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using namespace test_lan;

std::vector<Override> overridesFor(std::shared_ptr<ScriptedLanGateway> gateway, std::optional<CapabilityRoutingScope> scope)
{
    return {capabilityRoutingScopeProvider.overrideWithValue(scope), isConnectedProvider.overrideWithValue(true),
        voiceLanGatewayProvider.overrideWithValue(gateway),
        voiceLanClockProvider.overrideWithValue([] { return kNowMs; })};
}

// An approvable batch with reference audio ("free") and one that cannot be approved ("nf").
std::vector<VoiceLanEntry> twoWaitingBatches()
{
    auto withAudio = consent("free");
    withAudio.set_reference_audio_bytes(2048);
    auto notFree = consent("nf");
    notFree.set_free_local_compute(false);
    return {VoiceLanEntry{withAudio}, VoiceLanEntry{notFree}};
}

bool showsText(QWidget* root, const QString& text)
{
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->text().contains(text)) {
            return true;
        }
    }
    return false;
}

TEST(VoiceLanViews, WithoutAProfileThePanelTakesNoSpace)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    ProviderContainer scope(overridesFor(gateway, std::nullopt));
    VoiceLanConsentPanel panel(scope, QStringLiteral("p1"));
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.maximumHeight(), 0);
    const auto* open = panel.findChild<QPushButton*>(QStringLiteral("voice_lan_open"));
    EXPECT_TRUE(open == nullptr || !open->isVisibleTo(&panel));
    EXPECT_EQ(gateway->listCalls, 0);
}

TEST(VoiceLanViews, PanelCountsWaitingBatchesAndTheCardGatesItsDecisions)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    auto notFree = consent("nf");
    notFree.set_free_local_compute(false);
    gateway->entries = {VoiceLanEntry{notFree}};
    ProviderContainer scope(overridesFor(gateway, kScope));
    QWidget window;
    auto* panel = new VoiceLanConsentPanel(scope, QStringLiteral("p1"), &window);
    window.resize(900, 700);
    window.show();
    QPushButton* open = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] {
        open = panel->findChild<QPushButton*>(QStringLiteral("voice_lan_open"));
        return open != nullptr && open->isVisible();
    }));
    EXPECT_EQ(open->text(), QStringLiteral("待确认局域网合成（1）"));

    auto* dialog = VoiceLanConsentDialogBody::open(&window, scope, QStringLiteral("p1"), kScope);
    QPushButton* approve = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] {
        return (approve = dialog->findChild<QPushButton*>(VoiceLanKeys::approve(QStringLiteral("nf")))) != nullptr;
    }));
    EXPECT_FALSE(approve->isEnabled());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(VoiceLanKeys::always(QStringLiteral("nf")))->isEnabled());
    EXPECT_TRUE(dialog->findChild<QPushButton*>(VoiceLanKeys::local(QStringLiteral("nf")))->isEnabled());
    EXPECT_TRUE(showsText(dialog, QStringLiteral("当前候选不可批准")));
    EXPECT_FALSE(showsText(dialog, QStringLiteral("参考音频可能包含")));   // no reference audio
    dialog->finishWith(std::nullopt);
}

// A new count of waiting batches, read by the refresh button, is set on the same button: the
// panel destroys and builds nothing, and the refresh button keeps the focus.
TEST(VoiceLanViews, APanelShowsANewCountInPlace)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    gateway->entries = {VoiceLanEntry{consent("a")}};
    ProviderContainer scope(overridesFor(gateway, kScope));
    QWidget window;
    auto* panel = new VoiceLanConsentPanel(scope, QStringLiteral("p1"), &window);
    window.resize(900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    // Held by a guard: a panel that built its button again would leave these pointing at nothing.
    const QPointer<QPushButton> open = panel->findChild<QPushButton*>(QStringLiteral("voice_lan_open"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(test::pumpUntil([&] { return open && open->isVisible() && open->text() == QStringLiteral("待确认局域网合成（1）"); }));
    const tolvane::test::WidgetsDestroyed destroyed(panel);
    gateway->entries = twoWaitingBatches();
    const QPointer<QWidget> refresh = panel->findChild<QWidget*>(QStringLiteral("voice_lan_refresh"));
    ASSERT_NE(refresh, nullptr);
    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyClick(refresh, Qt::Key_Space);
    ASSERT_TRUE(test::pumpUntil([&] { return open && open->text() == QStringLiteral("待确认局域网合成（2）"); }))
        << destroyed.names();
    EXPECT_EQ(window.focusWidget(), refresh);
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
}

// The consent dialog from the keyboard, with batches waiting and a device always allowed: Tab goes
// round every decision, revoke and close button, stops only where a screen reader has a name, and
// Escape closes it.
TEST(VoiceLanViews, TheConsentDialogClosesOnEscapeAndTabReachesEveryButton)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    gateway->entries = twoWaitingBatches();
    gateway->grantList = {VoiceLanGrant{grant("g1")}};
    ProviderContainer scope(overridesFor(gateway, kScope));
    QWidget window;
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPointer<ResponsiveDialog> dialog = VoiceLanConsentDialogBody::open(&window, scope, QStringLiteral("p1"), kScope);
    ASSERT_TRUE(test::pumpUntil([&] {
        return dialog->findChild<QPushButton*>(VoiceLanKeys::approve(QStringLiteral("free"))) != nullptr
            && dialog->findChild<QPushButton*>(QStringLiteral("voice_lan_revoke_g1")) != nullptr;
    }));
    const tolvane::test::DialogTabs tabs = tolvane::test::walkDialogTabs(dialog);
    EXPECT_EQ(tabs.problems().toStdString(), "");
    const tolvane::test::EscapeOutcome escape = tolvane::test::pressEscape(dialog);
    EXPECT_TRUE(escape.closed);
    EXPECT_EQ(escape.answer, std::nullopt);
}

// In English the panel and the consent dialog, for an approvable batch with reference audio and
// for one that cannot be approved, read in English and follow a switch to simplified Chinese and
// back while open.
TEST(VoiceLanViews, InEnglishThePanelAndTheDialogShowNoChineseTextAndFollowASwitch)
{
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    const auto chinese = [](const QWidget* view) {
        return tolvane::test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto gateway = std::make_shared<ScriptedLanGateway>();
    gateway->entries = twoWaitingBatches();
    ProviderContainer scope(overridesFor(gateway, kScope));
    QWidget window;
    auto* panel = new VoiceLanConsentPanel(scope, QStringLiteral("p1"), &window);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(test::pumpUntil([&] { return panel->findChild<QPushButton*>(QStringLiteral("voice_lan_open"))->isVisible(); }));
    EXPECT_EQ(chinese(panel), "") << "the panel";

    auto* dialog = VoiceLanConsentDialogBody::open(&window, scope, QStringLiteral("p1"), kScope);
    ASSERT_TRUE(test::pumpUntil([&] { return dialog->findChild<QPushButton*>(VoiceLanKeys::approve(QStringLiteral("nf"))) != nullptr; }));
    EXPECT_EQ(chinese(dialog), "") << "the dialog";
    EXPECT_EQ(tolvane::test::cutTextsShown(dialog).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(tolvane::test::saveTestScreenshot(dialog->window()->grab().toImage(), QStringLiteral("voice_lan_consent_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chinese(dialog), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(dialog), "") << "the dialog after a switch back";
    EXPECT_EQ(chinese(panel), "") << "the panel after a switch back";
    dialog->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane::voice_production
