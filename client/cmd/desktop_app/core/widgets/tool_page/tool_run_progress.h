#pragma once

// The progress block of a tool page's run: an optional spinner beside the message, the
// percentage (beside the message or under it) and a bar for a known fraction; for an unknown one
// a running bar or nothing, and a cancel button while the run offers one. The numbers, frame,
// text looks come from the family's style, the keys from the page's prefix: <keys>_progress,
// <keys>_progress_percent, <keys>_progress_cancel. Given a run, the block follows it: shown while a
// name is claimed and the work goes on, with the run's progress and cancel.
//
//   auto* block = new ToolRunProgressBlock(percentAtEndProgressStyle(), *run_, "convert");  // follows the run
//   auto* fixed = new ToolRunProgressBlock(style, tr(..., "Converting..."), 0.6);  // set by its owner

#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_part_keys.h"
#include "core/widgets/tool_page/tool_part_style.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ToolRunBase;

// Where the percentage stands, and with it the bar's weight, because their structure differs:
//   percentUnder - the percentage in bodySmall under the message, over a 4-pixel bar, and no bar
//                  while the fraction is unknown;
//   percentAtEnd - the percentage in bold at the message's end, in the primary colour, over an
//                  8-pixel bar, a running one while the fraction is unknown.
enum class ToolRunProgressLayout { percentUnder, percentAtEnd };

// The core look; a family's style names only the fields it changes.
struct ToolRunProgressStyle {
    ToolRunProgressLayout layout = ToolRunProgressLayout::percentUnder;
    std::optional<ToolBoxStyle> box;  // none: no frame of its own
    QMargins padding;
    int spacing = -1;                 // between the message rows and the bar; -1: the style's
    double spinner = 0;               // its diameter; 0: none
    TextLookFn messageLook;           // none: bodyMedium in onSurface
};

// The percent-at-end layout, 8 pixels between its message and its bar.
ToolRunProgressStyle percentAtEndProgressStyle();

class ToolRunProgressBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarSteps = 1000;

    // A block its owner sets: `fraction` none for an unknown one.
    ToolRunProgressBlock(ToolRunProgressStyle style, const QString& message, std::optional<double> fraction,
                         const QString& keys = toolPageKeys(), QWidget* parent = nullptr);
    ToolRunProgressBlock(ToolRunProgressStyle style, ToolRunBase& run, const QString& keys = toolPageKeys(),
                         QWidget* parent = nullptr);

    // A fraction outside 0..1 is shown as its end.
    void setProgress(std::optional<double> fraction);
    void setMessage(const QString& message);

    // "60%" for 0.6, rounded half away from zero; "" for NaN.
    static QString percentText(double fraction);
    QString shownPercent() const;
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build(const QString& message);
    void follow();

    ToolRunProgressStyle style_;
    QString keys_;
    QPointer<ToolRunBase> run_;
    QLabel* message_ = nullptr;
    QLabel* percent_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace tolvane
