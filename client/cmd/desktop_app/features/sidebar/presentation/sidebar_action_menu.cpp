/*
 * Runs a row's action menu and reports the pick as a string through chosen. Showing and hiding the
 * button only fades it and blocks its input, so the box keeps its place in the row's layout.
 * Opening blocks in the menu's own loop, or in a replacement runner shared by all instances, and
 * touches members afterwards only if the box still exists.
 */
#include "features/sidebar/presentation/sidebar_action_menu.h"

#include "core/theme/theme_host.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/danger_menu_entry.h"
#include "core/widgets/theme/theme_context.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>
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
    auto* layout = rowLayout(this, {0, 0, 0, 0});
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

// State and input change at once; only the opacity lags behind. A fade cut short resumes from
// where it stood, for example from 0.4 to 1.0, so it does not jump. Reduced motion or a box not on
// screen goes straight to the target.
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
    // The button's lower left corner: a button at global (100, 200) and 40 high opens the menu at
    // (100, 240).
    openAt(button_->mapToGlobal(QPoint(0, button_->height())));
}

void SidebarActionMenu::openAt(const QPoint& globalPos)
{
    // The menu lives on the heap and this box is watched: the sidebar may rebuild its rows while
    // the menu's own event loop runs, deleting this box and every child it has.
    QPointer<SidebarActionMenu> self(this);
    QPointer<QMenu> menu = new QMenu(this);
    // The divider adds up to 16: 8 above, the 1 pixel line, and 16 - 8 - 1 = 7 below.
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }"
                                       "QMenu::separator { height: 1px; margin: %2px 0 %3px 0; }")
            .arg(kEntryHeight)
            .arg(kDividerHeight / 2)
            .arg(kDividerHeight - kDividerHeight / 2 - 1));
    std::optional<QString> picked;
    for (const SidebarMenuEntry& entry : entries_) {
        if (!entry.danger) {
            QAction* action = menu->addAction(entry.label);
            action->setData(entry.action);
            action->setObjectName(entry.key);
            continue;
        }
        // A danger entry reports through its callback, which writes to the local picked; the
        // blocking call below keeps that local alive. Its data is set too, so exec() returning
        // this action gives the same string.
        QWidgetAction* item = addDangerMenuEntry(menu, entry.label, entry.key, kEntryHeight,
            [&picked, action = entry.action] { picked = action; });
        item->setData(entry.action);
    }
    menuOpen_ = true;
    // A runner's answer replaces picked even when empty, which means nothing was chosen. A null
    // from exec() leaves a danger pick standing.
    if (runner()) {
        picked = runner()(*menu, globalPos);
    } else if (QAction* chosenAction = menu->exec(globalPos)) {
        picked = chosenAction->data().toString();
    }
    // Already null if the box was deleted along with its child menu.
    if (menu) {
        menu->deleteLater();
    }
    if (!self) {
        return;
    }
    // Cleared before closed is sent, so its listeners see the menu as shut.
    menuOpen_ = false;
    emit closed();
    if (picked) {
        emit chosen(*picked);
    }
}

void SidebarActionMenu::setMenuRunner(MenuRunner next)
{
    runner() = std::move(next);
}

} // namespace tolvane
