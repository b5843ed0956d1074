/*
 * Draws an untouched frame and a transformed one with an arrow between them, in a row or in a
 * column depending on the width. The constructor builds every part once; setTransform then changes
 * only the second frame, and resizeEvent only the direction, through arrange. Both arrows exist
 * all the time and one of them is shown.
 */
#include "features/video/presentation/pages/video_rotate/transform_preview.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace tolvane {

namespace {

// Puts a caption above a box. The returned widget has no parent yet; the caller's layout gives it
// one.
QWidget* framed(const QString& label, ColorFn labelColor, bool emphasised, VideoFrameBox* box)
{
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 8);
    auto* text = themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, std::move(labelColor), 1.0, emphasised ? 600 : 400));
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(box);
    return column;
}

}  // namespace

VideoTransformPreview::VideoTransformPreview(ColorFn accent, int rotation, bool flipHorizontal, bool flipVertical, QWidget* parent)
    : QWidget(parent), accent_(std::move(accent))
{
    setObjectName(QStringLiteral("video_rotate_transform_preview"));
    // Stays at 2:3 whatever the turn, as the fixed side of the comparison.
    original_ = new VideoFrameBox({.color = semanticColorOf(&SemanticColors::textSecondary), .aspect = 2.0 / 3.0});
    original_->setObjectName(QStringLiteral("video_rotate_original_frame"));
    transformed_ = new VideoFrameBox(transformedParams(accent_, rotation, flipHorizontal, flipVertical));
    transformed_->setObjectName(QStringLiteral("video_rotate_transformed_frame"));
    layout_ = boxLayout(QBoxLayout::LeftToRight, this, {0, 0, 0, 0}, 12);
    layout_->addWidget(framed(tolvane::tr(QStringLiteral("video_tools.rotate.original"), QStringLiteral("原始")), onSurfaceVariant(), false,
                              original_),
                       1, Qt::AlignTop);
    arrow_ = new QWidget;
    auto* arrowColumn = columnLayout(arrow_, {0, 32, 0, 0});
    const ColorFn slate = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    // One arrow for each direction; arrange picks which is visible.
    arrowRight_ = glyphLabel(QStringLiteral("arrow_forward"), 24, slate);
    arrowDown_ = glyphLabel(QStringLiteral("arrow_downward"), 24, slate);
    arrowColumn->addWidget(arrowRight_, 0, Qt::AlignHCenter);
    arrowColumn->addWidget(arrowDown_, 0, Qt::AlignHCenter);
    arrowColumn->addStretch(1);
    layout_->addWidget(arrow_, 0);
    layout_->addWidget(framed(tolvane::tr(QStringLiteral("video_tools.rotate.transformed"), QStringLiteral("变换后")),
                              accent_, true, transformed_),
                       1, Qt::AlignTop);
    // Sets the arrow and direction before the first resize event arrives.
    arrange(width());
}

VideoFrameBox::Params VideoTransformPreview::transformedParams(const ColorFn& accent, int rotation, bool flipHorizontal, bool flipVertical)
{
    // Only a quarter turn swaps the sides: 90 and 270 give 3:2, while 0 and 180 keep 2:3.
    const bool quarter = rotation == 90 || rotation == 270;
    return {.color = accent,
            .aspect = quarter ? 3.0 / 2.0 : 2.0 / 3.0,
            .transform = true,
            .shadow = true,
            .rotation = rotation,
            .flipHorizontal = flipHorizontal,
            .flipVertical = flipVertical};
}

void VideoTransformPreview::setTransform(int rotation, bool flipHorizontal, bool flipVertical)
{
    // Builds the whole parameter set anew, so colour and shadow stay as the constructor set them.
    transformed_->setParams(transformedParams(accent_, rotation, flipHorizontal, flipVertical));
}

// Answers from the layout itself, so there is no second flag to keep in step.
bool VideoTransformPreview::sideBySide() const
{
    return layout_->direction() == QBoxLayout::LeftToRight;
}

void VideoTransformPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void VideoTransformPreview::arrange(int width)
{
    // The limit is inclusive: 600 stands side by side, 599 is stacked.
    const bool side = width >= kSideBySideFrom;
    layout_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the 32 pixels bring the arrow down from the captions towards the boxes;
    // stacked, they would only add a gap.
    arrow_->layout()->setContentsMargins(0, side ? 32 : 0, 0, 0);
    arrowRight_->setVisible(side);
    arrowDown_->setVisible(!side);
}

}  // namespace tolvane
