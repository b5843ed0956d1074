/*
 * Shows a picture on a checkerboard above its file name and a replace button. setPath() sets the
 * name at once and hands the path to the picture widget, which reads it in a coroutine and
 * repaints when the image arrives. The counter asked_ ties each read to the call that began it, so
 * calls may overlap.
 */
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_preview_card.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/async/guarded_launch.h"
#include "core/picture/shown_picture.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

namespace {

// Bounds the copy kept for painting, so a repaint scales a small image and not the full one: 4000
// by 3000 is kept as 1200 by 900.
constexpr int kPreviewSide = 1200;

}  // namespace

class InspectPicture : public QWidget {
public:
    InspectPicture() { setMinimumSize(200, 200); }

    void load(const QString& path)
    {
        image_ = QImage();
        update();
        // A read of an image chosen before that ends after this one began is dropped.
        const int asked = ++asked_;
        // The lambda captures nothing and takes all it needs as parameters: those are copied into
        // the coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension. The QPointer turns null if the widget is deleted during the read.
        launchGuarded([](QPointer<InspectPicture> self, QString path, int asked) -> QCoro::Task<void> {
            QCoro::Task<DisplayImageLoad> loading = loadDisplayImage(path);
            const DisplayImageLoad loaded = co_await std::move(loading);
            // A failed read has no shown picture and leaves the bare checkerboard.
            if (self && self->asked_ == asked && loaded.shown) {
                self->image_ = fitPicture(loaded.shown->image, {kPreviewSide, kPreviewSide}, PictureFit::within);
                self->update();
            }
        }(QPointer<InspectPicture>(this), path, asked));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Starts a tile wherever its origin is still inside, so a height of 25 gets three rows,
        // the last one clipped.
        for (int r = 0; r * 10 < height(); ++r) {
            for (int c = 0; c * 10 < width(); ++c) {
                painter.fillRect(QRect(c * 10, r * 10, 10, 10), (c + r) % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(0xE0, 0xE0, 0xE0));
            }
        }
        if (!image_.isNull()) {
            // Fits the whole picture and centres it, enlarging small ones too: 1200 by 900 in a
            // widget of 400 by 400 is drawn 400 by 300, starting 50 down.
            const QSizeF box = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            painter.drawImage(QRectF((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height()), image_);
        }
    }

private:
    QImage image_;
    int asked_ = 0;
};

InspectPreviewCard::InspectPreviewCard(const QString& replaceLabel, std::function<void()> onReplace, QWidget* parent)
    : InsetOutlinedBox([](const ThemeData& theme) { return TintedBox::Look{theme.colorScheme.surface, BorderSide{dividerColor(theme), 1}, 16}; },
                       parent),
      picture_(new InspectPicture)
{
    setObjectName(QStringLiteral("inspect_preview_card"));
    auto* column = columnLayout(this, {8, 8, 8, 8}, 8);
    column->addWidget(picture_, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(glyphLabel(QStringLiteral("image"), 18, onSurfaceVariant()));
    name_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("inspect_file_name"));
    footer->addWidget(name_, 1);
    QPushButton* replace = appButton(ButtonVariant::text, replaceLabel, QStringLiteral("inspect_replace"));
    QObject::connect(replace, &QPushButton::clicked, this, [onReplace = std::move(onReplace)] { onReplace(); });
    footer->addWidget(replace);
    column->addLayout(footer);
}

void InspectPreviewCard::setPath(const QString& path)
{
    name_->setText(imageFileNameOf(path));
    picture_->load(path);
}

}  // namespace tolvane
