#pragma once

// The frame of the effects, stitch, GIF and overlay pages: an app bar (back, the tool's badge,
// title over an optional subtitle, trailing actions that the page may swap), a body the page
// swaps between its empty state and its work area, and an optional bottom bar.
//
//   auto* frame = new CompositionPageFrame({.title = "图片拼接", .glyph = "view_column", .onBack = pop});
//   frame->setBody(dropZone);
//   frame->setActions(clearButton);

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AdaptiveSidePanelLayout;

class CompositionPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        std::function<void()> onBack;
        QWidget* titleTrailing = nullptr;  // beside the title (a badge)
    };

    explicit CompositionPageFrame(Params params, QWidget* parent = nullptr);
    // A new frame that fills `page` edge to edge.
    static CompositionPageFrame* fill(QWidget* page, Params params);

    // Each replaces (and retires) the previous one; none leaves the place empty.
    void setBody(QWidget* body);
    void setActions(QWidget* actions);
    void setBottomBar(QWidget* bar);

    QWidget* body() const { return body_; }
    QWidget* actions() const { return actions_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QToolButton* backButton() const { return back_; }

    // The tool pages' two-pane body: content (flex 2) beside its panel, 300..380 wide at 0.3 of the
    // width, or the panel below it at most `stackedMax` high.
    static AdaptiveSidePanelLayout* sidePanelBody(QWidget* content, QWidget* panel, double stackedMax = 380);

private:
    QVBoxLayout* column_;
    QHBoxLayout* bar_;
    QToolButton* back_;
    QWidget* body_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};

}  // namespace tolvane
