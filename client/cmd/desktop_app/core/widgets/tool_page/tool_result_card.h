#pragma once

// The card a tool page shows once a run is over: whether it worked, the message, the figures the
// page reports (a size before and after with the change) and the actions on the output (open the
// file, show it in its folder, close the card). The page gives the texts and keys; the card is
// tinted in the status colour read from the theme where it paints.
//
// Three arrangements, one per kind of page:
//   beside  - status and message (and a detail line) in a row with the actions at its end; below
//             kCompactBelow wide the actions move under the text. Single-file document pages.
//   stacked - status and message; on success the figures under them and the actions under those.
//             One conversion.
//   summary - a batch: a badge over the message as a headline, the detail (the counts) under it,
//             the figures on a strip and the actions centred below. Always shown as success.
//
//   auto* card = new ToolResultCard({.arrangement = ToolResultCard::Arrangement::stacked, .success = true,
//       .message = tr(..., "Converted"), .messageKey = "..._message",
//       .figures = ToolResultCard::Figures{...}, .actions = {{"..._open_folder", tr(..., "Open folder"), "folder_open", reveal}}});

#include "core/theme/status_visual_theme.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/themed_text.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace tolvane {

class ToolResultCard : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement { beside, stacked, summary };

    struct Action {
        QString key;
        QString text;
        QString glyph;
        std::function<void()> run;
        ButtonVariant variant = ButtonVariant::text;
    };
    // A size before and after a run, as the page words them.
    struct Figures {
        QString beforeLabel;
        QString before;
        QString beforeKey;
        QString afterLabel;
        QString after;
        QString afterKey;
        QString change;  // "-40%"
        QString changeKey;
        bool changeIsGain = false;  // drawn in the warning colour: the output came out larger
    };
    struct Params {
        Arrangement arrangement = Arrangement::beside;
        bool success = false;
        QString message;
        QString messageKey;
        QString detail;  // empty: none
        QString detailKey;
        QString accessibleName;
        std::optional<Figures> figures;
        QList<Action> actions;
        // The icon button that closes the card; shown when it has a key.
        QString closeKey;
        QString closeTooltip;
        std::function<void()> onClose;
        // The status colours of the theme in force where the card is built, kept when it is
        // placed or the theme changes; otherwise read where it paints.
        bool statusColoursWhereBuilt = false;
    };

    static constexpr int kCompactBelow = 600;

    explicit ToolResultCard(Params params, QWidget* parent = nullptr);

    bool isSuccess() const { return success_; }
    QPushButton* actionButton(const QString& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBeside(Params& params);
    void buildStacked(Params& params);
    void buildSummary(Params& params);
    QPushButton* addAction(Action& action);

    // A colour of the status, from the theme where the card was built when it keeps those.
    ColorFn statusTone(QColor StatusVisualTheme::*tone) const;

    Arrangement arrangement_;
    bool success_;
    std::optional<StatusVisualTheme> builtStatus_;
    QBoxLayout* besideLayout_ = nullptr;
};

}  // namespace tolvane
