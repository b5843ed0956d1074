#include "core/widgets/cards/expandable_result_card.h"

#include "core/widgets/rounded_box.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/icon_label.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int padding = 12;
constexpr int headerSpacing = 8;
constexpr int contentGap = 8;
constexpr double leadingIconSize = 20;
constexpr double buttonIconSize = 18;
constexpr double cornerRadius = 12;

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

ExpandableResultCard::ExpandableResultCard(ExpandableResultCardSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), expanded_(settings_.initiallyExpanded)
{
    setObjectName(settings_.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(contentGap);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(new IconLabel(settings_.icon, leadingIconSize, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(settings_.title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    header->addWidget(themedLabel(settings_.summary, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    if (settings_.onOpenInNewWindow) {
        open_ = headerButton(tolvane::tr(QStringLiteral("common.open_in_new_window")), QStringLiteral("result_card_open"));
        connect(open_, &QToolButton::clicked, this, [this] { settings_.onOpenInNewWindow(); });
        header->addWidget(open_);
    }
    if (settings_.onCopy) {
        copy_ = headerButton(tolvane::tr(QStringLiteral("common.copy")), QStringLiteral("result_card_copy"));
        connect(copy_, &QToolButton::clicked, this, [this] { launchGuarded(settings_.onCopy()); });
        header->addWidget(copy_);
    }
    toggle_ = headerButton(QString(), QStringLiteral("result_card_toggle"));
    connect(toggle_, &QToolButton::clicked, this, &ExpandableResultCard::toggle);
    header->addWidget(toggle_);
    column->addLayout(header);

    if (settings_.content) {
        column->addWidget(settings_.content);
        settings_.content->setVisible(expanded_);
    }
    watchTheme(this, [this] { syncIcons(); });
    syncIcons();
}

void ExpandableResultCard::toggle()
{
    expanded_ = !expanded_;
    if (settings_.content)
        settings_.content->setVisible(expanded_);
    syncIcons();
}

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
    paintRoundedBox(painter, QRectF(rect()), cornerRadius, scheme.surfaceContainerLow, {scheme.outlineVariant, 1});
}

} // namespace tolvane
