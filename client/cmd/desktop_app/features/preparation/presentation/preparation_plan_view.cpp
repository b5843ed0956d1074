/*
 * Draws the plan of a preparation state as a column of labels and rows, rebuilt from nothing on
 * each call of setState. The old contents go first, then sizes, resources, blockers and, during a
 * run, the progress bar and phase are added in that order. Pointers to some of these widgets are
 * kept for the accessors and hold only until the next rebuild, so callers must fetch them anew
 * after each state.
 */
#include "features/preparation/presentation/preparation_plan_view.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/preparation/presentation/preparation_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace fm = brivanta::facade::models;

namespace {

constexpr int kSizesGap = 8;
constexpr int kBlockerMargin = 4;
constexpr int kPhaseGap = 8;
constexpr int kRowIconSize = 24;
// The bar counts in thousandths because QProgressBar takes int values, which large byte counts
// would overflow.
constexpr int kPreparationPlanProgressSteps = 1000;

// QLabel detects rich text by default and would render markup found in such a text; as plain text
// it appears as typed characters.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Names, licences and blocker texts come from the node agent.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

PreparationPlanView::PreparationPlanView(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

// The kept pointers are reset together with the layout's contents, so the accessors return null or
// an empty list until setState builds the widgets again.
void PreparationPlanView::clear()
{
    clearLayout(layout_);
    downloadSize_ = installedSize_ = phase_ = nullptr;
    progress_ = nullptr;
    blockers_.clear();
}

void PreparationPlanView::addResourceRow(const fm::PreparationResource& resource)
{
    const QString id = QString::fromStdString(resource.resource_id());
    // Any state other than ready is shown as still to prepare.
    const bool ready = resource.observation().state() == fm::PREPARATION_RESOURCE_STATE_READY;

    auto* row = new QWidget(this);
    // The resource id makes the row's object name distinct, so that a single row can be found by
    // it.
    row->setObjectName(QStringLiteral("onboarding_model_") + id);
    auto* rowBox = rowLayout(row, {0, 4, 0, 4});

    // In the theme's colours, as the app's other checks: a ready resource's check in the primary
    // colour, one still to prepare in the muted one; both follow a switch of theme.
    QLabel* icon = glyphLabel(ready ? iconGlyphName(AppIcon::checkCircle) : QStringLiteral("download"), kRowIconSize,
        ready ? schemeColorOf(&ColorScheme::primary) : onSurfaceVariant(), QStringLiteral("icon"));
    icon->setParent(row);
    // A screen reader reads the icon as the row's state, in the language shown.
    icon->setAccessibleName(ready ? tolvane::tr(QStringLiteral("preparation.resource_state.ready"), QStringLiteral("已就绪"))
                                  : tolvane::tr(QStringLiteral("preparation.resource_state.pending"), QStringLiteral("待准备")));
    // Keeps the icon beside the title when the texts wrap over several lines.
    rowBox->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    const QString name = QString::fromStdString(resource.display_name());
    // A resource without a display name is listed under its id.
    auto* title = plainLabel(name.isEmpty() ? id : name, row);
    title->setObjectName(QStringLiteral("title"));
    // One text with the licence in it, so that a language switch words the whole line.
    const QString license = QString::fromStdString(resource.license());
    // Four wordings, by licence and readiness: a ready resource with the licence "MIT" reads
    // "资源已校验 · MIT", and without a licence just "资源已校验".
    const QString subtitle = license.isEmpty()
        ? (ready ? tolvane::tr(QStringLiteral("preparation.files_ready"), QStringLiteral("资源已校验"))
                 : tolvane::tr(QStringLiteral("preparation.files_pending"), QStringLiteral("待准备或复核")))
        : (ready ? tolvane::tr(QStringLiteral("preparation.files_ready_license"), QStringLiteral("资源已校验 · {license}"),
                       {{QStringLiteral("license"), license}})
                 : tolvane::tr(QStringLiteral("preparation.files_pending_license"), QStringLiteral("待准备或复核 · {license}"),
                       {{QStringLiteral("license"), license}}));
    auto* subtitleLabel = plainLabel(subtitle, row);
    subtitleLabel->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitleLabel);
    // The stretch gives the texts the width the icon leaves free.
    rowBox->addLayout(texts, 1);
    layout_->addWidget(row);
}

// Without a snapshot the view stays empty even while busy, so a first planning run shows neither
// bar nor phase here.
void PreparationPlanView::setState(const PreparationState& state)
{
    clear();
    if (!state.snapshot) {
        return;
    }
    // Refers into the state passed in, so it is used only within this call; the labels get their
    // own strings.
    const fm::PreparationPlan& plan = state.snapshot->plan();

    downloadSize_ = plainLabel(tolvane::tr(QStringLiteral("preparation.download_size"), QStringLiteral("仍需下载：{size}"),
        {{QStringLiteral("size"), preparationSizeText(plan.remaining_download())}}), this);
    installedSize_ = plainLabel(tolvane::tr(QStringLiteral("preparation.installed_size"),
        QStringLiteral("资源文件量：{size}（另需安装暂存空间）"),
        {{QStringLiteral("size"), preparationSizeText(plan.installed_size())}}), this);
    layout_->addWidget(downloadSize_);
    layout_->addWidget(installedSize_);
    layout_->addSpacing(kSizesGap);

    for (const auto& resource : plan.resources()) {
        addResourceRow(resource);
    }

    const QColor errorColor = themeOf(this).colorScheme.error;
    for (const auto& blocker : plan.blockers()) {
        const QString message = QString::fromStdString(blocker.message());
        // A blocker without a message still gets a line, with a general text in its place.
        auto* label = plainLabel(message.isEmpty()
                ? tolvane::tr(QStringLiteral("preparation.blocked"), QStringLiteral("当前选择无法准备，请调整任务、语言或能力配置。"))
                : message,
            this);
        setLabelColor(label, errorColor);
        // Gaps in the layout: the label's own margins would yield to its style sheet.
        layout_->addSpacing(kBlockerMargin);
        layout_->addWidget(label);
        layout_->addSpacing(kBlockerMargin);
        blockers_.append(label);
    }

    if (state.busy()) {
        progress_ = new QProgressBar(this);
        progress_->setTextVisible(false);
        const auto& current = state.progress;
        // The total is tested first, which also rules out a division by zero.
        if (current && current->totalBytes > 0) {
            // Covers the resource being installed, not the whole plan. With 300 of 1200 bytes the
            // fraction is 0.25 and the bar stands at 250; 1300 of 1200 is clamped to 1.0, so the
            // value never leaves the range.
            const double fraction = std::clamp(double(current->downloadedBytes) / double(current->totalBytes), 0.0, 1.0);
            progress_->setRange(0, kPreparationPlanProgressSteps);
            progress_->setValue(int(fraction * kPreparationPlanProgressSteps));
        } else {
            // Without a total the bar runs without a value.
            progress_->setRange(0, 0);
        }
        layout_->addWidget(progress_);
        layout_->addSpacing(kPhaseGap);
        // The phase name is part of the text key: verifying looks up
        // "preparation.phase_verifying". Renaming a phase in phaseName therefore changes which
        // translation is found.
        const QString key = QStringLiteral("preparation.phase_") + phaseName(state.phase);
        // Verifying has a default text of its own; planning, preparing and cancelling share the
        // other one, though their keys differ.
        phase_ = plainLabel(state.phase == PreparationPhase::verifying
                ? tolvane::tr(key, QStringLiteral("正在复核实际资源"))
                : tolvane::tr(key, QStringLiteral("正在准备所选资源")),
            this);
        layout_->addWidget(phase_);
    }
}

} // namespace tolvane
