#pragma once

// The frame of a tool page: an app bar (back, the tool's icon badge, title over subtitle), the
// work area beside the settings panel (below it, at most 360 high, when narrow) and an optional
// bottom bar that the page may swap as its state changes.
//
//   auto* page = new ToolPageFrame({.title = ..., .subtitle = ..., .glyph = "branding_watermark",
//                                   .content = area, .settingsPanel = panel, .onBack = pop});
//   page->setBottomBar(new ToolRunBar({...}));

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AdaptiveSidePanelLayout;

class ToolPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        QWidget* content = nullptr;
        QWidget* settingsPanel = nullptr;
        QWidget* bottomBar = nullptr;
        std::function<void()> onBack;
    };

    static constexpr double kStackedPanelMaxHeight = 360;

    explicit ToolPageFrame(Params params, QWidget* parent = nullptr);

    // Replaces the bottom bar (none hides it); the old one is deleted.
    void setBottomBar(QWidget* bar);
    QWidget* bottomBar() const { return bottomBar_; }
    QToolButton* backButton() const { return back_; }
    AdaptiveSidePanelLayout* body() const { return body_; }

private:
    QVBoxLayout* column_;
    QToolButton* back_;
    AdaptiveSidePanelLayout* body_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};

}  // namespace tolvane
