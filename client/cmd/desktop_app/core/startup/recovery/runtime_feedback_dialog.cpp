/*
 * Shows a diagnostic text that may still be on its way and lets the user copy or mail it. The
 * constructor builds the widgets and starts collect(), which stores either the text or a failure.
 * refresh() derives what is visible and enabled from text_, failed_ and busy_, so code that
 * changes one of them calls it afterwards. Both coroutines can outlive the widget and therefore
 * check a guarded pointer after their await before touching members.
 */
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/startup/recovery/runtime_feedback_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/startup/recovery/runtime_diagnostics.h"
#include "core/startup/recovery/runtime_diagnostics_providers.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPreviewMinHeight = 220;
constexpr int kSpacing = 12;

// The Material Icons "mail" ligature.
QIcon mailIcon(const QColor& color)
{
    constexpr int kSize = 36;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(iconFont(kSize));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("mail"));
    return QIcon(pixmap);
}

}  // namespace

RuntimeFeedbackDialog::RuntimeFeedbackDialog(ProviderContainer& container,
                                             QCoro::Task<QString> pending, QWidget* parent)
    : QWidget(parent), container_(container)
{
    setObjectName(QStringLiteral("runtime_repair_feedback_dialog"));
    auto* layout = columnLayout(this, {0, 0, 0, 0}, kSpacing);
    layout->addWidget(themedLabel(t("runtime_repair.preview_notice"),
                                  styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    progress_ = new QProgressBar(this);
    // An empty range makes the bar a busy indicator, as the length of the collection is unknown.
    progress_->setRange(0, 0);
    failedNote_ = themedLabel(t("runtime_repair.logs_failed"), styleLook(&TextTheme::bodyMedium, onSurface()));
    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("runtime_repair_preview"));
    preview_->setReadOnly(true);  // selectable, plain text
    preview_->setMinimumHeight(kPreviewMinHeight);
    layout->addWidget(progress_);
    layout->addWidget(failedNote_);
    layout->addWidget(preview_);

    close_ = appButton(ButtonVariant::text, t("common.close"), QStringLiteral("runtime_repair_close"), this);
    copy_ = appButton(ButtonVariant::outlined, t("runtime_repair.copy"), QStringLiteral("runtime_repair_copy"), this);
    email_ = appButton(ButtonVariant::filled, t("runtime_repair.open_email"), QStringLiteral("runtime_repair_email"),
                       this);
    email_->setIcon(mailIcon(palette().color(QPalette::ButtonText)));
    connect(close_, &QPushButton::clicked, this, &RuntimeFeedbackDialog::closeRequested);
    connect(copy_, &QPushButton::clicked, this, &RuntimeFeedbackDialog::copy);
    connect(email_, &QPushButton::clicked, this, [this] { launchGuarded(openMail()); });
    refresh();
    // This comes last because a task that has already finished lets collect() run straight through
    // to refresh(), which uses the widgets created above.
    launchGuarded(collect(std::move(pending)));
}

ResponsiveDialog* RuntimeFeedbackDialog::open(QWidget* parent, ProviderContainer& container,
                                              QCoro::Task<QString> pending)
{
    auto* body = new RuntimeFeedbackDialog(container, std::move(pending));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("runtime_repair.feedback_title"),
                                 styleLook(&TextTheme::titleLarge, onSurface()));
    settings.content = body;
    // The buttons are made by the body but placed by the dialog, so they stay outside the body's
    // own layout.
    settings.actions = body->actions();
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    // Each call to open() creates a new dialog; without this attribute, closed ones would remain
    // in memory until their parent is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The body knows nothing of its dialog and only emits a signal. Closing carries no answer,
    // hence the empty result.
    connect(body, &RuntimeFeedbackDialog::closeRequested, dialog,
            [dialog] { dialog->finishWith(std::nullopt); });
    dialog->show();
    return dialog;
}

QList<QWidget*> RuntimeFeedbackDialog::actions() const
{
    return {close_, copy_, email_};
}

QCoro::Task<void> RuntimeFeedbackDialog::collect(QCoro::Task<QString> pending)
{
    QPointer<RuntimeFeedbackDialog> self(this);
    std::optional<QString> collected;
    try {
        collected = co_await std::move(pending);
    } catch (...) {
        collected.reset();  // shown as "logs failed"; the cause stays out of the dialog
    }
    // From here on the code uses members, which are gone if the dialog was closed during the wait.
    if (!self) {
        co_return;
    }
    text_ = collected;
    // Failure means that no value arrived. An empty string is still a value and is shown as a
    // ready, empty preview.
    failed_ = !collected;
    refresh();
}

void RuntimeFeedbackDialog::refresh()
{
    const bool ready = text_.has_value();
    progress_->setVisible(!ready && !failed_);
    failedNote_->setVisible(failed_);
    preview_->setVisible(ready);
    // refresh() also runs when only busy_ changes. Setting the same text again would clear the
    // user's selection and scroll position.
    if (ready && preview_->toPlainText() != *text_) {
        preview_->setPlainText(*text_);
    }
    copy_->setVisible(ready);
    email_->setVisible(ready);
    email_->setEnabled(!busy_);
}

void RuntimeFeedbackDialog::copy()
{
    if (!text_) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(*text_);
    // setText() reports no result, so the text is read back to learn whether the clipboard took
    // it.
    const bool copied = clipboard->text() == *text_;
    notify(copied ? QStringLiteral("runtime_repair.copied") : QStringLiteral("runtime_repair.copy_failed"),
           !copied);
}

QCoro::Task<void> RuntimeFeedbackDialog::openMail()
{
    if (!text_ || busy_) {
        co_return;
    }
    // Set before the first await, so a second click during the launch returns at the check above;
    // refresh() also disables the button.
    busy_ = true;
    refresh();
    QPointer<RuntimeFeedbackDialog> self(this);
    // The address is complete before the coroutine can suspend, so the launch itself needs nothing
    // more from the dialog.
    const QString address = runtimeFeedbackUri(t("runtime_repair.email_notice"), *text_,
                                               t("runtime_repair.email_subject"));
    bool opened = false;
    try {
        // The local copy keeps the callable alive during the await, which a launcher with captured
        // values depends on.
        const RuntimeMailLauncher launch = container_.read(runtimeMailLauncherProvider);
        opened = co_await launch(address);
    } catch (...) {
        // A launcher that throws is treated like one that returns false: the user gets the warning
        // and the button becomes usable again.
        opened = false;
    }
    if (!self) {
        co_return;
    }
    notify(opened ? QStringLiteral("runtime_repair.email_opened") : QStringLiteral("runtime_repair.email_failed"),
           !opened);
    busy_ = false;
    refresh();
}

void RuntimeFeedbackDialog::notify(const QString& key, bool warning)
{
    AppFeedbackNotifier& feedback = container_.read(appFeedbackProvider);
    if (warning) {
        // The qualified name is needed because QObject::tr would otherwise hide the namespace
        // function inside this class.
        feedback.warning(tolvane::tr(key));
    } else {
        feedback.info(tolvane::tr(key));
    }
}

}  // namespace tolvane
