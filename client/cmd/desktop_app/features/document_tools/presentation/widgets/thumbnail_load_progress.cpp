#include "features/document_tools/presentation/widgets/thumbnail_load_progress.h"

#include "core/widgets/themed_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tolvane::document_tools {

std::pair<QProgressBar*, QLabel*> addThumbnailLoadProgress(QVBoxLayout& column)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    column.addWidget(bar);
    QLabel* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column.addWidget(label);
    return {bar, label};
}

}  // namespace tolvane::document_tools
