#pragma once

// An inspector's result: the preview card and the detail column. From a width of 900 they stand
// side by side in equal halves, 24 apart, and the detail scrolls on its own; narrower, both are one
// scrolling list: the preview at the height the inspector gives for that width (and the view's
// height), 24 of space, then the whole detail. The form follows the view's width at every layout
// pass, in place: the same two widgets are only placed anew, nothing is made or deleted, so a
// width that crosses the threshold and comes back within one turn is as safe as any resize.
//
//   auto* view = new InspectResultView(previewCard, detail, [](QSize area) { return area.width() < 600 ? 302 : 358; });

#include <QWidget>

#include <functional>

class QScrollArea;

namespace tolvane {

class InspectResultView : public QWidget {
    Q_OBJECT
public:
    // The preview's height in the list form, from the size the view is given.
    using NarrowPreviewHeight = std::function<int(QSize area)>;

    static constexpr int kSideBySideFrom = 900;
    static constexpr int kGap = 24;

    InspectResultView(QWidget* preview, QWidget* detail, NarrowPreviewHeight narrowPreviewHeight, QWidget* parent = nullptr);

    bool isSideBySide() const;
    QWidget* preview() const { return preview_; }
    QWidget* detail() const { return detail_; }
    // The scroll area of the list form (the whole view) and the detail's own one (the side-by-side form).
    QScrollArea* listScroll() const { return list_; }
    QScrollArea* detailScroll() const { return detailScroll_; }

private:
    QWidget* preview_;
    QWidget* detail_;
    QScrollArea* list_;
    QScrollArea* detailScroll_;
};

// The preview height of the image information tool's list form: 0.54 × 560 below the compact width
// (600), 0.64 × 560 from it.
int infoNarrowPreviewHeight(QSize area);
// The colour analysis's: the view's height × 0.46 (760 when it has none yet), held in 308..494.
int colourNarrowPreviewHeight(QSize area);

}  // namespace tolvane
