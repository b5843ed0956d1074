#pragma once

// The one look of the keyboard focus across the app: while the user moves with the keyboard, a
// ring in the theme's keyboard focus look (keyboardFocusLookOf) is drawn around the focused
// control, over its surroundings, and follows it as it moves, scrolls or resizes. A pointer press
// puts it away until the keyboard is used again. Controls that show their focus themselves (text
// fields, the sidebar rows, the buttons of a theme with a focus ring, what a desktop focus outline
// wraps) get no second ring; a control marks itself so with the property "ownsFocusLook". A
// control the keyboard moves to is scrolled into sight. A focus the app gives a control as a step
// or a page opens (focusWithRing) shows the ring too: the user sees where Return and Space act
// before pressing Tab.
//
//   new KeyboardFocusFrame(window);   // once per window; it lives as long as the window
//   focusWithRing(nextButton);        // a page's first control as the page opens

#include <QObject>
#include <QPointer>

class QWidget;

namespace tolvane {

class KeyboardFocusFrame : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ownsFocusLook = "ownsFocusLook";
    static constexpr const char* ringKey = "keyboard_focus_ring";

    explicit KeyboardFocusFrame(QWidget* window);
    ~KeyboardFocusFrame() override;

    // The ring, shown or not (tests).
    QWidget* ring() const { return ring_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();
    bool drawsOwnFocus(const QWidget* widget) const;

    QPointer<QWidget> window_;
    QPointer<QWidget> focused_;
    QPointer<QWidget> ring_;
    bool keyboard_ = false;
};

// Gives `control` the focus and shows the ring on it as though the keyboard had moved there; a
// pointer press puts it away as any other.
void focusWithRing(QWidget* control);

}  // namespace tolvane
