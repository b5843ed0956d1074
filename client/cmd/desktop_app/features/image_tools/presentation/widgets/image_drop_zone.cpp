/*
 * Takes images by drag and drop or through buttons and hands the paths to the callbacks in
 * params_. A drop runs from dropEvent through handleDroppedEntries to filterDroppedEntries, which
 * separates what is passed on from what is warned about. Dragging and hovering are two flags
 * behind two animations: dragging alone scales the stage, either one lights the highlight, and
 * painting reads the animated scale_ and highlight_. Resizing picks the metrics first, then fits
 * the button labels and places the stage.
 */
#include "features/image_tools/presentation/widgets/image_drop_zone.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/layout/app_layout_constraints.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetrics>
#include <QtMath>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kAnimationMs = 200;
constexpr double kDragScale = 1.05;
constexpr double kRadius = 24;
constexpr double kBubbleRadius = 20;

// A plain widget whose painting and hovering are handed to its owner.
class HookedWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Either hook may stay empty; the widget then paints nothing or ignores hovering. The painter
    // lives for the length of the call, so a hook must not keep it.
    std::function<void(QPainter&)> onPaint;
    std::function<void(bool)> onHover;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (onPaint) {
            QPainter painter(this);
            onPaint(painter);
        }
    }
    void enterEvent(QEnterEvent*) override
    {
        if (onHover) {
            onHover(true);
        }
    }
    void leaveEvent(QEvent*) override
    {
        if (onHover) {
            onHover(false);
        }
    }
};

// Draws its widget, children included, scaled about the widget's centre.
class StageScaleEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setScale(double scale)
    {
        scale_ = scale;
        // The area drawn changes with the scale. Without this call Qt would go on using the old
        // bounds, and the enlarged edges could be clipped or left behind.
        updateBoundingRect();
        update();
    }
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // Grows with the scale but does not shrink below the source. A 100 by 50 widget at 1.05
        // asks for 105 by 52.5 around the same centre.
        const QSizeF size = rect.size() * std::max(1.0, scale_);
        return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }

protected:
    void draw(QPainter* painter) override
    {
        // At rest the source is drawn directly, which skips the detour through a pixmap and its
        // resampling.
        if (scale_ == 1.0) {
            drawSource(painter);
            return;
        }
        QPoint offset;
        // The offset receives the place where the pixmap's top-left corner belongs. NoPad keeps
        // the pixmap to the source itself, since the scaling is done by the painter below.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull()) {
            return;
        }
        const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the centre to the origin, scaling and moving back keeps the centre in place. With
        // the centre at x = 50 and a scale of 1.05, the left edge at 0 lands on -2.5 and the right
        // edge at 100 on 102.5.
        painter->translate(centre);
        painter->scale(scale_, scale_);
        painter->translate(-centre);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    double scale_ = 1.0;
};

// The tool icon in its rounded gradient bubble.
class IconBubble : public QWidget {
public:
    // Mouse events pass through the bubble to the widget beneath it.
    explicit IconBubble(const QString& glyph) : glyph_(glyph) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setMetrics(int iconSize, int inset)
    {
        iconSize_ = iconSize;
        // The inset is counted on both sides, so an icon of 48 with an inset of 24 gives a square
        // of 96.
        setFixedSize(iconSize + 2 * inset, iconSize + 2 * inset);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        kit::paintGradientBadge(painter, rect(), kBubbleRadius, theme);
        const QPixmap glyph = glyphPixmap(glyph_, iconSize_, theme.colorScheme.primary, devicePixelRatioF());
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }

private:
    QString glyph_;
    int iconSize_ = 48;
};

// The rounded strip that names the accepted formats. A word-wrapped label picks a width of its
// own for its size hint, at times narrower than its text; the strip then asks for the text's
// one-line width instead, so that the text stays on one line wherever it fits and wraps (taller, never
// cut) only in a narrower zone.
class FormatsPill : public QWidget {
public:
    void setText(QLabel* text) { text_ = text; }

