#include "core/widgets/layout/deferred_widget.h"

#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

DeferredWidget::DeferredWidget(Builder build, QWidget* parent) : QWidget(parent), build_(std::move(build))
{
    columnLayout(this, {0, 0, 0, 0});
}

QWidget* DeferredWidget::ensureBuilt()
{
    if (!content_) {
        content_ = build_();
        build_ = nullptr;
        layout()->addWidget(content_);
        // A child added to a widget already on screen stays hidden until told otherwise.
        if (isVisible()) {
            content_->show();
        }
    }
    return content_;
}

void DeferredWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ensureBuilt();
}

}  // namespace tolvane
