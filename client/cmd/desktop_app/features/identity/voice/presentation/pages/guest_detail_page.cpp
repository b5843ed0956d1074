/*
 * Builds the whole page of one guest anew from the page state of its scope, at construction and
 * again whenever that state's provider notifies. A render finds the guest by id, copies it and
 * stacks cards for the profile, the templates, the grants and, for an active guest, the
 * revocation. The buttons change no widget themselves: they open a dialog, call a navigation
 * callback or start the revocation on the controller. The revocation outlives the click that
 * started it, so it holds guarded pointers and tests them after waiting.
 */
#include "features/identity/voice/presentation/pages/guest_detail_page.h"

#include "features/identity/voice/presentation/enrollment/voice_enrollment_dialog.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "features/identity/voice/presentation/widgets/guest_editor_dialog.h"
#include "features/identity/voice/presentation/widgets/voice_section_card.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_scroll_list.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace sp = brivanta::facade::speech;

namespace {

QPushButton* cardAction(const QString& text, AppIcon icon, const QString& key)
{
    QPushButton* button = appButton(ButtonVariant::text, text, key);
    setButtonIcon(button, icon);
    return button;
}

} // namespace

GuestDetailPage::GuestDetailPage(ProviderContainer& container, ProfileIdentityScope scope, QString guestId,
    GuestDetailNavigation navigation, QWidget* parent)
    : SettingsSubPage(QString(), parent)
    , container_(container)
    , scope_(std::move(scope))
    , guestId_(std::move(guestId))
    , navigation_(std::move(navigation))
{
    setObjectName(QStringLiteral("voice_guest_detail_page_") + voiceSlug(guestId_.toStdString()));
    // The subscription is held in a member, so it lasts as long as the page. The direct render()
    // that follows gives the page its first content without waiting for a change.
    pageWatch_ = container_.listen(voiceIdentityPageProvider(scope_), this, [this] { render(); });
    render();
}

// The reference is good for one synchronous stretch of code. Code that waits must hold a QPointer
// to the controller instead, as revoke() does.
VoiceIdentityPageController& GuestDetailPage::controller() const
{
    return container_.read(voiceIdentityPageProvider(scope_));
}

