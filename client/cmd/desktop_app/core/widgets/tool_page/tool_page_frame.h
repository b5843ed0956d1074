#pragma once

// The frame of a tool page: an app bar (back, the tool's icon badge, the title with an optional
// view beside it over the subtitle, trailing actions the page may swap), the body and an optional
// bottom bar. Given content and a settings panel, the body is the work area beside the panel
// (below it, at most 360 high, when narrow); a page that swaps its body between states (an empty
// state, then its work) sets it itself, `sidePanelBody` being the two panes of those pages.
//
//   auto* page = new ToolPageFrame({.title = ..., .subtitle = ..., .glyph = "branding_watermark",
//                                   .content = area, .settingsPanel = panel, .onBack = pop});
//   page->setBottomBar(new ToolRunBar({...}));
//
//   frame_ = ToolPageFrame::fill(this, {.title = "图片拼接", .glyph = "view_column", .onBack = pop});
//   frame_->setBody(dropZone);
//   frame_->setActions(clearButton);

#include "core/widgets/tool_page/tool_page_app_bar.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AdaptiveSidePanelLayout;

class ToolPageFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kStackedPanelMaxHeight = 360;
    // How the work and its settings panel share the body: the content's flex beside the panel
    // (300..380 wide at 0.3 of the width), and the most the panel may take when it stands below.
    struct Panes {
        int contentFlex = 3;
        double stackedMax = kStackedPanelMaxHeight;
    };

    struct Params {
        QString title;
        // An empty subtitle still takes its line under the title; none leaves the title alone.
        std::optional<QString> subtitle;
        QString glyph;
        QWidget* content = nullptr;
        QWidget* settingsPanel = nullptr;
        QWidget* bottomBar = nullptr;
        std::function<void()> onBack;
        QWidget* titleTrailing = nullptr;  // beside the title (a badge)
        Panes panes;                       // of content beside settingsPanel
        // The app bar's look and keys; none: the tool pages' shared bar.
        std::optional<ToolPageAppBarStyle> appBar;
    };


    explicit ToolPageFrame(Params params, QWidget* parent = nullptr);
    // A new frame that fills `page` edge to edge.
    static ToolPageFrame* fill(QWidget* page, Params params);

    // Each replaces (and retires) the previous one; none leaves the place empty.
    void setBody(QWidget* body);
    void setActions(QWidget* actions);
    void setBottomBar(QWidget* bar);

    QWidget* body() const { return body_; }
    QWidget* actions() const { return appBar_->actions(); }
    QWidget* bottomBar() const { return bottomBar_; }
    QToolButton* backButton() const { return appBar_->backButton(); }
    ToolPageAppBar* appBar() const { return appBar_; }

    // The body of content beside its settings panel, as the frame lays out its own.
    static AdaptiveSidePanelLayout* workBeside(QWidget* content, QWidget* panel, Panes panes);
    // That body for the pages that set their own body: content at flex 2, the panel below it at
    // most `stackedMax` high.
    static AdaptiveSidePanelLayout* sidePanelBody(QWidget* content, QWidget* panel, double stackedMax = 380)
    {
        return workBeside(content, panel, {.contentFlex = 2, .stackedMax = stackedMax});
    }

private:
    QVBoxLayout* column_;
    ToolPageAppBar* appBar_;
    QWidget* body_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};

}  // namespace tolvane
