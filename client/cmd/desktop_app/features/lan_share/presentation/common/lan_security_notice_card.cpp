/*
 * Sorts a notice into one of three looks by the marks in its text and the password state, then
 * builds a card for that look. The look is settled once in the constructor and decides the
 * colours, glyph, title and whether there is a button. Later calls can replace the message text
 * but not the look.
 */
#include "features/lan_share/presentation/common/lan_security_notice_card.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// The order of the checks matters: a missing password gives a warning even when the message
// carries the lock, and the warning mark wins over the lock when both are present.
LanSecurityNoticeLook lanSecurityNoticeLook(const QString& message, bool hasPassword)
{
    // Both code points must be there in sequence; a bare U+26A0 without the variation selector
    // does not match.
    static const QString warningMark = QString::fromUtf8("\u26A0\uFE0F");
    static const QString lock = QString::fromUtf8("\U0001F512");
    if (message.contains(warningMark) || !hasPassword)
        return LanSecurityNoticeLook::warning;
    if (message.contains(lock))
        return LanSecurityNoticeLook::protectedLan;
    return LanSecurityNoticeLook::tip;
}

LanSecurityNoticeCard::LanSecurityNoticeCard(const QString& message, bool hasPassword, std::function<void()> onSetPassword,
    QWidget* parent)
    : QWidget(parent), look_(lanSecurityNoticeLook(message, hasPassword))
{
    setObjectName(QStringLiteral("lan_security_notice"));
    // A local copy lets the theme functions below capture the value instead of the card's `this`
    // pointer.
    const LanSecurityNoticeLook look = look_;
    // Used for both the glyph and the title, so the two always have the same tone.
    const auto colour = [look](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return look == LanSecurityNoticeLook::warning ? s.warning : look == LanSecurityNoticeLook::protectedLan ? s.success : s.info;
    };
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([look](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        switch (look) {
        case LanSecurityNoticeLook::warning:
            return TintedBox::Look{s.warningSurface, {s.warningBorder, 1.5}, 12};
        case LanSecurityNoticeLook::protectedLan:
            return TintedBox::Look{s.successSurface, {s.successBorder, 1.5}, 12};
        // The tip leaves the switch and takes the return below it, which gives the function a
        // result on every path.
        case LanSecurityNoticeLook::tip:
            break;
        }
        return TintedBox::Look{s.infoSurface, {s.infoBorder, 1.5}, 12};
    });
    outer->addWidget(card);
    auto* row = rowLayout(card, {16, 14, 16, 14}, 12);
    const QString glyph = look == LanSecurityNoticeLook::warning ? QStringLiteral("warning_amber")
        : look == LanSecurityNoticeLook::protectedLan            ? QStringLiteral("shield")
                                                                 : QStringLiteral("info_outline");
    row->addWidget(glyphLabel(glyph, 24, colour), 0, Qt::AlignTop);
    auto* column = columnLayout(6);
    // Here t is the translation function; inside the theme lambdas the parameter of the same name
    // hides it.
    const QString title = look == LanSecurityNoticeLook::warning ? t("lan.security_warning", "安全警告")
        : look == LanSecurityNoticeLook::protectedLan            ? t("lan.security_status", "安全状态")
                                                                 : t("lan.tip", "提示");
    column->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, colour, 1.0, QFont::Bold), QStringLiteral("lan_security_notice_title")));
    message_ = themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("lan_security_notice_message"));
    column->addWidget(message_);
    // Only a warning gets the button, so setPasswordButton() returns null for the other two looks
    // and callers must check it.
    if (look == LanSecurityNoticeLook::warning) {
        button_ = appButton(ButtonVariant::tonal, t("lan.set_password_now", "立即设置密码"), QStringLiteral("lan_security_set_password"));
        setButtonGlyph(button_, QStringLiteral("lock"), [](const ThemeData& t) { return statusVisualOf(t).warningText; });
        // The style sheet contains plain colour names, which don't follow the theme by themselves,
        // so the text is built from the theme inside the watcher. name() gives #rrggbb and drops
        // any transparency.
        watchTheme(button_, [button = button_] {
            const StatusVisualTheme& status = statusVisualOf(themeOf(button));
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                                      .arg(status.warning.name(), status.warningText.name()));
        });
        connect(button_, &QPushButton::clicked, this, [onSetPassword] {
            // An empty std::function would throw when called, so a card made without a callback
            // has a button that does nothing.
            if (onSetPassword)
                onSetPassword();
        });
        column->addWidget(button_, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
}

// Does not work out the look again. A message that gains or loses a mark, or a changed password
// state, needs a new card.
void LanSecurityNoticeCard::setMessage(const QString& message)
{
    message_->setText(message);
}

} // namespace tolvane
