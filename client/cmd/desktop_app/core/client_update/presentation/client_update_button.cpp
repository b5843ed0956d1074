#include "core/client_update/presentation/client_update_button.h"

#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/client_update_texts.h"
#include "core/client_update/presentation/show_client_updates.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int kProgressRange = 1000;

}  // namespace

ClientUpdateButton::ClientUpdateButton(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_controller(container.read(clientUpdateControllerProvider)),
      m_button(new QToolButton(this)),
      m_icon(new IconLabel(AppIcon::cloudSync, kIndicatorSize, onSurface())),
      m_spinner(new CircularProgress(kIndicatorSize, kIndicatorStroke, schemeColorOf(&ColorScheme::primary))),
      m_share(new QProgressBar),
      m_badge(new QLabel)
{
    m_button->setObjectName(MCPDebugKeys::clientUpdate(QStringLiteral("open")));
    m_share->setFixedSize(kIndicatorSize, kIndicatorSize / 4);
    m_share->setTextVisible(false);
    m_share->setRange(0, kProgressRange);
    m_badge->setTextFormat(Qt::PlainText);
    auto* face = new QGridLayout(m_button);
    face->setContentsMargins(0, 0, 0, 0);
    face->addWidget(m_icon, 0, 0, Qt::AlignCenter);
    face->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    face->addWidget(m_share, 0, 0, Qt::AlignCenter);
    face->addWidget(m_badge, 0, 0, Qt::AlignRight | Qt::AlignTop);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] {
        ProviderContainer& scope = m_container;
        launchGuarded(showClientUpdates(window(), scope, false));
    });
    connect(&m_controller, &NotifierBase::changed, this, &ClientUpdateButton::render);
    render();
}

QString ClientUpdateButton::badgeText() const
{
    return m_badge->isHidden() ? QString() : m_badge->text();
}

void ClientUpdateButton::render()
{
    const ClientUpdateState& state = m_controller.state();
    m_button->setVisible(state.enabled);
    if (!state.enabled) {
        setFixedSize(0, 0);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QString tip = state.checks.isEmpty() ? tolvane::tr(QStringLiteral("settings.about.check_update"))
                                               : tolvane::tr(QStringLiteral("settings.update.available"));
    m_button->setToolTip(tip);
    m_button->setAccessibleName(tip);

    const std::optional<double> share = state.progress ? downloadShare(*state.progress) : std::nullopt;
    const bool busy = state.busy();
    m_icon->setVisible(!busy);
    m_spinner->setVisible(busy && !share);
    m_share->setVisible(busy && share.has_value());
    if (share) {
        m_share->setValue(static_cast<int>(*share * kProgressRange));
    }
    QString badge;
    if (!busy && !state.checks.isEmpty()) {
        badge = QString::number(state.checks.size());
    } else if (!busy && state.phase == ClientUpdatePhase::failed) {
        badge = QStringLiteral("!");
    }
    m_badge->setText(badge);
    m_badge->setVisible(!badge.isEmpty());
}

}  // namespace tolvane
