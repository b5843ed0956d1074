#include "features/image_tools/presentation/pages/image_gif/gif_frame_row.h"

#include "features/image_tools/presentation/pages/composition_common/rounded_cover.h"
#include "features/image_tools/presentation/pages/composition_common/selected_row_fill.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace tolvane {

namespace {

ColorFn warning()
{
    return [](const ThemeData& th) { return statusVisualOf(th).warning; };
}

}  // namespace

// The frame's thumbnail, drawn from the cache's copy whenever it is painted: a picture of its own
// would hold every frame of a long list a second time. It is drawn as a label draws a picture.
class GifFrameRow::Thumbnail final : public QLabel {
public:
    Thumbnail(ThumbnailCache& cache, QString path) : cache_(cache), path_(std::move(path))
    {
        setFixedSize(kThumbSide, kThumbSide);
    }

    // Draws it again: the paint asks for the copy, read then if it is not there yet. A row out of
    // sight reads nothing.
    void drawAgain() { update(); }

    void setCurrent(bool current) { current_ = current; }
    void setPath(const QString& path)
    {
        path_ = path;
        update();
    }

private:
    // The thumbnail as it is shown: the copy in a rounded frame, outlined in the warning colour
    // while its frame is the current one.
    QPixmap drawn() const
    {
        QPixmap pixmap = roundedCover(cache_.image(path_), kThumbSide, 4);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        painter.setPen(QPen(current_ ? statusVisualOf(theme).warning : dividerColor(theme), current_ ? 2 : 1));
        painter.drawRoundedRect(QRectF(0.5, 0.5, kThumbSide - 1, kThumbSide - 1), 4, 4);
        painter.end();
        return pixmap;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        QPixmap pixmap = drawn();
        if (!isEnabled()) {
            QStyleOption option;
            option.initFrom(this);
            pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        const int margin = this->margin();
        style()->drawItemPixmap(&painter, contentsRect().adjusted(margin, margin, -margin, -margin),
                                QStyle::visualAlignment(layoutDirection(), alignment()), pixmap);
    }

    ThumbnailCache& cache_;
    QString path_;
    bool current_ = false;
};

GifFrameRow::GifFrameRow(ThumbnailCache& cache, QString path, std::function<void(int position)> onRemove, QWidget* parent)
    : QWidget(parent), cache_(cache), path_(std::move(path))
{
    // The frame list's rows all stand this high.
    setFixedHeight(kHeight);
    auto* layout = rowLayout(this, {8, 8, 8, 8}, 8);
    thumb_ = new Thumbnail(cache, path_);
    // Drawn again where it is shown, in that theme, and whenever a copy arrives; a row made with
    // its copy already there gets no arrival.
    watchTheme(thumb_, this, [this] { thumb_->drawAgain(); });
    waitForCopy();
    layout->addWidget(thumb_);
    auto* texts = columnLayout(0);
    name_ = themedLabel(QString(), sizeLook(11, 400, onSurface()));
    texts->addWidget(name_);
    duration_ = themedLabel(QString(), sizeLook(10, 400, onSurfaceVariant()));
    texts->addWidget(duration_);
    layout->addLayout(texts, 1);
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("image_tools.gif.remove_frame", "移除帧"));
    connect(remove_, &QToolButton::clicked, this, [this, onRemove = std::move(onRemove)] { onRemove(position_); });
    layout->addWidget(remove_);
}

void GifFrameRow::waitForCopy()
{
    delete waitsForCopy_;
    waitsForCopy_ = new QObject(this);
    cache_.whenLoaded(path_, waitsForCopy_, [this] { thumb_->drawAgain(); });
}

void GifFrameRow::setFrame(const GifFrameItem& frame, int position, bool current)
{
    if (frame.path != path_) {
        path_ = frame.path;
        thumb_->setPath(path_);
        waitForCopy();
    }
    if (position != position_) {
        position_ = position;
        name_->setText(tolvane::tr(QStringLiteral("image_tools.gif.frame_n"), QStringLiteral("帧 {n}"),
                                   {{QStringLiteral("n"), QString::number(position + 1)}}));
        remove_->setObjectName(QStringLiteral("gif_remove_frame_%1").arg(position));
        setAccessibleName(joinedPhrases({name_->text(), duration_->text()}));
    }
    if (durationMs_ != frame.durationMs) {
        durationMs_ = frame.durationMs;
        duration_->setText(QString::number(frame.durationMs) + QStringLiteral("ms"));
        setAccessibleName(joinedPhrases({name_->text(), duration_->text()}));
    }
    if (current == current_) {
        return;
    }
    current_ = current;
    setThemedLook(name_, sizeLook(11, current ? 700 : 400, current ? warning() : onSurface()));
    if (current && !filled_) {
        // The chosen row's fill follows the theme from now on; it matches only while the row is
        // current.
        fillSelectedRow(this, [](const ThemeData& th) { return statusVisualOf(th).warningSurface; });
        filled_ = true;
    } else if (filled_) {
        setProperty("selectedRow", current);
        setAttribute(Qt::WA_StyledBackground, current);
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
    thumb_->setCurrent(current);
    thumb_->drawAgain();
}

}  // namespace tolvane
