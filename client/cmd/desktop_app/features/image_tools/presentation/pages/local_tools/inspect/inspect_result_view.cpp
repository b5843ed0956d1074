#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_result_view.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Places the preview and the detail's scroll area: beside each other when the list's scroll area
// is kSideBySideFrom wide or wider (the pair then takes the area's height and it does not scroll),
// else one under the other at their full heights (the area then scrolls the pair). The form
// follows the area's own width, not its viewport's, so that the list form's scroll bar does not
// keep a view of 900 to 915 pixels in the list form after it was narrower.
class TwoFormLayout : public QLayout {
public:
    TwoFormLayout(QWidget* preview, QScrollArea* detail, InspectResultView::NarrowPreviewHeight previewHeight,
                  QScrollArea* list)
        : preview_(new QWidgetItem(preview)), detail_(new QWidgetItem(detail)), detailArea_(detail),
          previewHeight_(std::move(previewHeight)), list_(list)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~TwoFormLayout() override
    {
        delete preview_;
        delete detail_;
    }

    static bool sideBySide(int width) { return width >= InspectResultView::kSideBySideFrom; }
    bool sideBySide() const { return sideBySide(list_->width()); }

    void addItem(QLayoutItem* item) override { delete item; }  // the two items are fixed
    int count() const override { return 2; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? preview_ : index == 1 ? detail_ : nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    QSize sizeHint() const override { return {InspectResultView::kSideBySideFrom, 400}; }
    QSize minimumSize() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }

    // Side by side the pair fills the scroll area's height; in a list it is as high as both.
    int heightForWidth(int width) const override
    {
        if (sideBySide()) {
            return 0;
        }
        return narrowPreviewHeight() + InspectResultView::kGap + detailHeight(width);
    }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        if (sideBySide()) {
            const int half = (rect.width() - InspectResultView::kGap) / 2;
            preview_->setGeometry(QRect(rect.left(), rect.top(), half, rect.height()));
            detail_->setGeometry(QRect(rect.left() + half + InspectResultView::kGap, rect.top(),
                                       rect.width() - half - InspectResultView::kGap, rect.height()));
            setDetailScrolls(true);
            return;
        }
        const int previewHeight = narrowPreviewHeight();
        preview_->setGeometry(QRect(rect.left(), rect.top(), rect.width(), previewHeight));
        // The detail's own area shows all of it, so the list alone scrolls.
        setDetailScrolls(false);
        detail_->setGeometry(QRect(rect.left(), rect.top() + previewHeight + InspectResultView::kGap, rect.width(),
                                   detailHeight(rect.width())));
    }

private:
    void setDetailScrolls(bool scrolls)
    {
        const Qt::ScrollBarPolicy policy = scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (detailArea_->verticalScrollBarPolicy() != policy) {
            detailArea_->setVerticalScrollBarPolicy(policy);
        }
        if (!scrolls) {
            detailArea_->verticalScrollBar()->setValue(0);
        }
    }

    int narrowPreviewHeight() const { return previewHeight_(list_->size()); }

    int detailHeight(int width) const
    {
        const QWidget* detail = detailArea_->widget();
        if (!detail) {
            return 0;
        }
        const int forWidth = detail->hasHeightForWidth() ? detail->heightForWidth(width) : -1;
        return std::max(forWidth, detail->minimumSizeHint().height());
    }

    QWidgetItem* preview_;
    QWidgetItem* detail_;
    QScrollArea* detailArea_;
    InspectResultView::NarrowPreviewHeight previewHeight_;
    QScrollArea* list_;
};

}  // namespace

InspectResultView::InspectResultView(QWidget* preview, QWidget* detail, NarrowPreviewHeight narrowPreviewHeight,
                                     QWidget* parent)
    : QWidget(parent), preview_(preview), detail_(detail)
{
    setObjectName(QStringLiteral("inspect_result_view"));
    list_ = framelessScrollArea();
    list_->setObjectName(QStringLiteral("inspect_result_list"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailScroll_ = framelessScrollArea();
    detailScroll_->setObjectName(QStringLiteral("inspect_result_detail"));
    detailScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailScroll_->setWidget(detail_);
    auto* body = new QWidget;
    // Built before the layout: QLayout's constructor on a widget would add nothing else.
    preview_->setParent(body);
    detailScroll_->setParent(body);
    body->setLayout(new TwoFormLayout(preview_, detailScroll_, std::move(narrowPreviewHeight), list_));
    list_->setWidget(body);
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(list_);
}

bool InspectResultView::isSideBySide() const
{
    return TwoFormLayout::sideBySide(list_->width());
}

int infoNarrowPreviewHeight(QSize area)
{
    return int(std::lround((Breakpoints::isCompact(area.width()) ? 0.54 : 0.64) * 560));
}

int colourNarrowPreviewHeight(QSize area)
{
    const int height = area.height() > 0 ? area.height() : 760;
    return std::clamp(int(std::lround(height * 0.46)), 308, 494);
}

}  // namespace tolvane
