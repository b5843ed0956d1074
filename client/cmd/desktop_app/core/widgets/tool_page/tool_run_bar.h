#pragma once

// The bar at the foot of a tool page: the run's progress block (the page's own, shown while it
// runs) over the 48-pixel start button. The page names the button's text and glyph for each of
// its states through `startButton()`.
//
//   auto* bar = new ToolRunBar({.label = tr(..., "Start Merge"), .key = "..._start",
//                               .variant = ButtonVariant::danger, .glyph = "merge", .onStart = run});

#include "core/widgets/app_buttons.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class ToolRunBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString key;
        ButtonVariant variant = ButtonVariant::filled;
        QString glyph;               // none: no glyph
        QWidget* progress = nullptr;  // above the button, hidden until the page shows it
        int spacing = -1;             // between progress and button; -1: the style's
        std::function<void()> onStart;
    };

    static constexpr int kButtonHeight = 48;

    explicit ToolRunBar(Params params, QWidget* parent = nullptr);

    QPushButton* startButton() const { return start_; }

private:
    QPushButton* start_;
};

}  // namespace tolvane
