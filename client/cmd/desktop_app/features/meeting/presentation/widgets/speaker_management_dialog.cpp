/*
 * Lists one meeting's speakers and opens the smaller dialogs that register, rename and merge them.
 * A MeetingSpeakersNotifier holds the list and the loading flag, and its changed signal leads to
 * refresh(), which clears the body and builds it anew from that state. The row buttons carry
 * copies of their speaker into the edit and merge dialogs, and a confirmation there comes back
 * through rename() or merge() to the notifier. Callbacks that may run after this dialog has closed
 * hold it through a QPointer.
 */
#include "features/meeting/presentation/widgets/speaker_management_dialog.h"

#include "features/meeting/domain/models/meeting_time_text.h"
#include "features/meeting/domain/models/speaker_color.h"
#include "features/meeting/state/meeting_speakers_notifier.h"
#include "features/meeting/presentation/widgets/meeting_copy.h"
#include "features/meeting/presentation/widgets/register_speaker_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// From this width of the title area the register button stands beside the title.
constexpr int kTitleRowWidth = 360;

// Draws a disc by giving a square label corners of half its side: radius 16 makes a 32 by 32 label
// with 16px corners. Plain text keeps an initial such as "<" from being read as markup.
QLabel* avatar(const QString& initial, const QColor& fill, int radius, int fontSize)
{
    auto* label = new QLabel(initial);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(radius * 2, radius * 2);
    // HexArgb writes the colour as #AARRGGBB, which Qt style sheets accept, so a translucent fill
    // keeps its alpha.
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; font-size: %3px; }")
                             .arg(fill.name(QColor::HexArgb))
                             .arg(radius)
                             .arg(fontSize));
    return label;
}

// The look is worked out from the theme handed to the callback, not fixed when the badge is made.
// The callback captures only the flag, by value, since it can run after the speaker reference has
// ended.
QWidget* badge(const SpeakerInfo& speaker)
{
    const bool registered = speaker.isRegistered;
    auto* box = new TintedBox(
        [registered](const ThemeData& t) {
            TintedBox::Look look;
            const auto& status = statusVisualOf(t);
            look.radius = 4;
            if (registered) {
                look.fill = status.successSurface;
                look.border = BorderSide{status.successBorder, 1};
            } else {
                QColor hint = t.colorScheme.onSurfaceVariant;
                hint.setAlphaF(0.1);
                look.fill = hint;
            }
            return look;
        });
    auto* row = rowLayout(box, {6, 1, 6, 1});
    auto* text = themedElidedLabel(registered ? tolvane::tr(QStringLiteral("meeting.speaker.registered"), QStringLiteral("已注册"))
                                              : tolvane::tr(QStringLiteral("meeting.speaker.auto_detect"), QStringLiteral("自动识别")),
        1, registered ? sizeLook(10, 500, [](const ThemeData& t) { return statusVisualOf(t).successText; })
                      : sizeLook(10, 500, onSurfaceVariant()));
    row->addWidget(text);
    // The text is held to one line and elided, so this cap bounds what the badge takes from the
    // display name beside it in the row.
    box->setMaximumWidth(registered ? 88 : 96);
    return box;
}

// Shared by the edit and merge dialogs. Scrolling is on because the merge dialog gets one row for
// each candidate, and its length has no limit here.
ResponsiveDialogSettings plainSettings(const QString& title, QWidget* content, QList<QWidget*> actions)
{
    return titledDialogSettings(title, content, std::move(actions), {.scrollable = true});
}

} // namespace

