#pragma once

// The "more" menu at the right end of the chat toolbar. Its popup holds "export", "settings", a
// divider and the five groups; a group opens a dialog of its actions. Every action on the current
// project and thread that is not a message starts here: the thread settings and compaction are
// carried out by LLMToolbarMenuActions, "clear" and "export" by the chat controller, the rest
// open the dialogs of the thread tools and sidebar or, through ToolbarMenuOpeners, of other areas.
//
//   auto* menu = new LLMToolbarMenu(scope, controller);
//   launchGuarded(menu->select(QStringLiteral("tasks")));   // as if chosen in the popup

#include <QCoro/QCoroTask>
#include <QToolButton>

class QMenu;

namespace tolvane {

class LLMChatController;
class ProviderContainer;

class LLMToolbarMenu : public QToolButton {
    Q_OBJECT
public:
    LLMToolbarMenu(ProviderContainer& scope, LLMChatController& controller, QWidget* parent = nullptr);

    // The popup's entries as built the last time it opened, each carrying its value as data.
    QMenu* entries() const { return menu_; }
    void rebuildEntries();

    // A popup entry chosen: a group opens its dialog, anything else is performed at once.
    QCoro::Task<void> select(QString value);
    // Performs one action of the catalogue.
    QCoro::Task<void> handleAction(QString action);

private:
    ProviderContainer& scope_;
    LLMChatController& controller_;
    QMenu* menu_;
};

} // namespace tolvane
