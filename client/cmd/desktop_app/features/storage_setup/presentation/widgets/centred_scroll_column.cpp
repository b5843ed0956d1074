#include "features/storage_setup/presentation/widgets/centred_scroll_column.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

CentredScrollColumn::CentredScrollColumn(int maxWidth, QWidget* parent)
    : QWidget(parent), scroll_(framelessScrollArea(this)), holder_(new QWidget), content_(new QWidget(holder_)),
      column_(new QVBoxLayout(content_))
{
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(scroll_);
    auto* centring = new QHBoxLayout(holder_);
    content_->setMaximumWidth(maxWidth);
    centring->addStretch();
    centring->addWidget(content_, 1);
    centring->addStretch();
    scroll_->setWidget(holder_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void CentredScrollColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QMarginsF padding = AppLayoutConstraints::setupPagePadding(event->size().width());
    holder_->layout()->setContentsMargins(qRound(padding.left()), qRound(padding.top()), qRound(padding.right()),
                                          qRound(padding.bottom()));
}

void CentredScrollColumn::setSpokenName(const QString& name)
{
    scroll_->setAccessibleName(name);
}

CentredScrollColumn* CentredScrollColumn::fill(QWidget* owner, int maxWidth)
{
    auto* outer = columnLayout(owner, {0, 0, 0, 0});
    auto* page = new CentredScrollColumn(maxWidth, owner);
    outer->addWidget(page);
    page->column()->addStretch();
    return page;
}

}  // namespace tolvane
