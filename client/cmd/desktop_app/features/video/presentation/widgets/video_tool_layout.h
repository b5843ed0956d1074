#pragma once

// The frame of every single-video page: an app bar with the page's badge and title, a
// description card, the file block, an optional information block, the settings block (in a side
// panel from 900 wide when the main area keeps 560), the process button always in view, and the
// processing overlay that blocks the page. Given the page's run, the process button and the overlay
// follow it: the overlay stands while the run is busy, with "Cancel waiting" when the run offers a
// cancel.
//
//   auto* frame = new VideoToolLayout({.title = ..., .glyph = "content_cut", .color = accent, ...});
//   frame->setBlocks(selector, info, settings);
//   frame->setProcessing(true, [this] { cancelProcessing(); });

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace tolvane {

class ProcessingCard;
class ToolPageAppBar;
class ProcessingFocusBoundary;
class ToolRunBase;
class ToolRunButton;

class VideoToolLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString description;
        QString glyph;
        QColor color;
        ToolRunButton* processButton = nullptr;  // none with a run: one in the run's words
        std::function<void()> onBack;
        std::optional<QString> processingMessage;
        // The run the process button and the overlay follow; none: the page sets both itself.
        ToolRunBase* run = nullptr;
    };

    explicit VideoToolLayout(Params params, QWidget* parent = nullptr);

    // Replaces the blocks; the old ones are deleted. No info panel hides the block.
    void setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel);
    // Without a cancel action the overlay has no cancel button and Escape does nothing.
    void setProcessing(bool processing, std::function<void()> onCancel);
    void setProcessingMessage(std::optional<QString> message);
    // The accent of the badge, the description card and the processing card.
    void setColor(const QColor& color);
    const QColor& color() const { return params_.color; }

    bool usesSidePanel() const { return sidePanelWidth_ > 0; }
    double sidePanelWidth() const { return sidePanelWidth_; }
    ProcessingFocusBoundary* boundary() const { return boundary_; }
    ProcessingCard* processingCard() const;
    QToolButton* backButton() const;
    QWidget* bottomBar() const { return bottomBar_; }
    ToolRunButton* processButton() const { return params_.processButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(double width);
    QWidget* buildOverlay(QWidget* overlay);
    void followRun();

    Params params_;
    ToolPageAppBar* appBar_ = nullptr;
    QWidget* description_ = nullptr;
    QLabel* infoGlyph_ = nullptr;
    ProcessingFocusBoundary* boundary_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QWidget* main_ = nullptr;
    QScrollArea* mainScroll_ = nullptr;
    QVBoxLayout* mainColumn_ = nullptr;
    QWidget* side_ = nullptr;
    QScrollArea* sideScroll_ = nullptr;
    QVBoxLayout* sideColumn_ = nullptr;
    QWidget* settingsHolder_ = nullptr;
    QVBoxLayout* settingsColumn_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QWidget* fileSelector_ = nullptr;
    QWidget* infoPanel_ = nullptr;
    QWidget* settingsPanel_ = nullptr;
    QVBoxLayout* blocksColumn_ = nullptr;
    double sidePanelWidth_ = -1;
    std::function<void()> onCancel_;
    bool overlaid_ = false;  // what the overlay shows of the run
};

}  // namespace tolvane
