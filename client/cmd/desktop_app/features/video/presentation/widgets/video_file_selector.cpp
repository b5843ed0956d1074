/*
 * Shows one of two cards, picked once in the constructor by whether a path is set, and reports
 * each request for a file through onSelect. The empty card takes a click on its surface or on its
 * button; the filled card takes only its reselect button. Nothing here changes the parameters
 * later, so showing another file takes a new selector. The strip on the filled card is drawn by
 * hand from theme colours and never opens the video.
 */
#include "features/video/presentation/widgets/video_file_selector.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scheme_color_of.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// The decorative strip over a chosen file: a slate gradient, a camcorder, a play badge and the
// duration in the corner. Nothing plays.
class PreviewStrip : public QWidget {
public:
    // The size policy has to announce height-for-width as well, since that flag is what a layout
    // item checks before it asks for heightForWidth().
    explicit PreviewStrip(std::optional<QString> duration) : duration_(std::move(duration))
    {
        setObjectName(QStringLiteral("video_file_preview_strip"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // 42% of the width, kept between 120 and 180: 400 wide gives 168, 200 wide gives 84 raised to
    // 120, and 500 wide gives 210 cut to 180.
    int heightForWidth(int width) const override { return std::clamp(int(0.42 * width), 120, 180); }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        const SemanticColors& semantic = semanticColorsOf(theme);
        // Runs corner to corner, so its angle follows the strip's proportions.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, semantic.textPrimary);
        gradient.setColorAt(1, semantic.textSecondary);
        // Filling a rounded path instead of the rectangle leaves the corners unpainted, and the
        // card behind shows through.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(clip, gradient);
        const QPointF centre = QRectF(rect()).center();
        // Offset by half the glyph's size of 72 to centre it; at 0.15 alpha it stays a faint
        // backdrop for the badge drawn over it.
        painter.drawPixmap(QPointF(centre.x() - 36, centre.y() - 36),
                           glyphPixmap(QStringLiteral("videocam"), 72, scaledAlpha(Qt::white, 0.15)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colorScheme.primary);
        // The radii are 24, so the badge is 48 across and the 28 glyph drawn next fits inside it.
        painter.drawEllipse(centre, 24, 24);
        painter.drawPixmap(QPointF(centre.x() - 14, centre.y() - 14),
                           glyphPixmap(QStringLiteral("play_arrow"), 28, theme.colorScheme.onPrimary));
        // Without a duration there is no badge at all, but a present, empty string would still
        // draw a pill 16 wide.
        if (duration_) {
            QFont font = painter.font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            painter.setFont(font);
            // Measured with the same font that draws the text, so the pill fits it.
            const QFontMetrics metrics(font);
            // The pill is the text plus 8 of padding on each side and ends 8 from the right edge
            // and 10 from the bottom. With text 30 wide on a strip 400 wide it starts at 346, is
            // 46 wide and ends at 392.
            const QRectF badge(width() - metrics.horizontalAdvance(*duration_) - 24, height() - 32,
                               metrics.horizontalAdvance(*duration_) + 16, 22);
            // The pen is still off from the play badge, so the pill gets no outline; the white pen
            // is set only for the text.
            painter.setBrush(QColor(0, 0, 0, 170));
            painter.drawRoundedRect(badge, 6, 6);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, *duration_);
        }
    }

private:
    std::optional<QString> duration_;
};

}  // namespace

// Both states carry the same object name, so the block is found under one key whether or not a
// file is chosen.
VideoFileSelector::VideoFileSelector(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("video_full_pick_file"));
    // Reads the member, because the params argument has already been moved from.
    if (params_.selectedPath) {
        buildSelected();
    } else {
        buildEmpty();
    }
}

