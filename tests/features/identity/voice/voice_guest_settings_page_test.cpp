// The voice and guest settings page over the real gateways and the demo node agent's guest and
// voice identity services, in Chinese: the signed-out prompt, the template deletion and its
// confirmation, and a page whose state holder goes while it is open (a new profile generation,
// or the holder disposed under it). Saves an offscreen screenshot to /tmp/voice-guest-settings.png.

#include "features/identity/voice/presentation/pages/voice_guest_settings_page.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_guest_gateway_providers.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "features/auth/presentation/prompts/auth_required_widget.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "tests/features/identity/voice/demo_guest_services.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

using test::DemoServices;

// Runs the page against services in the same process. A test signs in through the container, opens
// the page and then pumps the event loop until the widgets show what the services answered.
// Widgets are found by object name and translated text is compared through tr(), so the checks
// follow the translation table loaded in SetUp().
class VoiceGuestSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before the page is built, so that its texts come out in Chinese. The table is
        // process-wide and not a member, which is why TearDown() has to take it out again.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override
    {
        // The page goes first, while the translations and the container it was built on are still
        // there.
        page.reset();
        setEffectiveTranslationTable(nullptr);
    }
    // The profile is "p-1" in each case; only the generation and the runtime state vary. Calling
    // this a second time with another generation is how a test moves an open page to a new scope.
    void signIn(quint64 generation, ProfileRuntimeState runtime = ProfileRuntimeState::ready)
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .displayName = QStringLiteral("演示用户"), .activeProfileId = QStringLiteral("p-1"),
                .profileRuntimeState = runtime, .profileGeneration = generation});
    }
    // Does not need signIn() to have run: the signed-out test opens first and signs in later.
    void open()
    {
        page = std::make_unique<VoiceGuestSettingsPage>(container);
        new ThemeHost(page.get(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        page->resize(760, 1600);
        page->show();
    }
    // Returns null when the page has no such widget. Tests use that as the sign that something is
    // not shown, so callers that go on to use the result wait for it first.
    template <typename W>
    W* find(const QString& key)
    {
        return page->findChild<W*>(key);
    }
    // Reads the holder that the container has for this generation at the moment. After an
    // invalidation or a change of generation the result is a different object, so tests watch an
    // earlier one through a QPointer.
    VoiceIdentityPageController& holder(qint64 generation)
    {
        return container.read(voiceIdentityPageProvider(ProfileIdentityScope{QStringLiteral("p-1"), generation}));
    }
    // Looks the button up on each call instead of keeping it, because the list is rebuilt while
    // tests run. Null means that the owner's template is not listed at present.
    QToolButton* ownerTemplateDelete()
    {
        return find<QToolButton>(QStringLiteral("voice_template_delete_voice_template_owner_1"));
    }
    // The confirmation shown over the page.
    ResponsiveDialog* question()
    {
        // Searches the widgets of the whole application, so the dialog is found whoever its parent
        // is. The visibility test passes over a dialog that was closed but has not been deleted
        // yet.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<ResponsiveDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
    QPushButton* questionButton(const QString& label)
    {
        // With no dialog open the loop gets an empty list and the result is null. The label must
        // match exactly, so callers pass the translated text.
        ResponsiveDialog* dialog = question();
        for (QPushButton* button : dialog ? dialog->findChildren<QPushButton*>() : QList<QPushButton*>()) {
            if (button->text() == label) {
                return button;
            }
        }
        return nullptr;
    }
    std::optional<AppFeedbackEvent> feedback() { return container.read(appFeedbackProvider).state(); }

    // Declared before the container, whose overrides are built from agent.channels, and destroyed
    // after it.
    DemoServices agent;
    // Only the two gateways are replaced. Each is converted to a shared pointer to its interface,
    // the type the provider hands out, so the page runs the real gateway code against the demo
    // services.
    ProviderContainer container{{
        profileGuestGatewayProvider.overrideWithValue(
            std::shared_ptr<ProfileGuestGateway>(std::make_shared<ProfileGuestGrpcGateway>(agent.channels))),
        voiceIdentityGatewayProvider.overrideWithValue(
            std::shared_ptr<VoiceIdentityGateway>(std::make_shared<VoiceIdentityGrpcGateway>(agent.channels))),
    }};
    std::unique_ptr<VoiceGuestSettingsPage> page;
};

TEST_F(VoiceGuestSettingsPageTest, ShowsTheProfilesGuestsAndVoiceCards)
{
    signIn(7);
    open();
    // The replies come in through the event loop, so the first guest card marks the end of the
    // load. The checks after it need no waiting of their own.
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>(QStringLiteral("voice_guest_guest_1")) != nullptr; }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("voice_guest_guest_2")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("voice_template_voice_template_owner_1")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_identity_model_download")));  // model active
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("voice_template_clear"))->isEnabled());
    EXPECT_TRUE(page->refreshButton()->isEnabled());
    // A card can exist before it is laid out and shown; waiting for visibility keeps it from being
    // absent in the picture.
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>(QStringLiteral("voice_guest_guest_1"))->isVisibleTo(page.get()); }));
    // The result of save() is not looked at, so a failed write does not fail the test.
    page->grab().toImage().save(QStringLiteral("/tmp/voice-guest-settings.png"));
}

