#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_dialog.h"
#include "features/voice_production/presentation/lan/voice_lan_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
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
    row_ = rowLayout(this, {0, 0, 0, 0}, 4);
    providerWatch_ = scope_.listen(voice_production::voiceLanProvider(projectId_), this, [this] { bind(); });
    bind();
}

void VoiceLanConsentPanel::bind()
{
    lan_.follow(&scope_.read(voice_production::voiceLanProvider(projectId_)));
    rebuild();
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

void VoiceLanConsentPanel::rebuild()
{
    clearLayout(row_);
    const auto scope = scope_.read(capabilityRoutingScopeProvider);
    const auto& state = lan_->state();
    if (!scope || state.phase == VoiceLanPhase::unavailable || state.phase == VoiceLanPhase::loading) {
        setMaximumHeight(0);   // no space at all, but still shown so that it keeps watching
        return;
    }
    setMaximumHeight(QWIDGETSIZE_MAX);
    if (state.phase == VoiceLanPhase::failed) {
        row_->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.load_failed"),
                                        QStringLiteral("局域网合成申请读取失败")),
            styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return t.colorScheme.error; })));
    } else {
        const QString label = state.entries.empty()
            ? tolvane::tr(QStringLiteral("voice_production.lan.manage"), QStringLiteral("局域网语音授权"))
            : tolvane::tr(QStringLiteral("voice_production.lan.pending"), QStringLiteral("待确认局域网合成（{count}）"),
                  {{QStringLiteral("count"), static_cast<int>(state.entries.size())}});
        auto* open = appButton(ButtonVariant::outlined, label, QStringLiteral("voice_lan_open"));
        const auto opened = *scope;
        connect(open, &QPushButton::clicked, this, [this, opened] {
            voice_production::VoiceLanConsentDialogBody::open(window(), scope_, projectId_, opened);
        });
        row_->addWidget(open);
    }
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("voice_lan_refresh"));
    refresh->setEnabled(state.phase != VoiceLanPhase::submitting);
    connect(refresh, &QToolButton::clicked, this, [this] {
        if (lan_) {
            launchGuarded(lan_->reload());
        }
    });
    row_->addWidget(refresh);
    row_->addStretch(1);
}

} // namespace tolvane
