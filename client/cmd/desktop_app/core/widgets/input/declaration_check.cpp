#include "core/widgets/input/declaration_check.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace tolvane {

DeclarationCheck::DeclarationCheck(bool ticked, const QString& text, std::function<void(bool)> onChanged,
    const QString& key, QWidget* parent)
    : QWidget(parent)
    , box_(new QCheckBox)
    , title_(themedLabel(text, styleLook(&TextTheme::bodyLarge, onSurface())))
{
    box_->setObjectName(key);
    box_->setChecked(ticked);
    box_->setAccessibleName(text);
    box_->setCursor(Qt::PointingHandCursor);
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {0, 0, 0, 0}, 12);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    // The height of a dense list row, so stacked statements keep apart.
    setMinimumHeight(kMinHeight);
    connect(box_, &QCheckBox::toggled, this, [onChanged = std::move(onChanged)](bool state) {
        if (onChanged)
            onChanged(state);
    });
}

bool DeclarationCheck::isTicked() const
{
    return box_->isChecked();
}

void DeclarationCheck::mousePressEvent(QMouseEvent* event)
{
    // Taken so the release comes back here.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DeclarationCheck::mouseReleaseEvent(QMouseEvent* event)
{
    // The box handles its own taps; the rest of the row reaches here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        box_->toggle();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace tolvane
