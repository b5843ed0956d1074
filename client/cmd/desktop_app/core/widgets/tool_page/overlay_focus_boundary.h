#pragma once

// Holds a page's content and, while processing, a blocking overlay over it. Entering processing
// remembers the focused widget and moves the focus into the overlay; leaving gives it back when
// that widget still exists and can take it. Escape, repeats included, calls the cancel action.
//
//   boundary_ = new OverlayFocusBoundary(content, [](QWidget* overlay) { return new BlockingScrim(card, ...); });
//   boundary_->setProcessing(true, [run] { run->cancel(); });

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tolvane {

class OverlayFocusBoundary : public QWidget {
    Q_OBJECT
public:
    using OverlayBuilder = std::function<QWidget*(QWidget* overlay)>;

    // `overlayKey` names the overlay for automation.
    OverlayFocusBoundary(QWidget* child, OverlayBuilder overlayBuilder, QString overlayKey, QWidget* parent = nullptr);

    void setProcessing(bool processing, std::function<void()> onCancel);
    bool isProcessing() const { return processing_; }
    // The overlay standing now, else none; it is made for the first wait and kept for the next.
    QWidget* overlay() const { return overlay_; }
    QWidget* rememberedFocus() const { return remembered_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    void leave();

    QWidget* child_;
    OverlayBuilder overlayBuilder_;
    QString overlayKey_;
    QWidget* made_ = nullptr;
    QWidget* overlay_ = nullptr;  // made_ while processing
    std::function<void()> onCancel_;
    QPointer<QWidget> remembered_;
    bool processing_ = false;
};

}  // namespace tolvane
