/*
 * Shows an icon button that opens the promotion settings page in a dialog and takes the focus back
 * once the dialog is answered. The dialog runs without blocking, so openSettings returns while it
 * is still open.
 */
#include "features/promotion/presentation/settings/promotion_settings_button.h"

#include "features/promotion/presentation/settings/promotion_settings_page.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

PromotionSettingsButton::PromotionSettingsButton(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      button_(appIconButton(IconButtonVariant::standard, QStringLiteral("privacy_tip"),
          tolvane::tr(QStringLiteral("ads.settings.open")), QStringLiteral("ad_settings"), this))
{
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &PromotionSettingsButton::openSettings);
}

void PromotionSettingsButton::openSettings()
{
    auto* page = new PromotionSettingsPage(scope_);
    page->setMinimumHeight(360);
    auto* dialog = new ResponsiveDialog(window(), ResponsiveDialogSettings{.content = page,
        .semanticLabel = tolvane::tr(QStringLiteral("ads.settings.title")), .barrierDismissible = true});
    // The dialog lives on after this method returns, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PromotionSettingsButton> self(this);
    connect(dialog, &ResponsiveDialog::answered, this, [self](std::optional<bool>) {
        // By the time of the answer the button may be gone or on a hidden page; focus is then left
        // where it is.
        if (self && self->isVisible())
            self->button_->setFocus(Qt::OtherFocusReason);
    });
    dialog->open();
}

}  // namespace tolvane
