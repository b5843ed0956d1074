/*
 * Shows and edits the user's profile. A stacked body switches between loading, error and content
 * as followStatus reads authStatusProvider; the content is built once, on the first status with a
 * value, so methods that can run earlier check its pointers. The fields are filled from the
 * profile read by loadProfile, or from the sign-in status until that read succeeds. showSaved
 * records these values as the baseline, changed() compares the fields with it, and saveProfile
 * moves it on after a successful save. Further listeners update the real-name block, the spinner
 * and the save button.
 */
#include "features/auth/presentation/profile/profile_edit_page.h"

#include "core/settings_rows/settings_sub_page.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/presentation/profile/profile_dialogs.h"
#include "features/auth/presentation/profile/profile_header.h"
#include "features/auth/presentation/widgets/auth_card.h"
#include "features/auth/presentation/widgets/glyph_icon.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/real_name_status_provider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kMaxContentWidth = 1040;
constexpr int kPagePadding = 24;
constexpr int kSectionSpacing = 20;
constexpr int kCardPadding = 16;
constexpr int kProfileEditFieldSpacing = 12;
constexpr double kSectionIcon = 20;
constexpr double kStateIcon = 40;
constexpr double kTileIcon = 24;
constexpr double kSpinnerDiameter = 32;
constexpr double kSmallSpinner = 16;
constexpr double kSpinnerStroke = 3;
// The two sections share the width 3 to 1 when side by side. At the full 1040 the page padding
// leaves 992 and the gap 972, so the first gets about 729 and the second 243, as far as their
// minimum sizes allow.
constexpr int kBasicInfoStretch = 3;
constexpr int kSecurityStretch = 1;
constexpr int kInnerStretch = 100;

using Tone = std::function<QColor(const ThemeData&)>;

// The tones are functions and not colours, so that a widget holding one can resolve it against
// whichever theme applies when it draws.
Tone primaryTone()
{
    return [](const ThemeData& theme) { return theme.colorScheme.primary; };
}
Tone errorTone()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}
Tone warningTone()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
}
Tone successTone()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// A row with the section's icon and bold title, then a card with its content.
QWidget* section(const QString& glyph, const QString& title, QWidget* content, Tone titleTone = primaryTone())
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new GlyphIcon(glyph, kSectionIcon, titleTone));
    heading->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, titleTone, 1.0, QFont::Bold)), 1);
    column->addLayout(heading);
    auto* card = new AuthCard;
    auto* inside = columnLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding});
    inside->addWidget(content);
    column->addWidget(card);
    return holder;
}

// A whole-row tap target with an icon, a title, a subtitle and a chevron.
TappableCard* tile(const QString& glyph, const QString& title, const QString& subtitle, const QString& key, Tone tone,
                   std::function<void()> onTap)
{
    auto* card = new TappableCard(std::move(onTap));
    card->setObjectName(key);
    // The row is built from separate labels, so its name for assistive tools is set on the card
    // itself.
    card->setAccessibleName(title);
    card->setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(card, {8, 8, 8, 8});
    row->addWidget(new GlyphIcon(glyph, kTileIcon, tone));
    auto* text = columnLayout(2);
    text->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, tone)));
    text->addWidget(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(text, 1);
    row->addWidget(new GlyphIcon(QStringLiteral("chevron_right"), kTileIcon,
                                 [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; }));
    return card;
}