// Lays out the invitation: a tinted card with an icon, a title, a hint and a button. The caller's
// title and hint win over the translated defaults, and these texts are fixed when the card is
// built.
void VideoFileSelector::buildEmpty()
{
    // The hand marks the whole card as clickable, matching mouseReleaseEvent(); the filled card
    // does not set it.
    setCursor(Qt::PointingHandCursor);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox(
        [](const ThemeData& t) {
            return TintedBox::Look{scaledAlpha(t.colorScheme.primary, 0.04), {scaledAlpha(t.colorScheme.primary, 0.3), 1.5}, 16};
        });
    outer->addWidget(card);
    auto* column = columnLayout(card, {24, 32, 24, 32}, 12);
    auto* circle = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 36);
    // 72 across with a corner radius of 36 makes the box a full circle.
    circle->setFixedSize(72, 72);
    auto* circleBox = new QVBoxLayout(circle);
    circleBox->addWidget(glyphLabel(QStringLiteral("movie_creation"), 36, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = themedElidedLabel(params_.selectLabel.value_or(tolvane::tr(
                                        QStringLiteral("video_tools.file_selector.select_video"), QStringLiteral("Select video file"))),
                                    2, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* hint = themedElidedLabel(
        params_.hint.value_or(tolvane::tr(QStringLiteral("video_tools.file_selector.supported_video_formats"),
                                          QStringLiteral("Supports MP4, AVI, MKV and more"))),
        2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    auto* browse = appButton(ButtonVariant::tonal,
                             tolvane::tr(QStringLiteral("video_tools.file_selector.browse"), QStringLiteral("Browse files")),
                             QStringLiteral("video_file_browse"));
    setButtonGlyph(browse, QStringLiteral("folder_open"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // onSelect may be left unset, and calling an empty std::function throws, so each caller
        // tests it first.
        if (params_.onSelect) {
            params_.onSelect();
        }
    });
    column->addWidget(browse, 0, Qt::AlignHCenter);
}

// Lays out the chosen file: the strip on top, then a row of tile, texts and reselect button. The
// texts take the spare width, so the tile and button keep their own size.
void VideoFileSelector::buildSelected()
{
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox(
        [](const ThemeData& t) {
            return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 16};
        });
    outer->addWidget(card);
    auto* column = columnLayout(card, {12, 12, 12, 12}, 12);
    strip_ = new PreviewStrip(params_.durationText);
    column->addWidget(strip_);

    auto* row = rowLayout(12);
    auto* tile = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 10);
    tile->setFixedSize(44, 44);
    auto* tileBox = new QVBoxLayout(tile);
    tileBox->addWidget(glyphLabel(QStringLiteral("movie"), 22, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    // The path is shown exactly as given, over at most two lines; a caller that wants only the
    // file name must pass just that.
    texts->addWidget(themedElidedLabel(*params_.selectedPath, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                       QStringLiteral("video_file_name")));
    // Without a size the line is left out, so no blank row remains under the name.
    if (params_.fileSizeText) {
        texts->addWidget(themedLabel(*params_.fileSizeText, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    row->addLayout(texts, 1);
    auto* reselect = appButton(ButtonVariant::text,
                               tolvane::tr(QStringLiteral("video_tools.file_selector.reselect"), QStringLiteral("Reselect")),
                               QStringLiteral("video_file_reselect"));
    setButtonGlyph(reselect, QStringLiteral("refresh"));
    connect(reselect, &QPushButton::clicked, this, [this] {
        if (params_.onSelect) {
            params_.onSelect();
        }
    });
    row->addWidget(reselect, 0, Qt::AlignVCenter);
    column->addLayout(row);
}

// Makes the empty card clickable beyond its button. Qt passes a release that the children ignore
// up to this widget, while a click on the button is handled by the button's own connection.
void VideoFileSelector::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Acts only on a left release inside the widget, so a press dragged off the card and let go
    // outside picks nothing. With a file chosen the surface does nothing.
    if (!params_.selectedPath && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        params_.onSelect) {
        params_.onSelect();
    }
}

}  // namespace tolvane
