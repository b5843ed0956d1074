/*
 * Draws the account button of the top bar and keeps it, and a popup it has open, in step with
 * shared state. The constructor subscribes to the providers and the theme; each change runs
 * sync(), which takes a fresh snapshot from inputs(), turns it into a face through userMenuFace()
 * and writes that to the child widgets. A click takes the same kind of snapshot to openMenu(),
 * which builds a popup from userMenuEntries(). What is picked there comes back through choose(),
 * together with the spaces held in menuSpaces_.
 */
#include "features/shell/presentation/widgets/user_menu_button.h"

#include "core/async/clock.h"
#include "core/i18n/tr.h"
#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/os_trust_status_map_provider.h"
#include "core/router/route_sources.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"
#include "features/shell/presentation/widgets/glyph_painter.h"
#include "features/shell/presentation/widgets/user_menu_accessible.h"
#include "features/shell/presentation/widgets/user_menu_actions.h"
#include "features/shell/presentation/widgets/user_menu_badges.h"
#include "features/shell/presentation/widgets/user_menu_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kHeight = 44;
constexpr int kPaddingLeft = 4;
constexpr int kPaddingRight = 10;
constexpr int kGap = 8;
constexpr int kSmallIcon = 14;
constexpr int kChevronSize = 18;
constexpr double kSecondLineScale = 0.85;

}  // namespace

UserMenuButton::UserMenuButton(ProviderContainer& scope, ShellNavigation& navigation, QWidget* parent)
    : QAbstractButton(parent), scope_(scope), navigation_(navigation),
      avatar_(new UserAvatarCircle(QStringLiteral("?"), false)), texts_(new QWidget),
      name_(new QLabel), space_(new QLabel)
{
    installUserMenuAccessibleFactory();
    setObjectName(QStringLiteral("user_menu_button"));
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    warning_ = new GlyphWidget(QStringLiteral("warning_amber"), kSmallIcon,
                               [](const QWidget* w) { return statusVisual(w).warning; });
    chevron_ = new GlyphWidget(QStringLiteral("expand_more"), kChevronSize,
                               [](const QWidget* w) { return themeOf(w).colorScheme.onSurfaceVariant; });
    texts_->setObjectName(QStringLiteral("user_menu_button_texts"));
    name_->setObjectName(QStringLiteral("user_menu_button_name"));
    name_->setTextFormat(Qt::PlainText);
    space_->setObjectName(QStringLiteral("user_menu_button_space"));
    space_->setTextFormat(Qt::PlainText);
    QFont small = space_->font();
    small.setPointSizeF(small.pointSizeF() * kSecondLineScale);
    space_->setFont(small);
    for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(space_), texts_}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // A widget, not a nested layout: an empty nested layout would cap the column's width.
    secondLine_ = new QWidget;
    secondLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* secondLine = rowLayout(secondLine_, {0, 0, 0, 0}, 2);
    secondLine->addWidget(warning_);
    secondLine->addWidget(space_, 1);
    auto* textColumn = columnLayout(texts_, {0, 0, 0, 0}, 0);
    // Equal stretches above and below keep the name vertically centred when the second line is
    // hidden.
    textColumn->addStretch(1);
    textColumn->addWidget(name_);
    textColumn->addWidget(secondLine_);
    textColumn->addStretch(1);
    texts_->setMaximumWidth(kTextMaxWidth);
    // The texts may shrink below their natural width when the bar runs out of room.
    name_->setMinimumWidth(1);
    space_->setMinimumWidth(1);

    auto* row = rowLayout(this, {kPaddingLeft, 0, kPaddingRight, 0}, kGap);
    row->addWidget(avatar_);
    row->addWidget(texts_, 1);
    row->addWidget(chevron_);

    setToolTip(tolvane::tr(QStringLiteral("user_menu.open"), QStringLiteral("打开用户菜单")));
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });

    // The trust statuses are not among these subscriptions: their provider is keyed by the space
    // ids, which inputs() knows only after reading the list.
    auto resync = [this] { sync(); };
    refresh_ = scope_.listen(authorizationRefreshProvider, this, resync);
    auth_ = scope_.listen(authStatusProvider, this, resync);
    activeSpace_ = scope_.listen(activeSpaceIdProvider, this, resync);
    spaces_ = scope_.listen(workspaceListProvider, this, resync);
    identity_ = scope_.listen(profileIdentityScopeProvider, this, resync);
    watchTheme(this, resync);
    // setCompact() returns early while the mode is unchanged, so the first fill of the labels has
    // to happen here.
    sync();
}

void UserMenuButton::setCompact(bool compact)
{
    if (compact_ == compact) {
        return;
    }
    compact_ = compact;
    sync();
}