    QSize sizeHint() const override
    {
        QSize hint = QWidget::sizeHint();
        if (!text_ || !layout()) {
            return hint;
        }
        const int textHint = text_->sizeHint().width();
        const int oneLineHeight = text_->heightForWidth(QWIDGETSIZE_MAX);
        // Being taller at its hinted width than on an unlimited line means the label would wrap at
        // that width.
        if (text_->heightForWidth(textHint) > oneLineHeight) {
            // Rounded up with one pixel to spare, so a fractional text width does not push the
            // last word onto a second line.
            const int oneLine =
                qCeil(QFontMetricsF(text_->font()).horizontalAdvance(text_->text())) + 2 * text_->margin() + 1;
            // Adding just the difference keeps the icon, spacing and margins already counted in
            // the hint. If the label hints 180 and its line needs 260, the strip grows by 80.
            hint.setWidth(hint.width() + std::max(0, oneLine - textHint));
            // The base class is named on purpose: this class's own heightForWidth calls sizeHint,
            // and going through it would recurse without end.
            hint.setHeight(QWidget::heightForWidth(hint.width()));
        }
        return hint;
    }

    // The column asks for the height at its own full width, but a centred strip is given no more
    // than its hint: the height it needs is the one at that width, or a wrapped text is cut.
    int heightForWidth(int width) const override
    {
        return QWidget::heightForWidth(std::min(width, sizeHint().width()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(this).colorScheme.surfaceContainerLow);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }

private:
    QLabel* text_ = nullptr;
};

// Gives the lower-case text after the last dot, so "a/Photo.PNG" becomes "png" and "x.tar.gz"
// becomes "gz". Without a dot the whole path comes back in lower case.
QString extensionOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toLower();
}

}  // namespace

// Sorts a drop into accepted paths, in their dropped order, and rejected extensions, each listed
// once. Supported formats are matched without regard to case and must be given without a dot. With
// png supported, dropping a.PNG, b.txt, c.txt and a folder accepts a.PNG and the folder and
// rejects "txt"; with allowMultiple off, a.PNG alone is accepted.
DropFilterResult filterDroppedEntries(const QList<DroppedEntry>& entries, const QStringList& supportedFormats,
                                      bool allowMultiple)
{
    QStringList accepted;
    DropFilterResult result;
    QStringList formats;
    for (const QString& format : supportedFormats) {
        formats.append(format.toLower());
    }
    for (const DroppedEntry& entry : entries) {
        // Folders pass without an extension check, so the receiver has to look inside them itself.
        if (entry.isDirectory) {
            accepted.append(entry.path);
            continue;
        }
        const QString extension = extensionOfPath(entry.path);
        if (formats.contains(extension)) {
            accepted.append(entry.path);
        } else if (!result.rejectedExtensions.contains(extension)) {
            result.rejectedExtensions.append(extension);
        }
    }
    // Cut after the loop rather than stopping it early, so unsupported files later in the drop are
    // still reported.
    if (!allowMultiple && accepted.size() > 1) {
        accepted = accepted.mid(0, 1);
    }
    result.accepted = accepted;
    return result;
}

// Returns one of two fixed sets, and compactTitle differs between them; resizeEvent relies on that
// to tell them apart.
ImageDropZone::Metrics ImageDropZone::metricsFor(double width)
{
    if (Breakpoints::isCompact(width)) {
        return {20, 40, 16, 16, true};
    }
    return {24, 48, 24, 24, false};
}

