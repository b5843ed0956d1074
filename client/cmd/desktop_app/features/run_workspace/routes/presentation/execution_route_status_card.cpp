/*
 * Builds a status row from a spinner or glyph and a text column. The content is fixed at
 * construction, so a status with other words needs another card. The colour is handed on for the
 * glyph alone.
 */
#include "features/run_workspace/routes/presentation/execution_route_status_card.h"

#include "core/i18n/joined_text.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kSpinnerSize = 20;
constexpr double kSpinnerStroke = 2;
constexpr double kIconSize = 20;
constexpr int kGap = 12;
}  // namespace

ExecutionRouteStatusCard::ExecutionRouteStatusCard(ExecutionRouteStatus status, QWidget* parent)
    : ExecutionRouteCard(parent)
{
    auto* row = rowLayout(this, {kInset, kInset, kInset, kInset}, kGap);
    // A busy status does not use its glyph, which may then be empty.
    if (status.busy) {
        row->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, schemeColorOf(&ColorScheme::primary)),
                       0, Qt::AlignVCenter);
    } else {
        row->addWidget(glyphLabel(status.glyph, kIconSize, status.color), 0, Qt::AlignVCenter);
    }
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(status.title, styleLook(&TextTheme::bodyMedium, onSurface())));
    if (status.detail) {
        texts->addWidget(themedLabel(*status.detail, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    row->addLayout(texts, 1);
    // The card's own name joins both texts, so the detail is not lost to a reader that announces
    // only the card.
    setAccessibleName(status.detail ? joinedSentences({status.title, *status.detail}) : status.title);
}

}  // namespace tolvane
