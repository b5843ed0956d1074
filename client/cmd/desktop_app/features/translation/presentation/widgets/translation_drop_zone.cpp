/*
 * Paints a dashed drop target and reports picked or dropped files through two callbacks. The drag
 * events drive one flag: setDragging stores it, refreshes icon and title and requests a repaint,
 * and paintEvent derives fill and border from the same flag. Theme changes reuse setDragging with
 * the flag unchanged.
 */
#include "features/translation/presentation/widgets/translation_drop_zone.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kRadius = 16;
constexpr double kIconSize = 56;
} // namespace

TranslationDropZone::TranslationDropZone(Texts texts, std::function<void()> onPick,
    std::function<void(const QStringList&)> onDrop, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), onDrop_(std::move(onDrop))
{
    // Without this Qt delivers no drag or drop events to the widget.
    setAcceptDrops(true);
    auto* column = columnLayout(this, {24, 24, 24, 24});
    column->addStretch(1);
    icon_ = new QLabel;
    icon_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    title_ = themedLabel(texts_.idleTitle, styleLook(&TextTheme::titleMedium, onSurface()));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    auto* hint = themedLabel(texts_.hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addSpacing(12);
    auto* pick = appButton(ButtonVariant::tonal, texts_.buttonLabel, texts_.buttonKey);
    setButtonGlyph(pick, QStringLiteral("folder_open"));
    // The pick callback lives only in this connection, unlike onDrop_, which the drop event needs
    // later. Either may be empty.
    connect(pick, &QPushButton::clicked, this, [onPick = std::move(onPick)] {
        if (onPick) {
            onPick();
        }
    });
    column->addWidget(pick, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The icon is a pixmap rendered in a theme colour, so it has to be drawn anew for another
    // theme; passing the current flag keeps the drag look.
    watchTheme(this, [this] { setDragging(dragging_); });
}

void TranslationDropZone::setDragging(bool dragging)
{
    dragging_ = dragging;
    const auto& scheme = themeOf(this).colorScheme;
    icon_->setPixmap(glyphPixmap(dragging ? QStringLiteral("download") : texts_.idleGlyph, kIconSize,
        dragging ? scheme.primary : scheme.onSurfaceVariant, devicePixelRatioF()));
    title_->setText(dragging ? texts_.draggingTitle : texts_.idleTitle);
    // Border and fill are painted by hand, so changing the labels alone would leave them in the
    // old look.
    update();
}

void TranslationDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Web links count as URLs too and are accepted here; they are sorted out at the drop. A drag
    // that is not accepted on entry brings no drop event.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        setDragging(true);
    }
}

void TranslationDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragging(false);
}

void TranslationDropZone::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the drag look must be ended here.
    setDragging(false);
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    if (onDrop_) {
        // The list holds local files only: two files and one web link give two paths, and links
        // alone give an empty list, which is still handed over.
        onDrop_(paths);
    }
}

void TranslationDropZone::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = dragging_ ? scheme.primary : scheme.surfaceContainerLow;
    fill.setAlphaF(dragging_ ? 0.08 : 1.0);
    QPen pen(dragging_ ? scheme.primary : scheme.outlineVariant, dragging_ ? 2 : 1, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(fill);
    // The pen straddles the outline, so a 2 px border reaches 1 px outward. The inset keeps it
    // inside the widget: 100×50 is drawn as 98×48 from (1, 1).
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
}

} // namespace tolvane
