#pragma once

// The leading icon of a push button that becomes a small turning progress arc while the button's
// action runs (the set-up page's initialise button, the persona page's save):
//
//   auto* busy = new ButtonBusyIcon(button, AppIcon::checkCircle);
//   busy->setBusy(true);      // the arc turns in place of the icon
//
// The arc is drawn into the button's icon, so the button keeps its text, size and style.

#include "core/theme/app_icons.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantAnimation>

class QAbstractButton;

namespace tolvane {

class SeenAnimationGate;

class ButtonBusyIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kIconSize = 18;

    ButtonBusyIcon(QAbstractButton* button, AppIcon idleIcon);
    // An idle icon given by its glyph name, for buttons whose icons are not among the roles.
    ButtonBusyIcon(QAbstractButton* button, QString idleGlyph);
    // The arc alone: while idle the button shows what its owner draws on it.
    explicit ButtonBusyIcon(QAbstractButton* button);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    const QVariantAnimation& animation() const { return spin_; }
    void setIdleIcon(AppIcon icon);
    // Draws in this colour instead of the button's foreground (buttons styled by a sheet of
    // their own); an invalid colour goes back to the foreground.
    void setForeground(const QColor& colour);

private:
    // The turning animation, its gate and the theme watch every form shares.
    void setUp();
    void paint();

    QAbstractButton* button_;
    AppIcon idleIcon_;
    QString idleGlyph_;
    QColor foreground_;
    bool drawsIdle_ = true;
    bool busy_ = false;
    QVariantAnimation spin_;
    // The arc turns only while it can be seen: a hidden or covered button's busy icon waits.
    SeenAnimationGate* gate_;
};

}  // namespace tolvane
