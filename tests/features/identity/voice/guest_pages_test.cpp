// The guest detail page and the capability permission page over the real gateways and the demo
// node agent's guest and voice identity services, in Chinese. Saves offscreen screenshots to
// /tmp/voice-guest-detail.png and /tmp/voice-guest-capabilities.png.

#include "features/identity/voice/presentation/enrollment/voice_enrollment_dialog.h"
#include "features/identity/voice/presentation/pages/capability_permission_page.h"
#include "features/identity/voice/presentation/pages/guest_detail_page.h"

#include "core/async/one_shot.h"
#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_guest_gateway_providers.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "tests/features/identity/voice/demo_guest_services.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace gs = brivanta::facade::identity::guest;
using test::pumpUntil;

using test::kScope;

using test::DemoServices;

// Holds a signed-in container over the demo agent and shows one page at a time. The member order
// matters on destruction: `shown` goes first, then the container with its holders, and the agent
// last, so nothing is left using a service that has gone.
class GuestPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a page is built, so that its texts are found in the Chinese table from the
        // start.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // The profile id and generation repeat the "p-1" and 7 that DemoServices gives its
        // services.
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .displayName = QStringLiteral("演示用户"),
                .activeProfileId = QStringLiteral("p-1"), .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = 7});
        page().state();
        // Tests may therefore look up guests and rows straight after present(), without waiting
        // for a load of their own.
        ASSERT_TRUE(pumpUntil([&] { return page().state().phase == VoiceIdentityPhase::ready; }));
    }
    void TearDown() override
    {
        // The widget goes while the translation table and the container it was built with are
        // still in place.
        shown.reset();
        setEffectiveTranslationTable(nullptr);
    }
    VoiceIdentityPageController& page() { return container.read(voiceIdentityPageProvider(kScope)); }
    // The lookup is dereferenced unchecked, so the id has to be among the loaded guests. It reads
    // the present state on each call; after a change, call it again instead of keeping an earlier
    // reference.
    const gs::ProfileGuest& guest(const char* id) { return *page().state().guest(QString::fromLatin1(id)); }
    void present(QWidget* widget)
    {
        // Takes ownership and destroys the page shown before, so pointers into that earlier page
        // are dead from here on.
        shown.reset(widget);
        new ThemeHost(widget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // A fixed size, which the screenshots taken with grab() share.
        widget->resize(900, 1400);
        widget->show();
    }
    template <typename W>
    W* find(const QString& key)
    {
        // Searches all descendants and gives null when none has that name and type; the tests rely
        // on the null to show that a control is absent.
        return shown->findChild<W*>(key);
    }
    // The confirmation dialogs open over the page; their buttons are found by key among all widgets.
    template <typename W>
    W* anywhere(const QString& key)
    {
        // Includes hidden widgets and those outside `shown`, in no promised order, so the key has
        // to be unique for its type.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == key) {
                if (auto* typed = qobject_cast<W*>(widget)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    // Presses the shown detail page's revoke for guest-1 and confirms it in the dialog over the
    // page; true once the page has asked to be closed (`closed` counted to 1).
    bool revokeGuestOneAndConfirm(const int& closed)
    {
        // A missing button ends in false and not in a null dereference, so the caller's assertion
        // reports it.
        QPushButton* revoke = find<QPushButton>(QStringLiteral("voice_guest_revoke_guest_1"));
        if (!revoke)
            return false;
        revoke->click();
        QPushButton* confirm = nullptr;
        // The condition also assigns `confirm`: the dialog may appear some turns after the click,
        // and each turn searches again until the button is found.
        if (!pumpUntil([&] { return (confirm = anywhere<QPushButton>(QStringLiteral("voice_guest_revoke_confirm_guest_1"))); }))
            return false;
        confirm->click();
        // Needs `closed` to start at 0 and to be the counter that the page's close callback
        // raises; being a reference, it shows the new value here.
        return pumpUntil([&] { return closed == 1; });
    }

    DemoServices agent;
    // Both gateways use the agent's one channel provider, so whatever a page saves is what the
    // next load reads back.
    ProviderContainer container{{
        profileGuestGatewayProvider.overrideWithValue(
            std::shared_ptr<ProfileGuestGateway>(std::make_shared<ProfileGuestGrpcGateway>(agent.channels))),
        voiceIdentityGatewayProvider.overrideWithValue(
            std::shared_ptr<VoiceIdentityGateway>(std::make_shared<VoiceIdentityGrpcGateway>(agent.channels))),
    }};
    std::unique_ptr<QWidget> shown;
};

TEST_F(GuestPagesTest, AnActiveGuestOffersItsActionsAndARevokedOneIsReadOnly)
{
    int closed = 0;
    QStringList opened;
    present(new GuestDetailPage(container, kScope, QStringLiteral("guest-1"),
        {.openCapabilities = [&](const QString& id) { opened << id; }, .close = [&] { ++closed; }}));
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("voice_guest_edit_guest_1")));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("voice_guest_enroll_guest_1"))->isEnabled());
    find<QPushButton>(QStringLiteral("voice_guest_grants_guest_1"))->click();
    // The callback gets the guest's real id, with its dash; only the object names write it as
    // guest_1.
    EXPECT_EQ(opened, QStringList{QStringLiteral("guest-1")});
    shown->grab().toImage().save(QStringLiteral("/tmp/voice-guest-detail.png"));

    ASSERT_TRUE(revokeGuestOneAndConfirm(closed));
    // The new status is already in the page state when the page asks to be closed. The buttons may
    // follow later, which is why the next check pumps.
    EXPECT_EQ(guest("guest-1").status(), gs::GUEST_STATUS_REVOKED);
    ASSERT_TRUE(pumpUntil([&] { return !find<QPushButton>(QStringLiteral("voice_guest_revoke_guest_1")); }));
    // These three are checked without pumping, so they have to disappear together with the revoke
    // button.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_guest_edit_guest_1")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_guest_enroll_guest_1")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_guest_grants_guest_1")));

    // An id that no guest has shows the missing label at once, with no wait and no callbacks set.
    present(new GuestDetailPage(container, kScope, QStringLiteral("guest-404"), {}));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("voice_guest_detail_missing")));
}

