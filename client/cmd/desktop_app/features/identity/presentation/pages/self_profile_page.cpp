/*
 * Builds the self-profile settings page and moves values between its form and two controllers, one
 * for the profile and one for search behaviour. A change of identity scope rebinds both
 * controllers; their state changes run render(), which picks the signed-out, loading or form page
 * and queues a fill when a new snapshot arrives. Filling a section also records what its controls
 * then show, and later differences from that record count as unsaved edits. Saves and the clearing
 * of records run as coroutines that hold the page through a QPointer, since the page may be gone
 * when they resume.
 */
#include "features/identity/presentation/pages/self_profile_page.h"

#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_sub_page.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/search_behavior/search_behavior_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/identity/state/user_self_profile_provider.h"
#include "features/identity/presentation/widgets/identity_form_parts.h"

#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kProfileSectionSpacing = 16;
constexpr double kProfileSpinnerDiameter = 32;
constexpr double kProfileSpinnerStroke = 3;
constexpr int kProfileFieldSpacing = 4;
// These are the choices offered in the retention list, in days. A stored number outside them is
// added to the list by fillSearch() when it arrives.
constexpr std::array kRetentionDays{7, 30, 90, 180, 365};

// Stacks label, optional caption and input in a holder without a parent; the layout the holder is
// added to takes it over. The caller keeps its pointer to the input, while hiding the returned
// holder hides label and input together.
QWidget* field(const QString& label, QWidget* input, const QString& caption = {})
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, kProfileFieldSpacing);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelLarge, onSurface())));
    if (!caption.isEmpty()) {
        column->addWidget(captionText(caption));
    }
    column->addWidget(input);
    return holder;
}

// A switch with its subtitle under it.
QWidget* switchRow(QCheckBox* box, const QString& subtitle)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 0);
    column->addWidget(box);
    QLabel* caption = captionText(subtitle);
    // Indents the caption by roughly the width of the check mark so it lines up with the box's
    // text: a font height of 16 gives 16 + 4 * 2 = 24 pixels.
    caption->setIndent(QFontMetrics(box->font()).height() + kProfileFieldSpacing * 2);
    column->addWidget(caption);
    return holder;
}

QCheckBox* switchBox(const QString& label, const QString& key)
{
    auto* box = new QCheckBox(label);
    box->setObjectName(key);
    return box;
}

// Each entry carries the enum value as an int in its item data, which choose() and chosen() rely
// on. The shown text is looked up under the prefix plus the choice's name, so a new choice also
// needs its translation key.
template <typename Choice, std::size_t N>
QComboBox* choiceList(const std::array<Choice, N>& choices, const QString& prefix, const QString& label,
    const QString& key)
{
    auto* list = new QComboBox;
    list->setObjectName(key);
    list->setAccessibleName(label);
    for (Choice choice : choices) {
        list->addItem(tolvane::tr(prefix + selfChoiceName(choice)), int(choice));
    }
    return list;
}

// Selects by stored value, not by position, so the order of the choices may change freely. A value
// missing from the list makes findData() return -1, which leaves the list with no selection.
template <typename Choice>
void choose(QComboBox* list, Choice choice)
{
    list->setCurrentIndex(list->findData(int(choice)));
}

// With no selection the item data is an invalid QVariant, whose toInt() is 0, so the result is
// then the choice numbered 0.
template <typename Choice>
Choice chosen(const QComboBox* list)
{
    return Choice(list->currentData().toInt());
}

// The leading stretch takes up the spare width and pushes the buttons to the right edge, in the
// order given from left to right.
void rightAligned(QVBoxLayout* column, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    column->addLayout(row);
}

// The snack bar that answers a change: the success text when it went through, else the failure text.
void announceOutcome(AppFeedbackNotifier& feedback, bool done, const char* doneKey, const char* failedKey)
{
    done ? feedback.success(t(doneKey))
         : feedback.error(t(failedKey));
}

} // namespace

