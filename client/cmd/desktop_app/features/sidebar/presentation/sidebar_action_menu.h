#pragma once

// The action menu of a sidebar row: its entries, the three-dots button that opens it, and the
// same entries at the pointer for a secondary click. Tests replace the modal menu loop.
//
//   auto* menu = new SidebarActionMenu(entries, tr("llm.sidebar.task_menu", ...), key);
//   connect(menu, &SidebarActionMenu::chosen, this, [this](const QString& action) { handle(action); });

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QToolButton;
class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace tolvane {

struct SidebarMenuEntry {
    QString label;
    QString action;
    QString key;            // automation key, optional
    bool danger = false;    // drawn in the status theme's error colour, after a divider
};

// A 48 by 48 box holding the menu button; it fades in and out and ignores the pointer while hidden.
class SidebarActionMenu : public QWidget {
    Q_OBJECT
public:
    using MenuRunner = std::function<std::optional<QString>(QMenu& menu, const QPoint& at)>;
    static constexpr int kBoxSize = 48;
    static constexpr int kFadeMs = 120;

    SidebarActionMenu(QList<SidebarMenuEntry> entries, const QString& tooltip, const QString& key,
        QWidget* parent = nullptr);

    void setEntries(QList<SidebarMenuEntry> entries) { entries_ = std::move(entries); }
    const QList<SidebarMenuEntry>& entries() const { return entries_; }
    QToolButton* button() const { return button_; }
    bool isShownToUser() const { return shown_; }
    // While the menu is open its button stays shown, though the menu has taken the pointer.
    bool isMenuOpen() const { return menuOpen_; }
    double opacity() const;

    // Animated unless the theme host asks for reduced motion.
    void setShownToUser(bool shown);
    // Opens under the button, or at a global point.
    void open();
    void openAt(const QPoint& globalPos);

    static void setMenuRunner(MenuRunner runner);

signals:
    void chosen(const QString& action);
    // The menu has gone, chosen or not; sent before `chosen`.
    void closed();

private:
    QList<SidebarMenuEntry> entries_;
    QToolButton* button_;
    QGraphicsOpacityEffect* effect_;
    QVariantAnimation* fade_;
    bool shown_ = true;
    bool menuOpen_ = false;
};

} // namespace tolvane
