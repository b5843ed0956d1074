#pragma once

// The frame of the profile page's three dialogs: a title row with an icon, the form, Cancel and a
// submit button that is disabled and shows a small spinner while an account action runs.
//
//   auto* dialog = new ProfileFormDialog(page, scope, {title, QStringLiteral("lock_reset"), false, form,
//                                        submitLabel, QStringLiteral("change_password_submit")});
//   connect(dialog, &ProfileFormDialog::submitRequested, ...);

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

class QPushButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class ProfileFormDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    struct Form {
        QString title;
        QString glyph;
        bool danger = false;
        QWidget* content = nullptr;
        QString submitLabel;
        QString submitKey;
    };

    ProfileFormDialog(QWidget* parent, ProviderContainer& scope, Form form);

    QPushButton* submitButton() const { return submit_; }

signals:
    void submitRequested();

private:
    static ResponsiveDialogSettings settingsOf(Form& form, QPushButton* cancel, QPushButton* submit);
    void followLoading();

    ProviderContainer& scope_;
    QPushButton* submit_;
    QString submitLabel_;
    CircularProgress* spinner_;
    Subscription loadingWatch_;
};

}  // namespace tolvane
