/*
 * Turns the selected images into boxes and paints them, both in the page's inline preview and in a
 * large dialog. The layout functions only compute boxes from images, settings and room;
 * StitchCanvasView keeps one as a callback, runs it on each resize or change of layout, and hands
 * the boxes to its canvas. The canvas asks the shared ThumbnailCache for pictures as it paints,
 * and the cache's loaded signal makes it paint again. The cache is held by reference, so it must
 * outlive the views.
 */
#include "features/image_tools/presentation/pages/image_stitch/stitch_preview.h"

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/widgets/checkerboard_painter.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Black at about 54% on a light background, white at about 70% on others.
QColor messageColour(const std::optional<QColor>& background)
{
    return isLightBackground(background) ? QColor(0, 0, 0, 138) : QColor(255, 255, 255, 179);
}

// Centres a row of boxes whose total width is `width` inside `available` (never left of 0).
double centredStart(double width, double available)
{
    // A row of 300 in 500 starts at 100; one of 600 starts at 0, since a negative start would put
    // its first boxes off the canvas, where scrolling cannot reach.
    return std::max(0.0, (available - width) / 2);
}

// Fills the cells row by row: k % c is the column and k / c the row. With 3 columns, cells of 80,
// a gap of 5 and 400 available, the grid is 250 wide and starts at 75, so image 4 lands in the
// second column of the second row, at (160, 85).
QList<StitchPreviewItem> gridOf(const QList<StitchImageItem>& images, int columns, double cell, double gap,
                                double available)
{
    QList<StitchPreviewItem> items;
    // A count below 1 is taken as 1, as the divisions by c below need.
    const int c = std::max(1, columns);
    const double width = c * cell + gap * (c - 1);
    const double left = centredStart(width, available);
    for (int k = 0; k < images.size(); ++k) {
        items.append({images[k].path, QRectF(left + (k % c) * (cell + gap), (k / c) * (cell + gap), cell, cell), true});
    }
    return items;
}

}  // namespace

// Horizontal and vertical strips use the full spacing, while the grid, with its fixed 80 px cells,
// uses half. Any direction that is neither of the two strips is laid out as a grid.
QList<StitchPreviewItem> inlinePreviewLayout(const QList<StitchImageItem>& images, const QString& direction,
                                             int columns, int spacing, QSizeF available)
{
    const double half = spacing / 2.0;
    QList<StitchPreviewItem> items;
    if (direction == QLatin1String("horizontal")) {
        // The strip follows the height of the room: 200 high with a spacing of 10 gives boxes 150
        // wide, starting at 0, 160 and 320. A room without height counts as 168, so the boxes
        // still have a size.
        const double h = available.height() > 0 ? available.height() : 168;
        const double w = 0.75 * h;
        for (int i = 0; i < images.size(); ++i) {
            items.append({images[i].path, QRectF(i * (w + spacing), 0, w, h), true});
        }
        return items;
    }
    if (direction == QLatin1String("vertical")) {
        const double w = std::clamp(available.width(), 0.0, 560.0);
        double y = 0;
        const double left = centredStart(w, available.width());
        for (const StitchImageItem& image : images) {
            // The height keeps the image's proportions at width w, but is at least 80: at 560
            // wide, a 1000×500 image gets 280, and a 2000×100 one gets 80 instead of 28. An image
            // without width gets 80 and is not divided by. The box is marked as not covering, so
            // the picture is shown whole in it.
            const double h = std::max(80.0, image.width > 0 ? w * image.height / image.width : 80.0);
            items.append({image.path, QRectF(left, y, w, h), false});
            y += h + spacing;
        }
        return items;
    }
    return gridOf(images, columns, 80, half, available.width());
}