UserMenuInputs UserMenuButton::inputs()
{
    const AsyncValue<AuthStatus>& auth = scope_.read(authStatusProvider).state();
    // A status that is loading or failed counts as signed out even if it still holds an earlier
    // value, so account details appear only on a settled, successful status.
    const bool signedIn = !auth.isLoading() && !auth.hasError() && auth.hasValue() && auth.value().isLoggedIn;
    UserMenuInputs in = signedIn ? UserMenuInputs() : UserMenuInputs::signedOut();
    in.refreshRunning = scope_.read(authorizationRefreshProvider).state() == AuthorizationRefreshPhase::running;
    in.hasIdentityScope = scope_.read(profileIdentityScopeProvider).has_value();
    if (!signedIn) {
        return in;
    }
    in.signedIn = true;
    in.displayName = auth.value().displayName;
    in.email = auth.value().email;
    in.activeSpaceId = scope_.read(activeSpaceIdProvider);
    in.spaces = scope_.read(workspaceListProvider);
    QStringList ids;
    for (const WorkspaceItem& space : in.spaces) {
        ids.append(space.spaceId);
    }
    // Must come before the read below, which uses the trustKey_ set here; reversed, the first read
    // after a change of spaces would ask for the old set.
    listenToTrustStatuses(ids);
    in.trustStatuses = scope_.read(osTrustStatusMapProvider(trustKey_)).state();
    return in;
}

// Moves the trust subscription when the key of the space ids changes. The early return matters
// because the callback runs sync(), which comes back here through inputs(): with an unchanged key
// nothing is subscribed again. trustListening_ makes the first call subscribe whatever the key is.
void UserMenuButton::listenToTrustStatuses(const QStringList& spaceIds)
{
    const QString key = osTrustStatusMapKey(spaceIds);
    if (trustListening_ && key == trustKey_) {
        return;
    }
    trustKey_ = key;
    trustListening_ = true;
    trust_ = scope_.listen(osTrustStatusMapProvider(key), this, [this] { sync(); });
}

void UserMenuButton::sync()
{
    const UserMenuInputs in = inputs();
    face_ = userMenuFace(in, clock().nowUtc().toLocalTime());
    avatar_->setFace(face_.initial, face_.customSpace);
    setAccessibleName(tolvane::tr(QStringLiteral("user_menu.open_for"), QStringLiteral("打开 {name} 的用户菜单"),
                                  {{QStringLiteral("name"), face_.name}}));
    texts_->setVisible(!compact_);
    chevron_->setVisible(!compact_);
    // Elided to the 150 pixels of the column; face_.name stays whole and is what the accessible
    // name uses.
    name_->setText(name_->fontMetrics().elidedText(face_.name, Qt::ElideRight, kTextMaxWidth));
    const bool secondLine = face_.signedIn;
    warning_->setVisible(secondLine && face_.nearExpiry);
    secondLine_->setVisible(secondLine);
    space_->setText(space_->fontMetrics().elidedText(face_.spaceLabel, Qt::ElideRight, kTextMaxWidth));
    // Expiry outranks the kind of space: a custom space with 3 days left gets the warning tone,
    // not the tertiary one.
    const UserMenuTone tone = face_.nearExpiry ? UserMenuTone::warning
        : face_.customSpace                    ? UserMenuTone::tertiary
                                               : UserMenuTone::muted;
    setLabelColor(space_, userMenuToneColor(this, tone));
    space_->setProperty("tone", int(tone));
    updateGeometry();
    update();
    // popup_ is a QPointer, so it turns null once a closed popup has been deleted; the visibility
    // test covers the time between closing and deletion.
    if (popup_ && popup_->isVisible()) {
        const QDateTime now = clock().nowUtc().toLocalTime();
        popup_->setEntries(userMenuEntries(in, now), face_.initial);
        // Kept equal to the rows just rebuilt, so that a choice is looked up among the spaces the
        // user saw.
        menuSpaces_ = in.spaces;
    }
}

// Takes the snapshot first, then closes a former popup before the new one is built.
// WA_DeleteOnClose frees each popup when it closes, so popup_ only observes it.
UserMenuPopup* UserMenuButton::openMenu()
{
    const UserMenuInputs in = inputs();
    if (popup_) {
        popup_->close();
    }
    auto* popup = new UserMenuPopup(userMenuEntries(in, clock().nowUtc().toLocalTime()),
                                    userMenuFace(in, clock().nowUtc().toLocalTime()).initial, this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    menuSpaces_ = in.spaces;
    // menuSpaces_ is read when the choice arrives, not copied at connection, so a menu rebuilt by
    // sync() passes its latest spaces.
    connect(popup, &UserMenuPopup::selected, this, [this](const QString& value) { choose(value, menuSpaces_); });
    popup->adjustSize();
    // The popup's right edge lines up with the button's: with that edge at x = 1000 and a popup
    // 300 wide, it starts at 700. The offset of 50 against a height of 44 leaves a gap of 6
    // pixels.
    const QPoint topRight = mapToGlobal(QPoint(width(), kPopupOffset));
    popup->move(topRight.x() - popup->width(), topRight.y());
    popup->show();
    popup_ = popup;
    return popup;
}

void UserMenuButton::choose(const QString& value, const QList<WorkspaceItem>& spaces)
{
    UserMenuActions(scope_, navigation_, this).select(value, spaces);
}

// The shown texts are cut to fit, so no shown text is tr()'s own: they are made again.
void UserMenuButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        sync();
    }
}

void UserMenuButton::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = underMouse() || hasFocus() ? theme.hoverColor : Qt::transparent;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half of the 44 pixel height gives a radius of 22, which rounds the ends into a pill.
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace tolvane
