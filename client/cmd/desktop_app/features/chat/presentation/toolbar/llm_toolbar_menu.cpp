/*
 * Builds an icon button with a drop-down whose entries carry a fixed string as data; a triggered
 * entry passes that string to the controller's handleMenuAction through launchGuarded. The
 * captions are translated once, at construction.
 */
#include "features/chat/presentation/toolbar/llm_toolbar_menu.h"

#include "features/chat/controller/llm_chat_controller.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/app_buttons.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

namespace {
constexpr int kIconButtonSize = 40;
constexpr double kGlyphSize = 22;
} // namespace

LLMToolbarMenu::LLMToolbarMenu(LLMChatController& controller, QWidget* parent) : QToolButton(parent), menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("llm_toolbar_menu"));
    setProperty("variant", variantName(IconButtonVariant::standard));
    setFixedSize(kIconButtonSize, kIconButtonSize);
    setFont(iconFont(kGlyphSize));
    setText(QStringLiteral("more_vert"));
    setCursor(Qt::PointingHandCursor);
    setPopupMode(QToolButton::InstantPopup);
    // Qt draws an arrow on a tool button that has a menu; this removes it so that only the glyph
    // shows.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    menu_->addAction(tolvane::tr(QStringLiteral("llm.export")))->setData(QStringLiteral("export"));
    menu_->addAction(tolvane::tr(QStringLiteral("llm.clear_messages")))->setData(QStringLiteral("clear"));
    setMenu(menu_);
    // The QPointer turns null when the controller is destroyed, so an entry triggered after that
    // does nothing.
    QPointer<LLMChatController> target(&controller);
    connect(menu_, &QMenu::triggered, this, [target](QAction* action) {
        if (target)
            launchGuarded(target->handleMenuAction(action->data().toString()));
    });
}

} // namespace tolvane
