/*
 * Lays out a video tool page and moves its parts between two arrangements. When wide enough, the
 * settings and the run bar sit in a side panel; otherwise the settings follow the other blocks and
 * the bar lies under the content. The widgets are built once, and arrange moves the same instances
 * about, so their state survives a resize. A run's change signal goes through followRun to
 * setProcessing, which stores the cancel callback and switches the focus boundary, whose overlay
 * comes from buildOverlay. The accent is held in params_.color and read at paint time by the
 * tinted fills.
 */
#include "features/video/presentation/widgets/video_tool_layout.h"

#include "features/video/presentation/widgets/processing_focus_boundary.h"
#include "features/video/presentation/widgets/processing_scrim.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/tool_run/tool_run.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"
#include "core/widgets/tool_page/tool_page_app_bar.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 24;

// The video pages' bar: the badge in the page's accent, the title in semibold, no actions.
ToolPageAppBarStyle appBarStyle(ColorFn badgeFill, ColorFn accent)
{
    return {.padding = {8, 0, 16, 0},
            .height = 56,
            .spacing = 8,
            .badgeGlyph = 20,
            .tintedBadge = ToolPageTintedBadge{.side = 36, .fill = std::move(badgeFill), .ink = std::move(accent)},
            .titleLook = styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600),
            .actionsGap = 0,
            .backKey = QStringLiteral("video_tool_back"),
            .titleKey = QStringLiteral("video_tool_title"),
            .backTooltip = tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回"))};
}

QScrollArea* plainScroll(QWidget* content)
{
    auto* scroll = framelessScrollArea();
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

VideoToolLayout::VideoToolLayout(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("video_tool_layout"));
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);

    // The colours read the current accent, so that a page whose accent follows its settings (the
    // speed page) recolours the frame with setColor.
    const ColorFn accent = [this](const ThemeData&) { return params_.color; };
    appBar_ = new ToolPageAppBar(appBarStyle([this](const ThemeData&) { return scaledAlpha(params_.color, 0.15); }, accent),
                                 {.title = params_.title, .glyph = params_.glyph, .onBack = [this] {
                                      // Looked up at the click, so a page without a back handler
                                      // gets a button that does nothing.
                                      if (params_.onBack) {
                                          params_.onBack();
                                      }
                                  }});
    outer->addWidget(appBar_);

    content_ = new QWidget;
    row_ = rowLayout(content_, {0, 0, 0, 0}, 0);

    main_ = new QWidget;
    mainColumn_ = columnLayout(main_, 0);
    auto* description = new TintedBox([this](const ThemeData&) { return scaledAlpha(params_.color, 0.08); }, 12);
    description_ = description;
    description->setObjectName(QStringLiteral("video_tool_description"));
    auto* descRow = rowLayout(description, {16, 14, 16, 14}, 12);
    infoGlyph_ = glyphLabel(QStringLiteral("info_outline"), 20, accent);
    descRow->addWidget(infoGlyph_, 0, Qt::AlignTop);
    auto* descText = themedLabel(params_.description, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    descText->setWordWrap(true);
    descRow->addWidget(descText, 1);
    mainColumn_->addWidget(description);
    blocksColumn_ = columnLayout(kGap);
    mainColumn_->addSpacing(kGap);
    mainColumn_->addLayout(blocksColumn_);
    // Holds the settings panel as one unit that arrange can move. It enters neither column here;
    // the first arrange call below places it.
    settingsHolder_ = new QWidget;
    settingsColumn_ = columnLayout(settingsHolder_, {0, 0, 0, 0});
    mainColumn_->addStretch(1);
    mainScroll_ = plainScroll(main_);
    row_->addWidget(mainScroll_, 1);

    side_ = new TintedBox(
        [](const ThemeData& t) {
            TintedBox::Look look;
            look.fill = t.colorScheme.surfaceContainerLow;
            look.accent = t.colorScheme.outlineVariant;
            look.accentWidth = 1;
            return look;
        });
    side_->setObjectName(QStringLiteral("video_tool_side_panel"));
    auto* sideOuter = columnLayout(side_, {1, 0, 0, 0}, 0);
    auto* sideContent = new QWidget;
    sideColumn_ = columnLayout(sideContent, {16, 16, 16, 16});
    // Keeps the settings at the top of the panel; arrange inserts them at index 0, ahead of this
    // stretch.
    sideColumn_->addStretch(1);
    sideScroll_ = plainScroll(sideContent);
    sideOuter->addWidget(sideScroll_, 1);
    row_->addWidget(side_);
    side_->hide();

    // A button given by the page takes precedence; otherwise one is made with the run's start text
    // and glyph. With no run either, it stays null.
    if (!params_.processButton && params_.run) {
        params_.processButton = new ToolRunButton(params_.run->texts().start, params_.run->texts().glyph, params_.color);
    }
    bottomBar_ = new ToolRunBar({.button = params_.processButton, .run = params_.run});
    bottomBar_->setObjectName(QStringLiteral("video_tool_bottom_bar"));

    auto* contentAndBar = new QWidget;
    auto* stack = columnLayout(contentAndBar, {0, 0, 0, 0}, 0);
    stack->addWidget(content_, 1);
    boundary_ = new ProcessingFocusBoundary(contentAndBar, [this](QWidget* overlay) { return buildOverlay(overlay); });
    outer->addWidget(boundary_, 1);
    // Gives the settings holder and the bar a place before the real width is known. The -1 after
    // it matches no panel width, so the next call does the work again even if it reaches the same
    // result.
    arrange(900);
    sidePanelWidth_ = -1;
    if (params_.run) {
        // With `this` as the context object, the connection ends when the layout is destroyed.
        connect(params_.run, &NotifierBase::changed, this, [this] { followRun(); });
    }
}

