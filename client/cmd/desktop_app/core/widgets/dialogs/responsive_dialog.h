#pragma once

// The frame of every modal dialog: a layer over its window's content (a window of its own only
// when there is no window) with a surface centred behind a barrier, kept 20
// from the window's left and right edges and 24 from its top and bottom, its content box exactly
// `dialogWidthForContext` wide (or, as a bottom sheet, on the window's bottom edge). The answer is true, false or none (closed any other way).

#include "core/widgets/focus/focus_return.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <optional>

class QAbstractButton;
class QBoxLayout;
class QScrollArea;

namespace tolvane {

struct ResponsiveDialogSettings {
    QWidget* icon = nullptr;
    QWidget* title = nullptr;
    QWidget* content = nullptr;
    QList<QWidget*> actions;
    std::optional<Qt::Alignment> actionsOverflowAlignment;
    std::optional<double> actionsOverflowButtonSpacing;
    QString semanticLabel;
    bool scrollable = false;
    std::optional<double> shapeRadius;  // the theme's dialog radius when absent
    bool barrierDismissible = false;
    // Escape presses this button while it is enabled (the dialog's cancel, where cancelling does
    // more than close, or must wait for a step to end); without one, Escape closes the dialog with
    // no answer, as a click outside would, whether or not a click outside closes it.
    QPointer<QAbstractButton> escapeButton;
    // A modal bottom sheet: the surface stands on the window's bottom edge, as wide as the window
    // up to `bottomSheetMaxWidth`, with only its top corners rounded.
    bool bottomSheet = false;
};

class DialogSurface;

class ResponsiveDialog : public QDialog {
    Q_OBJECT

public:
    ResponsiveDialog(QWidget* parent, ResponsiveDialogSettings settings);
    ~ResponsiveDialog() override;

    std::optional<bool> answer() const { return answer_; }
    // Closes with an answer (none: dismissed).
    void finishWith(std::optional<bool> answer);
    DialogSurface* surface() const { return surface_; }
    QWidget* contentBox() const { return contentBox_; }
    bool barrierDismissible() const { return settings_.barrierDismissible; }
    // The button Escape presses, if the dialog has one.
    QAbstractButton* escapeButton() const;

    // Whether `widget` is a field that takes typing now (a line, a text box not read-only): a
    // dialog holding one opens with the focus in it.
    static bool takesTyping(const QWidget* widget);

    // Places the dialog over its window; called on show and when the window resizes.
    void fitToWindow();
    void done(int result) override;

signals:
    void answered(std::optional<bool> answer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSurface();
    // Gives the dialog and its surface the geometry the window and the content ask for now.
    void place();
    int wantedHeight(int surfaceWidth) const;
    void fitScrollingContent(int surfaceWidth, int contentWidth, int surfaceMaxHeight);
    void fitFixedContent(int surfaceWidth, int surfaceMaxHeight);
    void refitSoon();
    void takeFocus();
    // Where the focus starts: the first field of the body that takes typing, else the first
    // control of the dialog's Tab chain that the keyboard may stop on, if any.
    QWidget* firstStop() const;
    void orderTabsAsRead();

    ResponsiveDialogSettings settings_;
    DialogSurface* surface_ = nullptr;
    QWidget* contentBox_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;  // the body's, when it scrolls
    QPointer<QWidget> window_;
    // Where the keyboard focus goes back to as the dialog closes: the control it was opened from,
    // or what stands around it when that went meanwhile.
    FocusReturn return_;
    std::optional<int> contentMaxHeight_;  // the limit the caller gave the content, if any
    std::optional<bool> answer_;
    bool finished_ = false;
    bool refitPending_ = false;
};

}  // namespace tolvane
