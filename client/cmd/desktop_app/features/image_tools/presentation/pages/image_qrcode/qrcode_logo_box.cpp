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
#include <QVBoxLayout>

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
    if (!logoPath) {
        setFixedHeight(80);
        inner->addWidget(glyphLabel(QStringLiteral("add_photo_alternate"), 28, onSurfaceVariant()), 0, Qt::AlignCenter);
        inner->addWidget(themedLabel(addText, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 0, Qt::AlignCenter);
        return;
    }
    setFixedHeight(120);
    auto* holder = new QWidget;
    holder->setFixedSize(96, 96);
    auto* image = new QLabel(holder);
    image->setObjectName(QStringLiteral("qrcode_logo_image"));
    image->setGeometry(8, 8, 80, 80);
    image->setAlignment(Qt::AlignCenter);
    // The placeholder takes the theme in force until the logo is read.
    watchTheme(image, [image] {
        if (!image->property(kLogoShown).toBool()) {
            image->setPixmap(glyphPixmap(QStringLiteral("broken_image"), 40, themeOf(image).colorScheme.onSurfaceVariant,
                                         image->devicePixelRatioF()));
        }
    });
    const QString path = *logoPath;
    QPointer<QLabel> target(image);
    launchGuarded(image, runOnWorker([path] {
                      return readShownPicture(path, {.box = {kLogoPixels, kLogoPixels}, .fit = PictureFit::fit,
                                                     .formatBy = PictureFormatBy::nameThenContent});
                  }),
                  [target](QImage logo) {
                      if (target && !logo.isNull()) {
                          QPixmap pixmap = QPixmap::fromImage(logo);
                          pixmap.setDevicePixelRatio(2.0);
                          target->setProperty(kLogoShown, true);
                          target->setPixmap(pixmap);
                      }
                  });
    auto* badge = glyphLabel(QStringLiteral("cancel"), 20, [](const ThemeData& th) { return statusVisualOf(th).error; });
    badge->setParent(holder);
    badge->move(74, 0);
    inner->addWidget(holder, 0, Qt::AlignCenter);
}

void QrLogoBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                    hovered() ? theme.colorScheme.surfaceContainerHigh : theme.colorScheme.surfaceContainerLow,
                    BorderSide{dividerColor(theme), 1});
}

}  // namespace tolvane