// The heading carries the same key in each state, so it can be found whatever the status is.
// `action` is optional and ends up as a child of the block.
QWidget* statusBlock(const QString& glyph, Tone tone, const QString& title, const QStringList& lines,
                     QWidget* action = nullptr)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new GlyphIcon(glyph, kSectionIcon, tone));
    heading->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, tone, 1.0, QFont::Bold),
                                   QStringLiteral("profile_real_name_state")),
                       1);
    column->addLayout(heading);
    for (const QString& line : lines) {
        column->addWidget(themedLabel(line, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (action) {
        column->addWidget(action);
    }
    return holder;
}

}  // namespace

ProfileEditPage::ProfileEditPage(ProviderContainer& scope, AppRouter* router, QWidget* parent)
    : QWidget(parent), scope_(scope), router_(router)
{
    setObjectName(QStringLiteral("profile_edit_page"));
    fillWithThemeSurface(this);
    auto* page = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* bar = rowLayout({kPagePadding, kPagePadding / 2, kPagePadding, kPagePadding / 2});
    QToolButton* back = settingsBackButton(QStringLiteral("profile_edit_back"));
    connect(back, &QToolButton::clicked, this, &ProfileEditPage::backRequested);
    bar->addWidget(back);
    bar->addWidget(themedLabel(tolvane::tr(QStringLiteral("auth.profile.title"), QStringLiteral("个人资料")),
                               styleLook(&TextTheme::titleLarge, onSurface(), 1.0, QFont::Bold)),
                   1);
    barSpinner_ = new CircularProgress(kSmallSpinner, 2, schemeColorOf(&ColorScheme::primary));
    bar->addWidget(barSpinner_);
    page->addLayout(bar);

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    loadingView_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingView_);
    loadingColumn->addWidget(new CircularProgress(kSpinnerDiameter, kSpinnerStroke, schemeColorOf(&ColorScheme::primary)), 0,
                             Qt::AlignCenter);
    body_->addWidget(loadingView_);
    page->addWidget(bodyHolder, 1);

    // The direct calls after the listeners set the first state without waiting for a change.
    // followRealName needs no such call here, as buildSecurityColumn makes it once its slot
    // exists.
    statusWatch_ = scope_.listen(authStatusProvider, this, [this] { followStatus(); });
    realNameWatch_ = scope_.listen(realNameStatusProvider, this, [this] { followRealName(); });
    loadingWatch_ = scope_.listen(authNotifierProvider, this, [this] { followLoading(); });
    followStatus();
    // Comes after followStatus, which may just have built the save button that this enables or
    // disables.
    followLoading();
    launchGuarded(loadProfile(QPointer(this)));
    // The save callback reads the fields without a null check and relies on being called only when
    // changed() is true, which implies that they exist.
    guardUnsavedWork(this, [this] { return changed(); }, [this] {
        return saveProfile(QPointer(this), displayName_->text().trimmed(), email_->text().trimmed());
    });
}

// The page may be destroyed while the read is under way, so the coroutine works on a QPointer
// instead of `this` and tests it before touching a member after the wait. A failed read is
// swallowed: the function returns with profileLoaded_ untouched, and the status values may go on
// filling the fields.
QCoro::Task<void> ProfileEditPage::loadProfile(QPointer<ProfileEditPage> self)
{
    std::optional<UserProfile> profile;
    try {
        auto reading = self->scope_.read(authServiceProvider)->getProfile();
        profile = co_await std::move(reading);
    } catch (...) {
        // The fields fall back to the sign-in status.
    }
    if (!self || !profile) {
        co_return;
    }
    self->profileLoaded_ = true;
    // The answer can come before the first status, when there are no fields yet. It is then parked
    // in loadedProfile_, and fillFromStatusIfUnread shows it once the content is built.
    if (self->displayName_) {
        self->showSaved(profile->displayName, profile->email);
    } else {
        self->loadedProfile_ = profile;
    }
}

