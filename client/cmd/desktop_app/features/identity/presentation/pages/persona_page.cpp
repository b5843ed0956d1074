/*
 * Shows and edits the persona of the current identity scope, following a controller that the
 * provider container hands out for that scope. Controller state flows in through render(), which
 * picks the loading, failure or editor view and schedules newer stored values for the form. Edits
 * flow out through checkedDraft() and runSave(). The flag dirty_ separates the two directions:
 * while it is set, stored values are kept out of the form. A change of scope drops the edits and
 * binds the page to another controller.
 */
#include "features/identity/presentation/pages/persona_page.h"

#include "core/settings_rows/settings_sub_page.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/identity/persona_provider.h"
#include "core/identity/identity_text_rules.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"
#include "features/identity/presentation/widgets/identity_form_parts.h"
#include "core/widgets/feedback/button_busy_icon.h"

#include <QToolButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The persona screen's layout: its spacing, spinner, card and badge sizes.
constexpr int kSectionSpacing = 16;
constexpr double kSpinnerDiameter = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kFieldSpacing = 4;
constexpr int kCardPadding = 16;
constexpr int kCardRadius = 12;
constexpr int kBadgeSize = 24;
const QString kDefaultAssistantName = QStringLiteral("Tolvane");

// Counts UTF-8 bytes, not characters: "né" is two characters but gives 3.
TrArgs byteCount(const QString& text)
{
    return {{QStringLiteral("count"), text.toUtf8().size()}};
}

QWidget* labelled(const QString& label, QWidget* input, QLabel* caption)
{
    auto* field = new QWidget;
    auto* column = columnLayout(field, {0, 0, 0, 0}, kFieldSpacing);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelLarge, onSurface())));
    column->addWidget(input);
    column->addWidget(caption);
    return field;
}

// The account name of the scope card: the display name, else the e-mail, both trimmed.
QString accountNameOf(const AsyncValue<AuthStatus>& auth)
{
    if (!auth.hasValue()) {
        return {};
    }
    return auth.value().accountName();
}

// Gives an empty text when no space is active or the active one is not in the list;
// renderScopeCard() then shows its pending text.
QString listedSpaceLabel(const QList<WorkspaceItem>& spaces, const QString& activeSpaceId)
{
    QString name;
    if (activeSpaceId.isEmpty()) {
        return name;
    }
    for (const WorkspaceItem& space : spaces) {
        if (space.spaceId == activeSpaceId) {
            name = space.name();  // the last match wins
        }
    }
    return name;
}

} // namespace