// The title and content widgets are made before the dialog because the base class needs them in
// its settings and the constructor body then fills them. With WA_DeleteOnClose the returned
// pointer is good only until the dialog closes, so a caller that keeps it needs a QPointer.
SpeakerManagementDialog* SpeakerManagementDialog::open(ProviderContainer& scope, QWidget* parent, QString meetingId)
{
    auto* title = new QWidget;
    auto* content = new QWidget;
    auto* dialog = new SpeakerManagementDialog(scope, parent, std::move(meetingId), content, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // The constructor has already drawn the notifier's first state, and the dialog is on screen
    // before the load starts. What the load changes arrives through refresh().
    launchGuarded(dialog->loadSpeakers());
    return dialog;
}

SpeakerManagementDialog::SpeakerManagementDialog(ProviderContainer& scope, QWidget* parent, QString meetingId,
    QWidget* content, QWidget* title)
    : ResponsiveDialog(parent,
          [&] {
              // This lambda runs while the base class is still being constructed, before scope_,
              // meetingId_ or any other member here exists. It may therefore use only the
              // constructor's parameters, and the close button is connected later, in the body.
              auto* grid = new QGridLayout(title);
              grid->setContentsMargins(0, 0, 0, 0);
              grid->setHorizontalSpacing(8);
              grid->setVerticalSpacing(4);
              grid->addWidget(glyphLabel(QStringLiteral("people"), 22, [](const ThemeData& t) { return t.colorScheme.primary; }), 0, 0);
              grid->addWidget(new DialogTitle(tolvane::tr(QStringLiteral("meeting.speaker_mgmt"), QStringLiteral("说话人管理"))), 0, 1);
              // The title's column takes the spare width, which pushes a button placed in column 2
              // to the right edge.
              grid->setColumnStretch(1, 1);
              auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
                  QStringLiteral("meeting_speaker_close_button"));
              ResponsiveDialogSettings settings;
              settings.title = title;
              settings.content = content;
              settings.actions = {close};
              settings.semanticLabel = tolvane::tr(QStringLiteral("meeting.speaker_mgmt"), QStringLiteral("说话人管理"));
              return settings;
          }()),
      scope_(scope), meetingId_(std::move(meetingId))
{
    setObjectName(QStringLiteral("meeting_speaker_dialog"));
    auto* preregister = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("meeting.speaker.preregister"), QStringLiteral("预注册")),
        QStringLiteral("meeting_speaker_preregister_button"));
    setButtonGlyph(preregister, QStringLiteral("person_add"));
    // Beside the title while the title area is kTitleRowWidth wide, else below it at the right.
    auto* grid = static_cast<QGridLayout*>(title->layout());
    // At a title width of 400 the button goes to row 0, column 2. At 300 it goes to row 1 and
    // spans all three columns, aligned right. It leaves its old cell first, so the grid holds it
    // in one place at a time.
    auto* form = new WidthForm(title, {kTitleRowWidth});
    form->follow(preregister, [grid, preregister](int wide) {
        grid->removeWidget(preregister);
        if (wide == 1)
            grid->addWidget(preregister, 0, 2);
        else
            grid->addWidget(preregister, 1, 0, 1, 3, Qt::AlignRight);
    });
    connect(preregister, &QPushButton::clicked, this, [this] { openRegister(); });
    // The button was made inside the base initializer's lambda and no member keeps it, so it is
    // found by its object name. A change to that name has to be made in both places.
    if (auto* close = findChild<QPushButton*>(QStringLiteral("meeting_speaker_close_button")))
        connect(close, &QPushButton::clicked, this, [this] { finishWith(false); });
    const int screenHeight = screen() ? screen()->availableGeometry().height() : 900;
    // The list gets 58% of the screen's free height, within 320 to 520. A height of 800 gives 464,
    // 500 gives 290 and is raised to 320, and 1080 gives 626 and is cut to 520. The fallback of
    // 900 also ends at 520.
    content->setFixedHeight(std::clamp(static_cast<int>(screenHeight * 0.58), 320, 520));
    body_ = columnLayout(content, {0, 0, 0, 0});
    // The member is passed because the meetingId parameter was moved from in the initializer list.
    // Both body_ and speakers_ must be set before refresh() runs, since it clears the one and
    // reads the other.
    speakers_ = new MeetingSpeakersNotifier(scope_, meetingId_, this);
    connect(speakers_, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

// Not a coroutine itself: it hands on the notifier's task, as rename() and merge() do, so no code
// of the dialog runs after the wait.
QCoro::Task<void> SpeakerManagementDialog::loadSpeakers()
{
    return speakers_->load();
}

QCoro::Task<void> SpeakerManagementDialog::rename(SpeakerInfo speaker, QString name)
{
    return speakers_->rename(std::move(speaker), std::move(name));
}

QCoro::Task<void> SpeakerManagementDialog::merge(SpeakerInfo source, SpeakerInfo target)
{
    return speakers_->merge(std::move(source), std::move(target));
}

// The reference points into the notifier's state, so it should not be held across a change of that
// state. The click handlers copy the entries they need.
const std::vector<SpeakerInfo>& SpeakerManagementDialog::speakers() const
{
    return speakers_->state().speakers;
}

bool SpeakerManagementDialog::isLoading() const
{
    return speakers_->state().loading;
}

// Loading is tested before emptiness, so the "no speakers" page does not show while a load is
// under way. The body is built again on each change, and with it a new scroll area, so the scroll
// position starts over at the top.
void SpeakerManagementDialog::refresh()
{
    clearLayout(body_);
    if (isLoading()) {
        body_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        return;
    }
    const std::vector<SpeakerInfo>& speakers = this->speakers();
    if (speakers.empty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("meeting_speaker_empty"));
        auto* column = new QVBoxLayout(box);
        column->setAlignment(Qt::AlignCenter);
        column->addWidget(glyphLabel(QStringLiteral("person_off"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
        auto* title = themedLabel(tolvane::tr(QStringLiteral("meeting.speaker.empty"), QStringLiteral("暂无说话人")),
            styleLook(&TextTheme::titleSmall, onSurface()));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* hint = themedElidedLabel(tolvane::tr(QStringLiteral("meeting.speaker.empty_hint"),
                                           QStringLiteral("可在录制前预注册说话人并上传音频样本，\n系统将在录制时自动识别说话人身份。")),
            4, sizeLook(12, 400, onSurfaceVariant()));
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("meeting.speaker.preregister_full"), QStringLiteral("预注册说话人")),
            QStringLiteral("meeting_speaker_empty_preregister_button"));
        setButtonGlyph(add, QStringLiteral("person_add"));
        connect(add, &QPushButton::clicked, this, [this] { openRegister(); });
        column->addWidget(add, 0, Qt::AlignHCenter);
        body_->addWidget(box);
        return;
    }
    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {0, 0, 0, 0}, 0);
    // A merge needs a second speaker. With only one, the merge dialog would have no row to offer,
    // since it leaves out the source.
    const bool canMerge = speakers.size() >= 2;
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        // Copied because the handlers below fire long after this loop, when the notifier's list
        // may hold other entries.
        const SpeakerInfo speaker = speakers[i];
        // The line goes before each row but the first, so three speakers get two lines and none
        // hangs at either end.
        if (i > 0) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Plain);
            column->addWidget(line);
        }
        auto* tile = new QWidget;
        // The name is built from the speaker's id and not from the row's position, so it stays
        // with the speaker when the order changes.
        tile->setObjectName(meetingSlugKey(QStringLiteral("meeting_speaker_"), speaker.speakerId, QStringLiteral("_tile")));
        auto* row = rowLayout(tile, {4, 8, 4, 8}, 12);
        row->addWidget(avatar(speaker.initial(), speaker.colorValue(), 16, 14));
        auto* texts = columnLayout(2);
        auto* titleRow = rowLayout(6);
        titleRow->addWidget(themedElidedLabel(speaker.displayName, 1, styleLook(&TextTheme::bodyMedium, onSurface())));
        titleRow->addWidget(badge(speaker));
        titleRow->addStretch(1);
        texts->addLayout(titleRow);
        texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("meeting.speaker.utterance_info"), QStringLiteral("{count} 条发言  ·  {duration}"),
                                         {{QStringLiteral("count"), speaker.utteranceCount},
                                             {QStringLiteral("duration"), speakingTimeText(speaker.totalSpeakingDurationMs)}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        row->addLayout(texts, 1);
        auto* edit = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
            tolvane::tr(QStringLiteral("meeting.speaker.edit_name"), QStringLiteral("编辑名称")),
            meetingSlugKey(QStringLiteral("meeting_speaker_"), speaker.speakerId, QStringLiteral("_edit")));
        connect(edit, &QToolButton::clicked, this, [this, speaker] { openEdit(speaker); });
        row->addWidget(edit);
        if (canMerge) {
            auto* merge = appIconButton(IconButtonVariant::standard, QStringLiteral("merge_type"),
                tolvane::tr(QStringLiteral("meeting.speaker.merge_to"), QStringLiteral("合并到其他说话人")),
                meetingSlugKey(QStringLiteral("meeting_speaker_"), speaker.speakerId, QStringLiteral("_merge")));
            connect(merge, &QToolButton::clicked, this, [this, speaker] { openMerge(speaker); });
            row->addWidget(merge);
        }
        column->addWidget(tile);
    }
    // The stretch takes the height left over, so a few rows stay together at the top instead of
    // spreading out.
    column->addStretch(1);
    auto* scroll = framelessScrollArea();
    // The scroll area takes ownership of rows here, so the tiles are deleted along with it.
    scroll->setWidget(rows);
    body_->addWidget(scroll);
}

