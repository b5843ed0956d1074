/*
 * Builds a card whose header flips the visibility of the content below it. A click on the toggle
 * button and a left press and release on the rest of the header both end in toggle(), which
 * changes the state, shows or hides the content, redraws the icons and only then tells listeners.
 * The copy and open buttons exist only when their callbacks are set, so code using them must allow
 * for null.
 */
#include "core/widgets/cards/expandable_result_card.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

constexpr int padding = 12;
constexpr int headerSpacing = 8;
constexpr int contentGap = 8;
constexpr double leadingIconSize = 20;
constexpr double buttonIconSize = 18;
constexpr double resultCardCornerRadius = 12;

// The buttons show only an icon, so the tooltip doubles as the name a screen reader gives. The
// toggle passes an empty one, which syncIcons() fills in by state.
QToolButton* headerButton(const QString& tooltip, const QString& key)
{
    auto* button = new QToolButton;
    button->setObjectName(key);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The parameter is moved into settings_ first, so the starting state is read from the member;
// settings_ must stay declared before expanded_.
ExpandableResultCard::ExpandableResultCard(ExpandableResultCardSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), expanded_(settings_.initiallyExpanded)
{
    setObjectName(settings_.key);
    auto* column = columnLayout(this, {padding, padding, padding, padding}, contentGap);

    header_ = new QWidget;
    header_->setObjectName(partKey(QStringLiteral("header")));
    header_->setCursor(Qt::PointingHandCursor);
    auto* header = rowLayout(header_, {0, 0, 0, 0}, headerSpacing);
    const auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    if (settings_.glyph.isEmpty())
        header->addWidget(new IconLabel(settings_.icon, leadingIconSize, primary));
    else
        header->addWidget(glyphLabel(settings_.glyph, leadingIconSize, primary));
    header->addWidget(themedLabel(settings_.title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    // The summary takes the stretch, which pushes the buttons to the right edge.
    header->addWidget(themedLabel(settings_.summary, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), partKey(QStringLiteral("summary"))), 1);
    if (settings_.onCopy) {
        copy_ = headerButton(tolvane::tr(QStringLiteral("common.copy")), partKey(QStringLiteral("copy")));
        connect(copy_, &QToolButton::clicked, this, [this] { launchGuarded(settings_.onCopy()); });
        header->addWidget(copy_);
    }
    if (settings_.onOpenInNewWindow) {
        const QString tooltip =
            settings_.openTooltip.isEmpty() ? tolvane::tr(QStringLiteral("common.open_in_new_window")) : settings_.openTooltip;
        open_ = headerButton(tooltip, partKey(QStringLiteral("open")));
        connect(open_, &QToolButton::clicked, this, [this] { settings_.onOpenInNewWindow(); });
        header->addWidget(open_);
    }
    toggle_ = headerButton(QString(), partKey(QStringLiteral("toggle")));
    connect(toggle_, &QToolButton::clicked, this, &ExpandableResultCard::toggle);
    header->addWidget(toggle_);
    column->addWidget(header_);

    if (settings_.content) {
        // Adding the content makes it a child of the card, which then owns it. Its visibility is
        // set only afterwards, since a widget without a parent would open as a window of its own.
        // While hidden it takes no room, nor does the gap above it.
        column->addWidget(settings_.content);
        settings_.content->setVisible(expanded_);
    }
    watchTheme(this, [this] { syncIcons(); });
    // The first icons are drawn here, once the buttons that exist have been made; later runs come
    // from a theme change or a toggle.
    syncIcons();
}

// Parts are named after the card's key, so a page with several cards can find each one's.
QString ExpandableResultCard::partKey(const QString& part) const
{
    return (settings_.key.isEmpty() ? QStringLiteral("result_card") : settings_.key) + QLatin1Char('_') + part;
}

void ExpandableResultCard::toggle()
{
    expanded_ = !expanded_;
    if (settings_.content)
        settings_.content->setVisible(expanded_);
    syncIcons();
    // Sent last, so a listener that reads expanded() or measures the content finds the new state.
    emit expandedChanged(expanded_);
}

// The header's labels leave presses to it, and it to the card; its buttons keep theirs.
void ExpandableResultCard::mousePressEvent(QMouseEvent* event)
{
    // The header is a direct child, so its geometry and the event's position share the card's
    // coordinates. A press in the 12-pixel padding around it does not count. Any other press
    // clears the flag: a right press while the left button is held cancels the pending flip.
    pressedOnHeader_ = event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint());
    if (pressedOnHeader_)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ExpandableResultCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared whatever button is released, so one press can flip the card at most
    // once.
    const bool wasOnHeader = std::exchange(pressedOnHeader_, false);
    if (!wasOnHeader || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A press dragged off the header before its release does nothing.
    if (header_->geometry().contains(event->position().toPoint()))
        toggle();
}

// The icons are pixmaps drawn in a fixed colour and do not follow the theme by themselves, so they
// are made anew here.
void ExpandableResultCard::syncIcons()
{
    const QColor color = themeOf(this).colorScheme.onSurfaceVariant;
    if (open_)
        open_->setIcon(QIcon(iconPixmap(AppIcon::openInNew, buttonIconSize, color)));
    if (copy_)
        copy_->setIcon(QIcon(iconPixmap(AppIcon::contentCopy, buttonIconSize, color)));
    toggle_->setIcon(QIcon(iconPixmap(expanded_ ? AppIcon::expandLess : AppIcon::expandMore, buttonIconSize, color)));
    toggle_->setToolTip(tolvane::tr(expanded_ ? QStringLiteral("common.collapse") : QStringLiteral("common.expand")));
    toggle_->setAccessibleName(toggle_->toolTip());
}

void ExpandableResultCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    paintRoundedBox(painter, QRectF(rect()), resultCardCornerRadius, scheme.surfaceContainerLow, {scheme.outlineVariant, 1});
}

} // namespace tolvane
