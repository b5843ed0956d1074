/*
 * Draws the drop area and sorts out what is dropped on it. A drag that carries URLs sets
 * dragging_, which switches the painting to the accent colour; leaving or dropping clears it. A
 * drop runs from dropEvent through handleDroppedPaths and acceptDroppedPaths to the owner's
 * onFilesDropped, while a left click goes straight to onTap. Extensions are tested only at the
 * drop, so a drag of unsuitable files is highlighted as well.
 */
#include "features/document_tools/presentation/widgets/document_drop_zone.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/dropped_local_files.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane::document_tools {

namespace {

constexpr double kRadius = 20;
constexpr double kIconSize = 40;
constexpr int kBubblePadding = 20;

}  // namespace

QStringList acceptDroppedPaths(const QStringList& paths, const QStringList& allowedExtensions)
{
    if (allowedExtensions.isEmpty()) {
        return paths;
    }
    // Lowered once here, and each path's ending below, so case does not matter. Entries must come
    // without a dot: ".pdf" would match nothing.
    QStringList allowed;
    for (const QString& extension : allowedExtensions) {
        allowed.append(extension.toLower());
    }
    QStringList accepted;
    for (const QString& path : paths) {
        // "report.final.PDF" ends in the piece "PDF" and passes for "pdf"; "README" is a single
        // piece and is refused. The whole path is split, so "/a.b/file" yields "b/file", which is
        // no extension in the list.
        const QStringList pieces = path.split(QLatin1Char('.'));
        if (pieces.size() > 1 && allowed.contains(pieces.last().toLower())) {
            accepted.append(path);
        }
    }
    return accepted;
}

// The body reads params_ throughout, because the argument has already been moved from.
DocumentDropZone::DocumentDropZone(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setAcceptDrops(true);
    setMinimumHeight(kMinimumHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(params_.title);
    setAccessibleDescription(params_.subtitle);
    auto* column = columnLayout(this, {24, 24, 24, 24}, 12);
    // This stretch and the one at the end share the spare height and keep the content centred.
    column->addStretch(1);
    const QColor accent = params_.accentColor;
    auto* bubble = glyphLabel(params_.glyph, kIconSize, [accent](const ThemeData&) { return accent; });
    bubble->setContentsMargins(kBubblePadding, kBubblePadding, kBubblePadding, kBubblePadding);
    // The radius is 40 / 2 + 20 = 40, half of the glyph size plus both paddings, which rounds the
    // bubble into a circle. An alpha of 26 out of 255 is about a tenth.
    bubble->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,26); border-radius: %4px;")
                              .arg(accent.red())
                              .arg(accent.green())
                              .arg(accent.blue())
                              .arg(int(kIconSize / 2 + kBubblePadding)));
    column->addWidget(bubble, 0, Qt::AlignHCenter);
    auto* title = themedLabel(params_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* subtitle = themedLabel(params_.subtitle, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    // With no restriction there is nothing to list, so the row and its gap are left out.
    if (!params_.allowedExtensions.isEmpty()) {
        auto* chips = rowLayout(8);
        chips->addStretch(1);
        for (const QString& extension : params_.allowedExtensions) {
            auto* chip = themedLabel(extension.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant(), 1.0, 600));
            chip->setContentsMargins(8, 2, 8, 2);
            chip->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,20); border-radius: 6px;")
                                    .arg(accent.red())
                                    .arg(accent.green())
                                    .arg(accent.blue()));
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    }
    column->addStretch(1);
}

void DocumentDropZone::handleDroppedPaths(const QStringList& paths)
{
    // Qt sends no leave event after a drop, so the highlight must be ended here, even when every
    // path is refused.
    dragging_ = false;
    update();
    const QStringList accepted = acceptDroppedPaths(paths, params_.allowedExtensions);
    if (!accepted.isEmpty() && params_.onFilesDropped) {
        // The owner is called last, and only with at least one path; no member is touched
        // afterwards.
        params_.onFilesDropped(accepted);
    }
}

void DocumentDropZone::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = dragging_ ? 2.0 : 1.5;
    // A pen is centred on its path, so half its width would fall outside the widget. The frame is
    // inset by that half: 1 pixel for the 2.0 border, 0.75 for the 1.5 one.
    const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath path;
    path.addRoundedRect(frame, kRadius, kRadius);
    if (dragging_) {
        QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
        gradient.setColorAt(0, withAlpha(params_.accentColor, 0.15));
        gradient.setColorAt(1, withAlpha(params_.accentColor, 0.05));
        painter.fillPath(path, gradient);
        painter.setPen(QPen(params_.accentColor, border));
    } else {
        painter.fillPath(path, theme.colorScheme.surfaceContainerLow);
        painter.setPen(QPen(withAlpha(theme.colorScheme.outlineVariant, 0.5), border));
    }
    painter.drawPath(path);
}

void DocumentDropZone::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the area cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && params_.onTap) {
        params_.onTap();
    }
}

void DocumentDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Without URLs the event is not accepted and the look stays as it is.
    if (event->mimeData()->hasUrls()) {
        dragging_ = true;
        update();
        event->acceptProposedAction();
    }
}

void DocumentDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    dragging_ = false;
    update();
}

void DocumentDropZone::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedLocalFilePaths(event->mimeData());
    // Accepted before the filter runs, so a drop whose files are all refused still counts as
    // taken.
    event->acceptProposedAction();
    handleDroppedPaths(paths);
}

}  // namespace tolvane::document_tools