ImageDropZone::ImageDropZone(Params params, AppFeedbackNotifier& feedback, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), feedback_(feedback), metrics_(metricsFor(width()))
{
    setObjectName(QStringLiteral("image_drop_zone"));
    setAcceptDrops(true);
    setAccessibleName(params_.title);
    setAccessibleDescription(params_.subtitle);

    // The frame and its content are one stage, drawn scaled while files are dragged over it. At
    // rest it is a little smaller than the zone, so the full drag scale still fits inside.
    auto* stage = new HookedWidget(this);
    stage_ = stage;
    auto* effect = new StageScaleEffect(stage_);
    // The effect is off while the scale is 1, so the stage at rest is painted the ordinary way.
    // The scale animation's handler switches it on and off.
    effect->setEnabled(false);
    stage_->setGraphicsEffect(effect);
    stage->onPaint = [this](QPainter& painter) {
        // A pen is centred on its path, so the frame is inset by half the border. The border is 1
        // + highlight_ wide: inset 0.5 at rest, 1 when fully lit.
        const double half = 0.5 + highlight_ / 2;  // the border sits inside the edge
        paintFrame(painter, QRectF(stage_->rect()).adjusted(half, half, -half, -half));
    };
    stage->onHover = [this](bool over) { setHovering(over); };

    scaleAnimation_.setDuration(kAnimationMs);
    scaleAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    scaleAnimation_.setStartValue(1.0);
    scaleAnimation_.setEndValue(1.0);
    connect(&scaleAnimation_, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant& value) {
        scale_ = value.toDouble();
        // The scale is set before the effect is switched, so the first enabled frame already uses
        // the new value.
        effect->setScale(scale_);
        effect->setEnabled(scale_ != 1.0);
    });
    highlightAnimation_.setDuration(kAnimationMs);
    highlightAnimation_.setStartValue(0.0);
    highlightAnimation_.setEndValue(0.0);
    connect(&highlightAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight_ = value.toDouble();
        // The frame is painted on the stage and the bubble's glow on the column, so a change of
        // highlight has to repaint both.
        stage_->update();
        column_->update();
    });

    stageLayout_ = columnLayout(stage_, 0);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    stageLayout_->addWidget(scroll);

    auto* column = new HookedWidget;
    column_ = column;
    column->setAutoFillBackground(false);
    column->onPaint = [this](QPainter& painter) { paintGlow(painter); };
    auto* layout = columnLayout(column_, {0, 0, 0, 0}, 0);
    // The spacers start at zero and are remembered in gaps_, because applyMetrics sets their
    // height whenever the metrics change.
    const auto gap = [this, layout] {
        auto* spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addSpacerItem(spacer);
        gaps_.append(spacer);
    };
    // Together with the stretch at the end this centres the content vertically when the zone is
    // taller than it; when it is shorter, the column scrolls.
    layout->addStretch(1);
    bubble_ = new IconBubble(params_.glyph);
    bubble_->setObjectName(QStringLiteral("image_drop_zone_bubble"));
    layout->addWidget(bubble_, 0, Qt::AlignHCenter);
    gap();
    // Both titles are built once and applyMetrics shows one of them, so crossing the width limit
    // needs no restyling.
    compactTitle_ = themedLabel(params_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
                                QStringLiteral("image_drop_zone_title_compact"));
    wideTitle_ = themedLabel(params_.title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700),
                             QStringLiteral("image_drop_zone_title"));
    for (QLabel* title : {compactTitle_, wideTitle_}) {
        title->setAlignment(Qt::AlignHCenter);
        layout->addWidget(title);
    }
    layout->addSpacing(8);
    auto* subtitle = themedLabel(params_.subtitle, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    subtitle->setAlignment(Qt::AlignHCenter);
    layout->addWidget(subtitle);
    gap();

    auto* buttons = new QWidget;
    auto* row = rowLayout(buttons, {0, 0, 0, 0}, 16);
    // The full label is kept beside the button, since the button's own text may be shortened
    // later.
    pickFilesLabel_ = tolvane::tr(QStringLiteral("image_tools.drop_zone.add_image"), QStringLiteral("Select image"));
    pickFiles_ = appButton(ButtonVariant::filled, pickFilesLabel_, QStringLiteral("image_drop_zone_pick_files"));
    setButtonGlyph(pickFiles_, QStringLiteral("add"));
    connect(pickFiles_, &QPushButton::clicked, this, [this] {
        if (params_.onPickFiles) {
            params_.onPickFiles();
        }
    });
    row->addWidget(pickFiles_);
    // The folder button exists only when there is a callback for it, which is why its click
    // handler calls onPickFolder without a test.
    if (params_.onPickFolder) {
        pickFolderLabel_ = tolvane::tr(QStringLiteral("image_tools.drop_zone.add_folder"), QStringLiteral("Select folder"));
        pickFolder_ = appButton(ButtonVariant::outlined, pickFolderLabel_, QStringLiteral("image_drop_zone_pick_folder"));
        setButtonGlyph(pickFolder_, QStringLiteral("folder_open"));
        connect(pickFolder_, &QPushButton::clicked, this, [this] { params_.onPickFolder(); });
        row->addWidget(pickFolder_);
    }
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    gap();

    auto* pill = new FormatsPill;
    auto* pillRow = rowLayout(pill, {12, 6, 12, 6}, 6);
    pillRow->addWidget(glyphLabel(QStringLiteral("info"), 16, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* hint = themedLabel(tolvane::tr(QStringLiteral("image_tools.drop_zone.supported_formats_hint"),
                                         QStringLiteral("Supported formats: {formats}"),
                                         {{QStringLiteral("formats"), params_.supportedFormats.join(QStringLiteral(", "))}}),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("image_drop_zone_formats"));
    pillRow->addWidget(hint, 1);
    pill->setText(hint);
    layout->addWidget(pill, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    scroll->setWidget(column_);

    // Has to come last, as it touches the bubble, both titles, the gaps and the layouts made
    // above. It is also needed here: resizeEvent applies metrics only when compactTitle changes,
    // so a zone that keeps its first kind would otherwise stay without any.
    applyMetrics(metrics_);
}

void ImageDropZone::handleDroppedEntries(const QList<DroppedEntry>& entries)
{
    // A drop is not followed by a drag-leave event, so the drag state is cleared here, before the
    // early return, or the zone would stay enlarged after an empty drop.
    setDragging(false);
    if (entries.isEmpty()) {
        return;
    }
    const DropFilterResult result = filterDroppedEntries(entries, params_.supportedFormats, params_.allowMultiple);
    // A mixed drop does both: the warning names the rejected extensions and the accepted files
    // still go on to the callback.
    if (!result.rejectedExtensions.isEmpty()) {
        feedback_.warning(tolvane::tr(QStringLiteral("image_tools.common.unsupported_format"),
                                      QStringLiteral("Unsupported format: {formats}"),
                                      {{QStringLiteral("formats"), result.rejectedExtensions.join(QStringLiteral(", "))}}));
    }
    if (!result.accepted.isEmpty() && params_.onFilesDropped) {
        params_.onFilesDropped(result.accepted);
    }
}

void ImageDropZone::setDragging(bool dragging)
{
    if (dragging == dragging_) {
        return;
    }
    dragging_ = dragging;
    scaleAnimation_.stop();
    // Starts from the scale shown now, so leaving halfway at 1.03 shrinks from 1.03 instead of
    // jumping to 1.05 first.
    scaleAnimation_.setStartValue(scale_);
    scaleAnimation_.setEndValue(dragging ? kDragScale : 1.0);
    scaleAnimation_.start();
    updateHighlight();
}

void ImageDropZone::setHovering(bool hovering)
{
    if (hovering == hovering_) {
        return;
    }
    hovering_ = hovering;
    updateHighlight();
}

// Dragging and hovering share one highlight. If a drag ends while the pointer still hovers, the
// target stays 1 and the running or finished animation is left as it is.
void ImageDropZone::updateHighlight()
{
    const double target = dragging_ || hovering_ ? 1.0 : 0.0;
    // The end value serves as the current target, even in the middle of a run.
    if (highlightAnimation_.endValue().toDouble() == target) {
        return;
    }
    highlightAnimation_.stop();
    highlightAnimation_.setStartValue(highlight_);
    highlightAnimation_.setEndValue(target);
    highlightAnimation_.start();
}

void ImageDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting is what lets the drag go on to a leave or a drop here. Content without URLs is
    // left unaccepted and does not light the zone.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        setDragging(true);
    }
}

void ImageDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragging(false);
}

