/*
 * Asks for a new meeting's title and description and creates it through the meeting list. open()
 * builds the widgets first and hands them to the constructor as Parts, which wires both the button
 * and the Return key to create(). That coroutine checks the title, locks the buttons while the
 * request runs, then either selects the new meeting and closes, or unlocks the dialog for another
 * try.
 */
#include "features/meeting/presentation/widgets/meeting_create_dialog.h"

#include "features/meeting/state/meeting_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

// Carries the widgets from open() to the constructor. They must exist before it runs, because the
// ResponsiveDialog base is constructed from the content and the two action buttons.
struct MeetingCreateDialog::Parts {
    QWidget* content;
    ThemedTextField* title;
    QPlainTextEdit* description;
    QPushButton* cancel;
    QPushButton* submit;
    CircularProgress* busy;
};

namespace {

ResponsiveDialogSettings settingsOf(const QString& titleText, QWidget* content, QList<QWidget*> actions)
{
    return titledDialogSettings(titleText, content, std::move(actions), {.scrollable = true});
}

} // namespace

MeetingCreateDialog* MeetingCreateDialog::open(ProviderContainer& scope, QWidget* parent)
{
    Parts parts;
    parts.content = new QWidget;
    auto* column = columnLayout(parts.content, {0, 0, 0, 0}, 12);
    parts.title = new ThemedTextField(tolvane::tr(QStringLiteral("meeting.create.title_label"), QStringLiteral("会议标题")),
        QStringLiteral("meeting_create_title_field"));
    parts.title->lineEdit()->setPlaceholderText(
        tolvane::tr(QStringLiteral("meeting.create.title_hint"), QStringLiteral("例如：产品评审会议")));
    column->addWidget(parts.title);
    parts.description = new QPlainTextEdit;
    parts.description->setObjectName(QStringLiteral("meeting_create_description_field"));
    const QString descriptionName = tolvane::tr(QStringLiteral("meeting.create.desc_label"), QStringLiteral("会议描述（可选）"));
    parts.description->setPlaceholderText(descriptionName);
    // A text area's placeholder is no name a screen reader says.
    parts.description->setAccessibleName(descriptionName);
    // Tab moves on to the next control instead of entering a tab character in the description.
    parts.description->setTabChangesFocus(true);
    applyInputLook(parts.description);
    // Bounds the field to between two and four lines of text plus 20 pixels. With a line spacing
    // of 18 that is 56 to 92 pixels, and a larger font raises both limits.
    const int line = parts.description->fontMetrics().lineSpacing();
    parts.description->setMinimumHeight(line * 2 + 20);
    parts.description->setMaximumHeight(line * 4 + 20);
    column->addWidget(parts.description);
    // Without a parent there is no window to measure, so a height of 800 stands in.
    const double windowHeight = parent && parent->window() ? parent->window()->height() : 800;
    parts.content->setMaximumHeight(static_cast<int>(responsiveDialogMaxHeight(windowHeight, 260, 320)));

    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("meeting_create_cancel_button"));
    parts.submit = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("meeting.create.button"), QStringLiteral("创建")),
        QStringLiteral("meeting_create_submit_button"));
    // A child of the submit button, so it is drawn on top of it and moves along with it.
    parts.busy = new CircularProgress(16, 2, Qt::white, parts.submit);
    parts.busy->hide();
    auto* dialog = new MeetingCreateDialog(scope, parent, parts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Focus is set on the next turn of the event loop, after show() has returned. The field is
    // also the timer's context object, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, dialog->title_, [field = dialog->title_] { field->setFocus(); });
    return dialog;
}

MeetingCreateDialog::MeetingCreateDialog(ProviderContainer& scope, QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, settingsOf(tolvane::tr(QStringLiteral("meeting.create.title"), QStringLiteral("新建会议")),
          parts.content, {parts.cancel, parts.submit})),
      scope_(scope), title_(parts.title->lineEdit()), description_(parts.description), cancel_(parts.cancel),
      submit_(parts.submit), busy_(parts.busy)
{
    setObjectName(QStringLiteral("meeting_create_dialog"));
    submit_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    // The button and Return in the title field start the same coroutine; its creating_ check drops
    // a start made while a request is running.
    connect(submit_, &QPushButton::clicked, this, [this] { launchGuarded(create(QPointer(this))); });
    connect(title_, &QLineEdit::returnPressed, this, [this] { launchGuarded(create(QPointer(this))); });
}

// Switches between the form and its waiting look. The label is emptied so that it doesn't show
// behind the spinner, which is centred anew on each call: a 16 pixel spinner on a 120 by 40 button
// goes to (52, 12).
void MeetingCreateDialog::setCreating(bool creating)
{
    creating_ = creating;
    cancel_->setEnabled(!creating);
    submit_->setEnabled(!creating);
    submit_->setText(creating ? QString() : tolvane::tr(QStringLiteral("meeting.create.button"), QStringLiteral("创建")));
    busy_->move((submit_->width() - busy_->width()) / 2, (submit_->height() - busy_->height()) / 2);
    busy_->setVisible(creating);
}

// Static, with the dialog passed as a QPointer, because the dialog may be closed and deleted while
// the request runs. `scope` is taken out before the wait, and `self` is tested again after it,
// before any member is touched. If the dialog is gone by then, neither the selection nor a message
// follows.
QCoro::Task<void> MeetingCreateDialog::create(QPointer<MeetingCreateDialog> self)
{
    if (!self || self->creating_)
        co_return;
    ProviderContainer& scope = self->scope_;
    const QString title = self->title_->text().trimmed();
    if (title.isEmpty()) {
        scope.read(appFeedbackProvider).warning(tolvane::tr(QStringLiteral("meeting.create.title_required"), QStringLiteral("请输入会议标题")));
        co_return;
    }
    // Must come before the wait: it sets the flag that turns away a second start.
    self->setCreating(true);
    const std::optional<MeetingInfo> created =
        co_await scope.read(meetingListProvider).createMeeting(title, self->description_->toPlainText().trimmed());
    if (!self)
        co_return;
    // An empty result means failure. Only the waiting look is undone; the fields keep their text,
    // so the user can submit again.
    if (!created) {
        self->setCreating(false);
        scope.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("meeting.create.failed"), QStringLiteral("创建失败，请检查后端连接")));
        co_return;
    }
    scope.read(selectedMeetingIdProvider).setState(created->id);
    self->finishWith(true);
}

} // namespace tolvane