// Builds the three pages of the stack first, then fills the form with default drafts, and only
// then connects signals and starts following the scope. That order matters: render() touches
// controls on all three pages, and the default fills must not run the handlers meant for the
// user's changes.
SelfProfilePage::SelfProfilePage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), container_(scope)
{
    QToolButton* back = settingsBackButton(QStringLiteral("self_profile_back"));
    connect(back, &QToolButton::clicked, this, &SelfProfilePage::backRequested);
    body_ = titledPageStack(this, tolvane::tr(QStringLiteral("settings.self.title")), back);

    signedOut_ = new QWidget;
    {
        auto* column = new QVBoxLayout(signedOut_);
        QLabel* hint = themedLabel(tolvane::tr(QStringLiteral("settings.self.auth_required")), styleLook(&TextTheme::bodyLarge, onSurface()),
            QStringLiteral("self_profile_auth_required"));
        hint->setAlignment(Qt::AlignCenter);
        addAlignedText(column, hint, Qt::AlignCenter);
    }
    // The order of adding fixes the page indexes: signed out 0, loading 1, form 2. The stack shows
    // its first page by itself, so this one is visible until render() picks another.
    body_->addWidget(signedOut_);

    loading_ = new QWidget;
    {
        auto* column = new QVBoxLayout(loading_);
        // Spinner and failure text share the loading page; render() shows one and hides the other.
        spinner_ = new CircularProgress(kProfileSpinnerDiameter, kProfileSpinnerStroke, schemeColorOf(&ColorScheme::primary), loading_);
        failure_ = new QWidget(loading_);
        failure_->setObjectName(QStringLiteral("self_profile_load_failure"));
        auto* failureColumn = columnLayout(failure_, kProfileSectionSpacing);
        QLabel* text = themedLabel(tolvane::tr(QStringLiteral("settings.self.load_failed")), styleLook(&TextTheme::bodyLarge, onSurface()));
        text->setAlignment(Qt::AlignCenter);
        // A plain QWidget has no text of its own, so the message is copied into the accessible
        // name, the property that announce() reports as changed.
        failure_->setAccessibleName(text->text());
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry")), QStringLiteral("self_profile_retry"));
        // Reloads both controllers, as the failure page does not tell which of the two loads
        // failed. Either pointer can be null if its controller has been destroyed.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (profile_) {
                profile_->reload();
            }
            if (search_) {
                search_->reload();
            }
        });
        addAlignedText(failureColumn, text, Qt::AlignCenter);
        failureColumn->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch();
        column->addWidget(spinner_, 0, Qt::AlignCenter);
        column->addWidget(failure_, 0, Qt::AlignCenter);
        column->addStretch();
    }
    body_->addWidget(loading_);

    // The returned form is the inner widget; the stack's page is the scroll area around it. That
    // is why the form page is addressed by index 2 and not through form_.
    form_ = addCentredScrollingForm(body_, QStringLiteral("self_profile_page"), kMaxContentWidth);

    auto* column = columnLayout(form_, {0, 0, 0, 0}, kProfileSectionSpacing);

    column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("settings.self.context_heading"))));
    column->addWidget(captionText(tolvane::tr(QStringLiteral("settings.self.context_explanation"))));
    context_ = switchBox(tolvane::tr(QStringLiteral("settings.self.context_enabled")), QStringLiteral("self_profile_context"));
    column->addWidget(switchRow(context_, tolvane::tr(QStringLiteral("settings.self.context_desc"))));

    column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("settings.self.profile_heading"))));
    name_ = identityLineInput(tolvane::tr(QStringLiteral("settings.self.common_name")), QStringLiteral("self_profile_name"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.common_name")), name_));
    languagePolicy_ = choiceList(kSelfLanguagePolicies, QStringLiteral("settings.self.language."),
        tolvane::tr(QStringLiteral("settings.self.language_policy")), QStringLiteral("self_profile_language"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.language_policy")), languagePolicy_, tolvane::tr(QStringLiteral("settings.self.language_priority"))));
    explicitLanguage_ = identityLineInput(tolvane::tr(QStringLiteral("settings.self.explicit_language")), QStringLiteral("self_profile_explicit_language"),
        QStringLiteral("zh-CN / en-US"));
    // The holder is kept as well as the input so that showExplicitLanguage() can hide the label
    // along with it.
    explicitField_ = field(tolvane::tr(QStringLiteral("settings.self.explicit_language")), explicitLanguage_);
    column->addWidget(explicitField_);
    timeZone_ = identityLineInput(tolvane::tr(QStringLiteral("settings.self.time_zone")), QStringLiteral("self_profile_timezone"),
        QStringLiteral("Asia/Shanghai"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.time_zone")), timeZone_));
    occupation_ = identityLineInput(tolvane::tr(QStringLiteral("settings.self.occupation")), QStringLiteral("self_profile_occupation"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.occupation")), occupation_));
    expertise_ = choiceList(kSelfExpertiseLevels, QStringLiteral("settings.self.option."), tolvane::tr(QStringLiteral("settings.self.expertise")),
        QStringLiteral("self_profile_expertise"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.expertise")), expertise_));
    communication_ = choiceList(kSelfCommunicationPreferences, QStringLiteral("settings.self.option."),
        tolvane::tr(QStringLiteral("settings.self.communication")), QStringLiteral("self_profile_communication"));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.communication")), communication_));
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("self_profile_description"));
    description_->setAccessibleName(tolvane::tr(QStringLiteral("settings.self.description")));
    // Tab moves on to the next control instead of typing a tab character, so keyboard users can
    // leave the field.
    description_->setTabChangesFocus(true);
    // Sizes the box for five full lines plus frame and document margin above and below. With a
    // line spacing of 16, a frame of 1 and a margin of 4 that is 16 * 5 + 2 * (1 + 4) = 90 pixels.
    description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * kDescriptionLines
        + 2 * (description_->frameWidth() + int(description_->document()->documentMargin())));
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.description")), description_));
    saveProfile_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.self.save")), QStringLiteral("self_profile_save"));
    setButtonIcon(saveProfile_, AppIcon::save);
    rightAligned(column, {saveProfile_});

    column->addWidget(sectionHeading(tolvane::tr(QStringLiteral("settings.self.search_heading"))));
    column->addWidget(captionText(tolvane::tr(QStringLiteral("settings.self.search_explanation"))));
    collection_ = switchBox(tolvane::tr(QStringLiteral("settings.self.collection")), QStringLiteral("search_collection"));
    column->addWidget(switchRow(collection_, tolvane::tr(QStringLiteral("settings.self.collection_desc"))));
    personalization_ = switchBox(tolvane::tr(QStringLiteral("settings.self.personalization")), QStringLiteral("search_personalization"));
    column->addWidget(switchRow(personalization_, tolvane::tr(QStringLiteral("settings.self.personalization_desc"))));
    retention_ = new QComboBox;
    retention_->setObjectName(QStringLiteral("search_retention"));
    retention_->setAccessibleName(tolvane::tr(QStringLiteral("settings.self.retention")));
    for (int days : kRetentionDays) {
        // The number is stored as item data too, since findData() and searchDraft() work on the
        // data and not on the text.
        retention_->addItem(QString::number(days), days);
    }
    column->addWidget(field(tolvane::tr(QStringLiteral("settings.self.retention")), retention_));
    clearSearch_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("settings.self.clear_records")), QStringLiteral("search_behavior_clear"));
    setButtonIcon(clearSearch_, AppIcon::cleaningServices);
    saveSearch_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("settings.self.save_search")), QStringLiteral("search_behavior_save"));
    setButtonIcon(saveSearch_, AppIcon::save);
    rightAligned(column, {clearSearch_, saveSearch_});
    column->addStretch();

    // Gives every control a defined value and sets shownProfile_ and shownSearch_ to match, so the
    // form starts out without edits before a snapshot has arrived.
    fillProfile(UserSelfProfileDraft{});
    fillSearch(SearchBehaviorDraft{});

    // QComboBox::activated fires only on a choice by the user, so filling the form never clears a
    // stored language here. Any policy but explicit_ hides the language field, but only automatic
    // empties it; otherwise the hidden text stays in the draft.
    connect(languagePolicy_, &QComboBox::activated, this, [this] {
        if (chosen<SelfLanguagePolicy>(languagePolicy_) == SelfLanguagePolicy::automatic) {
            explicitLanguage_->clear();
        }
        showExplicitLanguage();
    });
    // Personalization cannot stay on without collection. Switching collection off and on again
    // leaves personalization unchecked, so a stored {true, true, 30} becomes {true, false, 30} and
    // counts as an edit.
    connect(collection_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            personalization_->setChecked(false);
        }
        personalization_->setEnabled(on);
    });
    connect(saveProfile_, &QPushButton::clicked, this, [this] { saveProfile(); });
    connect(saveSearch_, &QPushButton::clicked, this, [this] { saveSearch(); });
    connect(clearSearch_, &QPushButton::clicked, this, [this] { clearSearch(); });

    scopeWatch_ = container_.listen(profileIdentityScopeProvider, this, [this] { followScope(); });
    // Binds to the scope in force now; the watch above covers later changes.
    followScope();
    // Edits count only while the form page is showing, so leaving the signed-out or loading page
    // never asks. The save callback is the coroutine that saves each changed section in turn.
    guardUnsavedWork(this, [this] { return body_->currentIndex() == 2 && (profileChanged() || searchChanged()); },
                     [this] { return saveOnLeaving(QPointer<SelfProfilePage>(this)); });
}

// Rebinds the page to the controllers of the current scope, or to none when there is no scope.
void SelfProfilePage::followScope()
{
    const std::optional<ProfileIdentityScope> next = container_.read(profileIdentityScopeProvider);
    // Nothing to do when the scope is the same and the binding still holds. An unchanged scope
    // whose profile controller was destroyed has a null profile_ and goes on to bind again; no
    // scope before and none now returns here.
    if (next == scope_ && (profile_ || !scope_)) {
        return;
    }
    scope_ = next;
    // Old subscriptions and pointers are dropped before new ones are made, so that with no scope
    // left render() finds null controllers and shows the signed-out page.
    profileWatch_ = {};
    searchWatch_ = {};
    profile_ = nullptr;
    search_ = nullptr;
    if (scope_) {
        profile_ = &container_.read(userSelfProfileProvider(*scope_));
        search_ = &container_.read(searchBehaviorProvider(*scope_));
        profileWatch_ = container_.listen(userSelfProfileProvider(*scope_), this, [this] { render(); });
        searchWatch_ = container_.listen(searchBehaviorProvider(*scope_), this, [this] { render(); });
    }
    render();
}

// Runs on every state change of either controller, including mere phase changes, so it must not
// refill the form each time. The two snapshots arrive independently, and the form page appears
// once both are there.
void SelfProfilePage::render()
{
    if (!scope_ || !profile_ || !search_) {
        body_->setCurrentWidget(signedOut_);
        return;
    }
    const SelfProfileState& profile = profile_->state();
    const SearchBehaviorState& search = search_->state();
    if (profile.snapshot) {
        // Scope and revision together identify a snapshot: revision 3 of one profile is not
        // revision 3 of another. A render with the same pair leaves the form, and what the user
        // has typed, alone.
        const Taken taken{profile.snapshot->scope, profile.snapshot->revision};
        if (takenProfile_ != taken) {
            // Marked as taken before the fill has run, so further renders in the same event loop
            // turn don't queue it twice. The lambda holds its own copy of the draft, and having
            // the page as context object cancels the call if the page is destroyed first.
            takenProfile_ = taken;
            QTimer::singleShot(0, this, [this, draft = profile.snapshot->draft] { fillProfile(draft); });
        }
    }
    if (search.snapshot) {
        const Taken taken{search.snapshot->scope, search.snapshot->revision};
        if (takenSearch_ != taken) {
            takenSearch_ = taken;
            QTimer::singleShot(0, this, [this, draft = search.snapshot->draft] { fillSearch(draft); });
        }
    }
    // One failed load is enough to show the failure while a snapshot is still missing. Once both
    // snapshots exist the form stays up, even if a later phase is failed.
    if (!profile.snapshot || !search.snapshot) {
        const bool failed = profile.phase == SelfProfilePhase::failed || search.phase == SearchBehaviorPhase::failed;
        spinner_->setVisible(!failed);
        failure_->setVisible(failed);
        body_->setCurrentWidget(loading_);
        if (failed) {
            announce(failure_);
        }
        return;
    }
    body_->setCurrentIndex(2);
    saveProfile_->setEnabled(profile.phase != SelfProfilePhase::saving);
    clearSearch_->setEnabled(search.phase != SearchBehaviorPhase::clearing);
    saveSearch_->setEnabled(search.phase != SearchBehaviorPhase::saving);
}

// Puts a draft into the controls, replacing whatever they hold, and makes the result the new
// baseline for profileChanged().
void SelfProfilePage::fillProfile(const UserSelfProfileDraft& draft)
{
    context_->setChecked(draft.contextEnabled);
    name_->setText(draft.commonName);
    choose(languagePolicy_, draft.languagePolicy);
    explicitLanguage_->setText(draft.explicitLanguage);
    timeZone_->setText(draft.timeZone);
    occupation_->setText(draft.occupationRole);
    choose(expertise_, draft.expertiseLevel);
    choose(communication_, draft.communicationPreference);
    description_->setPlainText(draft.selfDescription);
    // Setting the list from code does not emit activated, so the field's visibility has to be
    // updated by hand.
    showExplicitLanguage();
    // Reads the baseline back from the controls instead of keeping the draft, so a value that a
    // control shows in altered form does not count as an edit.
    shownProfile_ = formDraft();
}

void SelfProfilePage::fillSearch(const SearchBehaviorDraft& draft)
{
    collection_->setChecked(draft.collectionEnabled);
    // A draft with personalization on but collection off is shown as both off. Both properties are
    // set directly because the toggled handler runs only when the collection box really changes,
    // and is not yet connected during the constructor's fill.
    personalization_->setChecked(draft.personalizationEnabled && draft.collectionEnabled);
    personalization_->setEnabled(draft.collectionEnabled);
    // For a stored 45, findData() returns -1, so the entry is appended after the five offered ones
    // and selected at index 5. It stays in the list, and a later fill with 45 finds it there.
    int index = retention_->findData(draft.retentionDays);
    if (index < 0) {
        // A stored value outside the offered ones is still shown as it is.
        retention_->addItem(QString::number(draft.retentionDays), draft.retentionDays);
        index = retention_->count() - 1;
    }
    retention_->setCurrentIndex(index);
    shownSearch_ = searchDraft();
}

void SelfProfilePage::showExplicitLanguage()
{
    explicitField_->setVisible(chosen<SelfLanguagePolicy>(languagePolicy_) == SelfLanguagePolicy::explicit_);
}

// Texts are taken exactly as typed, without trimming; saveProfile() and saveOnLeaving() validate
// the draft before sending it.
UserSelfProfileDraft SelfProfilePage::formDraft() const
{
    UserSelfProfileDraft draft;
    draft.contextEnabled = context_->isChecked();
    draft.commonName = name_->text();
    draft.languagePolicy = chosen<SelfLanguagePolicy>(languagePolicy_);
    draft.explicitLanguage = explicitLanguage_->text();
    draft.timeZone = timeZone_->text();
    draft.occupationRole = occupation_->text();
    draft.expertiseLevel = chosen<SelfExpertiseLevel>(expertise_);
    draft.communicationPreference = chosen<SelfCommunicationPreference>(communication_);
    draft.selfDescription = description_->toPlainText();
    return draft;
}

SearchBehaviorDraft SelfProfilePage::searchDraft() const
{
    return {collection_->isChecked(), personalization_->isChecked(), retention_->currentData().toInt()};
}

// Compares against the values last shown as stored or last saved, both read from this same form.
// Typing a change and undoing it by hand therefore counts as unchanged.
bool SelfProfilePage::profileChanged() const
{
    return formDraft() != shownProfile_;
}

bool SelfProfilePage::searchChanged() const
{
    return searchDraft() != shownSearch_;
}

// An invalid draft is reported and not sent, and the form keeps its contents. validate() returns
// something empty when the draft is acceptable.
void SelfProfilePage::saveProfile()
{
    const UserSelfProfileDraft draft = formDraft();
    if (!draft.validate().isEmpty()) {
        container_.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("settings.self.invalid")));
        return;
    }
    if (profile_) {
        launchGuarded(runSaveProfile(QPointer<SelfProfilePage>(this), draft));
    }
}

