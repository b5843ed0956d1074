#include "features/identity/voice/presentation/pages/capability_permission_page.h"

#include "features/identity/presentation/widgets/identity_form_parts.h"
#include "features/identity/voice/presentation/capabilities/capability_row_card.h"
#include "features/identity/voice/presentation/capabilities/capability_save.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"
#include "features/identity/voice/presentation/widgets/voice_section_card.h"
#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/settings_rows/settings_scroll_list.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;

CapabilityPermissionPage::CapabilityPermissionPage(
    ProviderContainer& container, ProfileIdentityScope scope, QString guestId, QWidget* parent)
    : SettingsSubPage(QString(), parent)
    , container_(container)
    , scope_(std::move(scope))
    , guestId_(std::move(guestId))
{
    setObjectName(QStringLiteral("voice_guest_capability_page_") + voiceSlug(guestId_.toStdString()));
    // A dirty page is left only after the discard confirmation.
    disconnect(backButton(), nullptr, this, nullptr);
    connect(backButton(), &QToolButton::clicked, this, [this] { tryLeave(); });
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh"),
        QStringLiteral("voice_guest_capability_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] { launchGuarded(controller().reload()); });
    actions()->addWidget(refresh_);
    watches_.push_back(container_.listen(voiceIdentityPageProvider(scope_), this, [this] { render(); }));
    watches_.push_back(container_.listen(knowledgeBaseListProvider, this, [this] { render(); }));
    watches_.push_back(container_.listen(installedPluginsProvider, this, [this] { render(); }));
    render();
}

CapabilityResources CapabilityPermissionPage::knowledgeBases() const
{
    CapabilityResources resources;
    const KnowledgeBaseListState& state = container_.read(knowledgeBaseListProvider).state();
    resources.ready = state.hasValue() && !state.isLoading() && !state.hasError();
    if (resources.ready) {
        for (const KnowledgeBase& base : state.value()) {
            resources.items.push_back({base.id, base.name});
        }
    }
    return resources;
}

CapabilityResources CapabilityPermissionPage::plugins() const
{
    CapabilityResources resources;
    const InstalledPluginsState& state = container_.read(installedPluginsProvider).state();
    resources.ready = state.hasValue() && !state.isLoading() && !state.hasError();
    if (resources.ready) {
        for (const InstalledPlugin& plugin : state.value()) {
            resources.items.push_back({plugin.info.pluginId, plugin.info.name});
        }
    }
    return resources;
}

VoiceIdentityPageController& CapabilityPermissionPage::controller() const
{
    return container_.read(voiceIdentityPageProvider(scope_));
}

bool CapabilityPermissionPage::dirty() const
{
    const gs::ProfileGuest* guest = controller().state().guest(guestId_);
    return guest && capabilityChoicesDirty(*guest, entries_, pending_);
}

void CapabilityPermissionPage::render()
{
    const VoiceIdentityPageState& state = controller().state();
    const gs::ProfileGuest* guest = state.guest(guestId_);
    if (!guest || !state.catalog) {
        entries_.clear();
        setTitle(QString());
        refresh_->hide();
        QLabel* failed = themedLabel(t("settings.voice_guest.load_failed"), styleLook(&TextTheme::bodyLarge, onSurface()),
            QStringLiteral("voice_guest_capability_missing"));
        failed->setAlignment(Qt::AlignCenter);
        setContent(failed);
        return;
    }
    entries_ = buildCapabilityEntries(*state.catalog, knowledgeBases(), plugins());
    const QString name = QString::fromStdString(guest->display_name());
    setTitle(t("settings.voice_guest.capability.page_title", nullptr, {{QStringLiteral("name"), name}}));
    refresh_->show();
    refresh_->setEnabled(!dirty() && !saving_);
    setContent(buildBody(*guest));
}

QWidget* CapabilityPermissionPage::buildBody(const gs::ProfileGuest& guest)
{
    const QString name = QString::fromStdString(guest.display_name());
    const bool mutating = controller().state().phase == VoiceIdentityPhase::mutating;
    auto* body = new QWidget;
    auto* outer = columnLayout(body, {0, 0, 0, 0});
    QVBoxLayout* column = nullptr;
    outer->addWidget(settingsScrollList(&column, QStringLiteral("voice_guest_capability_list")), 1);

    column->addWidget(voiceSectionCard(t("settings.voice_guest.capability.context_title"), QStringLiteral("computer"),
        {voiceBodyText(t("settings.voice_guest.capability.context", nullptr, {{QStringLiteral("name"), name}}))}));
    column->addWidget(voiceSectionCard(t("settings.voice_guest.capability.security_title"),
        QStringLiteral("verified_user"), {voiceBodyText(t("settings.voice_guest.capability.security_message"))}));
    column->addWidget(pageTitle(t("settings.voice_guest.capability.groups")));

    const QString slug = voiceSlug(guestId_.toStdString());
    for (const CapabilityEntry& entry : entries_) {
        CapabilityRowSettings row;
        row.entry = entry;
        row.shown = !entry.access ? GrantChoice::none
            : pending_.contains(entry.key) ? pending_.value(entry.key)
                                           : choiceFor(guest, entry.key);
        row.enabled = entry.editable && !saving_;
        row.compact = compact_;
        row.key = QStringLiteral("voice_guest_capability_") + slug + QStringLiteral("_") + voiceSlug(entry.key.toStdString());
        row.choose = [self = QPointer<CapabilityPermissionPage>(this), key = entry.key](GrantChoice choice) {
            if (self) {
                self->choose(key, choice);
            }
        };
        column->addWidget(capabilityRowCard(row));
    }

    const std::vector<gs::ProfileGuestGrant> orphans = orphanGrants(guest, entries_);
    if (!orphans.empty()) {
        column->addWidget(pageTitle(t("settings.voice_guest.capability.orphan_title", nullptr,
            {{QStringLiteral("count"), int(orphans.size())}})));
        for (const gs::ProfileGuestGrant& grant : orphans) {
            column->addWidget(orphanGrantCard(QStringLiteral("voice_guest_orphan_revoke_") + voiceSlug(grant.grant_id()),
                !saving_ && !mutating, [self = QPointer<CapabilityPermissionPage>(this), grant] {
                    if (self) {
                        self->revokeOrphan(grant);
                    }
                }));
        }
    }
    column->addStretch();
    if (capabilityChoicesDirty(guest, entries_, pending_)) {
        outer->addWidget(buildActionBar());
    }
    return body;
}

QWidget* CapabilityPermissionPage::buildActionBar()
{
    auto* bar = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; }, 0, nullptr,
        [](const ThemeData& theme) { return theme.colorScheme.outlineVariant; });
    bar->setObjectName(QStringLiteral("voice_guest_capability_action_bar"));
    auto* line = rowLayout(bar, {16, 12, 16, 12});
    line->addStretch();
    QPushButton* discard = appButton(ButtonVariant::text, t("settings.voice_guest.capability.discard"),
        QStringLiteral("voice_guest_capability_discard"));
    QPushButton* save = appButton(ButtonVariant::filled, t("settings.voice_guest.capability.save"),
        QStringLiteral("voice_guest_capability_save"));
    (new ButtonBusyIcon(save, AppIcon::save))->setBusy(saving_);
    discard->setEnabled(!saving_);
    save->setEnabled(!saving_);
    connect(discard, &QPushButton::clicked, this, [this] {
        pending_.clear();
        render();
    });
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    line->addWidget(discard);
    line->addWidget(save);
    return bar;
}

