/*
 * Shows the voice identity settings of the current profile and replaces the whole body on each
 * change. Listeners for the profile scope, the tools and the login state live as long as the page,
 * while the one for the page state is renewed with each scope. All of them end in render(), which
 * picks a sign-in prompt, a waiting text or the body; the body in turn is a loading text, a
 * failure with a retry button or the list of cards. Most buttons start a coroutine or a dialog on
 * the scope's controller, and results come back as feedback messages or through the page state.
 */
#include "features/identity/voice/presentation/pages/voice_guest_settings_page.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/router/auth_status.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "features/identity/voice/presentation/enrollment/voice_enrollment_dialog.h"
#include "features/identity/voice/presentation/widgets/guest_editor_dialog.h"
#include "features/identity/voice/presentation/widgets/owner_capability_card.h"
#include "features/agent_tools/state/available_tools_notifier.h"
#include "features/auth/presentation/prompts/auth_required_widget.h"
#include "features/identity/voice/presentation/widgets/voice_section_card.h"

#include "core/settings_rows/settings_scroll_list.h"
#include "core/settings_rows/settings_section_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace sp = brivanta::facade::speech;

namespace {

QLabel* centredLive(const QString& text, const QString& key = {})
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodyLarge, onSurface()), key);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(text);
    return label;
}

// The default branch also covers values this switch does not list, so an unknown state reads as
// unavailable instead of leaving the label without text.
QString modelText(sp::VoiceIdentityModelInstallState state)
{
    switch (state) {
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_NOT_INSTALLED:
        return t("settings.voice_guest.model.missing");
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_DOWNLOADING:
        return t("settings.voice_guest.model.downloading");
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_VERIFYING:
        return t("settings.voice_guest.model.verifying");
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_PROBING:
        return t("settings.voice_guest.model.probing");
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_ACTIVE:
        return t("settings.voice_guest.model.active");
    case sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_REENROLLMENT_REQUIRED:
        return t("settings.voice_guest.model.reenroll");
    default:
        return t("settings.voice_guest.model.unavailable");
    }
}

} // namespace