// Static, with the page pointer and draft taken by value, so both live in the coroutine's frame
// across the wait. Callers must have checked self and profile_: a QCoro::Task starts running at
// once, so the first line uses them before anything can intervene.
QCoro::Task<bool> SelfProfilePage::runSaveProfile(QPointer<SelfProfilePage> self, UserSelfProfileDraft draft)
{
    auto saving = self->profile_->save(draft);
    const bool saved = co_await saving;
    // The page may have been closed during the wait. The result is still returned, but no member
    // may be touched and no message is shown.
    if (!self) {
        co_return saved;
    }
    if (saved) {
        // The baseline becomes the draft that was sent, not the form as it is now. If "Ann" was
        // sent and "Anna" typed meanwhile, the section still counts as changed unless a fill
        // replaces the text.
        self->shownProfile_ = draft;
    }
    announceOutcome(self->container_.read(appFeedbackProvider), saved, "settings.self.saved", "settings.self.save_failed");
    co_return saved;
}

void SelfProfilePage::saveSearch()
{
    if (search_) {
        launchGuarded(runSaveSearch(QPointer<SelfProfilePage>(this), searchDraft()));
    }
}

// Follows the same pattern as runSaveProfile(), with the same demand on its callers: self and
// search_ must be valid on entry.
QCoro::Task<bool> SelfProfilePage::runSaveSearch(QPointer<SelfProfilePage> self, SearchBehaviorDraft draft)
{
    auto saving = self->search_->save(draft);
    const bool saved = co_await saving;
    if (!self) {
        co_return saved;
    }
    if (saved) {
        self->shownSearch_ = draft;
    }
    announceOutcome(self->container_.read(appFeedbackProvider), saved, "settings.self.search_saved",
        "settings.self.search_save_failed");
    co_return saved;
}

