#include "features/image_tools/presentation/widgets/process_result_card.h"

#include "features/image_tools/presentation/widgets/image_grid_preview.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

int ProcessResultCard::savingPercent(qint64 inputBytes, qint64 processedBytes)
{
    if (inputBytes <= 0) {
        return 0;
    }
    return int((inputBytes - processedBytes) * 100 / inputBytes);
}

ProcessResultCard::ProcessResultCard(Params params, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("process_result_card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->addWidget(glyphLabel(QStringLiteral("check_circle"), 32, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    auto* titles = new QVBoxLayout;
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.layout.process_complete"), QStringLiteral("处理完成")),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.layout.success_count"), QStringLiteral("{success}/{total} 个文件成功"),
                                     {{QStringLiteral("success"), params.succeeded}, {QStringLiteral("total"), params.total}}),
                                  styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("process_result_count")));
    top->addLayout(titles, 1);
    if (params.onOpenFolder) {
        open_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("image_tools.common.open_folder"), QStringLiteral("打开文件夹")),
                          QStringLiteral("process_result_open_folder"));
        connect(open_, &QPushButton::clicked, this, [run = params.onOpenFolder] { run(); });
        top->addWidget(open_);
    }
    column->addLayout(top);
    auto* totals = new QHBoxLayout;
    totals->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.common.original_size"), QStringLiteral("原始大小")) + QStringLiteral(": ")
                                      + ImageGridPreview::formatSize(params.inputBytes),
                                  styleLook(&TextTheme::bodyMedium, onSurface())));
    totals->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 16, onSurfaceVariant()));
    totals->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.common.processed_size"), QStringLiteral("处理后")) + QStringLiteral(": ")
                                      + ImageGridPreview::formatSize(params.processedBytes),
                                  styleLook(&TextTheme::bodyMedium, onSurface())));
    totals->addWidget(themedLabel(QStringLiteral("-%1%").arg(savingPercent(params.inputBytes, params.processedBytes)),
                                  styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return statusVisualOf(t).success; }, 1.0, 700),
                                  QStringLiteral("process_result_saving")));
    totals->addStretch(1);
    column->addLayout(totals);
}

void ProcessResultCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), 16, themeOf(this).colorScheme.surfaceContainerLow);
}

}  // namespace tolvane
