#include "core/widgets/tool_page/tool_run_bar.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ToolRunBar::ToolRunBar(Params params, QWidget* parent) : QWidget(parent)
{
    auto* column = columnLayout(this, {16, 12, 16, 16}, params.spacing);
    if (params.progress) {
        params.progress->hide();
        column->addWidget(params.progress);
    }
    start_ = appButton(params.variant, params.label, params.key);
    if (!params.glyph.isEmpty()) {
        setButtonGlyph(start_, params.glyph);
    }
    start_->setFixedHeight(kButtonHeight);
    connect(start_, &QPushButton::clicked, this, [onStart = std::move(params.onStart)] {
        if (onStart) {
            onStart();
        }
    });
    column->addWidget(start_);
}

}  // namespace tolvane