// The holder goes under an open page (disposed, and released a turn later): what the page does
// next goes through the holder of its scope read again, never the one that went.
TEST_F(GuestPagesTest, APageWhoseHolderWasDisposedActsThroughTheNewOne)
{
    test::ScribbledFrees scribbled;
    const auto disposeHolder = [&] {
        // A QPointer becomes null only when its object is destroyed, so this waits until the old
        // holder is really gone and not just replaced in the container. Any later use of it by the
        // page would then touch freed memory.
        QPointer<VoiceIdentityPageController> first(&page());
        container.invalidate(voiceIdentityPageProvider(kScope));
        return pumpUntil([&] { return first.isNull(); });
    };

    auto* capabilities = new CapabilityPermissionPage(container, kScope, QStringLiteral("guest-1"));
    present(capabilities);
    // The key joins the guest, the capability kind and the operation. The choice buttons add a
    // suffix: _1 is ask and _2 is allow.
    const QString row = QStringLiteral("voice_guest_capability_guest_1_memory_1");
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>(row) != nullptr; }));
    ASSERT_TRUE(disposeHolder());
    // Has to come before the choice below, because the button is disabled while the page has an
    // unsaved choice.
    capabilities->refreshButton()->click();
    // Both parts are needed: the new holder must have loaded, and the page must have built its row
    // again from that state.
    ASSERT_TRUE(pumpUntil([&] { return page().state().phase == VoiceIdentityPhase::ready && find<QWidget>(row); }));
    find<QAbstractButton>(row + QStringLiteral("_2"))->click();   // allow
    // The save button exists only while a choice is unsaved, so it is waited for after the click.
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("voice_guest_capability_save")) != nullptr; }));
    find<QPushButton>(QStringLiteral("voice_guest_capability_save"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !capabilities->saving() && !capabilities->dirty(); }));
    EXPECT_EQ(guest("guest-1").grants(0).rule().decision(), brivanta::facade::llm::AGENT_PERMISSION_DECISION_ALLOW);

    int closed = 0;
    // openCapabilities stays unset, as this test never presses the button that would use it.
    present(new GuestDetailPage(container, kScope, QStringLiteral("guest-1"), {.close = [&] { ++closed; }}));
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("voice_guest_revoke_guest_1")));
    ASSERT_TRUE(disposeHolder());
    // Nothing is refreshed by hand this time: the page() call in the condition reads the provider
    // again and so brings up the new holder.
    ASSERT_TRUE(pumpUntil([&] { return page().state().phase == VoiceIdentityPhase::ready; }));
    // The open page has to pick up the new state by itself before its revoke button can be
    // pressed.
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("voice_guest_revoke_guest_1")) != nullptr; }));
    ASSERT_TRUE(revokeGuestOneAndConfirm(closed));
    EXPECT_EQ(guest("guest-1").status(), gs::GUEST_STATUS_REVOKED);
}

