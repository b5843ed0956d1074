/*
 * Shows one step of the first-task card as a tappable tile whose look depends on two flags, done
 * and current. word fills in the language-dependent texts that don't depend on state, while sync
 * sets the badge, status, colours and spoken description. The constructor runs both, setState and
 * theme changes need just sync, and a language change runs word and then sync. The outline isn't
 * part of the style sheets: sync ends with update, and paintEvent works it out again from the same
 * flags.
 */
#include "features/onboarding/presentation/widgets/first_task_step_tile.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kRadius = 12;
constexpr int kCircleDiameter = 30;
constexpr int kIconSize = 18;

// Writes the alpha channel as well. The plain name() would drop it and turn the faint status pill
// into a solid block.
QString colorCss(const QColor& color)
{
    return color.name(QColor::HexArgb);
}
}  // namespace

// Both arguments are moved away in the initialiser list, so the body has to read content_ and not
// the content parameter.
FirstTaskStepTile::FirstTaskStepTile(Content content, std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), parent), content_(std::move(content)), badge_(new QLabel),
      iconLabel_(new QLabel), status_(new QLabel), title_(new QLabel), description_(new QLabel),
      action_(new QLabel)
{
    setObjectName(content_.stepKey);
    status_->setObjectName(content_.statusKey);
    for (auto* label : {badge_, status_, title_, description_, action_}) {
        label->setTextFormat(Qt::PlainText);
    }
    badge_->setFixedSize(kCircleDiameter, kCircleDiameter);
    badge_->setAlignment(Qt::AlignCenter);
    iconLabel_->setFont(iconFont(kIconSize + 4));
    iconLabel_->setText(content_.icon);
    description_->setWordWrap(true);
    word();
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    QFont small = description_->font();
    // Scales the label's own font, so the description keeps its proportion to the base size: 10 pt
    // becomes 9 pt.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    description_->setFont(small);

    auto* top = rowLayout(12);
    top->addWidget(badge_);
    top->addWidget(iconLabel_);
    top->addStretch(1);
    top->addWidget(status_);
    auto* column = columnLayout(this, {16, 16, 16, 16}, 0);
    column->addLayout(top);
    column->addSpacing(12);
    column->addWidget(title_);
    column->addSpacing(8);
    column->addWidget(description_);
    column->addSpacing(12);
    // Takes up the spare height, so the action lines of tiles side by side sit at the bottom even
    // when their descriptions differ in length.
    column->addStretch(1);
    column->addWidget(action_, 0, Qt::AlignRight);
    watchTheme(this, [this] { sync(); });
    sync();
}

void FirstTaskStepTile::word()
{
    title_->setText(content_.title.shown());
    setAccessibleName(content_.title.shown());
    description_->setText(content_.description.shown());
    // The arrow is added here and so isn't part of the translated text.
    action_->setText(joinedParts({content_.actionLabel.shown(), QStringLiteral("→")}, QStringLiteral("  ")));
}

void FirstTaskStepTile::changeEvent(QEvent* event)
{
    TappableCard::changeEvent(event);
    // sync has to follow word because the status pill and the accessible description are looked up
    // there.
    if (event->type() == QEvent::LanguageChange) {
        word();
        sync();
    }
}

void FirstTaskStepTile::setState(bool done, bool current)
{
    done_ = done;
    current_ = current;
    sync();
}

void FirstTaskStepTile::sync()
{
    const ThemeData& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    const QColor tertiary = tertiaryOrSecondary(theme);
    // A done step uses the tertiary pair of colours. If the scheme has no valid onTertiary, the
    // badge text falls back to onSecondary.
    const QColor onAccent = done_ ? (scheme.onTertiary.isValid() ? scheme.onTertiary : scheme.onSecondary)
                                  : scheme.onPrimary;
    const QColor accent = done_ ? tertiary : scheme.primary;
    badge_->setText(done_ ? QStringLiteral("✓") : QString::number(content_.number));
    // The radius is half the diameter, 30 / 2 = 15, which turns the square badge into a circle.
    badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; font-weight: bold;")
                              .arg(colorCss(accent), colorCss(onAccent))
                              .arg(kCircleDiameter / 2));
    iconLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(accent)));
    // Done is tested first, so a step that is both done and current reads as completed.
    const QString statusText =
        done_      ? tolvane::tr(QStringLiteral("home.core.status.completed"), QStringLiteral("已完成"))
        : current_ ? tolvane::tr(QStringLiteral("home.core.status.current"), QStringLiteral("当前步骤"))
                   : tolvane::tr(QStringLiteral("home.core.status.pending"), QStringLiteral("待完成"));
    status_->setText(statusText);
    // Read out after the name: where the step stands, what it is about and what a press does.
    setAccessibleDescription(
        joinedParts({statusText, content_.description.shown(), content_.actionLabel.shown()}, QStringLiteral("\n")));
    // A copy of the accent, so the text keeps full opacity over a background of the same hue at 12
    // percent.
    QColor pill = accent;
    pill.setAlphaF(0.12);
    status_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 4px 8px; "
                                          "font-weight: bold;")
                               .arg(colorCss(accent), colorCss(pill)));
    description_->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(scheme.onSurfaceVariant)));
    action_->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(scheme.primary)));
    update();
}

void FirstTaskStepTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    const QColor tertiary = tertiaryOrSecondary(theme);
    const QColor accent = done_ ? tertiary : scheme.primary;
    // Current sets the width, and current or done sets the colour. A step that is both gets a 2 px
    // outline in the done colour; a pending one gets 1 px in the neutral outline colour.
    const double borderWidth = current_ ? 2 : 1;
    const QColor border = (current_ || done_)
        ? accent
        : (scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onSurface);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the pen width keeps the stroke inside the widget: 1 px for the current step, 0.5 px for
    // the others.
    const double inset = borderWidth / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
    painter.fillPath(shape, scheme.surface);
    painter.setPen(QPen(border, borderWidth));
    painter.drawPath(shape);
}

}  // namespace tolvane