// Content wins whenever there is a value, then the error, then the spinner. Existing content stays
// in the stack while another view is in front, so text typed so far survives a reload of the
// status.
void ProfileEditPage::followStatus()
{
    const AsyncValue<AuthStatus>& status = scope_.read(authStatusProvider).state();
    if (status.hasValue()) {
        if (!contentView_) {
            contentView_ = buildContent();
            body_->addWidget(contentView_);
        }
        if (header_) {
            header_->setStatus(status.value());
        } else {
            header_ = new ProfileHeader(status.value());
            headerSlot_->addWidget(header_);
        }
        // Has to follow the build above, as it reads the two fields without checking them.
        fillFromStatusIfUnread();
        body_->setCurrentWidget(contentView_);
    } else if (status.hasError()) {
        // A new view is built for each error so that its text matches. Deleting the old one also
        // takes it out of the stacked layout, and deleting a null pointer does nothing.
        delete errorView_;
        errorView_ = buildErrorState();
        body_->addWidget(errorView_);
        body_->setCurrentWidget(errorView_);
    } else {
        body_->setCurrentWidget(loadingView_);
    }
}

// A parked profile goes first and is used once, so later status changes cannot put it back over
// the user's edits. Otherwise the status fills the fields only while no profile was read and both
// are empty: with "Ada" and no address the first status shows "Ada", and the next one finds a
// non-empty field and changes nothing.
void ProfileEditPage::fillFromStatusIfUnread()
{
    if (loadedProfile_) {
        showSaved(loadedProfile_->displayName, loadedProfile_->email);
        loadedProfile_.reset();
        return;
    }
    if (profileLoaded_ || !displayName_->text().isEmpty() || !email_->text().isEmpty()) {
        return;
    }
    const AuthStatus& status = scope_.read(authStatusProvider).state().value();
    showSaved(status.displayName, status.email);
}

// The baseline is stored trimmed while the fields show the text as it came. changed() trims the
// fields as well, so " Ada " counts as equal to the saved "Ada", and outer spaces alone are no
// unsaved edit.
void ProfileEditPage::showSaved(const QString& displayName, const QString& email)
{
    savedName_ = displayName.trimmed();
    savedEmail_ = email.trimmed();
    displayName_->setText(displayName);
    email_->setText(email);
}

// displayName_ stands for both fields, which are created together; without them nothing can have
// changed.
bool ProfileEditPage::changed() const
{
    return displayName_ && (displayName_->text().trimmed() != savedName_ || email_->text().trimmed() != savedEmail_);
}

QWidget* ProfileEditPage::buildErrorState()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->addStretch();
    column->addWidget(new GlyphIcon(QStringLiteral("error"), kStateIcon, errorTone()), 0, Qt::AlignHCenter);
    QLabel* title = themedLabel(tolvane::tr(QStringLiteral("auth.profile.load_failed"), QStringLiteral("个人资料加载失败")),
                                styleLook(&TextTheme::titleMedium, onSurface()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* detail = themedLabel(publicErrorMessage(scope_.read(authStatusProvider).state().error()),
                                 styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    detail->setAlignment(Qt::AlignCenter);
    column->addWidget(detail);
    column->addStretch();
    return view;
}

QWidget* ProfileEditPage::buildContent()
{
    auto* inner = new QWidget;
    inner->setMaximumWidth(kMaxContentWidth);
    auto* column = columnLayout(inner, {kPagePadding, 0, kPagePadding, kPagePadding}, kSectionSpacing);
    // Left empty here: followStatus puts the header in once it has a status to show.
    headerSlot_ = new QVBoxLayout;
    column->addLayout(headerSlot_);
    columns_ = new QBoxLayout(QBoxLayout::TopToBottom);
    columns_->setSpacing(kSectionSpacing);
    columns_->addWidget(buildBasicInfoSection(), kBasicInfoStretch);
    columns_->addWidget(buildSecurityColumn(), kSecurityStretch);
    column->addLayout(columns_);
    column->addStretch();

    auto* centre = new QWidget;
    auto* centring = rowLayout(centre, {0, 0, 0, 0});
    // The stretches 1, 100 and 1 centre the content. Spacing aside, at a width of 600 the content
    // gets about 588; at 1200 its share would be about 1176, so the 1040 limit applies and the
    // remaining 160 is split into 80 on each side.
    centring->addStretch(1);
    centring->addWidget(inner, kInnerStretch);
    centring->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(centre);
    followWidth();
    return scroll;
}

QWidget* ProfileEditPage::buildBasicInfoSection()
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, kProfileEditFieldSpacing);
    auto* name = new ThemedTextField(tolvane::tr(QStringLiteral("auth.display_name"), QStringLiteral("显示名称")),
                                     QStringLiteral("profile_display_name"));
    auto* mail = new ThemedTextField(tolvane::tr(QStringLiteral("auth.email"), QStringLiteral("邮箱")),
                                     QStringLiteral("profile_email"));
    displayName_ = name->lineEdit();
    email_ = mail->lineEdit();
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Enter in the name moves on to the e-mail address and does not save.
    connect(displayName_, &QLineEdit::returnPressed, email_, [this] { email_->setFocus(); });
    column->addWidget(name);
    column->addWidget(mail);
    save_ = appButton(ButtonVariant::filled,
                      tolvane::tr(QStringLiteral("auth.profile.save_changes"), QStringLiteral("保存修改")),
                      QStringLiteral("profile_save"));
    setButtonIcon(save_, AppIcon::save);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save_);
    column->addLayout(row);
    connect(save_, &QPushButton::clicked, this, [this] {
        launchGuarded(saveProfile(QPointer(this), displayName_->text().trimmed(), email_->text().trimmed()));
    });
    auto* holder = new QWidget;
    auto* top = columnLayout(holder, {0, 0, 0, 0});
    top->addWidget(section(QStringLiteral("person"),
                           tolvane::tr(QStringLiteral("auth.profile.basic_info"), QStringLiteral("基本信息")), form));
    // The stretch keeps the section at the top when the neighbouring column is taller.
    top->addStretch();
    return holder;
}

