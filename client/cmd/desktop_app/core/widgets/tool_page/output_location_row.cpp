#include "core/widgets/tool_page/output_location_row.h"

#include "core/i18n/translated_texts.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kChevronSize = 20;

}  // namespace

OutputLocationRow::OutputLocationRow(Params params, QWidget* parent)
    : QPushButton(parent), look_(params.look), emptyText_(params.emptyText), chosen_(params.chosenName.has_value())
{
    const bool chosen = chosen_;
    setObjectName(params.key);
    const bool pickedByButton = params.pickButton != nullptr;
    setCursor(pickedByButton ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (pickedByButton) {
        setFocusPolicy(Qt::NoFocus);
    }
    if (look_.button) {
        const QString label = chosen ? *params.chosenName : params.emptyText;
        setText(label);
        setAccessibleName(label);
        setButtonVariant(this, *look_.button);
        setButtonGlyph(this, chosen ? look_.chosenGlyph : look_.emptyGlyph);
    } else if (look_.paintedFrame) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAttribute(Qt::WA_Hover);
    } else {
        setMinimumHeight(kMinHeight);
        watchTheme(this, [this] { showBorder(); });
    }
    if (look_.oneLine) {
        buildOneLine(params);
    } else if (!look_.button) {
        buildTwoLines(params, chosen);
    }
    if (!look_.button) {
        // The texts are labels inside the button: a screen reader hears the row named by what
        // it does, and the place chosen as its description.
        setAccessibleName(params.emptyText.isEmpty() ? params.chosenCaption : params.emptyText);
        setAccessibleDescription(params.chosenName.value_or(QString()));
    }
    if (!look_.oneLine && !look_.button) {
        showTwoLines(params.chosenName.value_or(QString()));
    }
    // The row answers every click but those of the buttons it holds; the place keeps its tooltip,
    // and its clicks, which it does not take, reach the row all the same.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(child) && child != placeLabel_) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    auto pick = [onPick = std::move(params.onPick)] {
        if (onPick) {
            onPick();
        }
    };
    connect(pickButton_ ? pickButton_ : this, &QPushButton::clicked, this, std::move(pick));
}

void OutputLocationRow::buildTwoLines(const Params& params, bool chosen)
{
    const QMargins margins = look_.paintedFrame ? look_.paintedFrame->margins : QMargins(12, 6, 8, 6);
    QBoxLayout* outer = nullptr;
    QHBoxLayout* row = nullptr;
    if (params.pickButton) {
        // The glyph and the texts are one line; the button follows it, or goes under it.
        outer = new QHBoxLayout(this);
        outer_ = outer;
        outer->setContentsMargins(margins);
        outer->setSpacing(look_.spacing);
        row = rowLayout(look_.spacing);
    } else {
        row = rowLayout(this, margins, look_.spacing);
    }
    glyph_ = glyphLabel(chosen ? look_.chosenGlyph : look_.emptyGlyph, look_.glyphSize, glyphColor(chosen));
    row->addWidget(glyph_, 0, look_.glyphAtTop ? Qt::AlignTop : Qt::Alignment());
    // Both forms of the texts, the one of the place shown: a place chosen or cleared later is
    // set in place.
    auto* text = columnLayout(look_.textSpacing);
    emptyLabel_ = themedLabel(params.emptyText, styleLook(&TextTheme::bodyMedium, onSurface()));
    text->addWidget(emptyLabel_);
    caption_ = themedLabel(params.chosenCaption, look_.captionLook ? look_.captionLook : styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    text->addWidget(caption_);
    name_ = themedElidedLabel(params.chosenName.value_or(QString()), look_.nameCut ? 1 : params.nameLines,
                              look_.nameLook ? look_.nameLook : styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), params.nameKey);
    if (look_.nameCut) {
        name_->setOneLineCut(*look_.nameCut);
    }
    text->addWidget(name_);
    row->addLayout(text, 1);
    if (!params.pickButton) {
        chevron_ = glyphLabel(QStringLiteral("chevron_right"), kChevronSize, onSurfaceVariant());
        row->addWidget(chevron_);
    }
    placeChosenMark(row, params.chosenMark, chosen);
    if (params.pickButton) {
        outer->addLayout(row, 1);
        pickButton_ = params.pickButton;
        outer->addWidget(pickButton_, 0, Qt::AlignVCenter);
    }
}

