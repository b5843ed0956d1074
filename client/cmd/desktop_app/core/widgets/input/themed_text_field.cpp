#include "core/widgets/input/themed_text_field.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

// The floated label's top edge and the gap below it, inside the box.
constexpr int kFloatedLabelTop = 6;
constexpr int kFloatedLabelGap = 2;
// The text sits this much lower than the content padding would put it, to clear the label.
constexpr int kTextDrop = 4;
// Below this difference on every channel two colours read as one.
constexpr int kVisibleDifference = 24;
constexpr double kDisabledBorderOpacity = 0.12;
constexpr double kDisabledLabelOpacity = 0.38;

QColor over(const QColor& top, const QColor& beneath)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + beneath.redF() * (1 - a)),
                            float(top.greenF() * a + beneath.greenF() * (1 - a)),
                            float(top.blueF() * a + beneath.blueF() * (1 - a)));
}

bool standsOut(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())}) >= kVisibleDifference;
}

}  // namespace

ThemedTextField::ThemedTextField(const QString& label, const QString& key, QWidget* parent)
    : QWidget(parent), label_(label), edit_(new QLineEdit(this))
{
    setFocusProxy(edit_);
    edit_->setObjectName(key);
    edit_->setAccessibleName(label);
    edit_->setFrame(false);
    // The box is this widget's; the line edit draws only the text.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
    edit_->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->addWidget(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        showPlaceholderWithLabel();
        update();
    });
    watchTheme(this, [this] { applyTheme(); });
    applyTheme();
}

// The label stands where the text and a placeholder would be while the field is empty and
// unfocused: the placeholder shows only once the label has floated, as a hint under it, so the
// two are never drawn over each other.
void ThemedTextField::showPlaceholderWithLabel()
{
    const QColor hint = labelFloats() ? themeOf(this).components.input.hintColor : QColor(Qt::transparent);
    QPalette palette = edit_->palette();
    if (palette.color(QPalette::PlaceholderText) != hint) {
        palette.setColor(QPalette::PlaceholderText, hint);
        edit_->setPalette(palette);
    }
}

void ThemedTextField::applyTheme()
{
    const ThemeData& theme = themeOf(this);
    const auto& input = theme.components.input;
    const int labelHeight = QFontMetrics(fontFor(theme, theme.textTheme.bodySmall)).height();
    const int top = std::max(int(input.paddingVertical) + kTextDrop, kFloatedLabelTop + labelHeight + kFloatedLabelGap);
    const int horizontal = int(input.paddingHorizontal);
    layout()->setContentsMargins(horizontal, top, horizontal, std::max(0, int(input.paddingVertical) - kTextDrop));
    showPlaceholderWithLabel();
    update();
}

bool ThemedTextField::labelFloats() const
{
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

BorderSide ThemedTextField::restingBorder(const ThemeData& theme, const QColor& surface)
{
    const auto& input = theme.components.input;
    const QColor box = over(input.fill, surface);
    const QColor edge = input.border.width > 0 ? over(input.border.color, box) : box;
    if (standsOut(edge, surface)) {
        return input.border;
    }
    return BorderSide{theme.colorScheme.outlineVariant, 1};
}

void ThemedTextField::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const auto& input = theme.components.input;
    const bool focused = edit_->hasFocus();
    BorderSide border = focused ? input.focusedBorder : restingBorder(theme, palette().color(QPalette::Window));
    QColor labelColour = focused ? input.focusedBorder.color : input.labelColor;
    if (!isEnabled()) {
        border.color = withAlpha(theme.colorScheme.onSurface, kDisabledBorderOpacity);
        labelColour = withAlpha(theme.colorScheme.onSurface, kDisabledLabelOpacity);
    }
    QPainter painter(this);
    paintRoundedBox(painter, rect(), input.radius, input.fill, border);

    painter.setPen(labelColour);
    if (labelFloats()) {
        const QFont font = fontFor(theme, theme.textTheme.bodySmall);
        painter.setFont(font);
        const QRect line(edit_->x(), kFloatedLabelTop, edit_->width(), QFontMetrics(font).height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(label_, Qt::ElideRight, line.width()));
    } else {
        // In the text's place, where a placeholder would be.
        painter.setFont(edit_->font());
        const QRect text = edit_->geometry().marginsRemoved(edit_->textMargins());
        const QRect line(text.left(), 0, text.width(), height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         edit_->fontMetrics().elidedText(label_, Qt::ElideRight, line.width()));
    }
}

void ThemedTextField::setLabel(const QString& label)
{
    label_ = label;
    update();
}

void ThemedTextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

bool ThemedTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        showPlaceholderWithLabel();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
