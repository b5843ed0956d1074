#pragma once

// The start button a tool page colours as its own (the video pages' accent): full width, 52 high,
// in the page's colour (40 % when disabled), the glyph spinning while the run goes on. While
// processing it is disabled whatever action it has and reads "Processing...". A ToolRunBar holds
// it in place of its plain start button. Its label follows a switch of language, also where it is
// written again later (the run's state, a theme change).
//
//   button_ = new ToolRunButton(tr(..., "Start trimming"), "content_cut", schemeColorOf(&ColorScheme::secondary));
//   auto* bar = new ToolRunBar({.button = button_});
//   button_->setAction(ready ? run : nullptr);

#include "core/widgets/text/themed_text.h"

#include <QPushButton>

#include <functional>

namespace tolvane {

class ButtonBusyIcon;

class ToolRunButton : public QPushButton {
    Q_OBJECT
public:
    // `color` is read in the theme in force, again on every switch of theme.
    ToolRunButton(QString label, QString glyph, ColorFn color, QWidget* parent = nullptr);

    // No action disables the button.
    void setAction(std::function<void()> onPressed);
    void setProcessing(bool processing);
    void setColor(ColorFn color);
    bool isProcessing() const { return processing_; }
    ButtonBusyIcon* busyIcon() const { return busyIcon_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ButtonBusyIcon* busyIcon_ = nullptr;
    QString label_;
    QString glyph_;
    ColorFn color_;
    std::function<void()> onPressed_;
    bool processing_ = false;
};

}  // namespace tolvane
