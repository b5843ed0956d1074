#pragma once

// A visible ring around a control while the keyboard focus is inside it (or on the given focus
// widget), in the desktop interaction theme's colour, width and gap. Under a theme without that
// extension there is no ring and no extra space.

#include <QPointer>
#include <QWidget>

namespace tolvane {

class DesktopFocusOutline : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* ringKey = "desktop_focus_outline_decoration";

    DesktopFocusOutline(QWidget* child, QWidget* focusNode = nullptr, double borderRadius = 8,
                        QWidget* parent = nullptr);

    bool focused() const { return focused_; }
    void setFocusNode(QWidget* focusNode);
    QWidget* ring() const { return ring_; }
    QWidget* child() const { return child_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFocusChanged(QWidget* now);
    void updateFocused(bool focused);
    void applyTheme();

    QWidget* child_;
    QPointer<QWidget> focusNode_;
    QWidget* ring_;
    double borderRadius_;
    bool focused_ = false;
};

}  // namespace tolvane
