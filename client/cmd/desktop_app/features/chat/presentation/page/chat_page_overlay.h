#pragma once

// A modal layer over the chat page: a scrim and a panel from the left edge (the sidebar drawer)
// or from the bottom (the run workspace sheet, with a drag handle). A click on the scrim or Esc
// closes it; Esc wherever the focus is in the window, since a click inside the panel or a panel
// that rebuilds itself leaves the focus outside the layer. While it stands behind its scrim, Tab
// goes round the panel's controls alone, and once it closes the focus is back on the control
// that opened it (layer_focus_hold.h). With two layers open, Esc closes the
// one on top. The sheet is no taller than its content
// allows. A content that caps its height (a collapsed panel is its header) turns the sheet into a
// strip without a scrim, standing in the slot the page keeps for it above the composer, so the
// conversation and the composer stay in reach until the content is expanded again.

#include <QPointer>
#include <QWidget>

class QShortcut;

namespace tolvane {

class ChatPageOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Edge { left, bottom };

    // Covers `page`; hidden until opened.
    ChatPageOverlay(Edge edge, QWidget* page);

    // The panel takes `content` (from wherever it was); `extent` is its width (left) or share of
    // the height (bottom).
    void setContent(QWidget* content);
    // The page's slot for the strip; the layer gives it the strip's height while it is one.
    void setStripSlot(QWidget* slot);
    // Whether the layer stands as the strip now (placed so, not only about to be).
    bool isStrip() const;
    QWidget* content() const { return content_; }
    void open(double extent);
    void close();
    bool isOpen() const { return isVisible(); }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    int stripHeight() const;
    // Esc belongs to the layer while it is shown; with two shown, to the one over the page.
    void syncEscape();
    void closeTopLayer();

    Edge edge_;
    double extent_ = 0;
    QWidget* panel_;
    // Guarded: the page takes its children down in any order, and the layer still hears its
    // events meanwhile.
    QPointer<QWidget> content_;
    QPointer<QWidget> stripSlot_;
    QPointer<QWidget> stripRow_;  // the slot's parent, watched for the slot's moves
    bool strip_ = false;
    bool placing_ = false;
    QShortcut* escape_ = nullptr;
};

} // namespace tolvane
