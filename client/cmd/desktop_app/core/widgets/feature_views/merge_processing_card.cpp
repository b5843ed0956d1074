/*
 * Shows a rounded card with a spinner, two texts and a cancel button, sized for the width it is
 * given. build() creates the parts once and takeMetrics() writes the current sizes into them, so
 * layoutFor() can run repeatedly without creating or deleting a widget. The cancel button only
 * calls the callback; the card neither hides itself nor stops any work.
 */
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/feature_views/merge_processing_card.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "core/widgets/themed_text.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

namespace {

constexpr double cardMaxWidth = 560;
constexpr double sideRoom = 40;
constexpr double radius = 20;

}  // namespace

MergeCardMetrics MergeCardMetrics::forWidth(double available)
{
    const bool compact = AppBoxConstraintsX{available}.isCompact();
    // A width that is not finite takes the full 560. Any other loses 40 and is held between 0 and
    // 560: 400 gives 360, 1000 gives 560, and 30 gives 0 instead of -10.
    const double maxWidth = std::isfinite(available) ? std::clamp(available - sideRoom, 0.0, cardMaxWidth)
                                                     : cardMaxWidth;
    return compact ? MergeCardMetrics{maxWidth, 16, 48, 3} : MergeCardMetrics{maxWidth, 32, 60, 4};
}

MergeProcessingCard::MergeProcessingCard(const QColor& color, std::function<void()> onCancel,
                                         QWidget* parent)
    : QWidget(parent), color_(color), onCancel_(std::move(onCancel)),
      metrics_(MergeCardMetrics::forWidth(std::numeric_limits<double>::infinity()))
{
    setObjectName(QStringLiteral("merge_processing_card"));
    // build() has to come first: takeMetrics() uses the layout and the spinner without a check,
    // and both are made there.
    build();
    takeMetrics();
}

void MergeProcessingCard::layoutFor(double available)
{
    metrics_ = MergeCardMetrics::forWidth(available);
    takeMetrics();
}

void MergeProcessingCard::takeMetrics()
{
    // Only the maximum is set, so the card can still be narrower. The conversion drops the
    // fraction, 359.5 becoming 359, which keeps the card within the computed width.
    setMaximumWidth(int(metrics_.maxWidth));
    layout()->setContentsMargins(metrics_.padding, metrics_.padding, metrics_.padding, metrics_.padding);
    spinner_->setDiameter(metrics_.spinner, metrics_.stroke);
}

void MergeProcessingCard::build()
{
    // The margins stay empty here because takeMetrics() sets them from the metrics. With a spacing
    // of 0, the gaps between the parts come from the addSpacing() calls alone.
    auto* column = columnLayout(this, {}, 0);
    spinner_ = new CircularProgress(metrics_.spinner, metrics_.stroke, color_);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* title = themedElidedLabel(tolvane::tr(QStringLiteral("video_tools.merge.processing"),
                                                QStringLiteral("Merging videos...")),
                                    2, styleLook(&TextTheme::titleMedium, onSurface()));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* note = themedLabel(tolvane::tr(QStringLiteral("video_tools.progress_unavailable"),
                                         QStringLiteral("Realtime progress is not available yet")),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    column->addSpacing(16);
    auto* cancel = new QPushButton(tolvane::tr(QStringLiteral("video_tools.cancel_waiting"),
                                               QStringLiteral("Cancel waiting")));
    cancel->setObjectName(QStringLiteral("video_full_cancel_processing"));
    setButtonVariant(cancel, ButtonVariant::outlined);
    // The icon is a pixmap with its colour drawn in, so a change of theme needs a new one; the
    // style of the button cannot recolour it.
    watchTheme(cancel, [cancel] {
        cancel->setIcon(QIcon(iconPixmap(AppIcon::close, 18, themeOf(cancel).colorScheme.primary)));
    });
    connect(cancel, &QPushButton::clicked, this, [this] { if (onCancel_) onCancel_(); });
    column->addWidget(cancel, 0, Qt::AlignHCenter);
}

void MergeProcessingCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The surface colour is looked up at each paint, so the card itself needs no theme watcher.
    paintRoundedBox(painter, rect(), radius, themeOf(this).colorScheme.surface);
}

}  // namespace tolvane