void ImageDropZone::dropEvent(QDropEvent* event)
{
    QList<DroppedEntry> entries;
    for (const QUrl& url : event->mimeData()->urls()) {
        // URLs that are not local files are skipped. If none remain, the empty list still goes on,
        // because handleDroppedEntries also ends the drag state.
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            entries.append({path, QFileInfo(path).isDir()});
        }
    }
    event->acceptProposedAction();
    handleDroppedEntries(entries);
}

void ImageDropZone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Metrics metrics = metricsFor(event->size().width());
    if (metrics.compactTitle != metrics_.compactTitle) {
        // Metrics go first because the label fitting below reads frameInset from metrics_.
        applyMetrics(metrics);
    }
    elideButtonLabels();
    placeStage();
}

// The buttons share one row inside the frame; a label too long for its share ends with "…".
void ImageDropZone::elideButtonLabels()
{
    const int buttonCount = pickFolder_ ? 2 : 1;
    // The 16 must match the spacing of the button row built in the constructor. With an inset of
    // 20, a width of 360 leaves two buttons 360 - 40 - 16 = 304, or 152 each; a width too small
    // for the insets counts as 0.
    const int row = qMax(0, width() - 2 * metrics_.frameInset - (buttonCount - 1) * 16);
    const int share = row / buttonCount;
    const std::pair<QPushButton*, QString> buttons[] = {{pickFiles_, pickFilesLabel_}, {pickFolder_, pickFolderLabel_}};
    for (const auto& [button, label] : buttons) {
        if (!button)
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        // What the button needs besides its text. Both terms use the text shown at the moment, so
        // the difference holds when the label is already shortened.
        const int chrome = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
        // Shortened from the full label each time, so a wider zone brings the missing letters
        // back. The tooltip gives the whole label while it is cut and is cleared when it fits.
        button->setText(metrics.elidedText(label, Qt::ElideRight, qMax(0, share - chrome)));
        button->setToolTip(button->text() == label ? QString() : label);
    }
}