// Builds the widgets first, then connects them, and binds to the scope last, because
// bindScopeHolders() renders at once and render() touches widgets from each part of the editor.
PersonaPage::PersonaPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), container_(scope)
{
    QToolButton* back = settingsBackButton(QStringLiteral("persona_back"));
    connect(back, &QToolButton::clicked, this, &PersonaPage::backRequested);
    body_ = titledPageStack(this, tolvane::tr(QStringLiteral("settings.persona.title")), back);

    // Loading view.
    loading_ = new QWidget;
    {
        auto* column = new QVBoxLayout(loading_);
        auto* spinner = new CircularProgress(kSpinnerDiameter, kSpinnerStroke, schemeColorOf(&ColorScheme::primary), loading_);
        spinner->setAccessibleName(tolvane::tr(QStringLiteral("settings.persona.loading"),
            QStringLiteral("正在加载身份与个性化设置")));
        column->addStretch();
        column->addWidget(spinner, 0, Qt::AlignCenter);
        column->addStretch();
    }
    // The order of adding counts: loading, failure, then editor. render() and the save shortcut
    // address the editor by index 2.
    body_->addWidget(loading_);

    // Load-failure view.
    failure_ = new QWidget;
    {
        auto* column = columnLayout(failure_, kSectionSpacing);
        QLabel* text = themedLabel(tolvane::tr(QStringLiteral("settings.persona.load_failed")), styleLook(&TextTheme::bodyLarge, onSurface()));
        text->setAlignment(Qt::AlignCenter);
        QPushButton* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry")), QStringLiteral("persona_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        // Reads persona_ at the moment of the click, so after a scope change the button reloads
        // the new controller. It is null while there is no scope.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (persona_) {
                persona_->reload();
            }
        });
        column->addStretch();
        addAlignedText(column, text, Qt::AlignCenter);
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch();
    }
    body_->addWidget(failure_);

    // Editor.
    editor_ = addCentredScrollingForm(body_, QStringLiteral("persona_page"), kMaxContentWidth);

    auto* column = columnLayout(editor_, {0, 0, 0, 0}, kSectionSpacing);

    // 1. Scope card.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("persona_scope_card"));
    watchTheme(card, [card] {
        const ThemeData& theme = themeOf(card);
        // The selector names this one frame. A plain QFrame rule would also paint the labels
        // inside, since QLabel derives from QFrame.
        card->setStyleSheet(QStringLiteral("QFrame#persona_scope_card { background: %1; border-radius: %2px; }")
                                .arg(theme.colorScheme.surfaceContainerHighest.name(QColor::HexArgb))
                                .arg(kCardRadius));
    });
    {
        auto* row = rowLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, kCardPadding);
        auto* badge = new QLabel;
        watchTheme(badge, [badge] {
            badge->setPixmap(iconPixmap(AppIcon::badge, kBadgeSize, themeOf(badge).colorScheme.primary,
                badge->devicePixelRatioF()));
        });
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* text = columnLayout(kFieldSpacing);
        text->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.persona.scope")), styleLook(&TextTheme::titleSmall, onSurface())));
        scopeLines_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("persona_scope_lines"));
        text->addWidget(scopeLines_);
        row->addLayout(text, 1);
    }
    column->addWidget(card);

    // 2. Error summary.
    summary_ = errorPanel(QStringLiteral("persona_error_summary"));
    {
        auto* row = rowLayout(summary_, {kCardPadding, kCardPadding, kCardPadding, kCardPadding});
        auto* icon = new QLabel;
        watchTheme(icon, [icon] {
            icon->setPixmap(iconPixmap(AppIcon::error, kBadgeSize, statusVisual(icon).error, icon->devicePixelRatioF()));
        });
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        summaryTitle_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
        summaryHelp_ = themedLabel(tolvane::tr(QStringLiteral("settings.persona.conflict.help")), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        text->addWidget(summaryTitle_);
        text->addWidget(summaryHelp_);
        row->addLayout(text, 1);
        QPushButton* reload = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("settings.persona.reload")), QStringLiteral("persona_reload"));
        connect(reload, &QPushButton::clicked, this, [this] {
            if (persona_) {
                persona_->reload();
            }
        });
        row->addWidget(reload, 0, Qt::AlignVCenter);
    }
    // Stays hidden until render() meets a conflict or a failed save.
    summary_->hide();
    column->addWidget(summary_);

    // 3-5. Names.
    column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("settings.persona.identity_heading"))));
    address_ = identityLineInput(tolvane::tr(QStringLiteral("settings.persona.user_address")), QStringLiteral("persona_user_address"));
    addressBytes_ = captionText(QString());
    column->addWidget(labelled(tolvane::tr(QStringLiteral("settings.persona.user_address")), address_, addressBytes_));
    name_ = identityLineInput(tolvane::tr(QStringLiteral("settings.persona.assistant_name")), QStringLiteral("persona_assistant_name"));
    nameBytes_ = captionText(QString());
    column->addWidget(labelled(tolvane::tr(QStringLiteral("settings.persona.assistant_name")), name_, nameBytes_));

    // 6-7. Style.
    column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("settings.persona.style_heading"))));
    presets_ = new QButtonGroup(this);
    for (PersonaPreset preset : kPersonaPresets) {
        const QString name = personaPresetName(preset);
        const QString key = QStringLiteral("settings.persona.preset.") + name;
        auto* choice = new QRadioButton(tolvane::tr(key));
        choice->setObjectName(QStringLiteral("persona_preset_") + name);
        choice->setAccessibleDescription(tolvane::tr(key + QStringLiteral(".desc")));
        // The enum value serves as the button id, so a click converts straight back to a preset
        // and fillForm() can find the button of a stored one.
        presets_->addButton(choice, int(preset));
        auto* option = new QWidget;
        auto* optionColumn = columnLayout(option, {0, 0, 0, 0}, 0);
        optionColumn->addWidget(choice);
        QLabel* desc = captionText(tolvane::tr(key + QStringLiteral(".desc")));
        // Shifts the description to sit roughly under the choice's label, past the radio
        // indicator: a font height of 16 gives 16 + 4 * 2 = 24 pixels.
        desc->setIndent(QFontMetrics(choice->font()).height() + kFieldSpacing * 2);
        optionColumn->addWidget(desc);
        column->addWidget(option);
    }
    // The group is exclusive, so once one button is checked the user can change the choice but not
    // clear it.
    presets_->button(int(preset_))->setChecked(true);

    // 8. Custom instructions.
    instructions_ = new QPlainTextEdit;
    instructions_->setObjectName(QStringLiteral("persona_custom_instructions"));
    instructions_->setAccessibleName(tolvane::tr(QStringLiteral("settings.persona.custom")));
    // Tab moves on to the next control instead of typing a tab, so the keyboard can leave the
    // field.
    instructions_->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics(instructions_->font()).lineSpacing();
    // The frame and document margin take up space above and below the text, hence the factor 2.
    // With a frame of 1 and a margin of 4 this adds 10 pixels, so the limits hold in whole visible
    // lines.
    const int frame = 2 * (instructions_->frameWidth() + int(instructions_->document()->documentMargin()));
    instructions_->setMinimumHeight(lineHeight * kMinInstructionLines + frame);
    instructions_->setMaximumHeight(lineHeight * kMaxInstructionLines + frame);
    instructionsBytes_ = captionText(QString());
    column->addWidget(labelled(tolvane::tr(QStringLiteral("settings.persona.custom")), instructions_, instructionsBytes_));

    // 9. Actions.
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    reset_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("settings.persona.restore")), QStringLiteral("persona_reset"));
    setButtonIcon(reset_, AppIcon::restore);
    save_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.persona.save")), QStringLiteral("persona_save"));
    saveIcon_ = new ButtonBusyIcon(save_, AppIcon::save);
    actions->addWidget(reset_);
    actions->addWidget(save_);
    column->addLayout(actions);
    column->addStretch();

    // textEdited fires for typing only, not for setText(), so filling the form does not mark it as
    // edited.
    connect(address_, &QLineEdit::textEdited, this, [this] { setDirty(); });
    connect(name_, &QLineEdit::textEdited, this, [this] { setDirty(); });
    // QPlainTextEdit reports changes made by code as well, so filling_ has to tell them from the
    // user's.
    connect(instructions_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            setDirty();
        }
    });
    // idClicked comes from the user's clicks, not from setChecked(), so it needs no such guard.
    connect(presets_, &QButtonGroup::idClicked, this, [this](int id) {
        preset_ = PersonaPreset(id);
        setDirty();
    });
    connect(reset_, &QPushButton::clicked, this, [this] { resetDraft(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    auto* shortcut = new QShortcut(QKeySequence::Save, editor_);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The shortcut does not pass through the save button and its disabled state, so it checks
        // for itself that no save is running and that the editor is the view on show.
        if (persona_ && persona_->state().phase != PersonaPhase::saving && body_->currentIndex() == 2) {
            save();
        }
    });

    // Read before listening, so followScope() has a value to compare the first notification with.
    scope_ = container_.read(profileIdentityScopeProvider);
    scopeWatch_ = container_.listen(profileIdentityScopeProvider, this, [this] { followScope(); });
    authWatch_ = container_.listen(authStatusProvider, this, [this] { renderScopeCard(); });
    workspacesWatch_ = container_.listen(workspaceListProvider, this, [this] { renderScopeCard(); });
    spaceWatch_ = container_.listen(activeSpaceIdProvider, this, [this] { renderScopeCard(); });
    bindScopeHolders();
    updateCounters();
    // The guard gets a guarded pointer for the save because the page may be destroyed while the
    // save is still waiting.
    guardUnsavedWork(this, [this] { return dirty_; }, [this] { return saveOnLeaving(QPointer<PersonaPage>(this)); });
}

