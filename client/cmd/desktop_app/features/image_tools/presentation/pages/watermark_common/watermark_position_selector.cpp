/*
 * Lays out nine buttons in a 3 × 3 grid and highlights the one whose key is selected. A click only
 * reports its key; the highlight moves when the owner answers with setSelected, which reports
 * nothing back and so cannot loop. Selection and theme changes both end in restyle, which redraws
 * every button from the selected key.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_position_selector.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

namespace tolvane {

namespace {

// Matched by index with keys(), row by row, so a change of order in one list needs the same change
// in the other.
const char* const kGlyphs[] = {"north_west", "north", "north_east", "west", "filter_center_focus",
                               "east", "south_west", "south", "south_east"};

}  // namespace

// The index in this list also gives the grid cell and the place in buttons_. "middle_right" is
// index 5, so it sits in row 1, column 2 and takes the glyph "east".
const QStringList& WatermarkPositionSelector::keys()
{
    static const QStringList all = {"top_left", "top_center", "top_right", "middle_left", "center",
                                    "middle_right", "bottom_left", "bottom_center", "bottom_right"};
    return all;
}

WatermarkPositionSelector::WatermarkPositionSelector(const QString& selectedPosition,
                                                     std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), selected_(selectedPosition)
{
    setObjectName(QStringLiteral("watermark_position_selector"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(120);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(4);
    for (int i = 0; i < keys().size(); ++i) {
        const QString key = keys()[i];
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("watermark_position_") + key);
        button->setAccessibleName(key);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setIconSize(QSize(20, 20));
        // Kept on the button because restyle draws the icon again in another colour and needs the
        // glyph's name each time.
        button->setProperty("glyph", QString::fromLatin1(kGlyphs[i]));
        connect(button, &QToolButton::clicked, this, [onChanged, key] {
            if (onChanged) {
                onChanged(key);
            }
        });
        grid->addWidget(button, i / 3, i % 3);
        buttons_.append(button);
    }
    watchTheme(this, [this] { restyle(); });
    restyle();
}

// Gives null for a key without a button, such as "tile", so callers must check the result.
QToolButton* WatermarkPositionSelector::buttonFor(const QString& key) const
{
    const qsizetype index = keys().indexOf(key);
    return index < 0 ? nullptr : buttons_[index];
}

// A key without a button is stored all the same and leaves no button highlighted.
void WatermarkPositionSelector::setSelected(const QString& key)
{
    selected_ = key;
    restyle();
}

// The icons are pixmaps with their colour drawn in, so a new theme or selection needs new ones,
// not just a repaint.
void WatermarkPositionSelector::restyle()
{
    const ThemeData& theme = themeOf(this);
    const QColor neutral = statusVisual(this).neutral;
    for (QToolButton* button : buttons_) {
        // The accessible name doubles as the button's key here. Translating it would break the
        // match with the selected key.
        const bool chosen = button->accessibleName() == selected_;
        button->setChecked(chosen);
        button->setIcon(QIcon(glyphPixmap(button->property("glyph").toString(), 20,
                                          chosen ? theme.colorScheme.primary : neutral, devicePixelRatioF())));
        button->setStyleSheet(chosen ? QStringLiteral("QToolButton { background: %1; border: 2px solid %2; border-radius: 8px; }")
                                           .arg(theme.colorScheme.primaryContainer.name(), theme.colorScheme.primary.name())
                                     : QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 8px; }"));
    }
}

void WatermarkPositionSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, Qt::transparent,
                    BorderSide{dividerColor(themeOf(this)), 1});
}

}  // namespace tolvane
