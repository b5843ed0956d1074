/*
 * Builds the form, opens it and suspends the coroutine until the dialog has an answer. The button
 * and key handlers run in the meantime: a submit passes through lanPasswordError, and only an
 * accepted password is stored in the shared result before the dialog finishes with true. The
 * coroutine then turns that answer into the stored password or none. The result lives outside the
 * dialog, which deletes itself on close.
 */
#include "features/lan_share/presentation/common/lan_password_dialog.h"

#include "features/lan_share/presentation/common/glyph_titled_dialog.h"
#include "features/lan_share/presentation/common/lan_password_rules.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/utils/secret_wipe.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {

constexpr double kTitleGlyphSize = 22;
constexpr double kFieldGlyphSize = 20;

// Makes one masked input with a leading lock icon. The label becomes the accessible name, because
// the visible caption is a separate widget, and the key becomes the object name. The field has no
// parent yet; the layout it is added to gives it one.
QLineEdit* passwordField(const QString& key, const QString& label, const QString& hint)
{
    auto* field = new QLineEdit;
    field->setObjectName(key);
    field->setPlaceholderText(hint);
    field->setAccessibleName(label);
    field->setEchoMode(QLineEdit::Password);
    applyInputLook(field);
    QAction* lock = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    // The action starts with an empty icon, and the callback puts in the glyph drawn in the
    // theme's colour.
    themedGlyphIcon(field, lock, QStringLiteral("lock"), kFieldGlyphSize, onSurfaceVariant(),
        [lock](const QIcon& icon) { lock->setIcon(icon); });
    return field;
}