// A notification that brings the same scope changes nothing, which keeps the user's edits. For
// another scope the edits and revisions must be cleared before binding, because binding renders:
// if both scopes stood at revision 3, a leftover loadedRevision_ would keep the new scope's values
// out of the form.
void PersonaPage::followScope()
{
    const std::optional<ProfileIdentityScope> next = container_.read(profileIdentityScopeProvider);
    if (next == scope_) {
        return;
    }
    scope_ = next;
    loadedRevision_.reset();
    pendingRevision_.reset();
    dirty_ = false;
    // Empties the form so that the former scope's texts are not shown as the new scope's while its
    // values load.
    fillForm(PersonaDraft{});
    bindScopeHolders();
}

// Points the page at the controller of scope_, or at none when there is no scope, and draws the
// result at once without waiting for a notification.
void PersonaPage::bindScopeHolders()
{
    // The old watch goes first, so the former controller can no longer call followHolder() on this
    // page.
    personaWatch_ = {};
    persona_ = nullptr;
    // With no phase remembered, an error the new controller already has counts as new and gets the
    // focus.
    shownPhase_.reset();
    if (scope_) {
        persona_ = &container_.read(personaProvider(*scope_));
        personaWatch_ = container_.listen(personaProvider(*scope_), this, [this] { followHolder(); });
    }
    render();
    renderScopeCard();
}

