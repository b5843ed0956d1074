/*
 * Composes the splash from two widgets: the page carries the start-up theme and a layout without
 * margins, and the brand panel that fills it paints the backdrop and centres the emblem on top.
 * All of it is built in the constructors, and the Qt parents own the parts.
 */
#include "core/startup/gate/startup_splash_page.h"

#include "core/startup/gate/startup_backdrop.h"
#include "core/startup/gate/startup_theme.h"
#include "core/i18n/tr.h"
#include "core/widgets/ai_core/ai_core_widget.h"
#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kBrandMarkSize = 192;
constexpr double kEmblemLevel = 0.65;
}  // namespace

StartupBrandPanel::StartupBrandPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startup_brand"));
    // The page shows before the translations exist, so a literal title goes along with the key.
    setAccessibleName(tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane")));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);

    auto* mark = new QWidget(this);
    mark->setObjectName(QStringLiteral("startup_brand_mark"));
    // At least the 192-pixel square; the emblem's glow needs a little room around it.
    mark->setMinimumSize(kBrandMarkSize, kBrandMarkSize);
    auto* markLayout = columnLayout(mark, {0, 0, 0, 0});
    auto* emblem = new AiCoreWidget({.state = AiCoreState::executing,
                                     .intensity = kEmblemLevel,
                                     .size = kBrandMarkSize,
                                     .semanticLabel = QStringLiteral("Tolvane AI Core"),
                                     .brandSource = AiCoreBrandSource::raster,
                                     .dataFlow = AiCoreDataFlow::none},
                                    mark);
    markLayout->addWidget(emblem, 0, Qt::AlignCenter);
    // The alignment keeps the mark at its own size in the middle; without it the layout would
    // stretch the mark across the panel.
    layout->addWidget(mark, 0, Qt::AlignCenter);
}

void StartupBrandPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints the full rectangle at whatever size the panel has; Qt draws the child widgets
    // afterwards, so the emblem lies over the backdrop.
    paintStartupBackdrop(painter, rect());
}

StartupSplashPage::StartupSplashPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startup_splash"));
    applyStartupTheme(this);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(new StartupBrandPanel(this));
}

}  // namespace tolvane