void CapabilityPermissionPage::choose(const QString& key, GrantChoice choice)
{
    pending_.insert(key, choice);
    // A later loop turn, so the control that was clicked is not deleted under its own signal.
    QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
}

void CapabilityPermissionPage::tryLeave()
{
    if (!dirty() || saving_) {
        emit backRequested();
        return;
    }
    auto run = [](QPointer<CapabilityPermissionPage> self) -> QCoro::Task<void> {
        ConfirmOptions options;
        options.cancelLabel = t("common.cancel");
        auto asking = AppDialog::confirm(self, t("settings.voice_guest.capability.discard_title"),
            t("settings.voice_guest.capability.discard_message"), t("settings.voice_guest.capability.discard"),
            options);
        const std::optional<bool> answer = co_await asking;
        if (self && answer == true) {
            self->pending_.clear();
            emit self->backRequested();
        }
    };
    launchGuarded(run(QPointer<CapabilityPermissionPage>(this)));
}

void CapabilityPermissionPage::save()
{
    if (saving_) {
        return;
    }
    saving_ = true;
    render();
    QPointer<CapabilityPermissionPage> self(this);
    QPointer<VoiceIdentityPageController> page(&controller());
    const QString guestId = guestId_;
    CapabilitySaveSteps steps;
    steps.currentGuest = [page, guestId]() -> std::optional<gs::ProfileGuest> {
        const gs::ProfileGuest* guest = page ? page->state().guest(guestId) : nullptr;
        return guest ? std::optional<gs::ProfileGuest>(*guest) : std::nullopt;
    };
    steps.revokeGrant = [page](gs::ProfileGuestGrant grant, gs::ProfileGuest guest) {
        return page->revokeGrant(std::move(grant), std::move(guest));
    };
    steps.putGrant = [page](brivanta::facade::llm::AgentResourceAccess access,
                         brivanta::facade::llm::AgentPermissionDecision decision, gs::ProfileGuest guest) {
        return page->putGrant(std::move(access), decision, std::move(guest));
    };
    steps.stillShown = [self] { return !self.isNull(); };
    auto run = [](QPointer<CapabilityPermissionPage> self, std::vector<CapabilityEntry> entries,
                   QMap<QString, GrantChoice> pending, CapabilitySaveSteps steps) -> QCoro::Task<void> {
        bool saved = true;
        try {
            auto saving = saveCapabilityChoices(std::move(entries), std::move(pending), std::move(steps));
            co_await std::move(saving);
        } catch (...) {
            saved = false;
        }
        if (!self) {
            co_return;
        }
        AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
        if (saved) {
            self->pending_.clear();
            feedback.success(t("settings.voice_guest.capability.saved"));
        } else {
            feedback.error(t("settings.voice_guest.capability.save_failed"));
        }
        self->saving_ = false;
        self->render();
    };
    launchGuarded(run(self, entries_, pending_, std::move(steps)));
}

