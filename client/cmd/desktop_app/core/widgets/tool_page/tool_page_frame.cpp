#include "core/widgets/tool_page/tool_page_frame.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/tool_page/blocking_scrim.h"
#include "core/widgets/tool_page/overlay_focus_boundary.h"
#include "core/widgets/tool_page/run_focus_keeper.h"
#include "core/widgets/tool_page/run_input_lock.h"
#include "core/widgets/tool_page/run_wait_card.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_context.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The pages that set their own body give their content more of the width than the frame's own
// (flex 2 against 3) and let the panel below it take a little more height.
constexpr int kSidePanelBodyContentFlex = 2;
constexpr double kSidePanelBodyStackedMax = 380;

}  // namespace

ToolPageFrame* ToolPageFrame::fill(QWidget* page, Params params)
{
    auto* frame = new ToolPageFrame(std::move(params));
    auto* column = columnLayout(page, {0, 0, 0, 0});
    column->addWidget(frame);
    return frame;
}

ToolPageFrame::ToolPageFrame(Params params, QWidget* parent)
    : QWidget(parent), accent_(params.accent), keys_(params.keys), overlayTexts_(params.runOverlayTexts)
{
    RunFocusKeeper::watchApplication();
    if (params.fillsSurface) {
        fillWithThemeSurface(this);
    }
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);
    bodyColumn_ = column_;

    appBar_ = new ToolPageAppBar(params.appBar, {.title = params.title,
                                                 .subtitle = params.subtitle,
                                                 .glyph = params.glyph,
                                                 .onBack = std::move(params.onBack),
                                                 .accent = accent_,
                                                 .keys = keys_});
    if (params.titleTrailing) {
        appBar_->addTitleTrailing(params.titleTrailing);
    }
    column_->addWidget(appBar_);

    if (params.runOverlay) {
        // The body and the bottom bar stand in one column that the overlay covers.
        auto* covered = new QWidget;
        bodyColumn_ = columnLayout(covered, {0, 0, 0, 0}, 0);
        bodyIndex_ = 0;
        boundary_ = new OverlayFocusBoundary(covered, [this](QWidget* overlay) { return buildOverlay(overlay); },
                                             toolPartKey(keys_, u"run_overlay"));
        column_->addWidget(boundary_, 1);
    }

    if (params.blocks) {
        blocks_ = new ToolBlocksBody({.description = params.description, .accent = accent_, .keys = keys_});
        setBody(blocks_);
    } else if (params.content) {
        QWidget* settings = params.settingsPanel && params.barUnderSettings ? settingsWithBottomBar(params.settingsPanel)
                                                                            : params.settingsPanel;
        // A page without settings (a stand-in) shows its content alone.
        if (!settings) {
            setBody(params.content);
        } else if (params.widerContent) {
            setBody(sidePanelBody(params.content, settings));
        } else {
            setBody(new AdaptiveSidePanelLayout({.primary = params.content,
                                                 .sidePanel = settings,
                                                 .stackedSidePanelMaxHeight = kStackedPanelMaxHeight}));
        }
    }
    setBottomBar(params.bottomBar);
    if (params.run) {
        followRun(*params.run);
    }
}

void ToolPageFrame::followRun(ToolRunBase& run)
{
    if (run_ == &run) {
        return;
    }
    if (inputLock_) {
        inputLock_->follow(run);
        return;
    }
    // An overlay shows one run's steps and cancel.
    Q_ASSERT(!run_);
    run_ = &run;
    if (boundary_) {
        RunFocusKeeper::follow(run);
        connect(&run, &NotifierBase::changed, this, [this] { showRunOverlay(); });
        showRunOverlay();
        return;
    }
    inputLock_ = new RunInputLock(run, this);
    inputLock_->setArea(body_);
}

ToolRunBase* ToolPageFrame::run() const
{
    return run_;
}

void ToolPageFrame::setActions(QWidget* actions)
{
    appBar_->setActions(actions);
}

void ToolPageFrame::addAction(QWidget* action)
{
    appBar_->addAction(action);
}

void ToolPageFrame::setBody(QWidget* body)
{
    retireFromLayout(bodyColumn_, body_);
    body_ = body;
    if (body) {
        bodyColumn_->insertWidget(bodyIndex_, body, 1);
    }
    if (inputLock_) {
        inputLock_->setArea(body);
    }
}

