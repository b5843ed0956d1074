/*
 * Implements the flat card and its label/value rows. Content goes into one top-aligned column,
 * while the background and border are painted by hand in paintEvent. Colours are kept as functions
 * of the theme together with an opacity, and are resolved on each paint, so the setters need only
 * store them and ask for a repaint.
 */
#include "features/environment/presentation/widgets/environment_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

ColorFn dividerColor()
{
    return [](const ThemeData& theme) { return theme.components.divider.color; };
}

EnvironmentCard::EnvironmentCard(int padding, QWidget* parent)
    : QFrame(parent), column_(new QVBoxLayout(this)), border_(dividerColor())
{
    column_->setContentsMargins(padding, padding, padding, padding);
    // The column adds no spacing of its own; gaps come from addTitle and from the rows.
    column_->setSpacing(0);
    column_->setAlignment(Qt::AlignTop);
}

void EnvironmentCard::setBorder(ColorFn color, double opacity)
{
    border_ = std::move(color);
    borderOpacity_ = opacity;
    update();
}

void EnvironmentCard::setFill(ColorFn color, double opacity)
{
    fill_ = std::move(color);
    fillOpacity_ = opacity;
    update();
}

// This title is fixed text; the overload below takes a function and follows changes.
void EnvironmentCard::addTitle(const QString& title, int gapBelow)
{
    column_->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    column_->addSpacing(gapBelow);
}

void EnvironmentCard::addTitle(const Follow& follow, EnvironmentText title, int gapBelow)
{
    column_->addWidget(environmentBoundLabel(follow, std::move(title), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    column_->addSpacing(gapBelow);
}

// QFrame's own painting is not called, so frame styles set on the card have no effect.
void EnvironmentCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // No fill function is set at first, and calling an empty one would fail, so the card is then
    // painted transparent. The border needs no such check because the constructor sets it.
    const QColor fill = fill_ ? withAlpha(fill_(theme), fillOpacity_) : QColor(Qt::transparent);
    const QColor border = withAlpha(border_(theme), borderOpacity_);
    paintRoundedBox(painter, QRectF(rect()), radius_, fill, BorderSide{border, 1});
}

EnvironmentCard* environmentRowsCard(const Follow& follow, EnvironmentText title, const QList<EnvironmentRowText>& rows,
    int labelWidth, int titleGap, int rowGap)
{
    auto* card = new EnvironmentCard;
    card->addTitle(follow, std::move(title), titleGap);
    addEnvironmentRows(card, follow, rows, labelWidth, rowGap);
    return card;
}

void addEnvironmentRows(EnvironmentCard* card, const Follow& follow, const QList<EnvironmentRowText>& rows, int labelWidth,
    int rowGap)
{
    for (int i = 0; i < rows.size(); ++i) {
        // The last row gets no gap, so the card's padding alone closes it: three rows with a gap
        // of 8 get 8, 8 and 0.
        card->column()->addWidget(
            environmentRow(follow, rows[i].label, rows[i].value, labelWidth, i + 1 == rows.size() ? 0 : rowGap));
    }
}

QString environmentOrUnknown(const QString& text)
{
    return text.isEmpty() ? tolvane::tr(QStringLiteral("environment.unknown"), QStringLiteral("未知")) : text;
}

} // namespace tolvane
