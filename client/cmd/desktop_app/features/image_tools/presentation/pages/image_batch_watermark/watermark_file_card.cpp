#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_card.h"

#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int kThumbnailSide = 360;
constexpr int kFooterHeight = 44;

QImage loadThumbnail(const QString& path)
{
    return readShownPicture(path, {.box = {kThumbnailSide, kThumbnailSide}, .fit = PictureFit::cover});
}

// A file removed and added again, or listed on another page visit, is read once per path.
QHash<QString, QImage>& thumbnailCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

constexpr int kCachedThumbnails = 400;

}  // namespace

WatermarkFileCard::WatermarkFileCard(BatchWatermarkFile file, int index, std::optional<int> referenceWidth,
                                     std::optional<int> referenceHeight, bool isProcessing,
                                     std::function<void(int)> onRemove, QWidget* parent)
    : QWidget(parent)
{
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("watermark_file_remove"));
    remove_->setToolTip(tolvane::tr(QStringLiteral("image_tools.common.remove"), QStringLiteral("删除")));
    remove_->setAccessibleName(remove_->toolTip());
    remove_->setIcon(QIcon(glyphPixmap(QStringLiteral("close"), 18, Qt::white)));
    remove_->setFixedSize(28, 28);
    remove_->setCursor(Qt::PointingHandCursor);
    remove_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,128); border: none; border-radius: 14px; }"));
    remove_->move(4, 4);
    connect(remove_, &QToolButton::clicked, this, [this, onRemove = std::move(onRemove)] {
        if (onRemove) {
            onRemove(index_);
        }
    });
    setFile(std::move(file), index, referenceWidth, referenceHeight, isProcessing);
    const QString path = file_.path;
    const auto cached = thumbnailCache().constFind(path);
    if (cached != thumbnailCache().constEnd()) {
        thumbnail_ = *cached;
        thumbnailFailed_ = thumbnail_.isNull();
    } else {
        launchGuarded(this, runOnWorker([path] { return loadThumbnail(path); }), [this, path](QImage image) {
            if (thumbnailCache().size() >= kCachedThumbnails) {
                thumbnailCache().clear();
            }
            thumbnailCache().insert(path, image);
            thumbnail_ = std::move(image);
            thumbnailFailed_ = thumbnail_.isNull();
            update();
        });
    }
}

void WatermarkFileCard::setFile(BatchWatermarkFile file, int index, std::optional<int> referenceWidth,
                                std::optional<int> referenceHeight, bool isProcessing)
{
    file_ = std::move(file);
    index_ = index;
    referenceWidth_ = referenceWidth;
    referenceHeight_ = referenceHeight;
    setObjectName(QStringLiteral("watermark_file_card_%1").arg(index));
    setAccessibleName(file_.name);
    remove_->setVisible(!isProcessing);
    showSpinner();
    update();
}

void WatermarkFileCard::showSpinner()
{
    const bool turning = file_.status == QLatin1String("processing");
    if (turning && !spinner_) {
        spinner_ = new QTimer(this);
        connect(spinner_, &QTimer::timeout, this, [this] {
            spin_ = (spin_ + 30) % 360;
            update();
        });
    }
    if (!spinner_) {
        return;
    }
    if (turning && !spinner_->isActive()) {
        spinner_->start(80);
    } else if (!turning) {
        spinner_->stop();
    }
}

bool WatermarkFileCard::isMismatched() const
{
    return referenceWidth_ && referenceHeight_ && (file_.width != *referenceWidth_ || file_.height != *referenceHeight_);
}

QColor WatermarkFileCard::borderColor() const
{
    const StatusVisualTheme& status = statusVisual(this);
    if (isMismatched()) {
        return status.warning;
    }
    if (file_.status == QLatin1String("success")) {
        return status.success;
    }
    if (file_.status == QLatin1String("failed")) {
        return themeOf(this).colorScheme.error;
    }
    return dividerColor(themeOf(this));
}

double WatermarkFileCard::borderWidth() const
{
    return isMismatched() || file_.status != QLatin1String("pending") ? 2 : 1;
}

QString WatermarkFileCard::sizeText() const
{
    return QStringLiteral("%1 x %2").arg(file_.width).arg(file_.height);
}

void WatermarkFileCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (remove_) {
        remove_->raise();
    }
}

void WatermarkFileCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const StatusVisualTheme& status = statusVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addRoundedRect(card, 11, 11);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(card, cardColor(theme));
    const QRectF thumb(card.left(), card.top(), card.width(), card.height() - kFooterHeight);
    if (!thumbnail_.isNull()) {
        const QSizeF scaled = QSizeF(thumbnail_.size()).scaled(thumb.size(), Qt::KeepAspectRatioByExpanding);
        painter.setClipRect(thumb, Qt::IntersectClip);
        painter.drawImage(QRectF(thumb.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), thumbnail_);
        painter.setClipPath(clip);
    } else {
        painter.fillRect(thumb, semanticColors(this).surfaceMuted);
        if (thumbnailFailed_) {
            painter.drawPixmap(thumb.center() - QPointF(16, 16),
                               glyphPixmap(QStringLiteral("broken_image"), 32, status.neutral, devicePixelRatioF()));
        }
    }
    // Footer: name over size.
    QFont name = font();
    name.setPixelSize(12);
    painter.setFont(name);
    painter.setPen(theme.colorScheme.onSurface);
    const QRectF footer(card.left() + 8, thumb.bottom() + 6, card.width() - 16, kFooterHeight - 12);
    painter.drawText(QRectF(footer.left(), footer.top(), footer.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(file_.name, Qt::ElideRight, int(footer.width())));
    QFont size = font();
    size.setPixelSize(11);
    painter.setFont(size);
    QColor muted = theme.colorScheme.onSurface;
    muted.setAlphaF(0.6);
    painter.setPen(isMismatched() ? status.warning : muted);
    painter.drawText(QRectF(footer.left(), footer.top() + 18, footer.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                     sizeText());
    if (file_.status == QLatin1String("processing")) {
        painter.fillRect(card, QColor(0, 0, 0, 128));
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        const QRectF ring(card.center() - QPointF(14, 14), QSizeF(28, 28));
        painter.drawArc(ring, -spin_ * 16, 270 * 16);
    }
    painter.restore();
    if (file_.status == QLatin1String("success") || file_.status == QLatin1String("failed")) {
        const bool ok = file_.status == QLatin1String("success");
        const QRectF badge(card.right() - 8 - 24, card.top() + 8, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ok ? status.success : theme.colorScheme.error);
        painter.drawEllipse(badge);
        painter.drawPixmap(badge.center() - QPointF(8, 8),
                           glyphPixmap(ok ? QStringLiteral("check") : QStringLiteral("close"), 16,
                                       ok ? theme.colorScheme.onPrimary : theme.colorScheme.onError, devicePixelRatioF()));
    }
    paintRoundedBox(painter, card, 12, Qt::transparent, BorderSide{borderColor(), borderWidth()});
}

}  // namespace tolvane