// The new speaker is not added to the list by hand. After a registration the whole list is loaded
// again, provided this dialog still exists.
void SpeakerManagementDialog::openRegister()
{
    QPointer self(this);
    RegisterSpeakerDialog::open(scope_, this, meetingId_, [self] {
        if (self)
            launchGuarded(self->loadSpeakers());
    });
}

// The field starts with the current name. The speaker is copied into the save handler, since the
// reference need not last as long as the edit dialog.
void SpeakerManagementDialog::openEdit(const SpeakerInfo& speaker)
{
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("meeting.speaker.edit_name_label"), QStringLiteral("说话人名称")),
        QStringLiteral("meeting_speaker_edit_name_field"));
    field->lineEdit()->setText(speaker.displayName);
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("meeting_speaker_edit_cancel_button"));
    auto* save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
        QStringLiteral("meeting_speaker_edit_save_button"));
    auto* dialog = new ResponsiveDialog(this,
        plainSettings(tolvane::tr(QStringLiteral("meeting.speaker.edit_title"), QStringLiteral("编辑说话人")), field, {cancel, save}));
    dialog->setObjectName(QStringLiteral("meeting_speaker_edit_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QPointer self(this);
    connect(save, &QPushButton::clicked, dialog, [self, dialog, field, speaker] {
        // Outer spaces are dropped, so "  Ana " is sent as "Ana". A name of spaces only becomes
        // empty, and the dialog then stays open with nothing sent.
        const QString name = field->lineEdit()->text().trimmed();
        if (name.isEmpty())
            return;
        // The dialog closes without waiting for the rename, so the outcome can show only in the
        // speaker list. The deletion that WA_DeleteOnClose asks for is deferred to the event loop,
        // so the captured values still serve the lines below.
        dialog->finishWith(true);
        if (self)
            launchGuarded(self->rename(speaker, name));
    });
    dialog->show();
    // The focus is set one event loop turn after show(). The line edit is also the timer's context
    // object, so the call is dropped if the field is deleted first.
    QTimer::singleShot(0, field->lineEdit(), [edit = field->lineEdit()] { edit->setFocus(); });
}

// The candidates are those known when the dialog opens; a later refresh of the list behind it does
// not change these rows. One click on a row closes the dialog and starts the merge, with no
// further question.
void SpeakerManagementDialog::openMerge(const SpeakerInfo& source)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("meeting.speaker.merge_hint"), QStringLiteral("将「{source}」合并到："),
                                            {{QStringLiteral("source"), source.displayName}}),
        2, styleLook(&TextTheme::bodyMedium, onSurface())));
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("meeting_speaker_merge_cancel_button"));
    auto* dialog = new ResponsiveDialog(this,
        plainSettings(tolvane::tr(QStringLiteral("meeting.speaker.merge_title"), QStringLiteral("合并说话人")), content, {cancel}));
    dialog->setObjectName(QStringLiteral("meeting_speaker_merge_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QPointer self(this);
    for (const SpeakerInfo& candidate : speakers()) {
        // Compared by id, since two speakers may share a display name. With speakers A, B and C
        // and B as the source, the rows are A and C.
        if (candidate.speakerId == source.speakerId)
            continue;
        auto* row = new TintedBox([](const ThemeData&) { return QColor(Qt::transparent); }, 6);
        row->setObjectName(meetingSlugKey(QStringLiteral("meeting_speaker_merge_target_"), candidate.speakerId, QString()));
        row->setCursor(Qt::PointingHandCursor);
        auto* line = rowLayout(row, {6, 4, 6, 4});
        // A colour text that cannot be parsed falls back to the theme's neutral status colour, so
        // the white initial still has a disc behind it.
        const QColor fill = speakerColorFromText(candidate.color).value_or(statusVisual(this).neutral);
        line->addWidget(avatar(candidate.initial(), fill, 12, 12));
        auto* texts = columnLayout(0);
        texts->addWidget(themedElidedLabel(candidate.displayName, 1, styleLook(&TextTheme::bodyMedium, onSurface())));
        texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("meeting.utterance_count"), QStringLiteral("{count} 条发言"),
                                         {{QStringLiteral("count"), candidate.utteranceCount}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        line->addLayout(texts, 1);
        connect(row, &TintedBox::clicked, dialog, [self, dialog, source, candidate] {
            dialog->finishWith(true);
            // The order of the arguments sets the direction: the speaker whose merge button was
            // pressed goes into the one clicked here.
            if (self)
                launchGuarded(self->merge(source, candidate));
        });
        column->addWidget(row);
    }
    column->addStretch(1);
    dialog->show();
}

} // namespace tolvane
