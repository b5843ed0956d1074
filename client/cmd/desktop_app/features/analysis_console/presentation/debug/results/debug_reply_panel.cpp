/*
 * Picks one of two bodies for a debug result box, depending on whether a page factory was given.
 * The box's open button and the details button under a summary share one handler. On each click it
 * calls the factory, or shows the report full screen if there is none.
 */
#include "features/analysis_console/presentation/debug/results/debug_reply_panel.h"

#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

QWidget* debugReplyPanel(DebugReplyPanelParts parts, const std::function<QWidget*()>& summary,
    std::function<DebugDetailPage*()> detailPage)
{
    auto* holder = new QWidget;
    // Read before the next statement moves detailPage away; after that the parameter no longer
    // tells whether there is a reply.
    const bool hasReply = static_cast<bool>(detailPage);
    const auto openDetails = [holder, detailPage = std::move(detailPage), report = parts.report,
                                 titleKey = parts.reportTitleKey, titleFallback = parts.reportTitleFallback] {
        if (detailPage)
            DebugDetailPage::open(holder, detailPage());
        else
            showFullScreenResult(holder, t(titleKey, titleFallback), report);
    };
    parts.box.onOpen = openDetails;
    QWidget* body = hasReply ? summaryWithDetailsButton(parts.box.key, summary(), openDetails)
                             : monospaceResultText(parts.report, parts.box.key + QStringLiteral("_text"));
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(debugResultBox(parts.box, body));
    return holder;
}

} // namespace tolvane
