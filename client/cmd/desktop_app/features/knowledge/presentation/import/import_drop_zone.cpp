/*
 * Shows one of two stacked pages, the idle prompt with its buttons or a scanning spinner, on a
 * rounded frame that the widget paints itself. Drag events flip a flag that swaps icon and title
 * at once and starts an animation, whose progress blends the frame from its idle to its dragging
 * colours. Clicks and drops end in the callbacks given to the constructor. The owner switches the
 * scanning state; while it is on, clicks are ignored but drops still go through.
 */
#include "features/knowledge/presentation/import/import_drop_zone.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tolvane {

namespace {

constexpr int kLookMs = 200;
constexpr double kRadius = 12;

// Blends each channel linearly, alpha included: `t` = 0 gives `from`, 1 gives `to`. Between alpha
// 0.35 and 1, `t` = 0.5 gives 0.675. `t` is expected to lie within 0 and 1.
QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

ImportDropZone::ImportDropZone(std::function<void()> onPickFiles, std::function<void()> onPickFolder,
    std::function<void(const QStringList&)> onDrop, QWidget* parent)
    : QWidget(parent)
    , onPickFiles_(std::move(onPickFiles))
    , onDrop_(std::move(onDrop))
    , look_(new QVariantAnimation(this))
    , stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("kb_import_drop_zone"));
    setAcceptDrops(true);
    setAccessibleName(t("kb.import.drop_zone.name", "导入文件"));
    setAccessibleDescription(t("kb.import.drop_zone.action_hint", "点按选择文件，或拖放到此处"));
    setCursor(Qt::PointingHandCursor);
    look_->setDuration(kLookMs);
    // Each animation step only stores the blend position and requests a repaint; paintEvent
    // derives colours and border width from that number.
    connect(look_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        lookProgress_ = value.toDouble();
        update();
    });

    idle_ = new QWidget;
    auto* column = columnLayout(idle_, {24, 16, 24, 16}, 8);
    column->addStretch(1);
    icon_ = new QLabel;
    icon_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_);
    title_ = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("kb_import_drop_title"));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    auto* hint = themedLabel(t("kb.import.drop_zone.formats", "支持 PDF、Word、Excel、PPT、图片、文本等格式"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    auto* buttons = rowLayout(12);
    buttons->addStretch(1);
    pickFiles_ = appButton(ButtonVariant::outlined, t("kb.import.drop_zone.select_files", "选择文件"), QStringLiteral("kb_import_pick_files"));
    setButtonGlyph(pickFiles_, QStringLiteral("insert_drive_file"));
    connect(pickFiles_, &QPushButton::clicked, this, [this] {
        if (!scanning_)
            onPickFiles_();
    });
    buttons->addWidget(pickFiles_);
    pickFolder_ = appButton(ButtonVariant::outlined, t("kb.import.drop_zone.select_folder", "选择文件夹"), QStringLiteral("kb_import_pick_folder"));
    setButtonGlyph(pickFolder_, QStringLiteral("folder_open"));
    // The folder callback lives in this connection alone, since nothing else uses it. The file
    // callback is a member because a click on the zone itself calls it too.
    connect(pickFolder_, &QPushButton::clicked, this, [this, onPickFolder = std::move(onPickFolder)] {
        if (!scanning_)
            onPickFolder();
    });
    buttons->addWidget(pickFolder_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    // A stacked layout shows the first page added to it, so adding the idle page before the busy
    // one makes it the starting page.
    stack_->addWidget(idle_);

    busy_ = new QWidget;
    auto* busyColumn = new QVBoxLayout(busy_);
    busyColumn->addStretch(1);
    busyColumn->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    auto* scanningText = themedLabel(t("kb.import.drop_zone.scanning", "正在扫描文件..."), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("kb_import_scanning"));
    scanningText->setAlignment(Qt::AlignCenter);
    busyColumn->addWidget(scanningText);
    busyColumn->addStretch(1);
    stack_->addWidget(busy_);
    // The icon and the title are still empty up to here; this first call fills them for the idle
    // state.
    syncLook();
}

// Can be called repeatedly with the same value, as the dialog does on each refresh of its list.
// The drag state is left alone.
void ImportDropZone::setScanning(bool scanning)
{
    scanning_ = scanning;
    stack_->setCurrentWidget(scanning ? busy_ : idle_);
    setCursor(scanning ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void ImportDropZone::setDragging(bool dragging)
{
    // Repeated calls with the same state must not restart the animation.
    if (dragging == dragging_)
        return;
    dragging_ = dragging;
    look_->stop();
    // Starts from the current blend, not from an end point, so a reversal does not jump: a drag
    // that leaves at 0.4 fades from 0.4 to 0.
    look_->setStartValue(lookProgress_);
    look_->setEndValue(dragging ? 1.0 : 0.0);
    look_->start();
    syncLook();
}

// Follows the flag, not the animation, so icon and title change at once while the frame is still
// fading.
void ImportDropZone::syncLook()
{
    const ThemeData& theme = themeOf(this);
    const QColor primary = theme.colorScheme.primary;
    // The pixmap is made for the screen's pixel ratio so that the glyph stays sharp on scaled
    // displays.
    icon_->setPixmap(glyphPixmap(dragging_ ? QStringLiteral("file_download") : QStringLiteral("cloud_upload"), 48,
        dragging_ ? primary : theme.colorScheme.onSurfaceVariant, devicePixelRatioF()));
    title_->setText(dragging_ ? t("kb.import.drop_zone.drop_to_add", "松开以添加文件") : t("kb.import.drop_zone.drag_here", "拖放文件或文件夹到此处"));
    setLabelColor(title_, dragging_ ? primary : QColor());
}

void ImportDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Leaving the event unaccepted tells Qt that this drag is unwanted here, so plain text, for
    // example, neither highlights the zone nor can be dropped.
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragging(true);
}

void ImportDropZone::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    setDragging(false);
}

void ImportDropZone::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the dragging look has to be ended here.
    setDragging(false);
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses and other non-local URLs are skipped: a drop of one file and one web link
        // reports just the file's path. If no path remains, the callback is not called.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    if (!paths.isEmpty())
        onDrop_(paths);
}

void ImportDropZone::mouseReleaseEvent(QMouseEvent* event)
{
    // Testing the position on release lets the user call off a click by moving out of the zone
    // before letting go. Presses on the two buttons are handled by the buttons and do not end up
    // here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !scanning_)
        onPickFiles_();
}

void ImportDropZone::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QColor idleFill = theme.colorScheme.surfaceContainerHighest;
    idleFill.setAlphaF(0.35F);
    QColor idleBorder = theme.colorScheme.outlineVariant;
    const QColor fill = mix(idleFill, theme.colorScheme.primaryContainer, lookProgress_);
    const QColor border = mix(idleBorder, theme.colorScheme.primary, lookProgress_);
    // The border grows from 1 pixel when idle to 2 while dragging.
    const double width = 1 + lookProgress_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, width));
    painter.setBrush(fill);
    // A pen is centred on its path, so the rectangle shrinks by half the pen width; at width 2 the
    // inset of 1 keeps the outer half of the stroke from being cut off.
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
}

} // namespace tolvane
