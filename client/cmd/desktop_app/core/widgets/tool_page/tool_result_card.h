#pragma once

// The card a tool page shows once a run is over: whether it worked, the message (and a detail
// line), the figures the page reports (a size before and after with the change) and the actions
// on the output (open the file, show it in its folder, close the card). What it shows is a
// ToolResultContent; how it looks is the family's style, its colours read from the theme where it
// paints; its keys come from the page's prefix: <keys>_result, <keys>_result_message,
// <keys>_result_detail, <keys>_result_original and <keys>_result_processed (the sizes before and
// after), <keys>_result_close. Given a run, the card follows it: it shows the run's end and is
// hidden before one.
//
// Two layouts, because their structure differs:
//   status  - tinted in the status colour (success, a success with a reservation in the warning
//             colour, or failure): the status glyph beside the message and detail, the figures
//             under them, and the actions under everything; or, beside, at the row's end (at
//             every width, or only from kCompactWidth wide, under the texts when narrower). A
//             style may leave out the glyph or the card (a line of counts on the page).
//   summary - a celebration of a finished batch: a badge over the message as a headline, the
//             detail under it, the figures on a strip and the actions centred below, outlined
//             but for a filled one.
//
//   auto* card = new ToolResultCard(convertResultStyle(), *run_, "convert");   // follows the run
//   auto* fixed = new ToolResultCard(ToolResultCard::Style{}, {.success = true, .message = tr(..., "Merged")});

#include "core/i18n/table_text.h"
#include "core/tool_run/tool_result_content.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_part_keys.h"

#include <QBoxLayout>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

class ToolRunBase;
struct StatusVisualTheme;

class ToolResultCard : public QWidget {
    Q_OBJECT
public:
    // The status layout with its actions under everything, at the row's end, or at the row's end
    // while wide; the summary.
    enum class Layout { status, statusActionsBeside, statusActionsBesideWhenWide, summary };
    // Below this width the status layout's actions beside while wide go under the texts.
    static constexpr int kCompactWidth = 600;

    using Figures = ToolResultFigures;
    using Action = ToolResultAction;

    // The core look; a family's style names only the fields it changes.
    struct Style {
        Layout layout = Layout::status;
        QMargins padding{16, 16, 16, 16};
        int spacing = 12;
        double radius = 12;
        // The status layout's tint: fill and border strengths of the status colour.
        double tintFill = 0.08;
        double tintBorder = 0.3;  // both 0: no card drawn, the texts stand on the page
        double glyphSize = 22;  // 0: no glyph
        Qt::Alignment glyphAlignment = Qt::AlignTop;  // none: in the middle of the texts' height
        int glyphGap = 8;     // between the glyph and the texts; -1: the style's
        int lineSpacing = 4;  // between the message and the detail; -1: the style's
        int messageLines = 0;  // 0: wrapped in full; else cut with "…" after these lines
        TextLookFn messageLook;  // none: bodyMedium in the status colour
        TextLookFn detailLook;   // none: bodySmall in onSurfaceVariant
        int actionSpacing = -1;  // -1: the style's
    };

    // The automation keys of the card and its parts: each from the page's prefix, or one by one,
    // where a part given none stays unnamed. The action buttons take their actions' keys.
    struct Keys {
        Keys() = default;
        // <prefix>_result, <prefix>_result_message, ...
        Keys(const QString& prefix);
        QString card;
        QString message;
        QString detail;
        QString close;
        QString original;   // the size before
        QString processed;  // the size after
    };

    ToolResultCard(Style style, ToolResultContent content, Keys keys = toolPageKeys(), QWidget* parent = nullptr);
    ToolResultCard(Style style, ToolRunBase& run, Keys keys = toolPageKeys(), QWidget* parent = nullptr);
    ~ToolResultCard() override;

    // Names the card for a screen reader in `name`'s words with the message it shows as
    // {message} ("转换结果：{message}"), now and again whenever it shows another outcome.
    void nameByMessage(TableText name);

    // Another content for a card that follows no run, shown in place.
    void setContent(ToolResultContent content);
    bool isSuccess() const { return content_.success; }
    const ToolResultContent& content() const { return content_; }
    // The button of an action the content shown has, by its key; none when it has no such action.
    QPushButton* actionButton(const QString& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void present(ToolResultContent content);
    // Each layout's parts are built with the first content and shown for each content after it.
    void buildStatus();
    void showStatus();
    void buildSummary();
    void showSummary();
    // The content's actions on the buttons made for them; `place` lays out one made anew.
    void showActions(const std::function<void(QPushButton* button)>& place, bool shown);
    void followRun();
    // The direction of the status layout at `width` (0: not laid out yet).
    QBoxLayout::Direction statusDirection(int width) const;

    // A colour of the status, from the theme where the card was built when it keeps those.
    ColorFn statusTone(QColor StatusVisualTheme::*tone) const;
    // The colour of the content's status: success, warning or error.
    ColorFn contentTone() const;

    Style style_;
    Keys keys_;
    TableText spokenName_;
    ToolResultContent content_;
    QPointer<ToolRunBase> run_;
    std::optional<std::pair<int, int>> shownEnd_;  // the run and phase the card shows
    bool built_ = false;
    QBoxLayout* statusLayout_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    QLabel* glyph_ = nullptr;
    QLabel* message_ = nullptr;
    ElidedLabel* elidedMessage_ = nullptr;
    QLabel* detail_ = nullptr;
    QWidget* figures_ = nullptr;
    ElidedLabel* beforeLabel_ = nullptr;
    ElidedLabel* before_ = nullptr;
    ElidedLabel* afterLabel_ = nullptr;
    ElidedLabel* after_ = nullptr;
    QLabel* change_ = nullptr;
    QWidget* buttons_ = nullptr;
    QBoxLayout* buttonRow_ = nullptr;
    QToolButton* close_ = nullptr;
    QVBoxLayout* summaryColumn_ = nullptr;
    QLayout* summaryButtons_ = nullptr;
    QSpacerItem* figuresGap_ = nullptr;
    QLabel* summaryBeforeLabel_ = nullptr;
    QLabel* summaryBefore_ = nullptr;
    QLabel* summaryAfterLabel_ = nullptr;
    QLabel* summaryAfter_ = nullptr;
    // The action buttons made so far, by the action each stands for, and those shown in its order.
    QList<std::pair<QString, QPushButton*>> actionButtons_;
    QList<QPushButton*> shownActions_;
};

}  // namespace tolvane