TEST_F(GuestPagesTest, ACapabilityChoiceIsSavedAsARevocationAndOneNewGrant)
{
    auto* capabilities = new CapabilityPermissionPage(container, kScope, QStringLiteral("guest-1"));
    present(capabilities);
    const QString row = QStringLiteral("voice_guest_capability_guest_1_memory_1");
    // No pumping is needed, since SetUp has already loaded the state the rows are built from.
    ASSERT_TRUE(find<QWidget>(row));
    EXPECT_TRUE(find<QAbstractButton>(row + QStringLiteral("_1"))->isChecked());   // ask, as granted
    EXPECT_FALSE(capabilities->dirty());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_guest_capability_save")));

    find<QAbstractButton>(row + QStringLiteral("_2"))->click();   // allow
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("voice_guest_capability_save")) != nullptr; }));
    EXPECT_TRUE(capabilities->dirty());
    EXPECT_FALSE(capabilities->refreshButton()->isEnabled());
    shown->grab().toImage().save(QStringLiteral("/tmp/voice-guest-capabilities.png"));

    find<QPushButton>(QStringLiteral("voice_guest_capability_save"))->click();
    // Not saving is also true before the save begins, so it proves nothing alone; only with a
    // clean page does it mean that the save has ended and the choice was taken.
    ASSERT_TRUE(pumpUntil([&] { return !capabilities->saving() && !capabilities->dirty(); }));
    const gs::ProfileGuest& saved = guest("guest-1");
    // One grant with a new id shows a replacement: two would mean that the old one was not
    // revoked, and the old id that it was edited in place.
    ASSERT_EQ(saved.grants_size(), 1);
    EXPECT_NE(saved.grants(0).grant_id(), "grant-memory-read");
    EXPECT_EQ(saved.grants(0).rule().decision(), brivanta::facade::llm::AGENT_PERMISSION_DECISION_ALLOW);
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_guest_capability_save")));
}