void ToolPageFrame::setBottomBar(QWidget* bar)
{
    if (blocks_) {
        blocks_->setRunBar(bar);
        bottomBar_ = bar;
        return;
    }
    QVBoxLayout* column = barUnderSettings_ ? barUnderSettings_ : bodyColumn_;
    retireFromLayout(column, bottomBar_);
    bottomBar_ = bar;
    if (bar) {
        column->addWidget(bar);
        // In the body now, the bar (its progress and cancel with it) still follows the run itself.
        RunInputLock::leaveFree(bar);
    }
}

QWidget* ToolPageFrame::settingsWithBottomBar(QWidget* panel)
{
    auto* side = new QWidget;
    side->setObjectName(toolPartKey(keys_, u"settings_with_bar"));
    barUnderSettings_ = columnLayout(side, {0, 0, 0, 0}, 0);
    barUnderSettings_->addWidget(panel, 1);
    // The column shows while its settings do: a page that hides them (and its bar) until it has
    // a file gives its work area the whole width, as it did with the bar at the foot.
    panel->installEventFilter(this);
    settingsUnderBar_ = panel;
    return side;
}

bool ToolPageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == settingsUnderBar_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        settingsUnderBar_->parentWidget()->setVisible(!settingsUnderBar_->isHidden());
    }
    return QWidget::eventFilter(watched, event);
}

void ToolPageFrame::setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel)
{
    Q_ASSERT(blocks_);
    blocks_->setBlocks(fileSelector, infoPanel, settingsPanel);
}

QColor ToolPageFrame::accent() const
{
    return accent_ ? accent_(themeOf(this)) : QColor();
}

void ToolPageFrame::setAccent(ColorFn accent)
{
    accent_ = std::move(accent);
    appBar_->setAccent(accent_);
    if (blocks_) {
        blocks_->setAccent(accent_);
    }
}

void ToolPageFrame::showRunOverlay()
{
    if (!run_) {
        return;
    }
    // Over the page once the work is under way, not while its output dialog is open.
    if (run_->status().isWorking() == overlaid_) {
        // The standing card takes the step the work tells now.
        if (overlaid_) {
            showOverlayWords();
        }
        return;
    }
    overlaid_ = !overlaid_;
    std::function<void()> cancel;
    if (overlaid_ && run_->cancelMode() != ToolRunCancel::none) {
        cancel = [run = run_] {
            if (run) {
                run->cancel();
            }
        };
    }
    // Without a cancel the card has no button and Escape does nothing.
    appBar_->backButton()->setVisible(!overlaid_);
    onCancel_ = cancel;
    boundary_->setProcessing(overlaid_, std::move(cancel));
    // The card made for an earlier wait takes this one's words and cancel.
    if (overlaid_) {
        showOverlayWords();
    }
}

RunWaitCard* ToolPageFrame::waitCard() const
{
    return boundary_ && boundary_->overlay() ? boundary_->overlay()->findChild<RunWaitCard*>() : nullptr;
}

QString ToolPageFrame::overlayMessage() const
{
    const QString& step = run_ ? run_->status().progress.text : QString();
    return step.isEmpty() ? overlayTexts_.message.shown() : step;
}

std::function<void()> ToolPageFrame::overlayCancel()
{
    if (!onCancel_) {
        return {};
    }
    // The action in force at the click, called on its own copy: the call may end the wait.
    return [this] {
        if (const std::function<void()> action = onCancel_) {
            action();
        }
    };
}

void ToolPageFrame::showOverlayWords()
{
    RunWaitCard* card = waitCard();
    if (!card) {
        return;
    }
    const QString message = overlayMessage();
    boundary_->overlay()->setAccessibleName(message);
    card->setMessage(message);
    card->setCancel(overlayCancel());
}

QWidget* ToolPageFrame::buildOverlay(QWidget* overlay)
{
    const QString message = overlayMessage();
    overlay->setAccessibleName(message);
    auto* card = new RunWaitCard({.accent = accent_ ? accent_(themeOf(this)) : QColor(),
                                  .message = message,
                                  .note = overlayTexts_.note.shown(),
                                  .cancelLabel = overlayTexts_.cancelLabel.shown(),
                                  .onCancel = overlayCancel(),
                                  .key = toolPartKey(keys_, u"run_wait_card"),
                                  .cancelKey = toolPartKey(keys_, u"run_wait_cancel")});
    return new BlockingScrim(card, [card](int width) { card->layoutFor(width); });
}

AdaptiveSidePanelLayout* ToolPageFrame::sidePanelBody(QWidget* content, QWidget* panel)
{
    return new AdaptiveSidePanelLayout({.primary = content,
                                        .sidePanel = panel,
                                        .primaryFlex = kSidePanelBodyContentFlex,
                                        .stackedSidePanelMaxHeight = kSidePanelBodyStackedMax});
}

}  // namespace tolvane
