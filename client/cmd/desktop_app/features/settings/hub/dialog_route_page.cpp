/*
 * Starts a dialog as a coroutine from the page's first show event and emits backRequested once the
 * dialog's task completes.
 */
#include "features/settings/hub/dialog_route_page.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

DialogRoutePage::DialogRoutePage(const QString& title, OpenDialog open, QWidget* parent)
    : SettingsSubPage(title, parent), open_(std::move(open))
{
}

void DialogRoutePage::showEvent(QShowEvent* event)
{
    SettingsSubPage::showEvent(event);
    if (opened_) {
        return;
    }
    // Set before the launch, so that another show event while the dialog is open does not start a
    // second one.
    opened_ = true;
    QPointer<DialogRoutePage> self(this);
    OpenDialog open = open_;
    launchGuarded([self, open]() -> QCoro::Task<void> {
        QCoro::Task<void> showing = open(self->window());
        co_await std::move(showing);
        if (self) {
            emit self->backRequested();
        }
    });
}

} // namespace tolvane