void CapabilityPermissionPage::revokeOrphan(const gs::ProfileGuestGrant& orphan)
{
    auto run = [](QPointer<CapabilityPermissionPage> self, QPointer<VoiceIdentityPageController> page, QString guestId,
                   std::string grantId) -> QCoro::Task<void> {
        DangerOptions options;
        options.confirmLabel = t("settings.voice_guest.capability.orphan_revoke");
        options.cancelLabel = t("common.cancel");
        options.confirmKey = QStringLiteral("voice_guest_orphan_confirm_") + voiceSlug(grantId);
        auto asking = AppDialog::confirmDanger(self, t("settings.voice_guest.capability.orphan_revoke_title"),
            t("settings.voice_guest.capability.orphan_revoke_message"), options);
        const std::optional<bool> answer = co_await asking;
        if (!self || !page || answer != true) {
            co_return;
        }
        const gs::ProfileGuest* guest = page->state().guest(guestId);
        if (!guest) {
            co_return;
        }
        for (const gs::ProfileGuestGrant& grant : guest->grants()) {
            if (grant.grant_id() == grantId) {
                try {
                    auto revoking = page->revokeGrant(grant, *guest);
                    co_await std::move(revoking);
                } catch (...) {
                    // The settings page's error summary shows it.
                }
                co_return;
            }
        }
    };
    launchGuarded(run(QPointer<CapabilityPermissionPage>(this), QPointer<VoiceIdentityPageController>(&controller()), guestId_,
        orphan.grant_id()));
}

void CapabilityPermissionPage::resizeEvent(QResizeEvent* event)
{
    SettingsSubPage::resizeEvent(event);
    const bool compact = Breakpoints::isCompact(event->size().width());
    if (compact != compact_) {
        compact_ = compact;
        QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
    }
}

} // namespace tolvane