// Serves both the save button and the unsaved-work guard; the result says whether the save
// succeeded. That result is returned even when the page is gone by then, in which case no message
// is shown and no baseline is touched.
QCoro::Task<bool> ProfileEditPage::saveProfile(QPointer<ProfileEditPage> self, QString displayName, QString email)
{
    AuthNotifier* auth = &self->scope_.read(authNotifierProvider);
    AppFeedbackNotifier* feedback = &self->scope_.read(appFeedbackProvider);
    auto saving = auth->updateProfile(displayName, email);
    const std::optional<UserProfile> profile = co_await std::move(saving);
    if (!self) {
        co_return profile.has_value();
    }
    if (profile) {
        // The baseline becomes what was sent, not what the fields hold now. If "Ada" was sent and
        // the user has typed "Ada L" since, changed() stays true.
        self->savedName_ = displayName;
        self->savedEmail_ = email;
        feedback->success(tolvane::tr(QStringLiteral("auth.profile_updated"), QStringLiteral("资料已更新")));
    } else {
        // An empty result does not say why the save failed, so the reason is taken from the
        // notifier's state, with a default text when there is none or it is empty.
        const std::optional<QString> error = self->scope_.read(authNotifierProvider).state().error;
        feedback->error(error && !error->isEmpty()
                            ? *error
                            : tolvane::tr(QStringLiteral("auth.profile_update_failed"), QStringLiteral("更新失败")));
    }
    co_return profile.has_value();
}

