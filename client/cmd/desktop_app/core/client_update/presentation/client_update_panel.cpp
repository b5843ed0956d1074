#include "core/widgets/input/app_buttons.h"
#include "core/client_update/presentation/client_update_panel.h"

#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/client_update_texts.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionSpacing = 12;
constexpr int kCardSpacing = 4;
constexpr int kPanelProgressRange = 1000;

QLabel* plainLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Determinate with the download share, else indeterminate.
void showShare(QProgressBar* bar, const UpdateProgress& progress)
{
    if (const std::optional<double> share = downloadShare(progress)) {
        bar->setRange(0, kPanelProgressRange);
        bar->setValue(static_cast<int>(*share * kPanelProgressRange));
    } else {
        bar->setRange(0, 0);
    }
}

}  // namespace

ClientUpdatePanel::Parts ClientUpdatePanel::buildParts()
{
    Parts parts;
    parts.body = new QWidget;
    parts.check = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("settings.about.check_update")),
                            MCPDebugKeys::clientUpdate(QStringLiteral("check")));
    parts.close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("settings.about.update_close")),
                            MCPDebugKeys::clientUpdate(QStringLiteral("close")));
    const QString title = tolvane::tr(QStringLiteral("settings.about.update_title"));
    parts.frame.title = new DialogTitle(title);
    parts.frame.content = parts.body;
    parts.frame.actions = {parts.check, parts.close};
    parts.frame.scrollable = true;
    parts.frame.semanticLabel = title;
    return parts;
}

ClientUpdatePanel::ClientUpdatePanel(QWidget* parent, ProviderContainer& container)
    : ClientUpdatePanel(parent, container, buildParts())
{
}

ClientUpdatePanel::ClientUpdatePanel(QWidget* parent, ProviderContainer& container, Parts parts)
    : ResponsiveDialog(parent, parts.frame),
      m_container(container),
      m_controller(container.read(clientUpdateControllerProvider)),
      m_body(new QVBoxLayout(parts.body)),
      m_check(parts.check)
{
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(kSectionSpacing);
    connect(m_check, &QPushButton::clicked, this, [this] { launchGuarded(m_controller.check()); });
    connect(parts.close, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
    connect(&m_controller, &NotifierBase::changed, this, &ClientUpdatePanel::render);
    render();
}

void ClientUpdatePanel::render()
{
    const ClientUpdateState& state = m_controller.state();
    clearLayout(m_body);
    m_body->addWidget(plainLabel(tolvane::tr(QStringLiteral("settings.update.schedule"))));
    if (!state.enabled) {
        m_body->addWidget(plainLabel(tolvane::tr(QStringLiteral("settings.about.update_disabled"))));
    }
    if (state.phase == ClientUpdatePhase::checking) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        m_body->addWidget(bar);
        m_body->addWidget(plainLabel(tolvane::tr(QStringLiteral("settings.update.checking"))));
    }
    if (state.phase == ClientUpdatePhase::failed) {
        QLabel* failure = plainLabel(failureText(state));
        failure->setObjectName(MCPDebugKeys::clientUpdate(QStringLiteral("failure")));
        QPalette palette = failure->palette();
        palette.setColor(QPalette::WindowText, themeOf(this).colorScheme.error);
        failure->setPalette(palette);
        m_body->addWidget(failure);
    }
    if (state.enabled && state.phase == ClientUpdatePhase::idle && state.lastCheckedAt) {
        m_body->addWidget(plainLabel(tolvane::tr(QStringLiteral("settings.about.no_update"))));
    }
    if (state.phase == ClientUpdatePhase::applying && state.progress && state.component) {
        m_body->addWidget(progressSection(*state.component, *state.progress));
    }
    for (const ComponentUpdateCheckPtr& check : state.checks) {
        m_body->addWidget(checkCard(check, state.busy()));
    }
    m_check->setEnabled(state.enabled && !state.busy());
}

QWidget* ClientUpdatePanel::progressSection(ClientComponent component, const UpdateProgress& progress)
{
    auto* section = new QWidget;
    auto* layout = columnLayout(section, {0, 0, 0, 0}, kCardSpacing);
    layout->addWidget(plainLabel(componentName(component) + QStringLiteral(" · ") + stageText(progress.stage)));
    auto* bar = new QProgressBar;
    bar->setObjectName(MCPDebugKeys::clientUpdate(QStringLiteral("progress")));
    bar->setTextVisible(false);
    showShare(bar, progress);
    layout->addWidget(bar);
    if (const std::optional<double> share = downloadShare(progress)) {
        layout->addWidget(plainLabel(formatPercent(downloadPercent(*share) / 100.0) + QStringLiteral(" · ") +
                                     megabytes(progress.received) + QStringLiteral(" / ") +
                                     megabytes(progress.total) + QStringLiteral(" MB")));
    }
    return section;
}

QWidget* ClientUpdatePanel::checkCard(const ComponentUpdateCheckPtr& check, bool busy)
{
    auto* card = new QWidget;
    auto* row = rowLayout(card, {0, 0, 0, 0});
    auto* texts = columnLayout(kCardSpacing);
    QLabel* name = plainLabel(componentName(check->component));
    name->setProperty(variantProperty, QStringLiteral("titleSmall"));
    texts->addWidget(name);
    texts->addWidget(plainLabel(check->currentVersion + QStringLiteral(" → ") + check->version));
    row->addLayout(texts, 1);
    QPushButton* install =
        appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.about.update_apply")),
                  MCPDebugKeys::clientUpdate(QStringLiteral("install_") + memberName(check->component)));
    install->setEnabled(!busy);
    connect(install, &QPushButton::clicked, this, [this, check] { launchGuarded(confirmInstall(check)); });
    row->addWidget(install, 0, Qt::AlignRight | Qt::AlignVCenter);
    return card;
}

QCoro::Task<void> ClientUpdatePanel::confirmInstall(ComponentUpdateCheckPtr check)
{
    const QPointer<ClientUpdatePanel> self(this);
    ProviderContainer& container = m_container;
    const QString message = componentName(check->component) + QLatin1Char(' ') + check->currentVersion +
                            QStringLiteral(" → ") + check->version + QLatin1Char('\n') +
                            impactText(check->component);
    ConfirmOptions options;
    options.cancelLabel = tolvane::tr(QStringLiteral("settings.about.update_cancel"));
    options.confirmKey = MCPDebugKeys::settingsApplyUpdate(memberName(check->component));
    auto asking = AppDialog::confirm(this, tolvane::tr(QStringLiteral("settings.about.update_title")), message,
                                     tolvane::tr(QStringLiteral("settings.about.update_apply")), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (confirmed != true || !self) {
        co_return;
    }
    // Through the application-wide container, so the installation goes on after the dialog closes.
    const QPointer<ClientUpdateController> controller = &container.read(clientUpdateControllerProvider);
    auto installing = controller->install(check);
    const bool installed = co_await std::move(installing);
    AppFeedbackNotifier& feedback = container.read(appFeedbackProvider);
    if (!installed) {
        // The failure as the installing controller tells it; a controller gone meanwhile tells none.
        if (controller) {
            feedback.error(failureText(controller->state()));
        }
        co_return;
    }
    if (check->component == ClientComponent::updater) {
        feedback.success(tolvane::tr(QStringLiteral("settings.update.updater_updated")));
    } else if (check->component == ClientComponent::nodeAgent) {
        feedback.success(tolvane::tr(QStringLiteral("settings.about.node_updated")));
    }
}

}  // namespace tolvane