void ImageDropZone::applyMetrics(const Metrics& metrics)
{
    metrics_ = metrics;
    stageLayout_->setContentsMargins(metrics.frameInset, metrics.frameInset, metrics.frameInset, metrics.frameInset);
    // The cast holds because the constructor makes bubble_ an IconBubble.
    static_cast<IconBubble*>(bubble_)->setMetrics(metrics.iconSize, metrics.bubbleInset);
    for (QSpacerItem* spacer : gaps_) {
        spacer->changeSize(0, metrics.gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    compactTitle_->setVisible(metrics.compactTitle);
    wideTitle_->setVisible(!metrics.compactTitle);
    // Changing a spacer's size does not tell the layout; without this call the old gaps would stay
    // until something else triggered a new layout.
    column_->layout()->invalidate();
}

// Divides the zone by the full drag scale and centres the result. A zone of 420 by 210 gets a
// stage of 400 by 200 at (10, 5), which at 1.05 fills the zone exactly.
void ImageDropZone::placeStage()
{
    const QSizeF size = QSizeF(this->size()) / kDragScale;
    const QPointF topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    stage_->setGeometry(QRectF(topLeft, size).toRect());
}

void ImageDropZone::paintFrame(QPainter& painter, const QRectF& frame)
{
    const ThemeData& theme = themeOf(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = highlight_;
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    QColor from = theme.colorScheme.primaryContainer;
    QColor to = theme.colorScheme.secondaryContainer;
    from = scaledAlpha(from, t);
    to = scaledAlpha(to, t);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    // The border colour and width follow the highlight; the stage's paint hook insets the frame
    // for the same 1 + t, so the two must change together.
    paintRoundedBox(painter, frame, kRadius, gradient,
                    BorderSide{lerpColor(kit::dividerColor(theme), theme.colorScheme.primary, t), 1 + t});
}

// Painted by the column, not by the bubble, because a widget is clipped to its own rectangle and
// the glow spreads beyond it. The bubble's geometry is already in the column's coordinates.
void ImageDropZone::paintGlow(QPainter& painter)
{
    if (highlight_ <= 0) {
        return;
    }
    QColor glow = themeOf(this).colorScheme.primary;
    // The glow's alpha follows the highlight up to 0.3, so a half-lit zone has 0.15.
    glow.setAlphaF(0.3 * highlight_);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::paintSoftShadow(painter, QRectF(bubble_->geometry()), kBubbleRadius, glow, 20, 2);
}

// Builds a zone that hands over a single path. It replaces allowMultiple and onFilesDropped
// whatever the caller put there and keeps the other parameters, pick buttons included. Folders
// pass the filter too, so the path may name one. The zone is returned without a parent; the caller
// has to place it in a layout or own it.
ImageDropZone* ImageDropZone::forOneImage(Params params, std::function<void(const QString& path)> onChosen,
                                          AppFeedbackNotifier& feedback)
{
    params.allowMultiple = false;
    params.onFilesDropped = [onChosen = std::move(onChosen)](const QStringList& paths) {
        if (!paths.isEmpty() && onChosen) {
            onChosen(paths.first());
        }
    };
    return new ImageDropZone(std::move(params), feedback);
}

}  // namespace tolvane
