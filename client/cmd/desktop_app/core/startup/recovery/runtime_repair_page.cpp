/*
 * Builds its widgets once in the constructor; afterwards refresh() alone brings them in line with
 * the state. A click only calls out to the repair controller, the environment or the feedback flow
 * and sets nothing on the page itself. The outcome comes back through the environment's changed
 * signal or the repair provider's subscription, and both lead to refresh(), which reads both
 * sources afresh.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/startup/recovery/runtime_repair_page.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/startup/recovery/runtime_feedback.h"
#include "core/startup/recovery/runtime_repair_providers.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kIconSize = 48;
constexpr int kRuntimeRepairSpacing = 16;
constexpr int kButtonSpacing = 12;
constexpr int kMargin = 24;

// Returns the label it was given, so a label can be made, centred and added in one expression. The
// text is centred inside the label, which itself may take the full column width.
QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

// The environment is read once and kept for the page's life, while the controller is read again at
// each use. The container is held by reference and must outlive the page.
RuntimeRepairPage::RuntimeRepairPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container),
      environment_(container.read(runtimeRepairEnvironmentProvider))
{
    setObjectName(QStringLiteral("runtime_repair_page"));
    fillWithThemeSurface(this);
    auto* scroll = framelessScrollArea(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(scroll);

    // The stretch factor 1 gives the content all the width up to its maximum; the zero-factor
    // stretches share only what is left. Margins aside, a 1000 pixel wide view gives 560 to the
    // content and 220 to each side.
    auto* holder = new QWidget;
    auto* centring = new QHBoxLayout(holder);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(kMaxContentWidth);
    centring->addStretch();
    centring->addWidget(content, 1);
    centring->addStretch();
    scroll->setWidget(holder);

    auto* column = columnLayout(content, {kMargin, kMargin, kMargin, kMargin}, kRuntimeRepairSpacing);
    // Works with the stretch added after the last widget: spare height is split above and below,
    // which keeps the content in the vertical middle.
    column->addStretch();
    column->addWidget(new IconLabel(AppIcon::build, kIconSize,
                                    [](const ThemeData& theme) { return theme.colorScheme.primary; }),
                      0, Qt::AlignHCenter);
    column->addWidget(centred(themedLabel(tolvane::tr(QStringLiteral("storage_setup.node_agent_unavailable"),
                                             QStringLiteral("无法连接本地处理服务")),
                                          styleLook(&TextTheme::titleLarge, onSurface()))));
    column->addWidget(centred(themedLabel(tolvane::tr(QStringLiteral("runtime_repair.description")),
                                          styleLook(&TextTheme::bodyMedium, onSurfaceVariant()))));
    // Starts empty; the refresh() at the end of the constructor supplies the first text.
    phase_ = centred(themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()),
                                 QStringLiteral("runtime_repair_phase")));
    column->addWidget(phase_);
    progress_ = new QProgressBar(content);
    // An empty range makes Qt show a busy indicator instead of a percentage, as the repair reports
    // phases and no measurable progress.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    column->addWidget(progress_);

    auto* buttons = new QWidget(content);
    auto* flow = new FlowLayout(kButtonSpacing, kButtonSpacing, buttons);
    // Repair is the main action; the others are the lesser, outlined ones.
    update_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("settings.about.check_update")),
                        MCPDebugKeys::clientUpdate(QStringLiteral("repair_open")), buttons);
    repair_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("runtime_repair.repair")),
                        QStringLiteral("runtime_repair_start"), buttons);
    setButtonIcon(repair_, AppIcon::build);
    retry_ = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                       QStringLiteral("storage_setup_retry"), buttons);
    setButtonIcon(retry_, AppIcon::refresh);
    feedback_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("runtime_repair.feedback")),
                          QStringLiteral("runtime_repair_feedback"), buttons);
    for (QPushButton* button : {update_, repair_, retry_, feedback_}) {
        flow->addWidget(button);
    }
    repair_->setDefault(true);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
    failedHelp_ = centred(themedLabel(tolvane::tr(QStringLiteral("runtime_repair.failed_help")),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                      QStringLiteral("runtime_repair_failed_help")));
    column->addWidget(failedHelp_);
    column->addStretch();

    // Asks for a check only when none was made before; later clicks open the update screens
    // without requesting another.
    connect(update_, &QPushButton::clicked, this, [this] {
        environment_->showClientUpdates(this, !environment_->clientUpdateCheckedBefore());
    });
    connect(repair_, &QPushButton::clicked, this, [this] {
        launchGuarded(container_.read(runtimeRepairProvider).repair());
    });
    connect(retry_, &QPushButton::clicked, this, [this] { environment_->retryStorage(); });
    // The attempt count is taken at the click, so after a repair that used up its starts the
    // report carries 3.
    connect(feedback_, &QPushButton::clicked, this, [this] {
        launchGuarded(showRuntimeFeedback(this, container_,
                                          container_.read(runtimeRepairProvider).state().attempts));
    });
    // Passing the page as receiver lets Qt drop the connection with it, which matters because the
    // shared environment can outlive the page.
    connect(environment_.get(), &RuntimeRepairEnvironment::changed, this, &RuntimeRepairPage::refresh);
    repairState_ = container_.listen(runtimeRepairProvider, this, [this] { refresh(); });
    // Must stay last: refresh() uses the label, bar and button pointers, which have no value until
    // they are assigned above.
    refresh();
}

// Recomputes everything from the current state, so it may run any number of times and need not
// know which source changed.
void RuntimeRepairPage::refresh()
{
    const RuntimeRepairState& state = container_.read(runtimeRepairProvider).state();
    const bool busy = state.isBusy();
    const bool retrying = environment_->storageRetrying();

    // The translation key ends in the phase's name, so a new or renamed phase needs a matching
    // text. The attempts fill the count placeholder, 2 during the second start.
    const QString phase = tolvane::tr(QStringLiteral("runtime_repair.phase.") +
                                 QLatin1String(runtimeRepairPhaseName(state.phase)),
                             std::nullopt, {{QStringLiteral("count"), state.attempts}});
    // Storage and update changes also end up here; without this comparison a screen reader would
    // repeat an unchanged phase.
    if (phase_->text() != phase) {
        phase_->setText(phase);
        phase_->setAccessibleName(phase);
        // A live region: each change is announced.
        QAccessibleEvent announce(phase_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
    progress_->setVisible(busy);
    update_->setVisible(environment_->clientUpdatesEnabled());
    // While storage is retried after a failed repair, update, repair and retry are disabled but
    // feedback stays enabled; only a running repair blocks all four.
    update_->setEnabled(!busy && !retrying && !environment_->clientUpdateBusy());
    repair_->setEnabled(!busy && !retrying);
    retry_->setEnabled(!busy && !retrying);
    feedback_->setEnabled(!busy);
    failedHelp_->setVisible(state.phase == RuntimeRepairPhase::failed);
}

}  // namespace tolvane
