#include "features/preparation/presentation/vision_model_card.h"

#include "core/widgets/rounded_box.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/icon_label.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "features/preparation/presentation/preparation_panel.h"
#include "features/preparation/presentation/preparation_selection_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int padding = 16;
constexpr int sectionGap = 12;
constexpr double titleIconSize = 20;
constexpr double cornerRadius = 12;

} // namespace

VisionModelCard::VisionModelCard(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), owner_(PreparationOwner::general())
{
    setObjectName(QStringLiteral("vision_model_card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(sectionGap);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new IconLabel(AppIcon::image, titleIconSize, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("vision.model.title"), QStringLiteral("内置图文模型")),
                          styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)),
        1);
    column->addLayout(header);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("vision.model.description"),
                                      QStringLiteral("视觉索引与以文搜图使用本机内置的图文模型，准备完成后即可为知识库中的图片与 PDF 页面建立索引。")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    panel_ = new PreparationPanel(scope, owner_, QStringLiteral("vision_model_prepare"), this);
    panel_->startWithTasks({fm::PREPARATION_TASK_IMAGE_SEARCH});
    // The model is the card's subject; other tasks are chosen where they are used.
    panel_->editor()->hide();
    column->addWidget(panel_);
}

void VisionModelCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    paintRoundedBox(painter, QRectF(rect()), cornerRadius, scheme.surfaceContainerLow, {scheme.outlineVariant, 1});
}

} // namespace tolvane