// Reads the controller again only while the container still has the page's scope; once that has
// moved on, binding is left to followScope().
void PersonaPage::followHolder()
{
    // A holder disposed under the page (its scope or gateway changed, or it was invalidated) is
    // replaced by a new one of the same scope: read it again rather than keep the one that goes.
    if (scope_ && container_.read(profileIdentityScopeProvider) == scope_) {
        persona_ = &container_.read(personaProvider(*scope_));
    }
    render();
}

void PersonaPage::render()
{
    // Having no scope yet is shown as loading, not as a failure.
    if (!scope_ || !persona_) {
        body_->setCurrentWidget(loading_);
        return;
    }
    const PersonaState& state = persona_->state();
    if (!state.snapshot) {
        // Without a snapshot there is nothing to edit, so any phase but loading leads to the
        // failure view and its retry button.
        body_->setCurrentWidget(state.phase == PersonaPhase::loading ? loading_ : failure_);
        if (state.phase != PersonaPhase::loading) {
            announce(failure_);
        }
        shownPhase_ = state.phase;
        return;
    }
    // Once a snapshot exists the editor stays in view, even in the loading phase, so a reload does
    // not hide what the user typed.
    body_->setCurrentIndex(2);

    const bool failed = state.phase == PersonaPhase::conflict || state.phase == PersonaPhase::failed;
    summary_->setVisible(failed);
    if (failed) {
        const bool conflict = state.phase == PersonaPhase::conflict;
        summaryTitle_->setText(conflict ? tolvane::tr(QStringLiteral("settings.persona.conflict")) : tolvane::tr(QStringLiteral("settings.persona.save_failed")));
        summaryHelp_->setVisible(conflict);
        summary_->setAccessibleName(summaryTitle_->text());
        // Only the step into an error phase takes the focus. Later renders in the same phase must
        // not pull it away from a field the user is correcting.
        if (shownPhase_ != state.phase) {
            // Waits one turn of the event loop so the panel has been shown before it takes the
            // focus, then checks again, since another render may have hidden it meanwhile.
            QTimer::singleShot(0, this, [this] {
                if (summary_->isVisible()) {
                    summary_->setFocus(Qt::OtherFocusReason);
                    announce(summary_);
                }
            });
        }
    }
    shownPhase_ = state.phase;
    setSaving(state.phase == PersonaPhase::saving);

    const qint64 revision = state.snapshot->revision;
    // An empty optional differs from every number, so the first snapshot passes. With revision 4
    // loaded, an arriving 5 is scheduled once; a further render before the timer fires finds 5
    // pending and skips it.
    if (!dirty_ && revision != loadedRevision_ && revision != pendingRevision_) {
        scheduleTakeOver(*state.snapshot);
    }
}