QWidget* ProfileEditPage::buildSecurityColumn()
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, kSectionSpacing);

    auto* realName = new QWidget;
    realNameSlot_ = columnLayout(realName, {0, 0, 0, 0});
    column->addWidget(section(QStringLiteral("verified_user"),
                              tolvane::tr(QStringLiteral("auth.real_name"), QStringLiteral("实名认证")), realName));
    // The slot has to be set before this call, which would otherwise return without adding
    // anything. It fills the block at once from the current state.
    followRealName();

    // The handlers of both tiles go through this QPointer. The deletion callback tests it once
    // more, since it runs after a request during which the page may have been destroyed.
    QPointer<ProfileEditPage> self(this);
    TappableCard* password = tile(QStringLiteral("lock_reset"),
                                  tolvane::tr(QStringLiteral("auth.change_password"), QStringLiteral("修改密码")),
                                  tolvane::tr(QStringLiteral("auth.change_password.desc"), QStringLiteral("更换登录密码")),
                                  QStringLiteral("profile_change_password"),
                                  [](const ThemeData& theme) { return theme.colorScheme.onSurface; }, [self] {
                                      if (self) {
                                          openChangePasswordDialog(self, self->scope_);
                                      }
                                  });
    column->addWidget(section(QStringLiteral("security"),
                              tolvane::tr(QStringLiteral("auth.security_settings"), QStringLiteral("安全设置")), password));

    TappableCard* remove = tile(QStringLiteral("delete_forever"),
                                tolvane::tr(QStringLiteral("auth.delete_account"), QStringLiteral("注销账户")),
                                tolvane::tr(QStringLiteral("auth.delete_account.desc"),
                                            QStringLiteral("不可逆操作，将永久删除您的账户和所有数据")),
                                QStringLiteral("profile_delete_account"), errorTone(), [self] {
                                    if (!self) {
                                        return;
                                    }
                                    openDeleteAccountDialog(self, self->scope_, [self] {
                                        if (self) {
                                            self->leave();
                                        }
                                    });
                                });
    column->addWidget(section(QStringLiteral("warning"),
                              tolvane::tr(QStringLiteral("auth.danger_zone"), QStringLiteral("危险操作")), remove,
                              errorTone()));
    column->addStretch();
    return holder;
}

