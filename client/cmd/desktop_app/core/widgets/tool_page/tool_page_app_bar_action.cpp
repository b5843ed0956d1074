/*
 * Builds a text button with its glyph, ties its click to the caller's callback and hands it to the
 * frame, which passes it on to its app bar.
 */
#include "core/widgets/tool_page/tool_page_app_bar_action.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QPushButton>

namespace tolvane {

QPushButton* addAppBarAction(ToolPageFrame& frame, const QString& label, const QString& glyph, const QString& key,
                             std::function<void()> onClick)
{
    QPushButton* action = appButton(ButtonVariant::text, label, key);
    setButtonGlyph(action, glyph);
    // The button is its own context, so what the callback captures must last as long as the
    // button.
    QObject::connect(action, &QPushButton::clicked, action, std::move(onClick));
    frame.addAction(action);
    return action;
}

}  // namespace tolvane
