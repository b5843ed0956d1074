/*
 * Builds a guide card with a header, a description and numbered steps, and fades the body in and
 * out as it is toggled. The state flips first, then the button is brought in line, then the fade
 * runs; its end handler settles the body's final visibility from the state. Step widths are worked
 * out from the card's width at each resize, one or three to a row. Tooltips are kept in the
 * settings and reapplied by syncToggle(), which the theme, the language and the toggle all go
 * through.
 */
#include "core/widgets/cards/feature_guide_card.h"

#include "core/i18n/translated_texts.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int featureGuideCardPadding = 12;
constexpr double fillOpacity = 0.3;
constexpr double threeColumnsFrom = 720;
constexpr int stepSpacing = 12;
constexpr int stepLineSpacing = 8;
constexpr double numberRadius = 14;
constexpr int fadeMs = 180;

class StepNumber : public QWidget {
public:
    explicit StepNumber(int number) : number_(number)
    {
        // Twice the radius of 14 gives a fixed 28 by 28 square, so the ellipse filling it is a
        // circle.
        setFixedSize(int(2 * numberRadius), int(2 * numberRadius));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.primary);
        painter.drawEllipse(rect());
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(s.onPrimary);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

QToolButton* symbolButton(const QString& tooltip)
{
    auto* button = new QToolButton;
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

double FeatureGuideCard::stepWidthFor(double available)
{
    // At 720 two gaps of 12 are taken off and the rest is split, (720 - 24) / 3 = 232; at 719 a
    // step takes the whole 719.
    return available >= threeColumnsFrom ? (available - 2 * stepSpacing) / 3 : available;
}

FeatureGuideCard::FeatureGuideCard(FeatureGuideCardSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), expanded_(settings_.initiallyExpanded)
{
    setObjectName(settings_.key);
    auto* column = columnLayout(this,
        {featureGuideCardPadding, featureGuideCardPadding, featureGuideCardPadding, featureGuideCardPadding}, 0);

    auto* header = rowLayout(8);
    header->addWidget(new IconLabel(AppIcon::lightbulb, 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(settings_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    toggle_ = symbolButton(settings_.expandTooltip);
    toggle_->setObjectName(QStringLiteral("feature_guide_toggle"));
    connect(toggle_, &QToolButton::clicked, this, &FeatureGuideCard::toggle);
    header->addWidget(toggle_);
    // Without a dismiss callback there is no close button, and close_ stays null. The card does
    // not hide itself on a press; that is left to the callback.
    if (settings_.onDismiss) {
        close_ = symbolButton(settings_.dismissTooltip);
        auto* close = close_;
        close->setObjectName(QStringLiteral("feature_guide_dismiss"));
        connect(close, &QToolButton::clicked, this, [this] { settings_.onDismiss(); });
        header->addWidget(close);
    }
    column->addLayout(header);

    body_ = new QWidget;
    // The 8 pixels above the description are the body's own margin, as the column has no spacing,
    // so they disappear with the body when it is hidden.
    auto* bodyColumn = columnLayout(body_, {0, 8, 0, 0}, 0);
    bodyColumn->addWidget(themedLabel(settings_.description, styleLook(&TextTheme::bodyMedium, onSurface())));
    bodyColumn->addSpacing(12);
    auto* stepsHolder = new QWidget;
    auto* flow = new FlowLayout(stepSpacing, stepLineSpacing, stepsHolder);
    for (int i = 0; i < settings_.steps.size(); ++i) {
        auto* step = new QWidget;
        auto* row = rowLayout(step, {0, 0, 0, 0}, 8);
        row->addWidget(new StepNumber(i + 1), 0, Qt::AlignTop);
        auto* texts = columnLayout(4);
        texts->addWidget(themedLabel(settings_.steps.at(i).title,
                                     styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 700)));
        texts->addWidget(themedLabel(settings_.steps.at(i).description,
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        row->addLayout(texts, 1);
        flow->addWidget(step);
        stepViews_ << step;
    }
    bodyColumn->addWidget(stepsHolder);
    // The action widget becomes part of the body, so it fades and hides along with the steps.
    if (settings_.action) {
        bodyColumn->addSpacing(12);
        bodyColumn->addWidget(settings_.action, 0, Qt::AlignRight);
    }
    column->addWidget(body_);
    fade_ = new QPropertyAnimation(this);
    fade_->setPropertyName("opacity");
    fade_->setDuration(fadeMs);
    // The effect lives only while the body fades; at rest the body draws as usual.
    connect(fade_, &QPropertyAnimation::finished, this, [this] {
        // Clearing the effect also deletes it. The state is read when the fade ends, not when it
        // began, so the last toggle decides whether the body stays.
        body_->setGraphicsEffect(nullptr);
        body_->setVisible(expanded_);
    });
    watchTheme(this, [this] { syncToggle(); });
    // Needs the toggle, the optional close button and the step widgets in place, since it touches
    // them all. The starting visibility is then set directly, with no fade.
    syncToggle();
    body_->setVisible(expanded_);
}

void FeatureGuideCard::toggle()
{
    expanded_ = !expanded_;
    syncToggle();
    fadeBody(expanded_);
}

// The body cross-fades in and out; it takes no room once faded out.
void FeatureGuideCard::fadeBody(bool in)
{
    // Must come first: a running animation refuses a new target. Stopped midway it does not emit
    // finished, so the handler cannot hide the body or drop the effect in between.
    fade_->stop();
    auto* opacity = new QGraphicsOpacityEffect(body_);
    // Installing the new effect deletes one left from an interrupted fade, so the animation is
    // given the new one as its target right after.
    body_->setGraphicsEffect(opacity);
    fade_->setTargetObject(opacity);
    fade_->setStartValue(in ? 0.0 : 1.0);
    fade_->setEndValue(in ? 1.0 : 0.0);
    // Fading in, the body has to be visible before there is anything to fade. Fading out, it stays
    // visible and keeps its room until the end handler hides it.
    if (in) {
        body_->setVisible(true);
    }
    fade_->start();
}

void FeatureGuideCard::syncToggle()
{
    const QColor color = themeOf(this).colorScheme.onSurfaceVariant;
    toggle_->setIcon(QIcon(iconPixmap(expanded_ ? AppIcon::expandLess : AppIcon::expandMore, 20, color)));
    if (close_) {
        close_->setIcon(QIcon(iconPixmap(AppIcon::close, 20, color)));
    }
    toggle_->setToolTip(expanded_ ? settings_.collapseTooltip : settings_.expandTooltip);
    toggle_->setAccessibleName(toggle_->toolTip());
    // The direction is also kept as a property, because an icon's pixmap cannot be asked which way
    // it points.
    toggle_->setProperty("chevron", expanded_ ? QStringLiteral("up") : QStringLiteral("down"));
    layoutSteps();
}

void FeatureGuideCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The stored texts are reworded before syncToggle() runs, since it takes the toggle's tooltip
    // from them; the other way round it would put the old wording back.
    for (QString* text : {&settings_.title, &settings_.description, &settings_.expandTooltip, &settings_.collapseTooltip,
             &settings_.dismissTooltip})
        *text = TranslatedTexts::reworded(*text);
    for (FeatureGuideStep& step : settings_.steps) {
        step.title = TranslatedTexts::reworded(step.title);
        step.description = TranslatedTexts::reworded(step.description);
    }
    syncToggle();
}

void FeatureGuideCard::layoutSteps()
{
    // The padding on both sides comes off first, so three columns begin at a card width of 744.
    // The clamp keeps a card narrower than 24 from giving a negative width.
    const int available = qMax(0, width() - 2 * featureGuideCardPadding);
    // Rounding down keeps three steps on one row: a card 1000 wide leaves 976, each step gets 317,
    // and 3 * 317 + 24 = 975 still fits.
    const int stepWidth = int(stepWidthFor(available));
    for (auto* step : stepViews_) {
        step->setFixedWidth(stepWidth);
    }
}

void FeatureGuideCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSteps();
}

void FeatureGuideCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(themeOf(this).colorScheme.primaryContainer, fillOpacity));
}

}  // namespace tolvane
