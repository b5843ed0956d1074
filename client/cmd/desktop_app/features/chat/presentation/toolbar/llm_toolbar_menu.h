#pragma once

// The thread menu at the right end of the toolbar. Each entry names an action that the chat
// controller carries out.

#include <QToolButton>

class QMenu;

namespace tolvane {

class LLMChatController;

class LLMToolbarMenu : public QToolButton {
    Q_OBJECT
public:
    explicit LLMToolbarMenu(LLMChatController& controller, QWidget* parent = nullptr);

    // The entries, each carrying its action value as data.
    QMenu* entries() const { return menu_; }

private:
    QMenu* menu_;
};

} // namespace tolvane