TEST_F(GuestPagesTest, ADirtyCapabilityPageAsksBeforeItIsLeft)
{
    auto* capabilities = new CapabilityPermissionPage(container, kScope, QStringLiteral("guest-1"));
    present(capabilities);
    int left = 0;
    // Counts the times the page really lets itself be left, as opposed to presses of its back
    // button.
    QObject::connect(capabilities, &SettingsSubPage::backRequested, [&] { ++left; });
    const QString row = QStringLiteral("voice_guest_capability_guest_1_memory_1");
    ASSERT_TRUE(find<QWidget>(row));
    find<QAbstractButton>(row + QStringLiteral("_0"))->click();
    ASSERT_TRUE(pumpUntil([&] { return capabilities->dirty(); }));
    capabilities->backButton()->click();
    // Gives a signal that is merely late the chance to arrive, so that 0 below means the page held
    // it back.
    QApplication::processEvents();
    EXPECT_EQ(left, 0);
    ResponsiveDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // The dialog may be a window of its own or a child of the page, so both are searched. A
        // failed cast leaves `dialog` null, and a hidden dialog is passed over.
        for (QWidget* widget : QApplication::topLevelWidgets() + capabilities->findChildren<QWidget*>()) {
            if ((dialog = qobject_cast<ResponsiveDialog*>(widget)) && dialog->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    // Answers the dialog directly, without going through one of its buttons.
    dialog->finishWith(true);
    ASSERT_TRUE(pumpUntil([&] { return left == 1; }));
    EXPECT_EQ(guest("guest-1").grants_size(), 1);   // nothing saved
}

TEST_F(GuestPagesTest, TheEnrollmentDialogStartsOnlyWithConsentAndCannotBeLeftWhileBusy)
{
    // Keeps startSession waiting until the test fails it, so the busy state lasts as long as the
    // checks need.
    auto held = std::make_shared<OneShot<Unit>>();
    VoiceEnrollmentDependencies deps;
    deps.startSession = [held]() -> QCoro::Task<void> { co_await held->wait(); };
    deps.sessionState = [] { return VoiceSessionState(); };
    // Needed although no session ever starts, because the flow closes the session when it fails.
    // The dependencies after startSession, such as beginEnrollment, can stay unset since the flow
    // does not get that far.
    deps.closeSession = [](std::exception_ptr) -> QCoro::Task<void> { co_return; };
    auto* window = new QWidget;
    present(window);
    auto* dialog = new VoiceEnrollmentDialog(window,
        std::make_unique<VoiceEnrollmentFlow>(deps, brivanta::facade::speech::VOICE_IDENTITY_SUBJECT_KIND_GUEST,
            QStringLiteral("guest-1")),
        brivanta::facade::speech::VOICE_IDENTITY_SUBJECT_KIND_GUEST);
    // The outer optional says whether the dialog has answered, the inner one is the answer, which
    // may itself be empty.
    std::optional<std::optional<bool>> answer;
    QObject::connect(dialog, &ResponsiveDialog::answered, [&](std::optional<bool> a) { answer = a; });
    dialog->open();
    auto* start = dialog->findChild<QPushButton*>(QStringLiteral("voice_enroll_start"));
    auto* consent = dialog->findChild<QCheckBox*>(QStringLiteral("voice_enroll_consent"));
    EXPECT_FALSE(start->isEnabled());
    consent->setChecked(true);
    EXPECT_TRUE(start->isEnabled());
    start->click();
    ASSERT_TRUE(pumpUntil([&] { return dialog->flow().state().busy; }));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("voice_enroll_cancel"))->isEnabled());
    QApplication::processEvents();
    window->grab().toImage().save(QStringLiteral("/tmp/voice-enrollment-dialog.png"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers before it returns, so the check below already sees what Escape did.
    QApplication::sendEvent(dialog, &escape);
    EXPECT_FALSE(answer);   // busy: the dialog stays
    // Resumes the waiting start with an error, which ends the busy state and makes cancel usable
    // again.
    held->fail(std::make_exception_ptr(std::runtime_error("no session")));
    ASSERT_TRUE(pumpUntil([&] { return dialog->flow().state().failureShown; }));
    // isVisibleTo asks whether the label would show along with the dialog, whatever the state of
    // the windows above it.
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("voice_enroll_failed"))->isVisibleTo(dialog));
    dialog->findChild<QPushButton*>(QStringLiteral("voice_enroll_cancel"))->click();
    ASSERT_TRUE(answer);
    // The click has answered by the time it returns; false inside a set outer optional is a
    // cancel, not silence.
    EXPECT_EQ(*answer, std::optional<bool>(false));
}

} // namespace
} // namespace tolvane