TEST_F(VoiceGuestSettingsPageTest, WithoutAProfileScopeOnlyTheWaitingTextShows)
{
    // The user is signed in and has a profile, but its runtime is still switching, which leaves
    // the page without a scope to load for.
    signIn(7, ProfileRuntimeState::switching);
    open();
    const QString waiting = tr(QStringLiteral("settings.voice_guest.profile_loading"));
    // The labels are collected again on each pass, since the page may replace them while events
    // are handled.
    ASSERT_TRUE(pumpUntil([&] {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == waiting) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_FALSE(page->refreshButton()->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("voice_guest_settings_list")));
}

TEST_F(VoiceGuestSettingsPageTest, SignedOutItOffersTheSignInPromptUntilTheUserSignsIn)
{
    // There is no signIn() before this, so the page starts from the default signed-out status.
    open();
    auto* guard = page->findChild<AuthRequiredWidget*>();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->showsPrompt());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("auth_required_login"))->isVisibleTo(page.get()));
    // The second argument is the fallback text, and {feature} in it is filled with the page title.
    // The expected message therefore holds the name of this page and not just the general prompt.
    const QString message = tr(QStringLiteral("auth.required.message"), QStringLiteral("使用「{feature}」功能前，请先登录您的账号"),
        {{QStringLiteral("feature"), tr(QStringLiteral("settings.voice_guest.title"))}});
    bool named = false;
    // One label with the text is enough; the others in the prompt are ignored.
    for (QLabel* label : guard->findChildren<QLabel*>()) {
        named = named || label->text() == message;
    }
    EXPECT_TRUE(named) << "the prompt names the page";
    EXPECT_FALSE(page->refreshButton()->isVisible());

    // Signing in under the open page has to be enough to load it; the page is not opened again.
    signIn(7);
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() != nullptr; }));
    // Passes whether the prompt was removed or only hidden.
    EXPECT_FALSE(page->findChild<AuthRequiredWidget*>() && page->findChild<AuthRequiredWidget*>()->isVisibleTo(page.get()));
}

TEST_F(VoiceGuestSettingsPageTest, ATemplateIsDeletedOnlyOnceConfirmedAndTheDeletionIsTold)
{
    signIn(7);
    open();
    // Waiting for the button alone would not do: click() on a disabled button does nothing in Qt,
    // and the question would then never come up.
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() && ownerTemplateDelete()->isEnabled(); }));

    // The owner's only template: the question says so. Cancelled, nothing is sent.
    ownerTemplateDelete()->click();
    ASSERT_TRUE(pumpUntil([&] { return question() != nullptr; }));
    const QString asked = question()->findChild<DialogMessage*>()->text();
    // Two lines are expected, the question about the owner's voice and then the notice that this
    // is the last template.
    EXPECT_EQ(asked, tr(QStringLiteral("settings.voice_guest.template.delete.owner")) + QStringLiteral("\n")
            + tr(QStringLiteral("settings.voice_guest.template.delete.last")));
    questionButton(tr(QStringLiteral("common.cancel")))->click();
    ASSERT_TRUE(pumpUntil([&] { return question() == nullptr; }));
    // Gives work queued by the closing dialog a chance to run before the count is read, so a
    // deletion started by the cancel has an opportunity to show.
    QCoreApplication::processEvents();
    EXPECT_EQ(agent.voiceIdentity.deleteRequests(), 0);
    EXPECT_FALSE(feedback().has_value());

    ownerTemplateDelete()->click();
    ASSERT_TRUE(pumpUntil([&] { return question() != nullptr; }));
    questionButton(tr(QStringLiteral("settings.voice_guest.template.delete.action")))->click();
    // The feedback is set after the reply, so once it is there the request has been counted too.
    ASSERT_TRUE(pumpUntil([&] { return feedback().has_value(); }));
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.voice_guest.template.deleted")));
    // Exactly one: the cancelled question added none and the confirmed one was sent once.
    EXPECT_EQ(agent.voiceIdentity.deleteRequests(), 1);
    // The missing button counts only together with the list, since the button is also missing
    // while the list itself is not there.
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() == nullptr && find<QWidget>(QStringLiteral("voice_guest_settings_list")); }));
}

