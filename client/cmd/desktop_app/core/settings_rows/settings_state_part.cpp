#include "core/settings_rows/settings_state_part.h"

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

SettingsStatePart::SettingsStatePart(std::function<QWidget*()> build, QWidget* parent)
    : QWidget(parent), build_(std::move(build))
{
    columnLayout(this, {0, 0, 0, 0}, 0);
    QWidget::setVisible(false);
}

void SettingsStatePart::setShown(bool shown)
{
    if (shown && content_ == nullptr) {
        content_ = build_();
        build_ = nullptr;
        layout()->addWidget(content_);
        placeTabStopsWhereHeld(content_);
    }
    // Shown only in its place: a widget without a parent would be a window of its own.
    if (!shown || parentWidget() != nullptr) {
        setVisible(shown);
    }
}

} // namespace tolvane
