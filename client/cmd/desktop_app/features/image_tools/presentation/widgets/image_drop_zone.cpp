#include "features/image_tools/presentation/widgets/image_drop_zone.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kAnimationMs = 200;
constexpr double kDragScale = 1.05;
constexpr double kRadius = 24;

QString extensionOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toLower();
}

}  // namespace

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
    if (!allowMultiple && accepted.size() > 1) {
        accepted = accepted.mid(0, 1);
    }
    result.accepted = accepted;
    return result;
}

ImageDropZone::ImageDropZone(Params params, AppFeedbackNotifier& feedback, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), feedback_(feedback)
{
    setObjectName(QStringLiteral("image_drop_zone"));
    setAcceptDrops(true);
    setAccessibleName(params_.title);
    setAccessibleDescription(params_.subtitle);
    scaleAnimation_.setDuration(kAnimationMs);
    scaleAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&scaleAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scale_ = value.toDouble();
        update();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);
    auto* bubble = kit::iconBadge(params_.glyph, 48, 20);
    column->addWidget(bubble, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* title = themedLabel(params_.title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* subtitle = themedLabel(params_.subtitle, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(subtitle);
    column->addSpacing(24);

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    pickFiles_ = appButton(ButtonVariant::filled,
                           tolvane::tr(QStringLiteral("image_tools.drop_zone.add_image"), QStringLiteral("Select image")),
                           QStringLiteral("image_drop_zone_pick_files"));
    setButtonGlyph(pickFiles_, QStringLiteral("add"));
    connect(pickFiles_, &QPushButton::clicked, this, [this] {
        if (params_.onPickFiles) {
            params_.onPickFiles();
        }
    });
    row->addWidget(pickFiles_);
    if (params_.onPickFolder) {
        pickFolder_ = appButton(ButtonVariant::outlined,
                                tolvane::tr(QStringLiteral("image_tools.drop_zone.add_folder"), QStringLiteral("Select folder")),
                                QStringLiteral("image_drop_zone_pick_folder"));
        setButtonGlyph(pickFolder_, QStringLiteral("folder_open"));
        connect(pickFolder_, &QPushButton::clicked, this, [this] { params_.onPickFolder(); });
        row->addWidget(pickFolder_);
    }
    column->addWidget(buttons, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* hint = themedLabel(tolvane::tr(QStringLiteral("image_tools.drop_zone.supported_formats_hint"),
                                         QStringLiteral("Supported formats: {formats}"),
                                         {{QStringLiteral("formats"), params_.supportedFormats.join(QStringLiteral(", "))}}),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("image_drop_zone_formats"));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addStretch(1);
}

void ImageDropZone::handleDroppedEntries(const QList<DroppedEntry>& entries)
{
    setDragging(false);
    if (entries.isEmpty()) {
        return;
    }
    const DropFilterResult result = filterDroppedEntries(entries, params_.supportedFormats, params_.allowMultiple);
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
    scaleAnimation_.setStartValue(scale_);
    scaleAnimation_.setEndValue(dragging ? kDragScale : 1.0);
    scaleAnimation_.start();
    update();
}

void ImageDropZone::dragEnterEvent(QDragEnterEvent* event)
{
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
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            entries.append({path, QFileInfo(path).isDir()});
        }
    }
    event->acceptProposedAction();
    handleDroppedEntries(entries);
}

void ImageDropZone::enterEvent(QEnterEvent*)
{
    hovering_ = true;
    update();
}

void ImageDropZone::leaveEvent(QEvent*)
{
    hovering_ = false;
    update();
}

void ImageDropZone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int inset = width() < kit::kCompactWidth ? 20 : 24;
    layout()->setContentsMargins(inset, inset, inset, inset);
}

void ImageDropZone::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At rest the frame sits inside the area, so the drag scale has room to grow into.
    const QRectF full = QRectF(rect()).adjusted(8, 8, -8, -8);
    const QSizeF size = full.size() / kDragScale * scale_;
    const QRectF frame(full.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const bool active = dragging_ || hovering_;
    if (active) {
        QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
        gradient.setColorAt(0, theme.colorScheme.primaryContainer);
        gradient.setColorAt(1, theme.colorScheme.secondaryContainer);
        paintRoundedBox(painter, frame, kRadius, gradient, BorderSide{theme.colorScheme.primary, 2});
    } else {
        paintRoundedBox(painter, frame, kRadius, Qt::transparent, BorderSide{kit::dividerColor(theme), 1});
    }
}

}  // namespace tolvane