// Saves the sections one after the other and stops at the first failure. If the profile goes
// through and the search settings fail, the result is false, yet the profile is already stored and
// its baseline updated, so a second try sends only the search settings.
QCoro::Task<bool> SelfProfilePage::saveOnLeaving(QPointer<SelfProfilePage> self)
{
    if (self && self->profileChanged()) {
        const UserSelfProfileDraft draft = self->formDraft();
        if (!draft.validate().isEmpty()) {
            self->container_.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("settings.self.invalid")));
            co_return false;
        }
        if (!self->profile_) {
            co_return false;
        }
        QCoro::Task<bool> saving = runSaveProfile(self, draft);
        if (!co_await std::move(saving)) {
            co_return false;
        }
    }
    // The page is checked again because it may have closed while the profile was being saved. The
    // search draft is read only now, so it includes changes made during that wait.
    if (self && self->searchChanged()) {
        if (!self->search_) {
            co_return false;
        }
        QCoro::Task<bool> saving = runSaveSearch(self, self->searchDraft());
        if (!co_await std::move(saving)) {
            co_return false;
        }
    }
    co_return true;
}

void SelfProfilePage::clearSearch()
{
    launchGuarded(runClearSearch(QPointer<SelfProfilePage>(this)));
}

// Asks for confirmation first, then clears through the controller. The form's controls are not
// touched here.
QCoro::Task<void> SelfProfilePage::runClearSearch(QPointer<SelfProfilePage> self)
{
    DangerOptions options;
    options.confirmLabel = tolvane::tr(QStringLiteral("settings.self.clear_confirm"));
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"));
    options.confirmKey = QStringLiteral("search_behavior_clear_confirm");
    auto asking = AppDialog::confirmDanger(self, tolvane::tr(QStringLiteral("settings.self.clear_title")), tolvane::tr(QStringLiteral("settings.self.clear_desc")), options);
    const std::optional<bool> confirmed = co_await asking;
    // Anything but an explicit yes ends it, including an empty answer, because an empty optional
    // also differs from true. The page and its controller are checked only after the dialog, as
    // either may have gone while it was open.
    if (confirmed != true || !self || !self->search_) {
        co_return;
    }
    auto clearing = self->search_->clear();
    const bool cleared = co_await clearing;
    if (!self) {
        co_return;
    }
    announceOutcome(self->container_.read(appFeedbackProvider), cleared, "settings.self.cleared", "settings.self.clear_failed");
}

} // namespace tolvane
