#include "features/sidebar/presentation/sidebar_action_menu.h"

#include "core/theme/theme_host.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/theme_context.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWidgetAction>

namespace tolvane {
namespace {

SidebarActionMenu::MenuRunner& runner()
{
    static SidebarActionMenu::MenuRunner held;
    return held;
}

constexpr int kEntryHeight = 48;
constexpr int kDividerHeight = 16;

} // namespace

SidebarActionMenu::SidebarActionMenu(QList<SidebarMenuEntry> entries, const QString& tooltip, const QString& key,
    QWidget* parent)
    : QWidget(parent)
    , entries_(std::move(entries))
    , button_(appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), tooltip))
    , effect_(new QGraphicsOpacityEffect(this))
    , fade_(new QVariantAnimation(this))
{
    setObjectName(key);
    setFixedSize(kBoxSize, kBoxSize);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_, 0, Qt::AlignCenter);
    // The row is the one focus stop; its keys open this menu.
    button_->setFocusPolicy(Qt::NoFocus);
    effect_->setOpacity(1.0);
    setGraphicsEffect(effect_);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { effect_->setOpacity(v.toDouble()); });
    connect(button_, &QToolButton::clicked, this, &SidebarActionMenu::open);
}

double SidebarActionMenu::opacity() const
{
    return effect_->opacity();
}

void SidebarActionMenu::setShownToUser(bool shown)
{
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    button_->setEnabled(shown);
    const double target = shown ? 1.0 : 0.0;
    fade_->stop();
    const ThemeHost* host = ThemeHost::hostOf(this);
    if ((host && host->reducedMotion()) || !isVisible()) {
        effect_->setOpacity(target);
        return;
    }
    fade_->setStartValue(effect_->opacity());
    fade_->setEndValue(target);
    fade_->start();
}

void SidebarActionMenu::open()
{
    openAt(button_->mapToGlobal(QPoint(0, button_->height())));
}

void SidebarActionMenu::openAt(const QPoint& globalPos)
{
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }").arg(kEntryHeight - 16));
    std::optional<QString> picked;
    for (const SidebarMenuEntry& entry : entries_) {
        if (!entry.danger) {
            QAction* action = menu.addAction(entry.label);
            action->setData(entry.action);
            action->setObjectName(entry.key);
            continue;
        }
        // A destructive entry sits after a divider, in the error colour, which a plain action
        // cannot carry.
        auto* divider = new QWidgetAction(&menu);
        auto* gap = new QWidget;
        gap->setFixedHeight(kDividerHeight);
        divider->setDefaultWidget(gap);
        menu.addAction(divider);
        auto* item = new QWidgetAction(&menu);
        QPushButton* button = appButton(ButtonVariant::text, entry.label, entry.key);
        button->setMinimumHeight(kEntryHeight);
        button->setStyleSheet(QStringLiteral("color: %1; text-align: left; padding: 0 16px;")
                .arg(statusVisual(this).error.name()));
        item->setDefaultWidget(button);
        item->setData(entry.action);
        item->setObjectName(entry.key);
        menu.addAction(item);
        connect(button, &QPushButton::clicked, &menu, [&menu, &picked, action = entry.action] {
            picked = action;
            menu.close();
        });
    }
    if (runner()) {
        picked = runner()(menu, globalPos);
    } else if (QAction* chosenAction = menu.exec(globalPos)) {
        picked = chosenAction->data().toString();
    }
    if (picked) {
        emit chosen(*picked);
    }
}

void SidebarActionMenu::setMenuRunner(MenuRunner next)
{
    runner() = std::move(next);
}

} // namespace tolvane
