/*
 * Encodes one barcode per input, keeps the bars in unscaled positions and paints them at whatever
 * scale the widget has. setInput runs the encoder and records a refusal; shows() derives the view
 * from the input and that record, and both the size hint and the painting follow it. One factor
 * shrinks width, height and text together at paint time, so a resize needs no new encoding.
 */
#include "features/image_tools/presentation/pages/image_barcode/barcode_preview.h"

#include "core/widgets/cards/soft_shadow.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_text.h"
#include "core/theme/theme_data.h"
#include "core/utils/app_errors.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tolvane {

BarcodePreviewCard::BarcodePreviewCard(std::function<void(const QString&)> onEncodeError, QWidget* parent)
    : QWidget(parent), onEncodeError_(std::move(onEncodeError))
{
    setObjectName(QStringLiteral("barcode_preview"));
    watchTheme(this, [this] { update(); });
    // An empty input, so the hint view stands until the owner sends its first real one.
    setInput({});
}

void BarcodePreviewCard::setInput(const BarcodePreviewInput& input)
{
    input_ = input;
    // Bars and refusal belong to the previous input. Clearing both first means that a throwing
    // encoder leaves no old bars behind.
    bars_.clear();
    encodeError_.reset();
    // With an error already stored by the page the encoder is not run, so the page's echo of a
    // refusal does not report it a second time.
    if (!input_.content.isEmpty() && !input_.error) {
        try {
            bars_ = ImageBarcodeService::layoutBars(input_.content, ImageBarcodeService::barcodeForType(input_.type),
                                                    input_.width);
        } catch (const AppError& error) {
            encodeError_ = publicErrorMessage(error);
        }
        if (encodeError_ && onEncodeError_) {
            // setInput is called from the page's own redraw, and the callback redraws again; the
            // zero timer keeps one from running inside the other.
            QPointer<BarcodePreviewCard> self(this);
            const QString message = *encodeError_;
            QTimer::singleShot(0, this, [self, message] {
                if (self) {
                    self->onEncodeError_(message);
                }
            });
        }
    }
    updateGeometry();
    update();
}

BarcodePreviewCard::Shows BarcodePreviewCard::shows() const
{
    // An error wins over empty content, and either source is enough.
    if (input_.error || encodeError_) {
        return Shows::error;
    }
    return input_.content.isEmpty() ? Shows::empty : Shows::code;
}

QString BarcodePreviewCard::shownError() const
{
    // The page's message goes first; the card's own covers the turn before the page has stored it,
    // and owners that passed no callback.
    if (input_.error) {
        return errorText_(*input_.error);
    }
    return encodeError_ ? errorText_(*encodeError_) : QString();
}

QSizeF BarcodePreviewCard::viewSize() const
{
    double height = input_.height;
    if (shows() == Shows::code && input_.showText) {
        // Only the code view needs room for the text line: a height of 100 becomes 109 plus the
        // text's pixel size.
        height += kTextGap + ImageBarcodeService::kTextPixelSize + 4;
    }
    return {double(input_.width), height};
}

QSize BarcodePreviewCard::sizeHint() const
{
    const QSizeF view = viewSize();
    // paintEvent takes off the same padding and 24 px of margin, so at this size the scale is 1: a
    // width of 300 asks for 300 + 40 + 24 = 364.
    return QSize(int(std::ceil(view.width())) + 2 * kPadding + 24, int(std::ceil(view.height())) + 2 * kPadding + 24);
}

QSize BarcodePreviewCard::minimumSizeHint() const
{
    return {160, 100};
}

void BarcodePreviewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // The card fits the pane but never grows past its content; the view scales down with it.
    const QSizeF view = viewSize();
    // With enough height, a widget 214 px wide gives (214 - 24 - 40) / 300 = 0.5 for a 300 px
    // barcode. A widget smaller than its margins gives a negative scale, which the next line turns
    // into an empty area.
    const double scale = std::min({1.0, (width() - 24 - 2.0 * kPadding) / view.width(),
                                   (height() - 24 - 2.0 * kPadding) / view.height()});
    const QSizeF shown(std::max(0.0, view.width() * scale), std::max(0.0, view.height() * scale));
    const QSizeF cardSize(shown.width() + 2 * kPadding, shown.height() + 2 * kPadding);
    const QRectF card(QPointF((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2), cardSize);
    paintSoftShadow(painter, card, 12, QColor(0, 0, 0, 26), 16, 0, QPointF(0, 4));
    QPainterPath rounded;
    rounded.addRoundedRect(card, 12, 12);
    painter.fillPath(rounded, input_.background);
    const QRectF area(card.topLeft() + QPointF(kPadding, kPadding), shown);

    if (shows() != Shows::code) {
        const bool empty = shows() == Shows::empty;
        const QColor color = empty ? theme.colorScheme.onSurfaceVariant : statusVisualOf(theme).error;
        const double glyph = empty ? 40 : 32;
        const QString text = empty ? t("image_tools.barcode.empty_content", "请输入条形码内容")
                                   : shownError();
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        // Measured with the flags it is drawn with, so the wrapping is the same and glyph, gap and
        // text can be centred as one block.
        const QRectF textBox = QFontMetricsF(font).boundingRect(area, Qt::AlignHCenter | Qt::TextWordWrap, text);
        const double total = glyph + 8 + textBox.height();
        const double top = area.center().y() - total / 2;
        painter.drawPixmap(QPointF(area.center().x() - glyph / 2, top),
                           glyphPixmap(empty ? QStringLiteral("view_week") : QStringLiteral("error_outline"), glyph, color,
                                       devicePixelRatioF()));
        painter.setPen(color);
        painter.drawText(QRectF(area.left(), top + glyph + 8, area.width(), textBox.height() + 2),
                         Qt::AlignHCenter | Qt::TextWordWrap, text);
        return;
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    const double barHeight = input_.height * scale;
    for (const BarcodeBar& bar : bars_) {
        // Both edges are rounded from their own positions, so rounding errors do not add up along
        // the code. At scale 0.5, counted from the area's left edge, a bar at 3 with width 3 runs
        // from 2 to 3.
        const double left = std::round(area.left() + bar.left * scale);
        const double right = std::round(area.left() + (bar.left + bar.width) * scale);
        painter.fillRect(QRectF(QPointF(left, std::round(area.top())), QPointF(right, std::round(area.top() + barHeight))),
                         input_.foreground);
    }
    if (input_.showText) {
        QFont font(QStringLiteral("Liberation Sans"));
        // A font's pixel size must be above zero, hence the floor of 1 for very small scales.
        font.setPixelSize(std::max(1, int(std::round(ImageBarcodeService::kTextPixelSize * scale))));
        painter.setFont(font);
        painter.setPen(input_.foreground);
        painter.drawText(QRectF(area.left(), area.top() + barHeight + kTextGap * scale, area.width(), area.height()),
                         Qt::AlignHCenter | Qt::AlignTop, input_.content);
    }
}

}  // namespace tolvane