void GuestDetailPage::render()
{
    VoiceIdentityPageController& page = controller();
    const VoiceIdentityPageState& state = page.state();
    // Null when the state holds no guest with this id. The page then shows a message in place of
    // the cards, and a later notification can still bring the guest back.
    const gs::ProfileGuest* found = state.guest(guestId_);
    if (!found) {
        // An earlier render may have put the guest's name in the title, so it is cleared along
        // with the cards.
        setTitle(QString());
        QLabel* failed = themedLabel(t("settings.voice_guest.load_failed"), styleLook(&TextTheme::bodyLarge, onSurface()),
            QStringLiteral("voice_guest_detail_missing"));
        failed->setAlignment(Qt::AlignCenter);
        setContent(failed);
        return;
    }
    // A copy, because the edit button's handler keeps the guest after this render has returned,
    // when the entry in the state may have been replaced.
    const gs::ProfileGuest guest = *found;
    // This flag decides the page's own actions: for a guest that is not active the edit, enroll
    // and manage buttons stay null and the danger card is left out.
    const bool active = guest.status() == gs::GUEST_STATUS_ACTIVE;
    const bool mutating = state.phase == VoiceIdentityPhase::mutating;
    const QString slug = voiceSlug(guest.guest_id());
    setTitle(QString::fromStdString(guest.display_name()));
    QPointer<GuestDetailPage> self(this);

    QVBoxLayout* column = nullptr;
    // The call fills column through its address, so column can be used only from here on.
    QWidget* list = settingsScrollList(&column, QStringLiteral("voice_guest_detail_list"));

    QPushButton* edit = nullptr;
    if (active) {
        edit = cardAction(t("common.edit"), AppIcon::edit, QStringLiteral("voice_guest_edit_") + slug);
        // The editor gets the guest as it stood at this render, but the controller is read at the
        // click. Each render makes a new button with a newer copy.
        connect(edit, &QPushButton::clicked, this, [this, guest] { showGuestEditor(this, controller(), guest); });
    }
    column->addWidget(voiceSectionCard(t("settings.voice_guest.guest.profile"), QStringLiteral("person"),
        {voiceBodyText(joinedParts({QString::fromStdString(guest.remark()), t("settings.voice_guest.local_only")},
                                   QStringLiteral("\n")))},
        edit));

    // The state keeps the templates of all subjects in one list. With records of guests a, b and
    // a, the page of a takes the first and the third, in that order.
    std::vector<sp::VoiceTemplateRecord> templates;
    for (const auto& record : state.templates) {
        if (record.guest_id() == guest.guest_id()) {
            templates.push_back(record);
        }
    }
    QPushButton* enroll = nullptr;
    if (active) {
        enroll = cardAction(t("settings.voice_guest.owner.enroll"), AppIcon::mic,
            QStringLiteral("voice_guest_enroll_") + slug);
        enroll->setEnabled(!mutating);
        const ProfileIdentityScope scope = scope_;
        // Scope and id are captured by value, so the dialog enrolls for the guest this button was
        // drawn for.
        connect(enroll, &QPushButton::clicked, this, [self, scope, id = guestId_] {
            if (self) {
                VoiceEnrollmentDialog::show(self, self->container_, scope, sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST, id);
            }
        });
    }
    // The cast gives both arms of the conditional a common pointer type, which the list of card
    // rows needs.
    column->addWidget(voiceSectionCard(t("settings.voice_guest.templates.title"), QStringLiteral("graphic_eq"),
        {templates.empty() ? static_cast<QWidget*>(voiceBodyText(t("settings.voice_guest.template.empty")))
                           : voiceTemplateList(this, container_, page, templates, mutating)},
        enroll));

    QPushButton* manage = nullptr;
    if (active) {
        manage = cardAction(t("settings.voice_guest.capability.manage"), AppIcon::tune,
            QStringLiteral("voice_guest_grants_") + slug);
        connect(manage, &QPushButton::clicked, this, [self] {
            // The callback may have been left unset, and calling an empty std::function throws, so
            // it is tested first.
            if (self && self->navigation_.openCapabilities) {
                self->navigation_.openCapabilities(self->guestId_);
            }
        });
    }
    column->addWidget(voiceSectionCard(t("settings.voice_guest.capability.title"), QStringLiteral("policy"),
        {voiceBodyText(t("settings.voice_guest.capability.guest_notice")),
            voiceBodyText(t("settings.voice_guest.capability.count", nullptr, {{QStringLiteral("count"), guest.grants_size()}}))},
        manage));

    if (active) {
        QPushButton* revokeButton = appButton(ButtonVariant::danger, t("settings.voice_guest.revoke.action"),
            QStringLiteral("voice_guest_revoke_") + slug);
        setButtonIcon(revokeButton, AppIcon::personOff);
        connect(revokeButton, &QPushButton::clicked, this, [this] { revoke(); });
        column->addWidget(
            voiceSectionCard(t("settings.voice_guest.danger.title"), QStringLiteral("warning"), {revokeButton}));
    }
    // Takes up the spare height, so that a short list of cards stays at the top.
    column->addStretch();
    setContent(list);
}

// Looks the guest up again at the click, asks for confirmation, revokes and then closes the page.
// A guest that has gone from the state ends it without a question.
void GuestDetailPage::revoke()
{
    VoiceIdentityPageController& page = controller();
    const gs::ProfileGuest* found = page.state().guest(guestId_);
    if (!found) {
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would sit in the lambda object, which is destroyed
    // when revoke() returns with the dialog still open.
    auto run = [](QPointer<GuestDetailPage> self, QPointer<VoiceIdentityPageController> page,
                   gs::ProfileGuest guest) -> QCoro::Task<void> {
        DangerOptions options;
        options.confirmLabel = t("settings.voice_guest.revoke.action");
        options.cancelLabel = t("settings.voice_guest.revoke.keep");
        options.confirmKey = QStringLiteral("voice_guest_revoke_confirm_") + voiceSlug(guest.guest_id());
        auto asking = AppDialog::confirmDanger(self,
            t("settings.voice_guest.revoke.title", nullptr,
                {{QStringLiteral("name"), QString::fromStdString(guest.display_name())}}),
            t("settings.voice_guest.revoke.message"), options);
        const std::optional<bool> answer = co_await asking;
        // Only an explicit yes goes on: an empty optional and false both differ from true. The
        // dialog may also have outlived the page or the controller, and a controller that replaced
        // the old one is not used for this answer.
        if (!self || !page || answer != true) {
            co_return;
        }
        try {
            auto revoking = page->revokeGuest(guest);
            co_await revoking;
        } catch (...) {
            // Leaving here skips the close callback, so after a failed revocation the page stays
            // open.
            co_return;   // the settings page's error summary shows it
        }
        // The page may have gone during the second wait too, so the earlier test of self no longer
        // counts.
        if (self && self->navigation_.close) {
            self->navigation_.close();
        }
    };
    // The guest is copied into the coroutine at this call, so a state change during the question
    // cannot leave it with a dangling pointer.
    launchGuarded(run(QPointer<GuestDetailPage>(this), QPointer<VoiceIdentityPageController>(&page), *found));
}

} // namespace tolvane
