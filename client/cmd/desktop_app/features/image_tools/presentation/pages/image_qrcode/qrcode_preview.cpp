/*
 * Paints the QR code live on a rounded card, or a glyph with a message when the content is empty
 * or cannot be encoded. setInput() encodes at once on the calling thread and stores the modules,
 * which paintEvent() draws at whatever size the widget has. The logo is read separately on a
 * worker and painted over the code when it arrives. shows() decides between the three displays.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_preview.h"

#include "core/widgets/cards/soft_shadow.h"
#include "core/image_codec/raster/raster_image.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tolvane {

namespace {

// The limits fit together: 320 less a padding of 20 on both sides is 280, and less a margin of 10
// on both sides leaves 260 for the symbol itself.
constexpr double kMaxCardSide = 320;
constexpr double kCardPadding = 20;
constexpr double kMaxViewSide = 280;
constexpr double kViewMargin = 10;

}  // namespace

QrPreviewCard::QrPreviewCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("qrcode_preview"));
    setMinimumSize(200, 200);
    watchTheme(this, [this] { update(); });
    setInput({});
}

// The largest square card for a pane, from 0 to 320. A pane of 200 by 200 has insets of 16 at the
// sides and 4 above and below, so min(168, 192) gives 168.
double QrPreviewCard::cardSideFor(QSizeF pane)
{
    const double sideInset = pane.width() < 600 ? 16 : 32;
    const double topInset = pane.height() >= 400 ? sideInset : 4;
    // An unbounded pane counts as just large enough for the full card, so taking the insets off
    // again gives exactly 320.
    const double width = pane.width() >= QWIDGETSIZE_MAX ? kMaxCardSide + 2 * sideInset : pane.width();
    const double height = pane.height() >= QWIDGETSIZE_MAX ? kMaxCardSide + 2 * topInset : pane.height();
    return std::clamp(std::min(width - 2 * sideInset, height - 2 * topInset), 0.0, kMaxCardSide);
}

double QrPreviewCard::viewSideFor(double cardSide)
{
    // A card of 168 leaves 128 for the view; a card smaller than its padding gives 0, not a
    // negative side.
    return std::clamp(cardSide - 2 * kCardPadding, 0.0, kMaxViewSide);
}

void QrPreviewCard::setInput(const QrPreviewInput& input)
{
    input_ = input;
    // Cleared before encoding, so that a failure leaves no modules of the previous content behind.
    modules_ = {};
    invalid_ = false;
    if (!input_.content.isEmpty()) {
        try {
            modules_ = ImageQrcodeRenderService::encode(input_.content, input_.level);
        } catch (...) {
            // Content that cannot be encoded is an ordinary state while typing, so the exception
            // ends here as a flag and shows() turns it into the error display.
            invalid_ = true;
        }
    }
    // Changes of colour, content or size ratio keep the logo already loaded; a new path alone
    // causes a read.
    if (input_.logoPath != loadedLogo_) {
        loadLogo();
    }
    update();
}

QrPreviewCard::Shows QrPreviewCard::shows() const
{
    if (input_.content.isEmpty()) {
        return Shows::empty;
    }
    return invalid_ ? Shows::invalid : Shows::code;
}

// The logo is read on a worker; only the newest request is kept.
void QrPreviewCard::loadLogo()
{
    // Recorded before the read, whatever its outcome, so a file that fails to load is not tried
    // again on each later setInput().
    loadedLogo_ = input_.logoPath;
    logo_ = {};
    const int ticket = ++logoTicket_;
    if (!input_.logoPath) {
        return;
    }
    const QString path = *input_.logoPath;
    launchGuarded(this, runOnWorker([path] {
                      return readBoundedPicture(path, kPreviewAllocationLimitMb, PictureFormatBy::nameThenContent);
                  }),
                  [this, ticket](QImage image) {
                      // A read started for an earlier path holds a lower ticket and is ignored. A
                      // failed read of the newest path stores a null image, which paintEvent()
                      // skips.
                      if (ticket == logoTicket_) {
                          logo_ = std::move(image);
                          update();
                      }
                  });
}

void QrPreviewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    const double side = cardSideFor(QSizeF(size()));
    const QRectF card(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    paintSoftShadow(painter, card, 16, QColor(0, 0, 0, 26), 20, 0, QPointF(0, 4));
    QPainterPath rounded;
    rounded.addRoundedRect(card, 16, 16);
    painter.fillPath(rounded, input_.background);

    if (shows() != Shows::code) {
        const bool empty = shows() == Shows::empty;
        const QColor color = empty ? theme.colorScheme.onSurfaceVariant : statusVisualOf(theme).error;
        const double glyph = empty ? 64 : 48;
        // Glyph and text move together with the glyph size. At 64 the glyph ends 16 below the
        // centre and the text starts at 24; at 48 these are 8 and 16, so the gap is 8 both times.
        painter.drawPixmap(QPointF(card.center().x() - glyph / 2, card.center().y() - glyph / 2 - 16),
                           glyphPixmap(empty ? QStringLiteral("qr_code_2") : QStringLiteral("error_outline"), glyph, color,
                                       devicePixelRatioF()));
        painter.setPen(color);
        const QString text = empty ? t("image_tools.qrcode.empty_content", "请输入内容")
                                   : t("image_tools.qrcode.invalid_content", "内容过长或无效");
        painter.drawText(QRectF(card.left(), card.center().y() + glyph / 2 - 8, card.width(), 28), Qt::AlignCenter, text);
        return;
    }

    const double view = viewSideFor(side);
    const QRectF viewRect(card.center() - QPointF(view / 2, view / 2), QSizeF(view, view));
    // Smoothing would blur the module edges, so it is turned off once the rounded card is painted.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(viewRect, input_.background);
    const QRectF symbol = viewRect.adjusted(kViewMargin, kViewMargin, -kViewMargin, -kViewMargin);
    // Reached with encoded content only, so the width is not 0. With 260 for 25 modules each takes
    // 10.4, and rounding the edges makes the first cell 10 wide and the second, from 10 to 21, 11
    // wide.
    const double module = symbol.width() / modules_.width;
    for (int y = 0; y < modules_.width; ++y) {
        for (int x = 0; x < modules_.width; ++x) {
            // Edges at rounded positions so that neighbouring modules meet without a seam.
            const QRectF cell(QPointF(std::round(symbol.left() + x * module), std::round(symbol.top() + y * module)),
                              QPointF(std::round(symbol.left() + (x + 1) * module), std::round(symbol.top() + (y + 1) * module)));
            painter.fillRect(cell, modules_.isDark(x, y) ? input_.foreground : input_.background);
        }
    }
    if (input_.logoPath && !logo_.isNull()) {
        // The ratio applies to the whole view including its margin: 0.2 of 280 gives a logo 56
        // wide.
        const double logo = input_.logoSizeRatio * view;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(viewRect.center() - QPointF(logo / 2, logo / 2), QSizeF(logo, logo)), logo_);
    }
}

}  // namespace tolvane
