#include "features/auth/presentation/login/auth_text_field.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/input/themed_text_field.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr double kIconSize = 20;
constexpr QChar kMaskCharacter(0x2022);
const char* const kVisibilityActionName = "auth_password_visibility";

QIcon glyphIcon(const QString& glyph, const QColor& color)
{
    const int side = qRound(kIconSize);
    QPixmap pixmap{side, side};
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(iconFont(kIconSize));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// The eye follows the theme's secondary text colour.
void paintToggle(QLineEdit* edit, QAction* toggle)
{
    toggle->setIcon(glyphIcon(toggle->property("glyph").toString(), themeOf(edit).colorScheme.onSurfaceVariant));
}
}  // namespace

ThemedTextField* authTextField(const QString& label, const QString& key)
{
    return new ThemedTextField(label, key);
}

ThemedTextField* authPasswordField(const QString& label, const QString& key, bool visibilityToggle)
{
    ThemedTextField* field = authTextField(label, key);
    QLineEdit* edit = field->lineEdit();
    edit->setEchoMode(QLineEdit::Password);
    // The themed field's own sheet, with "•" as the mask rather than the style's large dot.
    edit->setStyleSheet(edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: %1; }")
                                                 .arg(kMaskCharacter.unicode()));
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
    if (visibilityToggle) {
        auto* toggle = new QAction(edit);
        toggle->setObjectName(QString::fromLatin1(kVisibilityActionName));
        const QString name = tolvane::tr(QStringLiteral("auth.toggle_password_visibility"), QStringLiteral("切换密码显示"));
        // The text names the small button the field draws for the action, for a screen reader too.
        toggle->setText(name);
        toggle->setToolTip(name);
        toggle->setProperty("glyph", QStringLiteral("visibility"));
        QObject::connect(toggle, &QAction::triggered, edit, [edit, toggle] {
            const bool hidden = edit->echoMode() == QLineEdit::Password;
            edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
            toggle->setProperty("glyph", hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"));
            paintToggle(edit, toggle);
        });
        edit->addAction(toggle, QLineEdit::TrailingPosition);
        // The field draws the action as a small button of its own that takes no focus: Tab
        // reaches it after the field, and Space presses it, so the keyboard can show the text too.
        for (QObject* shown : toggle->associatedObjects()) {
            if (auto* button = qobject_cast<QToolButton*>(shown)) {
                button->setFocusPolicy(Qt::TabFocus);
            }
        }
        QPointer<QAction> guarded(toggle);
        watchTheme(edit, [edit, guarded] {
            if (guarded) {
                paintToggle(edit, guarded);
            }
        });
    }
    return field;
}

}  // namespace tolvane