// Acts only when the run turns busy or stops being busy. A change signal during a run, with the
// overlay already up, returns at once, so the overlay is not set again for each one.
void VideoToolLayout::followRun()
{
    ToolRunBase* run = params_.run;
    if (run->status().isBusy() == overlaid_) {
        return;
    }
    overlaid_ = !overlaid_;
    std::function<void()> cancel;
    // A run that cannot be cancelled leaves the callback empty, and buildOverlay then gives the
    // card none.
    if (overlaid_ && run->cancelMode() != ToolRunCancel::none) {
        // The guarded pointer turns a click into nothing if the run has been destroyed in the
        // meantime.
        cancel = [run = QPointer<ToolRunBase>(run)] {
            if (run) {
                run->cancel();
            }
        };
    }
    setProcessing(overlaid_, std::move(cancel));
}

QToolButton* VideoToolLayout::backButton() const
{
    return appBar_->backButton();
}

void VideoToolLayout::setColor(const QColor& color)
{
    if (color == params_.color) {
        return;
    }
    params_.color = color;
    // The badge and description fills read params_.color when they paint, so a repaint is enough
    // for them. The two glyphs are pixmaps already rendered in the old colour and have to be made
    // anew, at the size of 20 they were built with.
    appBar_->badge()->update();
    description_->update();
    QLabel* badgeGlyph = appBar_->badgeGlyph();
    badgeGlyph->setPixmap(glyphPixmap(params_.glyph, 20, color, badgeGlyph->devicePixelRatioF()));
    infoGlyph_->setPixmap(glyphPixmap(QStringLiteral("info_outline"), 20, color, infoGlyph_->devicePixelRatioF()));
}

// Any of the three may be null, and a block shown before may be passed again. Blocks that do not
// return are deleted here, so the page must not use them afterwards.
void VideoToolLayout::setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel)
{
    for (QWidget* old : {fileSelector_, infoPanel_, settingsPanel_}) {
        if (old && old != fileSelector && old != infoPanel && old != settingsPanel) {
            // deleteLater acts only once control is back in the event loop; hiding first keeps the
            // old block from showing until then.
            old->hide();
            old->deleteLater();
        }
    }
    for (QWidget* block : {fileSelector, infoPanel}) {
        if (block) {
            // Taken out first so that the insertions below fix the order even when a block is
            // reused: selector at 0, info at 1, or info at 0 without a selector. The settings
            // holder comes after them when arrange appends it.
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
    // Clears the remembered width so that arrange does not return early, and the settings holder
    // is appended again behind the new blocks.
    sidePanelWidth_ = -1;
    arrange(width);
}

// A panel width of 0 stands for the stacked arrangement. The last value is remembered, and an
// equal one returns before anything is moved, which spares the reparenting on such resizes.
void VideoToolLayout::arrange(double width)
{
    const bool beside = AppLayoutConstraints::canUseToolSidePanel(width);
    const double panel = beside ? AppLayoutConstraints::toolSidePanelWidth(width) : 0;
    if (panel == sidePanelWidth_) {
        return;
    }
    sidePanelWidth_ = panel;
    const QMarginsF padding = AppLayoutConstraints::pagePadding(width);
    mainColumn_->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()),
                                    int(padding.bottom()));
    // The column of the widget that holds content_, set up in the constructor. The cast relies on
    // content_ staying a direct child of that widget.
    auto* stack = static_cast<QVBoxLayout*>(content_->parentWidget()->layout());
    if (beside) {
        side_->setFixedWidth(int(panel));
        sideColumn_->insertWidget(0, settingsHolder_);
        // Added below the scroll area and not inside it, so the process button stays in view while
        // long settings scroll.
        static_cast<QVBoxLayout*>(side_->layout())->addWidget(bottomBar_);
        side_->show();
    } else {
        side_->hide();
        // Adding a widget to another layout takes it out of its old one in Qt, so no removal is
        // needed. Appending puts the settings after the selector and the info panel.
        blocksColumn_->addWidget(settingsHolder_);
        stack->addWidget(bottomBar_);
    }
    // Qt hides a widget when its parent changes, so both are shown again after the move.
    settingsHolder_->show();
    bottomBar_->show();
}

void VideoToolLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void VideoToolLayout::setProcessing(bool processing, std::function<void()> onCancel)
{
    appBar_->backButton()->setVisible(!processing);
    // Stored before the boundary is switched, because buildOverlay reads it to decide whether the
    // card gets a cancel action. Ending with no callback also clears the old one.
    onCancel_ = onCancel;
    boundary_->setProcessing(processing, std::move(onCancel));
}

// Only stored: buildOverlay reads it when it makes a card, so set it before processing starts.
// Nothing here changes a card already shown.
void VideoToolLayout::setProcessingMessage(std::optional<QString> message)
{
    params_.processingMessage = std::move(message);
}

ProcessingCard* VideoToolLayout::processingCard() const
{
    // Null while there is no overlay, so callers must check.
    return boundary_->overlay() ? boundary_->overlay()->findChild<ProcessingCard*>() : nullptr;
}

QWidget* VideoToolLayout::buildOverlay(QWidget* overlay)
{
    const QString message =
        params_.processingMessage.value_or(tolvane::tr(QStringLiteral("video_tools.processing"), QStringLiteral("Processing...")));
    overlay->setAccessibleName(message);
    std::function<void()> cancel;
    if (onCancel_) {
        cancel = [this] {
            // Checked again at the click, since setProcessing may have cleared the callback after
            // the card was built.
            if (onCancel_) {
                onCancel_();
            }
        };
    }
    auto* card = new ProcessingCard(params_.color, message, cancel);
    return new ProcessingScrim(card, [card](int width) { card->layoutFor(width); });
}

}  // namespace tolvane