// Puts a stored snapshot into the form on the next turn of the event loop, so the fields are not
// rewritten in the middle of the notification that led here. The snapshot is captured by value
// because the controller's state may change before then.
void PersonaPage::scheduleTakeOver(const PersonaSnapshot& snapshot)
{
    pendingRevision_ = snapshot.revision;
    QTimer::singleShot(0, this, [this, snapshot] {
        // The user may have begun to type, or the scope may have changed, since the timer was set;
        // in either case these values no longer belong in the form.
        if (!scope_ || !(snapshot.scope == *scope_) || dirty_) {
            return;
        }
        fillForm(snapshot.draft);
        loadedRevision_ = snapshot.revision;
        pendingRevision_.reset();
    });
}

// Writes a draft into the inputs without touching dirty_, which is left to the caller: a take-over
// stays clean, while resetDraft() marks the form as edited afterwards.
void PersonaPage::fillForm(const PersonaDraft& draft)
{
    filling_ = true;
    address_->setText(draft.preferredUserAddress);
    name_->setText(draft.assistantName);
    instructions_->setPlainText(draft.customInstructions);
    preset_ = draft.preset;
    presets_->button(int(preset_))->setChecked(true);
    filling_ = false;
    // Needed here because the signals that normally refresh the counters are silent or ignored
    // during a fill.
    updateCounters();
}

void PersonaPage::setDirty()
{
    dirty_ = true;
    updateCounters();
    if (persona_) {
        // Runs again because the save button depends on dirty_. Passing the real phase keeps the
        // inputs locked if a save is under way.
        setSaving(persona_->state().phase == PersonaPhase::saving);
    }
}

void PersonaPage::updateCounters()
{
    addressBytes_->setText(tolvane::tr(QStringLiteral("settings.persona.user_address.bytes"), std::nullopt, byteCount(address_->text())));
    nameBytes_->setText(tolvane::tr(QStringLiteral("settings.persona.assistant_name.bytes"), std::nullopt, byteCount(name_->text())));
    // The instructions are counted after their line ends are normalised; the two names are counted
    // exactly as typed.
    instructionsBytes_->setText(
        tolvane::tr(QStringLiteral("settings.persona.custom.bytes"), std::nullopt,
            byteCount(normalizedMultiLine(instructions_->toPlainText()))));
}

// Locks the form during a save, so the text on screen cannot drift from the draft being sent.
void PersonaPage::setSaving(bool saving)
{
    for (QWidget* input : {static_cast<QWidget*>(address_), static_cast<QWidget*>(name_),
             static_cast<QWidget*>(instructions_), static_cast<QWidget*>(reset_)}) {
        input->setEnabled(!saving);
    }
    for (QAbstractButton* choice : presets_->buttons()) {
        choice->setEnabled(!saving);
    }
    // Saving needs both an edit and no save in progress, so a freshly loaded form shows a disabled
    // button.
    save_->setEnabled(!saving && dirty_);
    saveIcon_->setBusy(saving);
}

// Returns the raw input; checkedDraft() does the normalising. The preset comes from preset_, which
// clicks and fillForm() keep equal to the checked button.
PersonaDraft PersonaPage::formDraft() const
{
    return PersonaDraft{address_->text(), name_->text(), preset_, instructions_->toPlainText()};
}

