/*
 * Keeps the gate's screens in one QStackedWidget, with the base at index 0 and pushed pages above
 * it, so the highest index is the page on show. A base has to be set before a page is pushed,
 * because pop() takes the last remaining page for the base and leaves it there. Pages taken off
 * are hidden and deleted through deleteLater(), since removeWidget() does not delete them.
 */
#include "features/onboarding/presentation/gate/storage_setup_overlay.h"

#include "core/widgets/input/app_buttons.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_surface.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

StorageSetupOverlay::StorageSetupOverlay(QWidget* parent) : QWidget(parent), stack_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("storage_setup_overlay"));
    // Behind every screen, also a pushed page with its back button.
    fillWithThemeSurface(this);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(stack_);
}

void StorageSetupOverlay::replaceBase(int kind, QWidget* page, bool keepPushed)
{
    const int kept = keepPushed && stack_->count() > 1 ? stack_->count() - 1 : 0;
    // Without kept pages the stack is emptied from the top; otherwise just index 0, the old base,
    // goes. A base with one pushed page has count 2, so kept is 1 and the loop runs once.
    while (stack_->count() > kept) {
        QWidget* old = stack_->widget(kept == 0 ? stack_->count() - 1 : 0);
        stack_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    base_ = page;
    baseKind_ = kind;
    stack_->insertWidget(0, page);
    stack_->setCurrentIndex(stack_->count() - 1);
}

void StorageSetupOverlay::push(QWidget* page)
{
    auto* route = new QWidget;
    route->setObjectName(QStringLiteral("storage_setup_overlay_route"));
    auto* column = columnLayout(route, {0, 0, 0, 0});
    auto* back = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")),
                           QStringLiteral("storage_setup_overlay_back"), route);
    setButtonIcon(back, AppIcon::arrowBack);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(page, 1);
    connect(back, &QPushButton::clicked, this, &StorageSetupOverlay::pop);
    stack_->addWidget(route);
    stack_->setCurrentWidget(route);
}

void StorageSetupOverlay::pop()
{
    if (stack_->count() <= 1) {
        return;
    }
    // Deletion waits for the event loop, because the click that leads here can come from the back
    // button inside this very page.
    QWidget* top = stack_->widget(stack_->count() - 1);
    stack_->removeWidget(top);
    top->hide();
    top->deleteLater();
    stack_->setCurrentIndex(stack_->count() - 1);
}

int StorageSetupOverlay::depth() const
{
    return stack_->count();
}

QWidget* StorageSetupOverlay::top() const
{
    return stack_->currentWidget();
}

void StorageSetupOverlay::keyPressEvent(QKeyEvent* event)
{
    // With just the base left, Escape is handed on to QWidget.
    if (event->key() == Qt::Key_Escape && stack_->count() > 1) {
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tolvane
