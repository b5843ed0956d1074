/*
 * Keeps a one-row strip in step with the LAN consent state of one project. Each notification from
 * the project's provider runs bind, which follows the notifier the provider holds now and then
 * redraws through showState. The show and hide events tell the same handle, lan_, whether the row
 * is visible. The buttons work in the other direction: one opens the consent dialog, the other
 * asks the notifier to reload.
 */
#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_dialog.h"
#include "features/voice_production/state/lan/voice_lan_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

using voice_production::VoiceLanPhase;

VoiceLanConsentPanel::VoiceLanConsentPanel(ProviderContainer& scope, const QString& projectId, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(projectId)
{
    setObjectName(QStringLiteral("voice_lan_consent_panel"));
    auto* row = rowLayout(this, {0, 0, 0, 0}, 4);
    failed_ = themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.load_failed"), QStringLiteral("局域网合成申请读取失败")),
        styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return t.colorScheme.error; }));
    row->addWidget(failed_);
    open_ = appButton(ButtonVariant::outlined, QString(), QStringLiteral("voice_lan_open"));
    connect(open_, &QPushButton::clicked, this, [this] {
        // Read at click time rather than captured, so the dialog gets the scope in force now;
        // without one the click does nothing.
        if (const auto opened = scope_.read(capabilityRoutingScopeProvider)) {
            voice_production::VoiceLanConsentDialogBody::open(window(), scope_, projectId_, *opened);
        }
    });
    row->addWidget(open_);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("voice_lan_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] {
        if (lan_) {
            launchGuarded(lan_->reload());
        }
    });
    row->addWidget(refresh_);
    row->addStretch(1);
    providerWatch_ = scope_.listen(voice_production::voiceLanProvider(projectId_), this, [this] { bind(); });
    // Called once by hand so that lan_ follows a notifier before anything uses it: showState
    // dereferences it without a test.
    bind();
}

void VoiceLanConsentPanel::bind()
{
    // Follow before showing, because showState reads its state through lan_ and would otherwise
    // draw the earlier notifier.
    lan_.follow(&scope_.read(voice_production::voiceLanProvider(projectId_)));
    showState();
}

// Shown means watched: a panel on a page in the background makes nobody poll.
void VoiceLanConsentPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    lan_.shown();
}

void VoiceLanConsentPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    lan_.hidden();
}

void VoiceLanConsentPanel::showState()
{
    const auto scope = scope_.read(capabilityRoutingScopeProvider);
    const auto& state = lan_->state();
    // A failed load is not counted as empty, so its message and the refresh button keep their
    // space.
    const bool empty = !scope || state.phase == VoiceLanPhase::unavailable || state.phase == VoiceLanPhase::loading;
    // No space at all, but still shown so that it keeps watching.
    setMaximumHeight(empty ? 0 : QWIDGETSIZE_MAX);
    const bool failed = !empty && state.phase == VoiceLanPhase::failed;
    failed_->setVisible(failed);
    open_->setVisible(!empty && !failed);
    refresh_->setVisible(!empty);
    if (!empty && !failed) {
        // With no entries the label is the general one; with three, {count} becomes 3.
        const QString label = state.entries.empty()
            ? tolvane::tr(QStringLiteral("voice_production.lan.manage"), QStringLiteral("局域网语音授权"))
            : tolvane::tr(QStringLiteral("voice_production.lan.pending"), QStringLiteral("待确认局域网合成（{count}）"),
                  {{QStringLiteral("count"), static_cast<int>(state.entries.size())}});
        open_->setText(label);
        open_->setAccessibleName(label);
    }
    // Set on every pass, so the button comes back with the first state after a submission.
    refresh_->setEnabled(state.phase != VoiceLanPhase::submitting);
}

} // namespace tolvane