// Grid cells are sized to share the room, up to 760 px. Strips use the images' own sizes, shrunk
// to the room, or common target sizes when a width or height mode is set.
QList<StitchPreviewItem> fullscreenPreviewLayout(const QList<StitchImageItem>& images, const QString& direction,
                                                 int columns, int spacing, const QString& widthMode,
                                                 const QString& heightMode, QSizeF available)
{
    QList<StitchPreviewItem> items;
    if (direction != QLatin1String("horizontal") && direction != QLatin1String("vertical")) {
        const double x = std::min(available.width(), 760.0);
        const int c = std::max(1, columns);
        // With 760 px, 4 columns and a spacing of 20, a cell is (760 - 60) / 4 = 175. The floor of
        // 24 wins over fitting, so many columns can make the grid wider than the room, and the
        // view scrolls.
        const double cell = std::max(24.0, (x - spacing * (c - 1)) / c);
        return gridOf(images, c, cell, spacing, available.width());
    }
    // One mode other than "none" is enough. The flag also becomes each item's cover, so pictures
    // then fill their boxes and are cropped rather than fitted.
    const bool normalise = widthMode != QLatin1String("none") || heightMode != QLatin1String("none");
    std::optional<int> targetW, targetH;
    if (normalise) {
        // Without statistics both targets stay unset, and the images are sized as they are without
        // normalising.
        if (const auto stats = stitchSizeStats(images)) {
            targetW = stats->widths.targetFor(widthMode);
            targetH = stats->heights.targetFor(heightMode);
        }
        if (targetW) {
            // Each side is clamped on its own, so targets of 4000 by 30 are drawn at 600 by 50.
            targetW = std::clamp(*targetW, 50, 600);
        }
        if (targetH) {
            targetH = std::clamp(*targetH, 50, 600);
        }
    }
    const bool horizontal = direction == QLatin1String("horizontal");
    double along = 0;
    for (const StitchImageItem& image : images) {
        double w = image.width;
        double h = image.height;
        if (targetW || targetH) {
            // A side without a target keeps the image's own pixels.
            w = targetW.value_or(image.width);
            h = targetH.value_or(image.height);
        } else if (horizontal && h > available.height() && h > 0) {
            // The width must be scaled first, as it needs the old height: 800×1200 in a room 600
            // high becomes 400×600. Images that already fit are not enlarged.
            w = w * available.height() / h;
            h = available.height();
        } else if (!horizontal) {
            const double limit = std::min(available.width(), 760.0);
            if (w > limit && w > 0) {
                // As above with the sides exchanged: at a limit of 760, 1520×1000 becomes 760×500.
                h = h * limit / w;
                w = limit;
            }
        }
        items.append({image.path, horizontal ? QRectF(along, 0, w, h) : QRectF(0, along, w, h), normalise});
        // The position moves along the strip's own axis. The spacing added after the last image
        // lies in no box, so it does not count in the view's bounds.
        along += (horizontal ? w : h) + spacing;
    }
    return items;
}

