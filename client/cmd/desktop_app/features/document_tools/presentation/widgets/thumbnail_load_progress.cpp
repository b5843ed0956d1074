/*
 * Appends small status widgets to a column supplied by the caller and returns pointers to them for
 * later updates. The column's parent widget owns them.
 */
#include "features/document_tools/presentation/widgets/thumbnail_load_progress.h"

#include "core/i18n/tr.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tolvane::document_tools {

std::pair<QProgressBar*, QLabel*> addThumbnailLoadProgress(QVBoxLayout& column)
{
    auto* bar = new QProgressBar;
    // Thousandths move more smoothly than percent: 37 of 120 pages is 308.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    column.addWidget(bar);
    // Starts empty; the caller writes the caption.
    QLabel* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column.addWidget(label);
    return {bar, label};
}

QLabel* addPreviewUnavailable(QVBoxLayout& column)
{
    QLabel* label = themedLabel(tr(QStringLiteral("document_tools.preview_unavailable"), QStringLiteral("无法预览此文件")),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("pdf_preview_unavailable"));
    column.addWidget(label);
    return label;
}

}  // namespace tolvane::document_tools
