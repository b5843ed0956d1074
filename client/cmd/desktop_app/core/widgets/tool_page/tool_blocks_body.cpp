/*
 * Builds the parts of a tool page once and moves them between two forms: one column, or a column
 * with a panel at its right. arrange() chooses the form; the constructor, setBlocks and each
 * resize call it. It keeps the outcome in sidePanelWidth_: 0 stands for one column, a value above
 * 0 is the panel's width, and -1 makes the next call do its work whatever the width. placeRunBar()
 * reads that field, so it is set before the bar is moved.
 */
#include "core/widgets/tool_page/tool_blocks_body.h"

#include "core/layout/app_layout_constraints.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 24;
constexpr double kDescriptionTint = 0.08;  // of the accent, the description card's fill
const QString kInfoGlyph = QStringLiteral("info_outline");

}  // namespace

ToolBlocksBody::ToolBlocksBody(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    stack_ = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* content = new QWidget;
    auto* row = rowLayout(content, {0, 0, 0, 0}, 0);

    auto* main = new QWidget;
    mainColumn_ = columnLayout(main, 0);
    if (params_.description) {
        // The colours read the accent in force, so that setAccent recolours the card.
        auto* description = new TintedBox([this](const ThemeData& theme) { return scaledAlpha(accentIn(theme), kDescriptionTint); }, 12);
        description_ = description;
        description->setObjectName(toolPartKey(params_.keys, u"description"));
        auto* descRow = rowLayout(description, {16, 14, 16, 14}, 12);
        infoGlyph_ = glyphLabel(kInfoGlyph, 20, [this](const ThemeData& theme) { return accentIn(theme); });
        // The glyph's colour function reads params_ of this body, so its theme watch must not
        // outlive the body.
        endThemeWatchesWith(infoGlyph_, this);
        descRow->addWidget(infoGlyph_, 0, Qt::AlignTop);
        descRow->addWidget(themedLabel(*params_.description, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), 1);
        mainColumn_->addWidget(description);
        mainColumn_->addSpacing(kGap);
    }
    blocksColumn_ = columnLayout(kGap);
    mainColumn_->addLayout(blocksColumn_);
    // The settings stand in a holder of their own, so that arrange() moves one widget between the
    // forms whether or not a settings panel has been set.
    settingsHolder_ = new QWidget;
    settingsColumn_ = columnLayout(settingsHolder_, {0, 0, 0, 0});
    mainColumn_->addStretch(1);
    row->addWidget(framelessScrollAreaOf(main), 1);

    side_ = new TintedBox([](const ThemeData& t) {
        TintedBox::Look look;
        look.fill = t.colorScheme.surfaceContainerLow;
        look.accent = t.colorScheme.outlineVariant;
        look.accentWidth = 1;
        return look;
    });
    side_->setObjectName(toolPartKey(params_.keys, u"side_panel"));
    auto* sideOuter = columnLayout(side_, {1, 0, 0, 0}, 0);
    auto* sideContent = new QWidget;
    sideColumn_ = columnLayout(sideContent, {16, 16, 16, 16});
    sideColumn_->addStretch(1);
    sideOuter->addWidget(framelessScrollAreaOf(sideContent), 1);
    row->addWidget(side_);
    side_->hide();

    stack_->addWidget(content, 1);
    // A first form until the body is given its width; that width then arranges it anew.
    arrange(900);
    // Matches neither form, so the first resize arranges in full; until then usesSidePanel()
    // answers false.
    sidePanelWidth_ = -1;
}

void ToolBlocksBody::setAccent(ColorFn accent)
{
    params_.accent = std::move(accent);
    // The card's fill is worked out again as it repaints, but the glyph is a finished pixmap and
    // has to be drawn anew in the new colour.
    if (description_) {
        description_->update();
        infoGlyph_->setPixmap(glyphPixmap(kInfoGlyph, 20, accentIn(themeOf(this)), infoGlyph_->devicePixelRatioF()));
    }
}

void ToolBlocksBody::setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel)
{
    // A block passed again is kept; one that is replaced is hidden at once, as deleteLater()
    // leaves it standing until the event loop runs.
    for (QWidget* old : {fileSelector_, infoPanel_, settingsPanel_}) {
        if (old && old != fileSelector && old != infoPanel && old != settingsPanel) {
            old->hide();
            old->deleteLater();
        }
    }
    // Taken out first, so that the indexes below count from a column without them. They are
    // inserted, not appended, because the settings holder may already stand there and has to stay
    // last.
    for (QWidget* block : {fileSelector, infoPanel}) {
        if (block) {
            blocksColumn_->removeWidget(block);
        }
    }
    fileSelector_ = fileSelector;
    infoPanel_ = infoPanel;
    settingsPanel_ = settingsPanel;
    if (fileSelector_) {
        blocksColumn_->insertWidget(0, fileSelector_);
    }
    if (infoPanel_) {
        blocksColumn_->insertWidget(fileSelector_ ? 1 : 0, infoPanel_);
    }
    if (settingsPanel_) {
        settingsColumn_->addWidget(settingsPanel_);
    }
    const double width = this->width() > 0 ? this->width() : 900;
    // Blocks can change while the width does not, and arrange() would then return early.
    sidePanelWidth_ = -1;
    arrange(width);
}

void ToolBlocksBody::setRunBar(QWidget* bar)
{
    if (bar == runBar_) {
        return;
    }
    if (runBar_) {
        runBar_->hide();
        retireWidget(runBar_);
    }
    runBar_ = bar;
    placeRunBar();
}

void ToolBlocksBody::placeRunBar()
{
    if (!runBar_) {
        return;
    }
    if (usesSidePanel()) {
        static_cast<QVBoxLayout*>(side_->layout())->addWidget(runBar_);
    } else {
        stack_->addWidget(runBar_);
    }
    // Qt hides a widget when its parent changes, so the bar is shown again after each move.
    runBar_->show();
}

void ToolBlocksBody::arrange(double width)
{
    const bool beside = AppLayoutConstraints::canUseToolSidePanel(width);
    const double panel = beside ? AppLayoutConstraints::toolSidePanelWidth(width) : 0;
    if (panel == sidePanelWidth_) {
        return;
    }
    sidePanelWidth_ = panel;
    const QMarginsF padding = AppLayoutConstraints::pagePadding(width);
    mainColumn_->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
    if (beside) {
        side_->setFixedWidth(int(panel));
        // Index 0 keeps the settings above the stretch that closes the panel's column.
        sideColumn_->insertWidget(0, settingsHolder_);
        side_->show();
    } else {
        side_->hide();
        blocksColumn_->addWidget(settingsHolder_);
    }
    settingsHolder_->show();
    placeRunBar();
}

void ToolBlocksBody::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

}  // namespace tolvane
