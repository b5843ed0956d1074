#pragma once

// The frame of a tool page: an app bar (back, the tool's icon badge, the title with an optional
// view beside it over the subtitle, trailing actions the page may swap), the body and an optional
// bottom bar. Given content and a settings panel, the body is the work area beside the panel
// (below it, at most 360 high and less where the work area needs the height, when narrow); a
// page that swaps its body between states (an empty
// state, then its work) sets it itself, `sidePanelBody` being the two panes of those pages.
//
//   auto* page = new ToolPageFrame({.title = ..., .subtitle = ..., .glyph = "branding_watermark",
//                                   .content = area, .settingsPanel = panel, .onBack = pop});
//   page->setBottomBar(new ToolRunBar({...}));
//
//   frame_ = ToolPageFrame::fill(this, {.title = "图片拼接", .glyph = "view_column", .onBack = pop});
//   frame_->setBody(dropZone);
//   frame_->setActions(clearButton);
//   frame_->addAction(settingsButton);  // after the actions there
//
// Given `blocks`, the body is a ToolBlocksBody (a description card, the blocks, the settings and
// the bottom bar in a side panel when wide enough) and the page sets its blocks with setBlocks.
// Given `runOverlay`, the body and the bottom bar stand under a blocking overlay while the run is
// busy: a scrim with a card in the page's accent, and the
// card's button and Escape stop the waiting when the run offers a cancel; the back button hides.
// The card says the step the run's work tells in its progress (a recognition queued, then
// running), else the overlay texts' message.
// Given `run` alone (or handed it by followRun), the controls of the body are disabled while the
// run is busy and enabled again at its end; the run bars in it, the bottom bar and what the page
// leaves free (RunInputLock::leaveFree) stay as they are.
//
//   frame_ = ToolPageFrame::fill(this, {.title = ..., .glyph = "content_cut", .accent = accent,
//                                       .description = tr(...), .blocks = true, .runOverlay = true,
//                                       .runOverlayTexts = overlayTexts, .run = run_, .keys = "video_tool"});
//   frame_->setBlocks(fileInput, infoPanel, settings);
//
// The page gives one key prefix (`keys`, tool_part_keys.h) that the app bar, the blocks body and
// the overlay name their parts from: video_tool_back, video_tool_side_panel,
// video_tool_run_wait_cancel, ...
//
// Given `barUnderSettings`, the bottom bar stands under the settings panel (beside the content when
// wide, under it with the panel when narrow) and follows the run there as it would under the body.

#include "core/i18n/table_text.h"
#include "core/widgets/tool_page/tool_blocks_body.h"
#include "core/widgets/tool_page/tool_page_app_bar.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AdaptiveSidePanelLayout;
class OverlayFocusBoundary;
class RunInputLock;
class RunWaitCard;
class ToolRunBase;

// The words of a run's blocking overlay, read from the tables as the overlay comes, so that they
// follow the language in force.
struct ToolRunOverlayTexts {
    TableText message;  // the card's title while the run tells no step of its own
    TableText note;
    TableText cancelLabel;
};

class ToolPageFrame : public QWidget {
    Q_OBJECT
public:
    // Beside `content`, `settingsPanel` is 300..380 wide at 0.3 of the width; below it, at most this high.
    static constexpr double kStackedPanelMaxHeight = 360;

    struct Params {
        QString title;
        // An empty subtitle still takes its line under the title; none leaves the title alone.
        std::optional<QString> subtitle;
        QString glyph;
        QWidget* content = nullptr;
        QWidget* settingsPanel = nullptr;
        // The content takes the share of sidePanelBody (a work area that wants more of the width).
        bool widerContent = false;
        QWidget* bottomBar = nullptr;
        // The bottom bar stands at the foot of the settings panel, under its scrolling options (a
        // document tool's start button), instead of under the whole body.
        bool barUnderSettings = false;
        std::function<void()> onBack;
        QWidget* titleTrailing = nullptr;  // beside the title (a badge)
        // The app bar's look; the default: the tool pages' shared bar.
        ToolPageAppBarStyle appBar;
        // The page's accent: a tinted badge, the description card and the overlay's card; read in
        // the theme in force.
        ColorFn accent;
        // With blocks: the text of the description card; none: no card.
        std::optional<QString> description;
        // The blocks body in place of content beside settingsPanel.
        bool blocks = false;
        bool runOverlay = false;
        ToolRunOverlayTexts runOverlayTexts;
        // The page's run: the overlay follows it, and without an overlay the controls of the body
        // are disabled while it is busy (see RunInputLock; the run bars stay as they are).
        ToolRunBase* run = nullptr;
        // The theme's surface under the page; false: the ground of the page it stands in shows.
        bool fillsSurface = true;
        // The prefix of the keys of the bar, the blocks body and the overlay.
        QString keys = toolPageKeys();
    };