// A new profile generation while the question is open replaces the holder that listed the
// template; the one of the new generation never listed it, so the confirmed deletion is dropped.
TEST_F(VoiceGuestSettingsPageTest, ADeletionConfirmedAfterTheScopeChangedSendsNothing)
{
    // Declared first, so it is in place before any of the objects this test expects to see freed
    // and is the last local to go.
    test::ScribbledFrees scribbled;
    signIn(7);
    open();
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() && ownerTemplateDelete()->isEnabled(); }));
    ownerTemplateDelete()->click();
    ASSERT_TRUE(pumpUntil([&] { return question() != nullptr; }));
    // A QPointer turns null when its object is deleted, so the check further down can tell a
    // surviving button from a dangling pointer.
    QPointer<QPushButton> confirm = questionButton(tr(QStringLiteral("settings.voice_guest.template.delete.action")));
    QPointer<VoiceIdentityPageController> listed(&holder(7));

    // The profile stays the same and only the generation moves from 7 to 8, which is enough to
    // make a different scope. The wait then lasts until the old holder has really been deleted.
    signIn(8);
    ASSERT_TRUE(pumpUntil([&] { return listed.isNull(); }));
    ASSERT_FALSE(confirm.isNull()) << "the question stays over the page";
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return question() == nullptr; }));
    QCoreApplication::processEvents();
    VoiceIdentityPageController& current = holder(8);
    // A deletion taken up by the new holder would put it in the mutating phase.
    EXPECT_NE(current.state().phase, VoiceIdentityPhase::mutating);
    // A round trip of the new holder: a deletion sent before it would have arrived by its end.
    page->refreshButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return current.state().phase != VoiceIdentityPhase::loading; }));
    EXPECT_EQ(agent.voiceIdentity.deleteRequests(), 0);
    EXPECT_FALSE(feedback().has_value());
}

// The holder goes under the open page (disposed and released a turn later); what the page does
// next goes to the holder read again, never to the one that went.
TEST_F(VoiceGuestSettingsPageTest, AHolderDisposedUnderThePageIsReadAgain)
{
    test::ScribbledFrees scribbled;
    signIn(7);
    open();
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() != nullptr; }));
    QPointer<VoiceIdentityPageController> first(&holder(7));
    // The scope stays at generation 7 here, unlike in the test before, so the page gets no change
    // of sign-in to react to and has to notice the loss of the holder itself.
    container.invalidate(voiceIdentityPageProvider(ProfileIdentityScope{QStringLiteral("p-1"), 7}));
    ASSERT_TRUE(pumpUntil([&] { return first.isNull(); }));
    // The list comes back without any action by the user, built from the holder that was read
    // again.
    ASSERT_TRUE(pumpUntil([&] { return ownerTemplateDelete() && ownerTemplateDelete()->isEnabled(); }));

    // Every phase the new holder goes through: a reload may pass loading between two pumps.
    auto phases = std::make_shared<std::vector<VoiceIdentityPhase>>();
    VoiceIdentityPageController* second = &holder(7);
    // The holder is both sender and context, so the connection ends with it. The callback shares
    // ownership of the vector because the holder lives in the container and may still emit after
    // the locals of this test are gone.
    QObject::connect(second, &NotifierBase::changed, second, [phases, second] { phases->push_back(second->state().phase); });
    page->refreshButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return std::ranges::count(*phases, VoiceIdentityPhase::loading) > 0; }));
    // Wait for the reload to end and for the button to be back; a click in the middle of the
    // reload could meet a button about to be replaced.
    ASSERT_TRUE(pumpUntil([&] { return holder(7).state().phase == VoiceIdentityPhase::ready && ownerTemplateDelete(); }));
    ownerTemplateDelete()->click();
    ASSERT_TRUE(pumpUntil([&] { return question() != nullptr; }));
    questionButton(tr(QStringLiteral("settings.voice_guest.template.delete.action")))->click();
    // Both conditions matter: one request reached the service, and its outcome was told through
    // the page that had lost its first holder.
    ASSERT_TRUE(pumpUntil([&] { return agent.voiceIdentity.deleteRequests() == 1 && feedback().has_value(); }));
}

} // namespace
} // namespace tolvane
