/*
 * Shows either a prompt or the chosen logo inside a tappable card. Both views are built in the
 * constructor, and showLogo() switches between them, sets the height and starts reading the
 * picture on a worker. A placeholder glyph stands in until the picture arrives and stays if it
 * cannot be read. The counter load_ ties each finished read to the request that started it.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_logo_box.h"

#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace tolvane {

namespace {

// The logo's 80-point square, drawn at two device pixels a point.
constexpr int kLogoPixels = 160;

// Set on the image once the logo is in it, in place of the placeholder.
constexpr const char* kLogoShown = "logoShown";

}  // namespace

QrLogoBox::QrLogoBox(std::optional<QString> logoPath, const QString& addText, std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("qrcode_logo_box"));
    auto* inner = columnLayout(this, {8, 8, 8, 8});
    inner->setAlignment(Qt::AlignCenter);
    prompt_ = new QWidget;
    auto* promptColumn = columnLayout(prompt_, {0, 0, 0, 0});
    promptColumn->addWidget(glyphLabel(QStringLiteral("add_photo_alternate"), 28, onSurfaceVariant()), 0, Qt::AlignCenter);
    promptColumn->addWidget(themedLabel(addText, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 0, Qt::AlignCenter);
    inner->addWidget(prompt_, 0, Qt::AlignCenter);

    logo_ = new QWidget;
    // Children of logo_ are placed by hand without a layout: 8 + 80 + 8 gives the 96, leaving a
    // rim around the image for the badge to reach into.
    logo_->setFixedSize(96, 96);
    image_ = new QLabel(logo_);
    image_->setObjectName(QStringLiteral("qrcode_logo_image"));
    image_->setGeometry(8, 8, 80, 80);
    image_->setAlignment(Qt::AlignCenter);
    // The placeholder takes the theme in force until the logo is read.
    watchTheme(image_, [this] {
        // After the logo is in, a theme change must leave the pixmap alone, or the placeholder
        // would replace the picture.
        if (!image_->property(kLogoShown).toBool()) {
            image_->setPixmap(glyphPixmap(QStringLiteral("broken_image"), 40, themeOf(image_).colorScheme.onSurfaceVariant,
                                          image_->devicePixelRatioF()));
        }
    });
    auto* badge = glyphLabel(QStringLiteral("cancel"), 20, [](const ThemeData& th) { return statusVisualOf(th).error; });
    badge->setParent(logo_);
    // Overlaps the top right corner of the image, which spans 8 to 88 both ways. The badge joins
    // logo_ after the image and is therefore stacked above it.
    badge->move(74, 0);
    inner->addWidget(logo_, 0, Qt::AlignCenter);
    // Calls showLogo() and not setLogo(): with no logo the path equals the initial empty path_, so
    // setLogo() would return without setting the visibility or the height.
    showLogo(std::move(logoPath));
}

void QrLogoBox::setLogo(std::optional<QString> logoPath)
{
    if (logoPath != path_) {
        showLogo(std::move(logoPath));
    }
}

void QrLogoBox::showLogo(std::optional<QString> logoPath)
{
    path_ = std::move(logoPath);
    // Counted up even when the logo is removed, before the early return, so a read still under way
    // is outdated too. If logo A is load 1 and B is load 2, A finishing late compares 1 with 2 and
    // is dropped.
    const int load = ++load_;
    prompt_->setVisible(!path_);
    logo_->setVisible(path_.has_value());
    setFixedHeight(path_ ? 120 : 80);
    image_->setProperty(kLogoShown, false);
    image_->setPixmap(glyphPixmap(QStringLiteral("broken_image"), 40, themeOf(image_).colorScheme.onSurfaceVariant,
                                  image_->devicePixelRatioF()));
    if (!path_) {
        return;
    }
    // The worker gets its own copy, since path_ may change on the UI thread during the read.
    const QString path = *path_;
    QPointer<QrLogoBox> self(this);
    launchGuarded(this, runOnWorker([path] {
                      return readShownPicture(path, {.box = {kLogoPixels, kLogoPixels}, .fit = PictureFit::fit,
                                                     .formatBy = PictureFormatBy::nameThenContent});
                  }),
                  [self, load](QImage logo) {
                      // A later logo, or none, replaced this one while it was read.
                      if (self && load == self->load_ && !logo.isNull()) {
                          // The worker returns a QImage, and the QPixmap is made here on the UI
                          // thread, where Qt wants pixmaps handled.
                          QPixmap pixmap = QPixmap::fromImage(logo);
                          // At ratio 2 a picture 160 pixels wide takes up 80 points, the width of
                          // the label. Without it the picture would count as 160 points and be cut
                          // off.
                          pixmap.setDevicePixelRatio(2.0);
                          self->image_->setProperty(kLogoShown, true);
                          self->image_->setPixmap(pixmap);
                      }
                  });
}

void QrLogoBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // The half-pixel inset keeps a 1-wide border centred on the edge within the widget: at a
    // height of 120 the box runs from 0.5 to 119.5.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                    hovered() ? theme.colorScheme.surfaceContainerHigh : theme.colorScheme.surfaceContainerLow,
                    BorderSide{dividerColor(theme), 1});
}

}  // namespace tolvane