QWidget* ProfileEditPage::buildRealNameStatus()
{
    const AsyncValue<RealNameStatusResult>& state = scope_.read(realNameStatusProvider).state();
    // An error is looked at before a value here, so a failed reload replaces a status shown
    // earlier, even if the state still holds one.
    if (state.hasError()) {
        auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                                      tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
                                      QStringLiteral("profile_real_name_refresh"));
        connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(realNameStatusProvider).reload(); });
        return statusBlock(QStringLiteral("error"), errorTone(),
                           tolvane::tr(QStringLiteral("common.load_failed"), QStringLiteral("加载失败")),
                           {publicErrorMessage(state.error())}, refresh);
    }
    if (!state.hasValue()) {
        return new CircularProgress(kSpinnerDiameter, kSpinnerStroke, schemeColorOf(&ColorScheme::primary));
    }
    const RealNameStatusResult& result = state.value();
    // There is no default case, so compilers that check enum switches can point out a status added
    // later.
    switch (result.status) {
    case RealNameVerificationStatus::notVerified: {
        QPushButton* verify = appButton(ButtonVariant::filled,
                                        tolvane::tr(QStringLiteral("auth.real_name.verify_now"), QStringLiteral("立即认证")),
                                        QStringLiteral("profile_real_name_verify"));
        connect(verify, &QPushButton::clicked, this, [this] { openRealNameVerifyDialog(this, scope_); });
        return statusBlock(QStringLiteral("info"), warningTone(),
                           tolvane::tr(QStringLiteral("auth.real_name.not_verified"), QStringLiteral("未实名认证")),
                           {tolvane::tr(QStringLiteral("auth.real_name.not_verified_desc"),
                                        QStringLiteral("根据中国大陆相关法律法规要求，部分功能需要完成实名认证后才能使用。\n"
                                                       "实名信息将加密存储，仅用于身份验证。"))},
                           verify);
    }
    case RealNameVerificationStatus::pending:
        return statusBlock(QStringLiteral("hourglass_top"), warningTone(),
                           tolvane::tr(QStringLiteral("auth.real_name.pending"), QStringLiteral("审核中")),
                           {tolvane::tr(QStringLiteral("auth.real_name.pending_desc"),
                                        QStringLiteral("您的实名认证申请正在审核中，请耐心等待"))});
    case RealNameVerificationStatus::verified: {
        // Each line appears only when its value is known; with none the block is just its heading.
        QStringList lines;
        if (!result.maskedName.isEmpty()) {
            lines << tolvane::tr(QStringLiteral("auth.real_name.name_label"), QStringLiteral("姓名: {name}"),
                                 {{QStringLiteral("name"), result.maskedName}});
        }
        if (!result.maskedIdCard.isEmpty()) {
            lines << tolvane::tr(QStringLiteral("auth.real_name.id_card_label"), QStringLiteral("身份证: {id}"),
                                 {{QStringLiteral("id"), result.maskedIdCard}});
        }
        if (!result.verifiedAt.isEmpty()) {
            lines << tolvane::tr(QStringLiteral("auth.real_name.verified_at"), QStringLiteral("认证时间: {time}"),
                                 {{QStringLiteral("time"), result.verifiedAt}});
        }
        return statusBlock(QStringLiteral("verified"), successTone(),
                           tolvane::tr(QStringLiteral("auth.real_name.verified"), QStringLiteral("已实名认证")), lines);
    }
    case RealNameVerificationStatus::rejected: {
        QPushButton* retry = appButton(ButtonVariant::outlined,
                                       tolvane::tr(QStringLiteral("auth.real_name.retry_verify"), QStringLiteral("重新认证")),
                                       QStringLiteral("profile_real_name_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] { openRealNameVerifyDialog(this, scope_); });
        return statusBlock(QStringLiteral("cancel"), errorTone(),
                           tolvane::tr(QStringLiteral("auth.real_name.rejected"), QStringLiteral("认证被拒")),
                           {result.message.isEmpty()
                                ? tolvane::tr(QStringLiteral("auth.real_name.rejected_default"),
                                              QStringLiteral("您的实名认证申请未通过，请重新提交"))
                                : result.message},
                           retry);
    }
    }
    // For a value outside the listed statuses an empty widget is returned, so the caller can add
    // the result without a null check.
    return new QWidget;
}

void ProfileEditPage::followRealName()
{
    // The provider's listener is registered before the content is built and may call this while
    // there is no slot.
    if (!realNameSlot_) {
        return;
    }
    // The old block goes first, or the states would pile up in the slot.
    clearLayout(realNameSlot_);
    realNameSlot_->addWidget(buildRealNameStatus());
}

// The bar's spinner exists from the constructor on, the save button only once the content is
// built. Disabling the button keeps it from starting a second save while the notifier is loading.
void ProfileEditPage::followLoading()
{
    const bool loading = scope_.read(authNotifierProvider).state().isLoading;
    barSpinner_->setVisible(loading);
    if (save_) {
        save_->setEnabled(!loading);
    }
}

// Places the sections side by side from the medium breakpoint on and stacks them below it. Before
// the content exists there is nothing to turn.
void ProfileEditPage::followWidth()
{
    if (columns_) {
        columns_->setDirection(BreakpointContextX::isMediumOrWider(this) ? QBoxLayout::LeftToRight
                                                                         : QBoxLayout::TopToBottom);
    }
}

// The page may be put into its window only after construction, so the filter is installed here,
// and since a page can be shown many times, removing it first keeps it installed once. The width
// may have changed while the page was hidden, so the direction is set again.
void ProfileEditPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    followWidth();
}

// Resizes are watched on the window; events of other objects are ignored, including those of a
// window the page has since left. The base result is returned so that the event still reaches its
// receiver.
bool ProfileEditPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize) {
        followWidth();
    }
    return QWidget::eventFilter(watched, event);
}

// Called once the account has been deleted; without a router it does nothing.
void ProfileEditPage::leave()
{
    // Both entries replace the location with this page, so there is nothing to step back to.
    if (router_) {
        router_->go(QStringLiteral("/"));
    }
}

}  // namespace tolvane