// Changes only how the text is drawn; text() returns the real characters in both modes.
void setMasked(QLineEdit* field, bool masked)
{
    field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace

QCoro::Task<std::optional<QString>> LanPasswordDialog::show(QWidget* parent, LanPasswordDialogOptions options)
{
    // Affects the wording alone: a change does not ask for the old password, and both cases run
    // the same checks.
    const bool change = options.hasExistingPassword;
    const QString title = change ? tr(QStringLiteral("settings.lan.password_change_title"), QStringLiteral("修改全局 LAN 密码"))
                                 : tr(QStringLiteral("settings.lan.password_set_title"), QStringLiteral("设置全局 LAN 密码"));

    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    auto* info = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.primaryContainer, {t.colorScheme.primary, 1}, 8};
    });
    auto* infoRow = rowLayout(info, {12, 10, 12, 10}, 8);
    infoRow->addWidget(glyphLabel(QStringLiteral("info"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }),
        0, Qt::AlignTop);
    QLabel* infoText = themedLabel(tr(QStringLiteral("settings.lan.password_desc"),
                                       QStringLiteral("局域网内所有设备需要使用相同的全局 LAN 密码，才能互相发现并共享资源。")),
        sizeLook(12, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }));
    infoText->setWordWrap(true);
    infoRow->addWidget(infoText, 1);
    column->addWidget(info);

    const QString passwordLabel = change ? tr(QStringLiteral("settings.lan.new_password"), QStringLiteral("新密码"))
                                         : tr(QStringLiteral("settings.lan.share_password"), QStringLiteral("共享密码"));
    column->addWidget(themedLabel(passwordLabel, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* passwordRow = rowLayout(4);
    QLineEdit* password = passwordField(QStringLiteral("lan_password_field"), passwordLabel,
        tr(QStringLiteral("settings.lan.password_hint"), QStringLiteral("输入共享密码")));
    passwordRow->addWidget(password, 1);
    QToolButton* visibility = appIconButton(IconButtonVariant::standard, QStringLiteral("visibility_off"),
        tr(QStringLiteral("settings.lan.toggle_visibility"), QStringLiteral("切换显示")),
        QStringLiteral("lan_password_visibility"));
    passwordRow->addWidget(visibility);
    column->addLayout(passwordRow);
    QLabel* error = themedLabel(QString(), sizeLook(12, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.error; }),
        QStringLiteral("lan_password_error"));
    // Starts hidden, and is shown by a refused submit.
    error->setVisible(false);
    column->addWidget(error);

    const QString confirmLabel = tr(QStringLiteral("settings.lan.confirm_password"), QStringLiteral("确认密码"));
    column->addWidget(themedLabel(confirmLabel, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    QLineEdit* confirmation = passwordField(QStringLiteral("lan_password_confirm_field"), confirmLabel,
        tr(QStringLiteral("settings.lan.confirm_password_hint"), QStringLiteral("再次输入密码")));
    column->addWidget(confirmation);

    QPushButton* cancel = appButton(ButtonVariant::text, tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("lan_password_cancel"));
    QPushButton* submit = appButton(ButtonVariant::filled,
        change ? tr(QStringLiteral("settings.lan.password_change"), QStringLiteral("修改密码"))
               : tr(QStringLiteral("settings.lan.password_set"), QStringLiteral("设置密码")),
        QStringLiteral("lan_password_submit"));
    setButtonGlyph(submit, QStringLiteral("check"));
    const ResponsiveDialogSettings frame = glyphTitledDialogSettings(
        glyphLabel(QStringLiteral("lock"), kTitleGlyphSize, [](const ThemeData& t) { return t.colorScheme.primary; }), title, 8,
        content, {cancel, submit});

    // The dialog deletes itself on close, so it is held by a QPointer, which turns null then
    // instead of dangling.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("lan_password_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Shared between this coroutine and the submit handler, so the value can still be read after
    // the dialog and its handlers are gone.
    auto result = std::make_shared<std::optional<QString>>();

    // The handler holds its captures as const copies, so the flag sits behind a shared pointer to
    // keep its state from click to click. It starts as true to match the Password echo mode set in
    // passwordField.
    auto masked = std::make_shared<bool>(true);
    QObject::connect(visibility, &QToolButton::clicked, dialog, [=] {
        *masked = !*masked;
        // One flag drives both fields, so they can't end up with one shown and the other hidden.
        setMasked(password, *masked);
        setMasked(confirmation, *masked);
        // The current tooltip is passed back in, so only the glyph changes.
        setIconButtonGlyph(visibility, *masked ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
            visibility->toolTip());
    });
    const auto clearError = [error] { error->setVisible(false); };
    // textEdited fires for the user's typing and not for changes made by code, so an old error
    // goes away with the first correction in either field.
    QObject::connect(password, &QLineEdit::textEdited, dialog, clearError);
    QObject::connect(confirmation, &QLineEdit::textEdited, dialog, clearError);
    // Shared by the submit button and Enter in the second field, so both go through the same
    // checks. A refusal leaves the dialog open with the typed text in place.
    const auto trySubmit = [=] {
        if (std::optional<QString> refusal = lanPasswordError(password->text(), confirmation->text())) {
            error->setText(*refusal);
            error->setVisible(true);
            return;
        }
        *result = password->text().trimmed();
        // The result must be stored before this call, since finishing is what lets the waiting
        // coroutine go on and read it. It holds the trimmed text, the same form the checks judged:
        // " abcdefgh " is answered as "abcdefgh".
        dialog->finishWith(true);
    };
    QObject::connect(submit, &QPushButton::clicked, dialog, trySubmit);
    QObject::connect(confirmation, &QLineEdit::returnPressed, dialog, trySubmit);
    // Enter in the first field moves on instead of submitting, as the confirmation is normally
    // still empty then.
    QObject::connect(password, &QLineEdit::returnPressed, dialog, [confirmation] { confirmation->setFocus(); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    // The typed secrets do not outlive the dialog.
    QObject::connect(dialog, &QObject::destroyed, password, [password, confirmation] {
        // Both texts are read before the fields are cleared, because text() is empty afterwards
        // and there would be nothing left to wipe.
        QString typed = password->text();
        QString again = confirmation->text();
        password->clear();
        confirmation->clear();
        wipeSecret(typed);
        wipeSecret(again);
    });
    dialog->open();
    // Waits for the next turn of the event loop, so that the focus is set after the opening has
    // been handled. With the field as context, the timer does nothing if the field is destroyed
    // first.
    QTimer::singleShot(0, password, [password] { password->setFocus(); });
    auto awaiting1 = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await std::move(awaiting1);
    // An empty optional also differs from true, so a dismissed dialog ends here just like a
    // cancelled one.
    if (answer != true)
        co_return std::nullopt;
    // Holds a value here, because only trySubmit finishes with true and it fills the result first.
    co_return *result;
}

} // namespace tolvane
