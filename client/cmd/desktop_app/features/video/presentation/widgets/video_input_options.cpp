/*
 * Builds the view a video page shows once a file is picked, and fills in the options its file
 * block shares with the other video pages. videoChosenFileView makes a card with a painted strip
 * on top and, below it, a row of tile, name, detail and reselect button. The card keeps no file
 * data of its own: separate bindings call the page's `file` function again and push one field each
 * into the widgets. videoInputOptions is independent of that and only rewrites the options record
 * passed through it.
 */
#include "features/video/presentation/widgets/video_input_options.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Decorative banner whose only state is the optional badge text. Everything else is worked out
// from the size and the theme at each paint, so a theme change needs no more than a repaint.
class VideoPreviewStrip : public QWidget {
public:
    explicit VideoPreviewStrip(std::optional<QString> badge) : badge_(std::move(badge)) {}

    void setBadge(std::optional<QString> badge)
    {
        badge_ = std::move(badge);
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    // Height is 0.42 of the width, cut to a whole number and held between 120 and 180. A width of
    // 400 gives 168, 200 gives 84 and so 120, and 600 gives 252 and so 180.
    int heightForWidth(int width) const override { return std::clamp(int(0.42 * width), 120, 180); }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        const SemanticColors& semantic = semanticColorsOf(theme);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, semantic.textPrimary);
        gradient.setColorAt(1, semantic.textSecondary);
        // The gradient is filled through a rounded path instead of being clipped, so the corners
        // come out antialiased and stay transparent.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(clip, gradient);
        const QPointF centre = QRectF(rect()).center();
        // The offset of 36 is half the glyph size of 72, and below 14 is half of 28. Change a size
        // and its offset together, or the glyph leaves the centre.
        painter.drawPixmap(QPointF(centre.x() - 36, centre.y() - 36),
                           glyphPixmap(QStringLiteral("videocam"), 72, scaledAlpha(Qt::white, 0.15)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colorScheme.primary);
        painter.drawEllipse(centre, 24, 24);
        painter.drawPixmap(QPointF(centre.x() - 14, centre.y() - 14),
                           glyphPixmap(QStringLiteral("play_arrow"), 28, theme.colorScheme.onPrimary));
        // Only a missing value leaves the badge out. The pill is measured from the text, so it
        // must be computed after the font is set up.
        if (badge_) {
            QFont font = painter.font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            painter.setFont(font);
            const QFontMetrics metrics(font);
            // The pill is the text width plus 16, with its right edge 8 from the strip's edge and
            // its bottom 10 above the strip's. On a strip 400 wide, a text 30 wide gives a left
            // edge of 346, a width of 46 and a right edge of 392.
            const QRectF badge(width() - metrics.horizontalAdvance(*badge_) - 24, height() - 32,
                               metrics.horizontalAdvance(*badge_) + 16, 22);
            painter.setBrush(QColor(0, 0, 0, 170));
            painter.drawRoundedRect(badge, 6, 6);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, *badge_);
        }
    }

private:
    std::optional<QString> badge_;
};

}  // namespace

// Every binding below captures its own copy of `file`, so whatever that function refers to must
// live as long as the card. The function is called once per field, not once per change, and should
// therefore be cheap and free of side effects.
QWidget* videoChosenFileView(std::function<VideoChosenFile()> file, const Follow& follow, std::function<void()> reselect)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 16};
    });
    auto* column = columnLayout(card, {12, 12, 12, 12}, 12);
    auto* strip = new VideoPreviewStrip(std::nullopt);
    strip->setObjectName(QStringLiteral("video_file_preview_strip"));
    // A file without a duration hands on an empty optional, which removes the badge of the file
    // shown before.
    bindValue(strip, follow, [file] { return file().duration; }, &VideoPreviewStrip::setBadge);
    column->addWidget(strip);

    auto* row = rowLayout(12);
    auto* tile = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 10);
    tile->setFixedSize(44, 44);
    auto* tileBox = new QVBoxLayout(tile);
    tileBox->addWidget(glyphLabel(QStringLiteral("movie"), 22, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    ElidedLabel* name = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                          QStringLiteral("video_file_name"));
    bindText(name, follow, [file] { return file().name; });
    texts->addWidget(name);
    QLabel* detail = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(detail, follow, [file] { return file().detail.value_or(QString()); });
    texts->addWidget(detail);
    // The text binding above turns a missing detail into an empty string; this one hides the label
    // as well, so that no blank line stays under the name.
    bindShown(detail, follow, [file] { return file().detail.has_value(); });
    row->addLayout(texts, 1);
    auto* again = appButton(ButtonVariant::text,
                            tolvane::tr(QStringLiteral("video_tools.file_selector.reselect"), QStringLiteral("Reselect")),
                            QStringLiteral("video_file_reselect"));
    setButtonGlyph(again, QStringLiteral("refresh"));
    // The button is also the connection's context object, so the callback is dropped when the
    // button is destroyed.
    QObject::connect(again, &QPushButton::clicked, again, std::move(reselect));
    row->addWidget(again, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return card;
}

// Takes the page's options by value and returns them changed. Look, drops, keys, glyph and browse
// label are overwritten whatever the page set, while title and subtitle are replaced only when
// empty. Fields not named here, such as the callbacks and the content, pass through as given.
ToolFileInput::Options videoInputOptions(ToolFileInput::Options options)
{
    options.look = ToolFileInput::Look::tintedCard;
    options.acceptsDrops = false;
    options.key = QStringLiteral("video_full_pick_file");
    options.partsKey = QStringLiteral("video_file");
    options.glyph = QStringLiteral("movie_creation");
    if (options.title.isEmpty()) {
        options.title = tolvane::tr(QStringLiteral("video_tools.file_selector.select_video"), QStringLiteral("Select video file"));
    }
    if (options.subtitle.isEmpty()) {
        options.subtitle = tolvane::tr(QStringLiteral("video_tools.file_selector.supported_video_formats"),
                                       QStringLiteral("Supports MP4, AVI, MKV and more"));
    }
    options.pickFilesLabel = tolvane::tr(QStringLiteral("video_tools.file_selector.browse"), QStringLiteral("Browse files"));
    return options;
}

}  // namespace tolvane
