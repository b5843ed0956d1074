#pragma once

// The bar at the foot of a tool page, in one of two forms, each following the page's run
// (ToolRun): the start button reads the run's start or busy text and glyph, starts it, and is
// enabled only while the run may start. The page sets none of these by hand. A run started from
// the focused button (pressed with the keyboard or the mouse) leaves the focus on that button
// once it is over, never on the control after it; while the run's cancel is offered, the focus
// waits on the cancel. Where the page takes the bar itself out of reach, the run's RunFocusKeeper
// keeps the focus in the page.
//
// The column form: the 48-pixel start button, or the page's own coloured ToolRunButton, whose
// processing and action the bar sets.
//
//   auto* bar = new ToolRunBar({.key = "..._start", .variant = ButtonVariant::danger, .run = run_});
//   auto* videoBar = new ToolRunBar({.button = new ToolRunButton(tr(..., "Start"), "content_cut", accent), .run = run_});
//
// The column form may offer the run's cancel beside its start button while the run's work goes on.
//
//   auto* bar = new ToolRunBar({.key = "..._start", .run = run_, .cancel = {{.key = "..._cancel", .glyph = "stop"}}});
//
// The docked form, on the card fill under a divider: an optional status view, then an optional
// secondary (outlined) button and the start (filled) button. While the
// run is busy the start button shows a spinner and is disabled. At 900 wide or more status and
// buttons share one row, narrower the status stands above the buttons.
//
//   frame->setBottomBar(new ToolRunBar(ToolRunBar::Docked{.secondaryLabel = ..., .key = "..._start", .run = run_}));

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/tool_page/tool_run_progress.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QBoxLayout;
class QPushButton;

namespace tolvane {

class ButtonBusyIcon;
class ToolRunBase;

// Whether `widget` holds the focus of its window, active or not: where the keys go once the
// window is active again.
bool hasWindowFocus(const QWidget* widget);

class ToolRunBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 48;
    // The column form's margins unless its page gives its own.
    static constexpr QMargins kColumnMargins{16, 12, 16, 16};

    struct Params {
        QString key;
        ButtonVariant variant = ButtonVariant::filled;
        // The page's own start button (a ToolRunButton, which keeps its own size) in place of the
        // plain one; key and variant then go unused.
        QPushButton* button = nullptr;
        // The run the bar follows: the start button's words, glyph and state come from it.
        ToolRunBase* run = nullptr;
        std::optional<QMargins> margins;  // around the column; none: kColumnMargins
        int buttonHeight = kButtonHeight;  // of the plain start button; 0: the button's own
        // A view (a count, say) that takes the row before the button; setStacked stands it
        // centred above a full-width button.
        QWidget* status = nullptr;
        // With a run that is cancelled between its steps: a button beside the start one while the
        // run's work goes on, reading the run's cancel text, then "Cancelling...", disabled, once
        // the cancel was asked. Its click calls `onCancel` (a page that tells the user as it
        // cancels), none: the run's own cancel.
        struct CancelButton {
            QString key;
            QString glyph;
            ButtonVariant variant = ButtonVariant::outlined;
            bool beforeStart = false;  // else after it
            std::function<void()> onCancel;
        };
        std::optional<CancelButton> cancel;
    };

    struct Docked {
        // The page's own start words (a count, say), read while the run is not busy; empty: the
        // run's.
        QString label;
        std::optional<QString> secondaryLabel;
        std::function<void()> onSecondaryPressed;
        QWidget* status = nullptr;
        QString key = QStringLiteral("tool_page_primary_action");
        // The secondary button's key; empty: the shared one. `secondaryWhileBusy`: it shows only
        // while the run is busy (a cancel).
        QString secondaryKey;
        bool secondaryWhileBusy = false;
        // The run the bar follows: the start button's busy words, glyph, spinner and state come
        // from it.
        ToolRunBase* run = nullptr;
    };

    explicit ToolRunBar(Params params, QWidget* parent = nullptr);
    explicit ToolRunBar(Docked params, QWidget* parent = nullptr);

    // The docked start's own words, in place (a count that changes); shown while the run is not busy.
    void setLabel(const QString& label);

    QPushButton* startButton() const { return start_; }
    QPushButton* secondaryButton() const { return secondary_; }
    QPushButton* cancelButton() const { return cancel_; }
    ToolRunBase* run() const;
    // Whether the docked form stands its status above its buttons; the column form, only when
    // its page says so (setStacked).
    bool isStacked() const { return stacked_; }
    // The column form with a status: the status above the button (a narrow page) or beside it.
    void setStacked(bool stacked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Form 0 compact, 1 stacked, 2 in one row.
    void arrange(int form);
    // The docked buttons, made once; what they show of the run, set in place at each look.
    void buildDockedButtons();
    void showDockedLook();
    void showStartGlyph();
    void followRun();
    void showRun();
    void addCancelButton(Params::CancelButton cancel, QBoxLayout* place);
    void showCancel();
    // What the start button shows of the run: busy, and whether it may start.
    std::pair<bool, bool> runLook() const;

    std::optional<Docked> docked_;
    QBoxLayout* statusRow_ = nullptr;  // the column form's status and button
    QWidget* status_ = nullptr;
    QPointer<ToolRunBase> run_;
    std::pair<bool, bool> shownRunLook_{false, false};
    QWidget* buttons_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* secondary_ = nullptr;
    QPushButton* cancel_ = nullptr;  // the column form's, beside the start button
    QString glyph_;                  // the docked start's while the run is not busy
    ButtonBusyIcon* busyIcon_ = nullptr;
    bool stacked_ = false;
    bool holdsFocus_ = false;  // since the run took the focus from the start button
};

}  // namespace tolvane
