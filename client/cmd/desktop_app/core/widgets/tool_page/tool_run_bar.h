#pragma once

// The bar at the foot of a tool page, in one of two forms.
//
// The column form: the run's progress block (the page's own, shown while it runs) over the
// 48-pixel start button. The page names the button's text and glyph for each of its states
// through `startButton()`, or brings its own coloured ToolRunButton.
//
//   auto* bar = new ToolRunBar({.label = tr(..., "Start Merge"), .key = "..._start",
//                               .variant = ButtonVariant::danger, .glyph = "merge", .onStart = run});
//   auto* videoBar = new ToolRunBar({.button = new ToolRunButton(tr(..., "Start"), "content_cut", accent)});
//
// The docked form, on the card fill under a divider: an optional status view, then an optional
// secondary (outlined) button, the start (filled) button and an optional extra view. While
// processing the start button shows a spinner and is disabled; it is disabled too without an
// action. At 900 wide or more status and buttons share one row, narrower the status stands above
// the buttons.
//
//   frame->setBottomBar(new ToolRunBar(ToolRunBar::forRun(tr(..., "Save"), "save", "crop_save", busy, save)));
//
// Either form may follow a run instead (ToolRun): the start button then reads the run's start or
// busy text, starts it, is enabled only while the run may start, and in the docked form turns its
// spinner while the run is busy; the column form shows the run's progress block above it. The
// page then sets none of these by hand. A run started from the focused button (pressed with the
// keyboard or the mouse) leaves the focus on that button once it is over, never on the control
// after it.
//
//   frame->setBottomBar(new ToolRunBar(ToolRunBar::Docked{.secondaryLabel = ..., .key = "..._start", .run = run_}));
//   auto* bar = new ToolRunBar({.key = "..._start", .variant = ButtonVariant::danger, .run = run_, .runProgress = style});
//
// The column form may offer the run's cancel beside its start button while the run's work goes on.
//
//   auto* bar = new ToolRunBar({.key = "..._start", .run = run_, .cancel = {{.key = "..._cancel", .glyph = "stop",
//                               .cancellingLabel = tr(..., "Cancelling...")}}});

#include "core/widgets/app_buttons.h"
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

class ToolRunBase;

// Whether `widget` holds the focus of its window, active or not: where the keys go once the
// window is active again.
bool hasWindowFocus(const QWidget* widget);

class ToolRunBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 48;

    struct Params {
        QString label;
        QString key;
        ButtonVariant variant = ButtonVariant::filled;
        QString glyph;               // none: no glyph
        QWidget* progress = nullptr;  // above the button, hidden until the page shows it
        int spacing = -1;             // between progress and button; -1: the style's
        std::function<void()> onStart;
        // The page's own start button (a ToolRunButton, which keeps its own size and action) in
        // place of the plain one; label, key, variant, glyph and onStart then go unused.
        QPushButton* button = nullptr;
        // The run the bar follows; label, glyph, onStart and a ToolRunButton's state come from it.
        ToolRunBase* run = nullptr;
        // With a run: its progress block above the button, in place of `progress`.
        std::optional<ToolRunProgressStyle> runProgress;
        std::optional<QMargins> margins;  // around the column; none: 16 at the sides, 12 above, 16 below
        int buttonHeight = kButtonHeight;  // of the plain start button; 0: the button's own
        // A view (a count, say) that takes the row before the button, which is then at most
        // `besideMaxWidth` wide; setStacked stands it centred above a full-width button.
        QWidget* status = nullptr;
        int besideMaxWidth = QWIDGETSIZE_MAX;
        // With a run that is cancelled between its steps: a button beside the start one while the
        // run's work goes on, reading the run's cancel text, then `cancellingLabel`, disabled, once
        // the cancel was asked. Its click calls `onCancel` (a page that tells the user as it
        // cancels), none: the run's own cancel.
        struct CancelButton {
            QString key;
            QString glyph;
            QString cancellingLabel;
            ButtonVariant variant = ButtonVariant::outlined;
            bool beforeStart = false;  // else after it
            std::function<void()> onCancel;
        };
        std::optional<CancelButton> cancel;
    };

    struct Docked {
        QString label;
        QString glyph;
        std::function<void()> onPressed;
        bool isProcessing = false;
        std::optional<QString> secondaryLabel;
        std::function<void()> onSecondaryPressed;
        QWidget* status = nullptr;
        QWidget* trailing = nullptr;
        QString key = QStringLiteral("tool_page_primary_action");
        // The run the bar follows; glyph, onPressed and isProcessing come from it, and the label
        // too unless the page gives one (a count, say): it then reads while the run is not busy.
        ToolRunBase* run = nullptr;
    };

    // The docked bar of a page's run: the button reads `label`, or "处理中..." over the spinner
    // while `processing`; it starts `onRun` unless processing or `canRun` is false.
    static Docked forRun(const QString& label, const QString& glyph, const QString& key, bool processing,
                         std::function<void()> onRun, bool canRun = true);

    explicit ToolRunBar(Params params, QWidget* parent = nullptr);
    explicit ToolRunBar(Docked params, QWidget* parent = nullptr);

    QPushButton* startButton() const { return start_; }
    QPushButton* secondaryButton() const { return secondary_; }
    QPushButton* cancelButton() const { return cancel_; }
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
    void buildDockedButtons();
    void followRun();
    void showRun();
    void addCancelButton(Params::CancelButton cancel, QBoxLayout* place);
    void showCancel();
    // What the start button shows of the run: busy, and whether it may start.
    std::pair<bool, bool> runLook() const;

    std::optional<Docked> docked_;
    QBoxLayout* statusRow_ = nullptr;  // the column form's status and button
    QWidget* status_ = nullptr;
    int besideMaxWidth_ = QWIDGETSIZE_MAX;
    QPointer<ToolRunBase> run_;
    std::pair<bool, bool> shownRunLook_{false, false};
    QString columnLabel_;
    QString startLabel_;  // the docked bar's own start text beside a run; empty: the run's
    QWidget* buttons_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* secondary_ = nullptr;
    QPushButton* cancel_ = nullptr;  // the column form's, beside the start button
    QString cancellingLabel_;
    bool stacked_ = false;
    int form_ = 2;
    bool holdsFocus_ = false;  // since the run took the focus from the start button
};

}  // namespace tolvane