VoiceGuestSettingsPage::VoiceGuestSettingsPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), container_(scope)
{
    setObjectName(QStringLiteral("voice_guest_settings_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    auto* bar = rowLayout({16, 0, 16, 0});
    bar->addStretch();
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh"),
        QStringLiteral("voice_protection_retry"));
    connect(refresh_, &QToolButton::clicked, this, [this] {
        // Without a scope there is no controller, and the press does nothing.
        if (VoiceIdentityPageController* page = controller()) {
            launchGuarded(page->reload());
        }
    });
    bar->addWidget(refresh_);
    column->addLayout(bar);
    holder_ = new QVBoxLayout;
    // The stretch factor gives the body all the height the button bar leaves.
    column->addLayout(holder_, 1);
    scopeWatch_ = container_.listen(profileIdentityScopeProvider, this, [this] { followScope(); });
    toolsWatch_ = container_.listen(availableToolsProvider, this, [this] { render(); });
    authWatch_ = container_.listen(isLoggedInProvider, this, [this] { render(); });
    // followed_ is still false here, so this call passes the early return, subscribes to the page
    // state if there is a scope, and draws the first body.
    followScope();
    if (!shown_) {
        render();
    }
}

// Moves the page state subscription to the current scope and redraws; an unchanged scope is
// ignored.
void VoiceGuestSettingsPage::followScope()
{
    const std::optional<ProfileIdentityScope> next = container_.read(profileIdentityScopeProvider);
    // followed_ tells "not looked yet" from "no scope". At the start both scope_ and next can be
    // empty and so compare equal; without the flag the page would return here and show nothing.
    if (followed_ && next == scope_) {
        return;
    }
    followed_ = true;
    scope_ = next;
    // The old subscription is dropped first, so the scope that went can no longer trigger a
    // render. With no new scope it stays empty.
    pageWatch_ = {};
    if (scope_) {
        pageWatch_ = container_.listen(voiceIdentityPageProvider(*scope_), this, [this] {
            // A change of scope disposes the holder before the scope's own listeners hear of it:
            // follow the scope first rather than read a holder of the scope that went.
            if (container_.read(profileIdentityScopeProvider) != scope_) {
                followScope();
            } else {
                render();
            }
        });
    }
    // Also needed when the scope has gone, to replace the old profile's cards with the waiting
    // text.
    render();
}

// Null as long as there is no scope, so callers test the result or scope_ first. The pointer is
// for immediate use; a coroutine that waits wraps it in a QPointer.
VoiceIdentityPageController* VoiceGuestSettingsPage::controller() const
{
    return scope_ ? &container_.read(voiceIdentityPageProvider(*scope_)) : nullptr;
}

// The login state is tested before the scope, so a signed-out user gets the prompt even if a scope
// is still set. The new body is complete before the old one is taken out.
void VoiceGuestSettingsPage::render()
{
    QWidget* next = nullptr;
    const bool signedIn = container_.read(isLoggedInProvider);
    refresh_->setVisible(signedIn);
    refresh_->setEnabled(scope_.has_value());
    if (!signedIn) {
        next = new AuthRequiredWidget(t("settings.voice_guest.title"), nullptr, container_);
    } else if (!scope_) {
        next = centredLive(t("settings.voice_guest.profile_loading"));
    } else {
        next = buildBody();
    }
    if (shown_) {
        // Out of the layout at once, so the new body never shares the space with the old one.
        holder_->removeWidget(shown_);
        shown_->hide();
        // Deleted later rather than at once, because a render may be set off by a click on a
        // button inside the old body, which must survive until its signal has been handled.
        shown_->deleteLater();
    }
    shown_ = next;
    holder_->addWidget(shown_);
}

// Requires scope_ to be set, since the controller is dereferenced unchecked; render() calls it
// only in that case. The phase is tested first, then the identity, so the cards below can rely on
// an identity being there.
QWidget* VoiceGuestSettingsPage::buildBody()
{
    VoiceIdentityPageController& page = *controller();
    const VoiceIdentityPageState& state = page.state();
    if (state.phase == VoiceIdentityPhase::loading) {
        return centredLive(t("settings.voice_guest.loading"));
    }
    // Not loading and still no identity means that the load gave nothing to show. The state's own
    // error is preferred, with a general text when it has none.
    if (!state.identity) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addStretch();
        column->addWidget(centredLive(state.error.value_or(t("settings.voice_guest.load_failed"))));
        QPushButton* retry = appButton(ButtonVariant::filled, t("common.retry"), QStringLiteral("voice_guest_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] {
            if (VoiceIdentityPageController* page = controller()) {
                launchGuarded(page->reload());
            }
        });
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch();
        return box;
    }
    // Taken once for this body: while a change is running, the controls that would start another
    // are drawn disabled, and a render after the change enables them again.
    const bool mutating = state.phase == VoiceIdentityPhase::mutating;
    const ProfileIdentityScope scope = *scope_;
    // The buttons read the holder again when pressed: the one read now goes with any change of
    // scope or of the gateways it stands on.
    QPointer<VoiceGuestSettingsPage> self(this);
    QVBoxLayout* column = nullptr;
    QWidget* list = settingsScrollList(&column, QStringLiteral("voice_guest_settings_list"));

    // Here an identity is present, so the error stands above the cards instead of replacing them.
    if (state.error) {
        column->addWidget(voiceErrorSummary(*state.error));
    }

    // The login state may hold no value yet, and reading one would then be wrong; the account line
    // is filled with an empty name in that case.
    const QString name = container_.read(authStatusProvider).state().hasValue()
        ? container_.read(authStatusProvider).state().value().displayName
        : QString();
    column->addWidget(voiceSectionCard(t("settings.voice_guest.profile.title"), QStringLiteral("computer"),
        {voiceBodyText(t("settings.voice_guest.profile.account", nullptr, {{QStringLiteral("name"), name}})),
            voiceBodyText(t("settings.voice_guest.local_only")), voiceBodyText(t("settings.voice_guest.profile.desc"))}));

    const bool protectedOn = state.identity->protection().enabled();
    auto* protection = SettingsSectionBuilder::buildSwitchSetting(
        [self](bool on) {
            // The page and the new value are parameters, not captures, so they live in the
            // coroutine's frame after the switch handler has returned.
            auto run = [](QPointer<VoiceGuestSettingsPage> self, bool on) -> QCoro::Task<void> {
                bool saved = true;
                try {
                    auto saving = self->controller()->setProtection(on);
                    co_await saving;
                } catch (...) {
                    // Any exception counts as not saved. The flag carries the result out of the
                    // handler, so both outcomes share the one test that the page still exists.
                    saved = false;
                }
                if (self) {
                    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
                    saved ? feedback.success(t("settings.voice_guest.saved"))
                          : feedback.error(t("settings.voice_guest.conflict"));
                }
            };
            // This test also protects the coroutine's unchecked use of controller(): a QCoro task
            // runs at once up to its first wait, so the scope cannot change in between.
            if (self && self->scope_) {
                launchGuarded(run(self, on));
            }
        },
        protectedOn ? t("settings.voice_guest.protection.on") : t("settings.voice_guest.protection.off"),
        t("settings.voice_guest.protection.title"), protectedOn);
    protection->setObjectName(QStringLiteral("voice_protection_switch"));
    protection->control()->setEnabled(!mutating);
    column->addWidget(voiceSectionCard(t("settings.voice_guest.protection.section"), QStringLiteral("security"),
        {protection}));

    const auto& model = state.identity->model();
    QLabel* modelStatus = centredLive(modelText(model.install_state()));
    // centredLive() centres its text, which suits a lone message; in a card the status lines up
    // with the other rows.
    modelStatus->setAlignment(Qt::AlignLeft);
    QList<QWidget*> modelRows{modelStatus};
    // A total of zero would be a division by zero below, so there is no bar until the size is
    // known.
    if (state.download && state.download->total_bytes() > 0) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 1000);
        bar->setTextVisible(false);
        // The bar counts in thousandths, which keeps large byte counts out of its int range. 300
        // of 1200 bytes give 0.25 and so 250; 1300 of 1200 are clamped to 1.0 and give 1000.
        bar->setValue(int(std::clamp(double(state.download->downloaded_bytes()) / double(state.download->total_bytes()),
                              0.0, 1.0) * 1000));
        modelRows << bar;
    }
    // The button is there in every state but the active one, also while a download runs; then only
    // the mutating phase can disable it.
    if (model.install_state() != sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_ACTIVE) {
        QPushButton* download = appButton(ButtonVariant::filled, t("settings.voice_guest.model.download"),
            QStringLiteral("voice_identity_model_download"));
        setButtonIcon(download, AppIcon::download);
        // A download needs a model id: one that is empty or only spaces trims to nothing and
        // leaves the button disabled.
        download->setEnabled(!mutating && !QString::fromStdString(model.model_id()).trimmed().isEmpty());
        connect(download, &QPushButton::clicked, this, [this] {
            auto run = [](QPointer<VoiceGuestSettingsPage> self) -> QCoro::Task<void> {
                try {
                    auto downloading = self->controller()->downloadModel();
                    co_await downloading;
                    // The download may outlast the page, so both outcomes are reported only if it
                    // still exists.
                    if (self) {
                        self->container_.read(appFeedbackProvider).success(t("settings.voice_guest.model.complete"));
                    }
                } catch (...) {
                    if (self) {
                        self->container_.read(appFeedbackProvider).error(t("settings.voice_guest.model.failed"));
                    }
                }
            };
            // As with the protection switch, the scope is tested right before the start, because
            // the coroutine dereferences controller() unchecked.
            if (scope_) {
                launchGuarded(run(QPointer<VoiceGuestSettingsPage>(this)));
            }
        });
        modelRows << download;
    }
    column->addWidget(voiceSectionCard(t("settings.voice_guest.model.title"), QStringLiteral("memory"), modelRows));

    // The owner's templates are picked by their subject kind, since they share one list with those
    // of the guests.
    std::vector<sp::VoiceTemplateRecord> owned;
    for (const auto& record : state.templates) {
        if (record.subject() == sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER) {
            owned.push_back(record);
        }
    }
    QList<QWidget*> ownerRows{voiceBodyText(t("settings.voice_guest.owner.desc"))};
    if (owned.empty()) {
        ownerRows << voiceBodyText(t("settings.voice_guest.owner.empty"));
    } else {
        ownerRows << voiceTemplateList(this, container_, page, owned, mutating);
    }
    QPushButton* enroll = appButton(ButtonVariant::tonal, t("settings.voice_guest.owner.enroll"),
        QStringLiteral("voice_owner_enroll_template"));
    setButtonIcon(enroll, AppIcon::mic);
    // Enrolling the owner needs an active model as well as no change in progress.
    enroll->setEnabled(model.install_state() == sp::VOICE_IDENTITY_MODEL_INSTALL_STATE_ACTIVE && !mutating);
    // The scope of this render is captured, so the dialog enrolls into the profile whose card was
    // pressed, not one that became current later.
    connect(enroll, &QPushButton::clicked, this, [self, scope] {
        if (self) {
            VoiceEnrollmentDialog::show(self, self->container_, scope, sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER);
        }
    });
    ownerRows << enroll;
    column->addWidget(voiceSectionCard(t("settings.voice_guest.owner.title"), QStringLiteral("person"), ownerRows));

    AvailableToolsNotifier& tools = container_.read(availableToolsProvider);
    // The page asks for the tools at most once. Without toolsAsked_, a load that ends with an
    // empty list would notify, render and ask again without end. A load already running elsewhere
    // is left to finish.
    if (!toolsAsked_ && tools.state().tools.isEmpty() && !tools.state().isLoading) {
        // After the first frame, as the card asks for the list only once it is shown.
        toolsAsked_ = true;
        // Queued, so that a change of the tools' state cannot start a second render() inside this
        // one. The flag is set before queueing, as another render may come before the call runs.
        QMetaObject::invokeMethod(this, [self] {
            if (self) {
                launchGuarded(self->container_.read(availableToolsProvider).load());
            }
        }, Qt::QueuedConnection);
    }
    column->addWidget(ownerCapabilityCard(tools));

    QList<QWidget*> guestRows;
    if (state.guests.empty()) {
        guestRows << voiceBodyText(t("settings.voice_guest.guest.empty"));
    }
    for (const auto& guest : state.guests) {
        const QString guestId = QString::fromStdString(guest.guest_id());
        guestRows << voiceGuestRow(guest, state.templates, [self, scope, guestId] {
            // Opening a guest is left to whoever set openGuest_; unset, a press does nothing. The
            // scope goes along with the id, so the guest is looked up in the profile it was listed
            // under.
            if (self && self->openGuest_) {
                self->openGuest_(scope, guestId);
            }
        });
    }
    QPushButton* add =
        appButton(ButtonVariant::tonal, t("settings.voice_guest.guest.add"), QStringLiteral("voice_guest_add"));
    setButtonIcon(add, AppIcon::add);
    add->setEnabled(!mutating);
    connect(add, &QPushButton::clicked, this, [this] {
        if (VoiceIdentityPageController* page = controller()) {
            // No guest is passed, which makes the editor add one; the guest's own page passes the
            // guest to edit.
            showGuestEditor(this, *page, std::nullopt);
        }
    });
    column->addWidget(voiceSectionCard(t("settings.voice_guest.guests.title", nullptr,
                                           {{QStringLiteral("count"), int(state.guests.size())}}),
        QStringLiteral("group"), guestRows, add));

    QPushButton* clear = appButton(ButtonVariant::outlined, t("settings.voice_guest.clear.action"),
        QStringLiteral("voice_template_clear"));
    setButtonIcon(clear, AppIcon::cleaningServices);
    // The whole list is tested, not only the owner's part, so a single template of a guest is
    // enough to enable the button.
    clear->setEnabled(!state.templates.empty() && !mutating);
    connect(clear, &QPushButton::clicked, this, [this] {
        // The holder whose templates the question is about; one of a newer scope is not asked.
        auto run = [](QPointer<VoiceGuestSettingsPage> self,
                       QPointer<VoiceIdentityPageController> page) -> QCoro::Task<void> {
            DangerOptions options;
            options.confirmLabel = t("settings.voice_guest.clear.action");
            auto asking = AppDialog::confirmDanger(self, t("settings.voice_guest.clear.title"),
                t("settings.voice_guest.clear.message"), options);
            const std::optional<bool> answer = co_await asking;
            // A dismissed dialog gives an empty optional, which differs from true just as false
            // does, so nothing is cleared without an explicit yes.
            if (!self || !page || answer != true) {
                co_return;
            }
            try {
                auto clearing = page->clearTemplates();
                co_await clearing;
            } catch (...) {
                // The page's error summary shows it.
            }
        };
        if (VoiceIdentityPageController* page = controller()) {
            launchGuarded(run(QPointer<VoiceGuestSettingsPage>(this), QPointer<VoiceIdentityPageController>(page)));
        }
    });
    column->addWidget(voiceSectionCard(t("settings.voice_guest.data.title"), QStringLiteral("lock"),
        {voiceBodyText(t("settings.voice_guest.data.desc")), clear}));
    column->addStretch();
    return list;
}

} // namespace tolvane