// Returns the normalised draft ready to send, or nothing after telling the user and moving the
// focus to the offending field.
std::optional<PersonaDraft> PersonaPage::checkedDraft()
{
    const PersonaDraft draft = formDraft().normalized();
    const QString invalid = draft.validate();
    if (invalid.isEmpty()) {
        return draft;
    }
    container_.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("settings.persona.invalid")));
    // Only the two names are matched by key; any other key sends the focus to the instructions.
    QWidget* focus = invalid == QLatin1String("preferred_user_address") ? static_cast<QWidget*>(address_)
        : invalid == QLatin1String("assistant_name")                    ? static_cast<QWidget*>(name_)
                                                                        : static_cast<QWidget*>(instructions_);
    focus->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void PersonaPage::save()
{
    if (!scope_ || !persona_) {
        return;
    }
    if (const std::optional<PersonaDraft> draft = checkedDraft()) {
        // Starts the save without waiting for it. The scope is passed as a copy, so runSave() can
        // later tell whether the page has moved on.
        launchGuarded(runSave(QPointer<PersonaPage>(this), *scope_, *draft));
    }
}

// The leave guard's way to save. False means the edits were not stored from here, whether because
// the draft is invalid, there is no scope or controller, or the save itself did not succeed.
QCoro::Task<bool> PersonaPage::saveOnLeaving(QPointer<PersonaPage> self)
{
    if (!self || !self->scope_ || !self->persona_) {
        co_return false;
    }
    const std::optional<PersonaDraft> draft = self->checkedDraft();
    if (!draft) {
        co_return false;
    }
    QCoro::Task<bool> saving = runSave(self, *self->scope_, *draft);
    co_return co_await std::move(saving);
}

// Takes its arguments by value because they must survive the co_await, during which the page may
// be destroyed. The caller must have checked that persona_ is set, as it is used here without a
// test.
QCoro::Task<bool> PersonaPage::runSave(QPointer<PersonaPage> self, ProfileIdentityScope scope, PersonaDraft draft)
{
    QPointer<PersonaController> persona = self->persona_;
    auto saving = persona->save(std::move(draft));
    const bool saved = co_await saving;
    // After the wait the page may be gone or show another scope. The test for self comes before
    // any use of it, and the result is then false even if the controller did save.
    if (!saved || !self || self->container_.read(profileIdentityScopeProvider) != std::optional(scope)) {
        co_return false;
    }
    // Must come before render(), which takes no stored values into the form and leaves the save
    // button enabled while this is set.
    self->dirty_ = false;
    self->container_.read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("settings.persona.saved")));
    // With the form clean again the saved (normalised) values come in through the take-over.
    self->render();
    co_return true;
}

void PersonaPage::resetDraft()
{
    // Only the form changes; the defaults are stored when the user saves.
    fillForm(PersonaDraft{QString(), kDefaultAssistantName, PersonaPreset::professional, QString()});
    // fillForm() does not count as an edit, so without this the save button could stay disabled
    // and the defaults could not be stored.
    setDirty();
}

// Reads all its sources afresh, so the account, space list and active space listeners can share it
// and may fire in any order.
void PersonaPage::renderScopeCard()
{
    const QString pending = tolvane::tr(QStringLiteral("settings.persona.scope.loading"));
    QString account = accountNameOf(container_.read(authStatusProvider).state());
    QString space = listedSpaceLabel(container_.read(workspaceListProvider), container_.read(activeSpaceIdProvider));
    // The two parts fall back separately: a known account with a space list still on its way shows
    // the account beside the pending text.
    if (account.isEmpty()) {
        account = pending;
    }
    if (space.isEmpty()) {
        space = pending;
    }
    // One text of translated parts, so a language switch sets every part again.
    scopeLines_->setText(tolvane::tr(QStringLiteral("settings.persona.scope.lines"),
        QStringLiteral("{accountLabel}: {account}\n{spaceLabel}: {space}\n{description}"),
        {{QStringLiteral("accountLabel"), tolvane::tr(QStringLiteral("settings.persona.scope.account"))},
            {QStringLiteral("account"), account},
            {QStringLiteral("spaceLabel"), tolvane::tr(QStringLiteral("settings.persona.scope.space"))},
            {QStringLiteral("space"), space}, {QStringLiteral("description"), tolvane::tr(QStringLiteral("settings.persona.scope.desc"))}}));
}

} // namespace tolvane