ColorFn OutputLocationRow::glyphColor(bool chosen) const
{
    if (chosen) {
        return schemeColorOf(&ColorScheme::primary);
    }
    return look_.emptyGlyphColor ? look_.emptyGlyphColor : schemeColorOf(&ColorScheme::primary);
}

void OutputLocationRow::showTwoLines(const QString& place)
{
    const bool chosen = chosen_;
    setLabelGlyph(glyph_, chosen ? look_.chosenGlyph : look_.emptyGlyph, glyphColor(chosen));
    emptyLabel_->setVisible(!chosen);
    caption_->setVisible(chosen);
    name_->setVisible(chosen);
    name_->setText(place);
    if (look_.nameCut) {
        // The whole place, for a pointer resting on the row; the labels take no mouse events.
        setToolTip(chosen ? place : QString());
    }
    if (chevron_) {
        chevron_->setVisible(!chosen);
    }
    if (chosenMark_) {
        chosenMark_->setVisible(chosen);
    }
    // Before the row is polished in its window its theme watch draws the border.
    if (testAttribute(Qt::WA_WState_Polished)) {
        showBorder();
    }
}

void OutputLocationRow::showBorder()
{
    if (look_.button || look_.paintedFrame) {
        return;
    }
    const ThemeData& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    const QColor border = chosen_ && look_.chosenBorder ? scheme.primary : scheme.outlineVariant;
    const QString fill = chosen_ && look_.chosenFill ? cssColor(look_.chosenFill(theme)) : QStringLiteral("transparent");
    const QString sheet = QStringLiteral("QPushButton { text-align: left; border-radius: 10px; border: 1px solid %1; background: %2; }")
                              .arg(border.name(), fill);
    if (styleSheet() != sheet) {
        setStyleSheet(sheet);
    }
}

void OutputLocationRow::placeChosenMark(QBoxLayout* row, QWidget* mark, bool chosen)
{
    if (!mark) {
        return;
    }
    chosenMark_ = mark;
    // Hidden only once the row holds it: a widget without a parent would be shown as a window.
    row->addWidget(mark);
    mark->setVisible(chosen);
}

void OutputLocationRow::setPickButtonBelow(bool below)
{
    if (!outer_ || below == pickButtonBelow_) {
        return;
    }
    pickButtonBelow_ = below;
    outer_->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    outer_->setAlignment(pickButton_, below ? Qt::AlignRight : Qt::AlignVCenter);
}

void OutputLocationRow::setNameLines(int lines)
{
    if (name_) {
        name_->setMaxLines(lines);
    }
}

void OutputLocationRow::buildOneLine(const Params& params)
{
    const QMargins margins = look_.paintedFrame ? look_.paintedFrame->margins : QMargins(12, 6, 8, 6);
    auto* row = rowLayout(this, margins, look_.spacing);
    glyph_ = glyphLabel(look_.emptyGlyph, look_.glyphSize, look_.emptyGlyphColor ? look_.emptyGlyphColor : schemeColorOf(&ColorScheme::primary));
    row->addWidget(glyph_);
    placeLabel_ = new QLabel;
    placeLabel_->setTextFormat(Qt::PlainText);
    placeLabel_->setMinimumWidth(40);
    row->addWidget(placeLabel_, 1);
    if (!params.nameKey.isEmpty()) {
        placeLabel_->setObjectName(params.nameKey);
    }
    place_ = params.chosenName.value_or(QString());
    placeChosenMark(row, params.chosenMark, !place_.isEmpty());
    if (params.pickButton) {
        pickButton_ = params.pickButton;
        row->addWidget(pickButton_);
    }
    showPlace();
    // The place's colours and font are the theme's: read again when it changes.
    watchTheme(placeLabel_, this, [this] { showPlace(); });
}

