/*
 * Frames an account form in a dialog whose submit button mirrors the loading flag of
 * authNotifierProvider. The buttons are built while the base class is being initialised, then
 * looked up again by object name once the dialog exists. Cancel finishes the dialog with false,
 * while submit only emits submitRequested and leaves it open, so whoever listens decides when it
 * ends. One listener keeps the button and its spinner in step with the notifier.
 */
#include "features/auth/presentation/profile/profile_form_dialog.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/widgets/glyph_icon.h"
#include "features/auth/state/auth_notifier.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tolvane {

namespace {
constexpr double kTitleIcon = 24;
constexpr double kSpinner = 16;
constexpr double kProfileFormSpinnerStroke = 2;

QColor titleColour(const ThemeData& theme, bool danger)
{
    return danger ? theme.colorScheme.error : theme.colorScheme.onSurface;
}
}  // namespace

// Runs before any member of the dialog exists, hence static and given all it needs. The colour
// callbacks capture the plain danger flag by value, since they may be called after form is gone.
ResponsiveDialogSettings ProfileFormDialog::settingsOf(Form& form, QPushButton* cancel, QPushButton* submit)
{
    const bool danger = form.danger;
    auto* title = new QWidget;
    auto* row = rowLayout(title, {0, 0, 0, 0});
    row->addWidget(new GlyphIcon(form.glyph, kTitleIcon, [danger](const ThemeData& theme) {
        return danger ? theme.colorScheme.error : theme.colorScheme.primary;
    }));
    row->addWidget(themedLabel(form.title, styleLook(&TextTheme::titleLarge, [danger](const ThemeData& theme) {
        return titleColour(theme, danger);
    })), 1);
    ResponsiveDialogSettings settings;
    settings.title = title;
    settings.content = form.content;
    settings.actions = {cancel, submit};
    settings.semanticLabel = form.title;
    settings.scrollable = true;
    settings.barrierDismissible = true;
    return settings;
}

// The base constructor needs the finished settings, so an immediately invoked lambda makes the
// buttons first. A submitKey of "change_password_submit" gives the other button
// "change_password_submit_cancel"; the lookups below depend on both names, so change them
// together.
ProfileFormDialog::ProfileFormDialog(QWidget* parent, ProviderContainer& scope, Form form)
    : ResponsiveDialog(parent, [&] {
          auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                                   form.submitKey + QStringLiteral("_cancel"));
          auto* submit = appButton(form.danger ? ButtonVariant::danger : ButtonVariant::filled, form.submitLabel,
                                   form.submitKey);
          return settingsOf(form, cancel, submit);
      }()),
      scope_(scope), submitLabel_(form.submitLabel)
{
    submit_ = findChild<QPushButton*>(form.submitKey);
    auto* cancel = findChild<QPushButton*>(form.submitKey + QStringLiteral("_cancel"));
    spinner_ = new CircularProgress(kSpinner, kProfileFormSpinnerStroke, schemeColorOf(&ColorScheme::onSurfaceVariant), submit_);
    auto* centre = rowLayout(submit_, {0, 0, 0, 0});
    centre->addWidget(spinner_, 0, Qt::AlignCenter);
    connect(cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(submit_, &QPushButton::clicked, this, &ProfileFormDialog::submitRequested);
    loadingWatch_ = scope_.listen(authNotifierProvider, this, [this] { followLoading(); });
    // Covers an action already running when the dialog opens; it must come after submit_ and
    // spinner_ are set, as both are dereferenced.
    followLoading();
}

void ProfileFormDialog::followLoading()
{
    const bool loading = scope_.read(authNotifierProvider).state().isLoading;
    submit_->setEnabled(!loading);
    // The spinner lies centred on the button, so the label is blanked while it turns and restored
    // from submitLabel_ afterwards.
    submit_->setText(loading ? QString() : submitLabel_);
    spinner_->setVisible(loading);
}

}  // namespace tolvane