    explicit ToolPageFrame(Params params, QWidget* parent = nullptr);
    // A new frame that fills `page` edge to edge.
    static ToolPageFrame* fill(QWidget* page, Params params);

    // Each replaces (and retires) the previous one; none leaves the place empty. With blocks the
    // bottom bar stands in the blocks body.
    void setBody(QWidget* body);
    void setActions(QWidget* actions);
    // Adds an action at the app bar's right end, after those there, in the order added.
    void addAction(QWidget* action);
    void setBottomBar(QWidget* bar);
    // The blocks of a frame with blocks (see ToolBlocksBody::setBlocks).
    void setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel);

    // Follows the page's run from now on, as `run` in Params does: the overlay, or the lock of the
    // body's controls while it is busy. A one-file page hands its frame its run itself; handing a
    // frame the same run again changes nothing. A frame without an overlay may follow several runs
    // (a file loaded, then saved) and holds its body while any is busy; run() is the first.
    void followRun(ToolRunBase& run);
    ToolRunBase* run() const;

    // Recolours what follows the accent (a page whose accent follows its settings).
    void setAccent(ColorFn accent);
    // The accent in the theme in force here; none set: an invalid colour.
    QColor accent() const;

    QWidget* body() const { return body_; }
    QWidget* actions() const { return appBar_->actions(); }
    QWidget* bottomBar() const { return bottomBar_; }
    QToolButton* backButton() const { return appBar_->backButton(); }
    ToolPageAppBar* appBar() const { return appBar_; }
    ToolBlocksBody* blocks() const { return blocks_; }
    OverlayFocusBoundary* overlayBoundary() const { return boundary_; }
    // The card of the overlay standing now, else none.
    RunWaitCard* waitCard() const;

    // `panel` with the bottom bar at its foot, for a page that lays out its own body (setBody):
    // from now on setBottomBar puts the bar there, as barUnderSettings does.
    QWidget* settingsWithBottomBar(QWidget* panel);

    // The body of content beside its settings panel for the pages that set their own body: the
    // content at flex 2 (the frame's own at 3), the panel below it at most 380 high.
    static AdaptiveSidePanelLayout* sidePanelBody(QWidget* content, QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildOverlay(QWidget* overlay);
    QString overlayMessage() const;
    // The card's cancel: none when the run offers none.
    std::function<void()> overlayCancel();
    // The standing card takes the message in force.
    void showOverlayWords();
    void showRunOverlay();

    QVBoxLayout* column_;
    // Where the body and bottom bar stand: the frame's column, or the column under the overlay.
    QVBoxLayout* bodyColumn_;
    int bodyIndex_ = 1;
    ToolPageAppBar* appBar_;
    QWidget* body_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    // Under the settings panel, where the bottom bar stands there (settingsWithBottomBar).
    QVBoxLayout* barUnderSettings_ = nullptr;
    // The settings panel standing over the bar, whose column shows while it does.
    QPointer<QWidget> settingsUnderBar_;
    ToolBlocksBody* blocks_ = nullptr;
    ColorFn accent_;
    QString keys_;
    ToolRunOverlayTexts overlayTexts_;
    OverlayFocusBoundary* boundary_ = nullptr;
    RunInputLock* inputLock_ = nullptr;
    QPointer<ToolRunBase> run_;
    std::function<void()> onCancel_;
    bool overlaid_ = false;  // what the overlay shows of the run
};

}  // namespace tolvane