void OutputLocationRow::setPlace(const QString& place)
{
    if (look_.button) {
        const QString label = place.isEmpty() ? emptyText_ : place;
        setText(label);
        setAccessibleName(label);
        setButtonGlyph(this, place.isEmpty() ? look_.emptyGlyph : look_.chosenGlyph);
        return;
    }
    if (!look_.oneLine) {
        chosen_ = !place.isEmpty();
        setAccessibleDescription(place);
        showTwoLines(place);
        update();
        return;
    }
    place_ = place;
    showPlace();
}

void OutputLocationRow::showPlace()
{
    if (!placeLabel_) {
        return;
    }
    const ThemeData& theme = themeOf(this);
    const QString text = place_.isEmpty() ? emptyText_ : place_;
    QColor colour = theme.colorScheme.onSurface;
    if (look_.nameLook) {
        const TextLook look = look_.nameLook(theme);
        placeLabel_->setFont(look.font);
        colour = look.color;
    }
    // Room for the glyph, the gaps and the chosen mark or the pick button when the row has one.
    const int end = pickButton_ ? pickButton_->sizeHint().width() + look_.spacing : 0;
    const int room = std::max(80, width() - (chosenMark_ ? 90 : 60) - end);
    placeLabel_->setText(placeLabel_->fontMetrics().elidedText(text, look_.nameCut.value_or(Qt::ElideMiddle), room));
    placeLabel_->setToolTip(text);
    setAccessibleDescription(place_);
    setLabelColor(placeLabel_, place_.isEmpty() ? theme.components.input.hintColor : colour);
    if (chosenMark_) {
        chosenMark_->setVisible(!place_.isEmpty());
    }
}

void OutputLocationRow::setGlyphColor(ColorFn color)
{
    if (look_.oneLine && glyph_) {
        look_.emptyGlyphColor = color;
        setLabelGlyph(glyph_, look_.emptyGlyph, std::move(color));
    }
}

QString OutputLocationRow::shownText() const
{
    return placeLabel_ ? placeLabel_->toolTip() : QString();
}

bool OutputLocationRow::showsChosenMark() const
{
    return chosenMark_ && !chosenMark_->isHidden();
}

QSize OutputLocationRow::sizeHint() const
{
    // A painted row is as large as what it holds, not as a push button's text would make it.
    if (look_.paintedFrame) {
        return QWidget::sizeHint();
    }
    // A push button's hint knows only its own text, and its fixed height follows that hint: the
    // caption and name in the row's layout would be cut off at its foot when they need more.
    QSize hint = QPushButton::sizeHint();
    if (layout()) {
        hint.setHeight(std::max(hint.height(), layout()->totalSizeHint().height()));
    }
    return hint;
}

QSize OutputLocationRow::minimumSizeHint() const
{
    if (look_.paintedFrame) {
        return QWidget::minimumSizeHint();
    }
    QSize hint = QPushButton::minimumSizeHint();
    if (layout()) {
        hint.setHeight(std::max(hint.height(), layout()->totalMinimumSize().height()));
    }
    return hint;
}

void OutputLocationRow::paintEvent(QPaintEvent* event)
{
    if (!look_.paintedFrame) {
        QPushButton::paintEvent(event);
        return;
    }
    const Look::Frame& frame = *look_.paintedFrame;
    const ThemeData& theme = themeOf(this);
    const QColor border = frame.border ? frame.border(theme) : theme.colorScheme.outlineVariant;
    const QColor fill = frame.fill ? frame.fill(theme) : QColor(Qt::transparent);
    QPainter painter(this);
    const double inset = frame.inset;
    paintRoundedBox(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), frame.radius, fill, BorderSide{border, 1});
}

void OutputLocationRow::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The prompt is written again at every resize and theme change, elided to the room: kept in
    // the language it was made in, it put that language back after a switch.
    if (event->type() == QEvent::LanguageChange) {
        emptyText_ = TranslatedTexts::reworded(emptyText_);
        if (placeLabel_) {
            showPlace();
        }
    }
}

void OutputLocationRow::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    showPlace();
}

}  // namespace tolvane
