/*
 * Builds a centred column of labels and a progress bar and keeps it in step with the update
 * controller. The constructor lays the widgets out once and connects the controller's change
 * signal to render(), which rereads the state each time rather than receiving it. Without progress
 * the stage, bar and percentage are hidden; with it, the bar shows either a measured share or a
 * busy state.
 */
#include "core/client_update/presentation/node_update_runtime_page.h"

#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/client_update_texts.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/labels/format_utils.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The bar counts in thousandths, so it moves in finer steps than the whole percentage beside it.
constexpr int kRuntimeProgressRange = 1000;
constexpr int kSpacing = 16;

// Plain text format makes any markup in a translated string appear literally. The label starts
// without a parent and gets one from the layout it is added to.
QLabel* plainRuntimeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

bool NodeUpdateRuntimePage::showsFor(const ClientUpdateState& state)
{
    // Both parts are needed: the applying phase also covers the other components, which do not use
    // this page.
    return state.phase == ClientUpdatePhase::applying && state.component == ClientComponent::nodeAgent;
}

// The controller is held by reference and must outlive the page.
NodeUpdateRuntimePage::NodeUpdateRuntimePage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      m_controller(container.read(clientUpdateControllerProvider)),
      m_stage(plainRuntimeLabel(QString())),
      m_progress(new QProgressBar),
      m_percent(plainRuntimeLabel(QString()))
{
    fillWithThemeSurface(this);

    auto* content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    auto* column = columnLayout(content, kSpacing);
    QLabel* title = plainRuntimeLabel(tolvane::tr(QStringLiteral("settings.update.node_runtime_title")));
    title->setProperty(variantProperty, QStringLiteral("titleLarge"));
    column->addWidget(title);
    column->addWidget(plainRuntimeLabel(tolvane::tr(QStringLiteral("settings.update.node_runtime_description"))));
    column->addWidget(m_stage);
    m_progress->setObjectName(MCPDebugKeys::clientUpdate(QStringLiteral("runtime_progress")));
    m_progress->setTextVisible(false);
    column->addWidget(m_progress);
    column->addWidget(m_percent);

    auto* scroll = framelessScrollArea();
    auto* centre = new QWidget;
    auto* centring = new QVBoxLayout(centre);
    // Equal stretches above and below hold the content in the vertical middle when there is spare
    // height.
    centring->addStretch();
    centring->addWidget(content, 0, Qt::AlignHCenter);
    centring->addStretch();
    scroll->setWidget(centre);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(scroll);

    // The signal reports later changes, so the explicit render() is what fills the page for a
    // state that already exists. Passing this as the context ends the connection with the page.
    connect(&m_controller, &NotifierBase::changed, this, &NodeUpdateRuntimePage::render);
    render();
}

void NodeUpdateRuntimePage::render()
{
    const std::optional<UpdateProgress>& progress = m_controller.state().progress;
    m_stage->setVisible(progress.has_value());
    m_progress->setVisible(progress.has_value());
    // Hidden first and shown again in the measured branch, so neither the early return nor the
    // busy state leaves an old percentage on screen.
    m_percent->setVisible(false);
    if (!progress) {
        return;
    }
    // Progress can change many times within one stage; comparing the text first keeps each byte
    // update from announcing the same stage again.
    if (m_stage->text() != stageText(progress->stage)) {
        m_stage->setText(stageText(progress->stage));
        m_stage->setAccessibleName(m_stage->text());
        // Assistive technology announces the new stage, as a live region would.
        QAccessibleEvent announcement(m_stage, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announcement);
    }
    if (const std::optional<double> share = downloadShare(*progress)) {
        m_progress->setRange(0, kRuntimeProgressRange);
        // A share of 0.5 sets 500 of 1000; the cast drops any remainder.
        m_progress->setValue(static_cast<int>(*share * kRuntimeProgressRange));
        // The percentage is rounded down before formatting, so 0.437 becomes 43 and is passed on
        // as 0.43.
        m_percent->setText(formatPercent(downloadPercent(*share) / 100.0));
        m_percent->setVisible(true);
    } else {
        // An equal minimum and maximum puts QProgressBar into its busy display, used when no share
        // can be computed.
        m_progress->setRange(0, 0);
    }
}

}  // namespace tolvane