// The drawn items of a preview.
class Canvas : public QWidget {
public:
    Canvas(ThumbnailCache& cache) : cache_(cache) {}
    // Set by StitchCanvasView::relayout, which also resizes and repaints; assigning the list alone
    // does neither.
    QList<StitchPreviewItem> items;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Only the items in the part painted (the scroll view's sight) ask for their copies, each
        // at the size it is drawn: a strip of thousands holds what it shows.
        const QRectF painted = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
        const double ratio = devicePixelRatioF();
        for (const StitchPreviewItem& item : items) {
            if (!item.box.intersects(painted)) {
                continue;
            }
            QPainterPath clip;
            clip.addRoundedRect(item.box, 4, 4);
            painter.save();
            painter.setClipPath(clip);
            // Seen until the picture has come, and afterwards beside a picture that is fitted
            // within its box.
            painter.fillPath(clip, themeOf(this).colorScheme.surfaceContainerHighest);
            const QSizeF box = item.box.size() * ratio;
            // Asked for in device pixels and rounded up, so the copy is not requested smaller than
            // it is drawn: a side of 81 at a ratio of 1.25 asks for 102.
            const QImage image = cache_.image(item.path, {.box = QSize(int(std::ceil(box.width())), int(std::ceil(box.height()))),
                                                          .fit = item.cover ? PictureFit::fill : PictureFit::within});
            if (!image.isNull()) {
                QSizeF size = image.size();
                // Scaled and centred on the box. A 400×200 copy in an 80×80 box is drawn at 160×80
                // when covering, with the clip cutting 40 px from either side, or at 80×40 when
                // fitted within.
                size.scale(item.box.size(), item.cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
                painter.drawImage(QRectF(item.box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
            }
            painter.restore();
        }
    }

private:
    ThumbnailCache& cache_;
};

StitchCanvasView::StitchCanvasView(ThumbnailCache& cache, Layout layout, QWidget* parent)
    : QScrollArea(parent), cache_(cache), layout_(std::move(layout))
{
    setFrameShape(QFrame::NoFrame);
    // relayout sizes the canvas itself; a resizable widget would be stretched or shrunk by the
    // scroll area instead.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // A Tab stop only while the picture overflows, so that the arrow keys scroll it; then read as
    // the preview it is.
    followContentForTabStop(this);
    setAccessibleName(t("image_tools.stitch.preview_title", "拼接预览"));
    canvas_ = new Canvas(cache);
    canvas_->setAutoFillBackground(false);
    setWidget(canvas_);
    // The whole canvas is marked for painting whichever picture came, which stays cheap because
    // painting skips the boxes out of sight. With the canvas as context, the connection ends when
    // it is destroyed.
    connect(&cache, &ThumbnailCache::loaded, canvas_, [this] { canvas_->update(); });
}

QList<StitchPreviewItem> StitchCanvasView::items() const
{
    return canvas_->items;
}

// Replaces the old callback together with all it captured, and lays out at once, without waiting
// for a resize.
void StitchCanvasView::setItemLayout(Layout layout)
{
    layout_ = std::move(layout);
    relayout();
}

void StitchCanvasView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void StitchCanvasView::relayout()
{
    // Laid out for the room the view has with no scroll bar, and, where the picture overflows that,
    // for the room left once the bar takes its share. Taken from the viewport as it stands, the
    // bar's coming and going would feed back: a row that overflows at the whole height can fit
    // at the height the bar leaves, the bar goes, and the row overflows again, without end.
    const QSize whole = maximumViewportSize();
    const auto boundsOf = [](const QList<StitchPreviewItem>& items) {
        // Starting from a 1×1 box at the origin gives an empty list a valid size and measures
        // right and bottom from 0.
        QRectF bounds(0, 0, 1, 1);
        for (const StitchPreviewItem& item : items) {
            bounds = bounds.united(item.box);
        }
        return bounds;
    };
    QSize room = whole;
    QList<StitchPreviewItem> items = layout_(QSizeF(room));
    QRectF bounds = boundsOf(items);
    const bool wide = bounds.right() > whole.width();
    const bool tall = bounds.bottom() > whole.height();
    if (wide || tall) {
        // An overflow in one direction costs room in the other. In a 500×200 view with a bar of
        // 12, four boxes 150 wide overflow sideways, so the strip is laid out again at a height of
        // 188 with boxes 141 wide. The second result is taken without another check, so there are
        // two passes at most.
        room -= QSize(tall ? verticalScrollBar()->sizeHint().width() : 0, wide ? horizontalScrollBar()->sizeHint().height() : 0);
        items = layout_(QSizeF(room));
        bounds = boundsOf(items);
    }
    canvas_->items = items;
    // At least as wide as the room, but only as high as the content; sizes are rounded up so that
    // the last box is not cut.
    canvas_->resize(std::max(int(std::ceil(bounds.right())), room.width()), std::max(int(std::ceil(bounds.bottom())), 1));
    canvas_->update();
}

StitchPreviewWidget::StitchPreviewWidget(ThumbnailCache& cache, const QList<StitchImageItem>& allImages,
                                         const StitchSettings& settings, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stitch_preview"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    messageLabel_ = new QLabel;
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(messageLabel_);
    // Draws nothing until showImages gives it a real layout. Both the label and this view must
    // exist before that call, which sets them both.
    canvas_ = new StitchCanvasView(cache, [](QSizeF) { return QList<StitchPreviewItem>(); });
    column->addWidget(canvas_);
    showImages(allImages, settings);
}

// Shows either the message or the picture, decided by whether message_ holds a text. It can be
// called again whenever the images or the settings change.
void StitchPreviewWidget::showImages(const QList<StitchImageItem>& allImages, const StitchSettings& settings)
{
    const QList<StitchImageItem> selected = selectedStitchImages(allImages);
    if (selected.isEmpty()) {
        // Tells an empty list from one in which nothing is selected.
        message_ = allImages.isEmpty() ? t("image_tools.stitch.empty_preview", "添加图片后显示拼接预览")
                                       : t("image_tools.stitch.select_to_preview", "请选择要拼接的图片");
        messageLabel_->setText(*message_);
        setLabelColor(messageLabel_, messageColour(settings.backgroundColor));
        // The hidden picture lets go of the items it drew: a cleared list's thousands stayed in it.
        canvas_->setItemLayout([](QSizeF) { return QList<StitchPreviewItem>(); });
    } else {
        message_.reset();
        // Holds its own copies of the images and settings, because the view runs it again on later
        // resizes, when the caller's references may be gone.
        canvas_->setItemLayout([selected, settings](QSizeF available) {
            return inlinePreviewLayout(selected, settings.direction, settings.columns, settings.spacing, available);
        });
    }
    messageLabel_->setVisible(message_.has_value());
    canvas_->setVisible(!message_.has_value());
}

QString stitchFullscreenTitle(const QString& direction, int columns)
{
    if (direction == QLatin1String("grid")) {
        return tolvane::tr(QStringLiteral("image_tools.stitch.fullscreen_title_grid"), QStringLiteral("拼接预览 - 网格({columns}列)"),
                           {{QStringLiteral("columns"), QString::number(columns)}});
    }
    const QString name = direction == QLatin1String("horizontal") ? t("image_tools.stitch.direction_horizontal", "横向")
                                                                  : t("image_tools.stitch.direction_vertical", "纵向");
    return tolvane::tr(QStringLiteral("image_tools.stitch.fullscreen_title"), QStringLiteral("拼接预览 - {direction}"),
                       {{QStringLiteral("direction"), name}});
}

namespace {

// The large preview's body: the background (or the checkerboard) under the drawn items.
class FullscreenBody : public QWidget {
public:
    explicit FullscreenBody(std::optional<QColor> background) : background_(background) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.setClipPath(clip);
        // A chosen background fills the body; without one, a checkerboard stands for transparency.
        if (background_) {
            painter.fillRect(rect(), *background_);
        } else {
            painter.fillRect(rect(), themeOf(this).colorScheme.surfaceContainerLow);
            CheckerboardPainter::paint(painter, QRectF(rect()));
        }
    }

private:
    // A copy from the time of opening, so later changes in the page's settings do not reach an
    // open dialog.
    std::optional<QColor> background_;
};

}  // namespace

// Shows the selection and settings as they are at the call. The dialog deletes itself when closed,
// so the returned pointer holds only until then, and the cache must outlive the dialog.
QWidget* openStitchFullscreenPreview(QWidget* parent, ThumbnailCache& cache, const QList<StitchImageItem>& selected,
                                     const StitchSettings& settings)
{
    const bool light = isLightBackground(settings.backgroundColor);
    auto* title = new QWidget;
    auto* row = rowLayout(title, {0, 0, 0, 0}, 8);
    // For the message on the body, which is painted in the stitch background rather than a theme
    // colour, so it is picked by how light that background is.
    const QColor muted = light ? QColor(0, 0, 0, 138) : QColor(255, 255, 255, 179);
    row->addWidget(glyphLabel(QStringLiteral("preview"), 20, onSurfaceVariant()));
    auto* name = themedElidedLabel(stitchFullscreenTitle(settings.direction, settings.columns), 1,
                                   styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
                                   QStringLiteral("stitch_fullscreen_title"));
    row->addWidget(name, 1);
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.stitch.fullscreen_count"), QStringLiteral("{count} 张图片"),
                                           {{QStringLiteral("count"), QString::number(selected.size())}}),
                               sizeLook(12, 400, onSurfaceVariant())));
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tolvane::tr(QStringLiteral("document_tools.close"), QStringLiteral("关闭")),
                                QStringLiteral("stitch_fullscreen_close"));
    row->addWidget(close);

    auto* body = new FullscreenBody(settings.backgroundColor);
    body->setObjectName(QStringLiteral("stitch_fullscreen_body"));
    body->setMinimumSize(320, 360);
    auto* inner = columnLayout(body, {16, 16, 16, 16});
    if (selected.isEmpty()) {
        auto* label = new QLabel(t("image_tools.stitch.no_selected", "没有选中的图片"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        setLabelColor(label, muted);
        inner->addWidget(label);
    } else {
        // Captured by value, since the dialog goes on laying out after this function has returned.
        inner->addWidget(new StitchCanvasView(cache, [selected, settings](QSizeF available) {
            return fullscreenPreviewLayout(selected, settings.direction, settings.columns, settings.spacing,
                                           settings.widthMode, settings.heightMode, available);
        }));
    }
    ResponsiveDialogSettings dialog;
    dialog.title = title;
    dialog.content = body;
    dialog.barrierDismissible = true;
    // The title is given as a widget, so its text is passed here a second time.
    dialog.semanticLabel = stitchFullscreenTitle(settings.direction, settings.columns);
    auto* shown = new ResponsiveDialog(parent, dialog);
    shown->setObjectName(QStringLiteral("stitch_fullscreen_dialog"));
    shown->setAttribute(Qt::WA_DeleteOnClose);
    // Closing by the button carries no result. The dialog is the context, so the handler cannot
    // run after it is gone.
    QObject::connect(close, &QToolButton::clicked, shown, [shown] { shown->finishWith(std::nullopt); });
    shown->open();
    return shown;
}

}  // namespace tolvane
