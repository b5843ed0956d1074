#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_preview_card.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/async/guarded_launch.h"
#include "core/picture/shown_picture.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/inset_outlined_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kPreviewSide = 1200;

class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(const QString& path)
    {
        setMinimumSize(200, 200);
        QPointer<PreviewPicture> self(this);
        launchGuarded([](QPointer<PreviewPicture> self, QString path) -> QCoro::Task<void> {
            QCoro::Task<DisplayImageLoad> loading = loadDisplayImage(path);
            const DisplayImageLoad loaded = co_await std::move(loading);
            if (self && loaded.shown) {
                self->image_ = fitPicture(loaded.shown->image, {kPreviewSide, kPreviewSide}, PictureFit::within);
                self->update();
            }
        }(self, path));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int r = 0; r * 10 < height(); ++r) {
            for (int c = 0; c * 10 < width(); ++c) {
                painter.fillRect(QRect(c * 10, r * 10, 10, 10), (c + r) % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(0xE0, 0xE0, 0xE0));
            }
        }
        if (!image_.isNull()) {
            const QSizeF box = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            painter.drawImage(QRectF((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height()), image_);
        }
    }

private:
    QImage image_;
};

}  // namespace

QWidget* inspectPreviewCard(const QString& path, const QString& replaceLabel, std::function<void()> onReplace)
{
    auto* card = new InsetOutlinedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surface, BorderSide{dividerColor(theme), 1}, 16};
    });
    card->setObjectName(QStringLiteral("inspect_preview_card"));
    auto* column = columnLayout(card, {8, 8, 8, 8}, 8);
    column->addWidget(new PreviewPicture(path), 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(glyphLabel(QStringLiteral("image"), 18, onSurfaceVariant()));
    QLabel* name = themedLabel(imageFileNameOf(path), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("inspect_file_name"));
    name->setTextFormat(Qt::PlainText);
    footer->addWidget(name, 1);
    QPushButton* replace = appButton(ButtonVariant::text, replaceLabel, QStringLiteral("inspect_replace"));
    QObject::connect(replace, &QPushButton::clicked, card, [onReplace] { onReplace(); });
    footer->addWidget(replace);
    column->addLayout(footer);
    return card;
}

}  // namespace tolvane
