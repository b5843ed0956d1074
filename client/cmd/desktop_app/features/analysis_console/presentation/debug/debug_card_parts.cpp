/*
 * Provides the building blocks shared by debug cards: a titled frame with a help button, a
 * length-limited text input, a button row with a slot for results, and helpers for dialogs,
 * copying and error lines. A card normally starts with debugCardFrame, adds its own controls to
 * the returned column, and ends with addDebugActionsAndResultSlot, whose layout it fills and
 * clears itself. Both dialogs open through openDialog and delete themselves on closing.
 * DebugTextInput routes typing, pasting, setText and its clear button through a single change
 * handler, which enforces the limit.
 */
#include "features/analysis_console/presentation/debug/debug_card_parts.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/services/public_error_message.h"
#include "core/theme/component_themes.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLineHeight = 22;

QPlainTextEdit* monospaceText(const QString& text)
{
    auto* view = new QPlainTextEdit(text);
    view->setReadOnly(true);
    // The flags have to be set after setReadOnly, which replaces the interaction flags with its
    // own. Setting them here makes keyboard selection available as well as the mouse.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    view->setFont(mono);
    applyInputLook(view);
    return view;
}

// Uses the top-level window of context as parent, or none when context is null. The dialog deletes
// itself on closing, so callers keep it in a QPointer rather than a plain pointer.
ResponsiveDialog* openDialog(QWidget* context, ResponsiveDialogSettings settings, const QString& key)
{
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(key);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace

void showHelpDialog(QWidget* context, const QString& title, const QString& content)
{
    auto* body = themedLabel(content, styleLook(&TextTheme::bodyMedium, onSurface()));
    body->setWordWrap(true);
    auto* ok = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("analysis.debug.common.ok"), QStringLiteral("了解了")),
        QStringLiteral("analysis_debug_help_ok"));
    ResponsiveDialogSettings settings;
    auto* heading = themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.title = heading;
    settings.content = body;
    settings.actions = {ok};
    settings.barrierDismissible = true;
    QPointer<ResponsiveDialog> dialog = openDialog(context, settings, QStringLiteral("analysis_debug_help_dialog"));
    // The dialog is both the receiver and the guarded pointer: the connection ends with it, and
    // the check covers a click that arrives once it is gone.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] {
        if (dialog)
            dialog->finishWith(true);
    });
}

void showFullScreenResult(QWidget* context, const QString& title, const QString& text)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0});
    auto* header = new QHBoxLayout;
    auto* heading = themedElidedLabel(title, 1, sizeLook(18, 700, onSurface()));
    header->addWidget(heading, 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("analysis.debug.common.close"), QStringLiteral("关闭")),
        QStringLiteral("analysis_debug_fullscreen_close"));
    header->addWidget(close);
    column->addLayout(header);
    auto* view = monospaceText(text);
    view->setObjectName(QStringLiteral("analysis_debug_fullscreen_text"));
    // Starts from a minimum of 480 pixels, which followWindowHeight then adapts to the window.
    view->setMinimumHeight(600 - 120);
    // The height is eight tenths of the window less 120 pixels, but at least 200. A window of 900
    // gives 720 - 120 = 600, while one of 300 gives 120 and is raised to 200.
    followWindowHeight(view, context, [](int window) { return qMax(200, window * 8 / 10 - 120); }, WindowShareBound::minimum);
    column->addWidget(view, 1);
    ResponsiveDialogSettings settings;
    settings.content = body;
    settings.barrierDismissible = true;
    QPointer<ResponsiveDialog> dialog = openDialog(context, settings, QStringLiteral("analysis_debug_fullscreen"));
    // Closing here carries no answer, so the dialog finishes with nullopt, unlike the help
    // dialog's true.
    QObject::connect(close, &QToolButton::clicked, dialog, [dialog] {
        if (dialog)
            dialog->finishWith(std::nullopt);
    });
}

// Puts the report on the clipboard and confirms with the given message, or warns when there is
// nothing to copy and leaves the clipboard untouched.
void copyDebugReport(ProviderContainer& scope, const QString& report, const QString& successKey,
    const QString& successText)
{
    AppFeedbackNotifier* feedback = &scope.read(appFeedbackProvider);
    if (report.isEmpty()) {
        feedback->warning(tolvane::tr(QStringLiteral("analysis.debug.no_copy_content"), QStringLiteral("没有可复制的内容")));
        return;
    }
    auto clipboard = scope.read(textClipboardProvider);
    const QString notice = tolvane::tr(successKey, successText);
    // The captures are copies, so the caller's strings may go away during the write. They live in
    // the lambda object and not in the coroutine frame, so launchGuarded has to keep that object
    // until the coroutine ends. The feedback pointer refers into the scope, which must outlive the
    // write.
    launchGuarded([clipboard, feedback, report, notice]() -> QCoro::Task<void> {
        co_await clipboard->writeText(report);
        // Reached only when the write has finished without throwing, so a failed copy is not
        // reported as a success.
        feedback->success(notice);
    });
}

// Turns an exception into one display line by putting its public message in place of {error}, so a
// card can show a failure where its report would be.
QString debugFailureLine(std::exception_ptr failure)
{
    return tolvane::tr(QStringLiteral("analysis.debug.common.error_line"), QStringLiteral("❌ 错误: {error}"),
        {{QStringLiteral("error"), publicErrorMessage(failure)}});
}

QPushButton* debugActionButton(ButtonVariant variant, const QString& text, const QString& key,
    std::optional<AppIcon> icon, QObject* receiver, std::function<void()> onClick)
{
    auto* button = appButton(variant, text, key);
    if (icon)
        setButtonIcon(button, *icon);
    // Passing receiver as the context ends the connection when that object is destroyed, so a
    // callback that captured it is not called afterwards.
    QObject::connect(button, &QPushButton::clicked, receiver, std::move(onClick));
    return button;
}

// The stretch after the buttons keeps them at the leading edge. The returned slot starts empty and
// belongs to column, so the caller may clear its contents but must not delete it.
QVBoxLayout* addDebugActionsAndResultSlot(QVBoxLayout* column, std::initializer_list<QWidget*> buttons)
{
    auto* actions = new QHBoxLayout;
    for (QWidget* button : buttons)
        actions->addWidget(button);
    actions->addStretch(1);
    column->addLayout(actions);
    auto* slot = new QVBoxLayout;
    column->addLayout(slot);
    return slot;
}

// The row order of glyph, title and help button is something callers depend on, since they insert
// extra widgets by index. The help button's key is derived from the card's: "analysis_chunk" gives
// "analysis_chunk_help".
DebugCardFrame debugCardFrame(const QString& key, const QString& glyph, const QString& title, const QString& helpTooltip,
    const QString& helpTitle, const QString& helpContent)
{
    auto* card = new SettingsCard(key, 16);
    auto* row = rowLayout(8);
    row->addWidget(glyphLabel(glyph, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    row->addWidget(themedElidedLabel(title, 1, sizeLook(16, 700, onSurface())), 1);
    auto* help = appIconButton(IconButtonVariant::standard, QStringLiteral("help_outline"), helpTooltip,
        key + QStringLiteral("_help"));
    QObject::connect(help, &QToolButton::clicked, card,
        [card, helpTitle, helpContent] { showHelpDialog(card, helpTitle, helpContent); });
    row->addWidget(help);
    card->column()->addLayout(row);
    card->addDivider();
    return {card, card->column(), row};
}

DebugTextInput::DebugTextInput(const QString& key, int visibleLines, int maxLength, const QString& hint,
    const QString& helper, QWidget* parent)
    : QWidget(parent), editor_(new QPlainTextEdit), maxLength_(maxLength)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    auto* row = new QHBoxLayout;
    editor_->setObjectName(key);
    editor_->setPlaceholderText(hint);
    // The editor's height is fixed from the number of lines plus 24 pixels: 6 lines give 6 * 22 +
    // 24 = 156. Longer text scrolls inside it.
    editor_->setFixedHeight(visibleLines * kLineHeight + 24);
    applyInputLook(editor_);
    row->addWidget(editor_, 1);
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        tolvane::tr(QStringLiteral("analysis.debug.common.clear"), QStringLiteral("清除")), key + QStringLiteral("_clear"));
    clear_ = clear;
    clear_->setVisible(false);
    row->addWidget(clear_, 0, Qt::AlignTop);
    column->addLayout(row);
    auto* foot = new QHBoxLayout;
    foot->addWidget(themedLabel(helper, styleLook(&TextTheme::bodySmall, hintColor())), 1);
    counter_ = themedLabel(QStringLiteral("0/%1").arg(maxLength), styleLook(&TextTheme::bodySmall, hintColor()));
    foot->addWidget(counter_);
    column->addLayout(foot);

    // Runs on each change of the text and brings the clear button, the counter and the listeners
    // up to date with the text after any cut.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        QString current = editor_->toPlainText();
        // Excess is cut from the end of the whole text, wherever the insertion was made: with a
        // limit of 100000, a text of 100003 loses its last three. The length counts UTF-16 units,
        // so a character outside the basic plane counts as two.
        if (current.size() > maxLength_) {
            current.truncate(maxLength_);
            // Without the blocker, setPlainText would call this handler again from within itself.
            // With it, listeners get one textChanged that already carries the shortened text.
            // Replacing the text resets the cursor, hence the move to the end.
            const QSignalBlocker block(editor_);
            editor_->setPlainText(current);
            editor_->moveCursor(QTextCursor::End);
        }
        clear_->setVisible(!current.isEmpty());
        counter_->setText(QStringLiteral("%1/%2").arg(current.size()).arg(maxLength_));
        emit textChanged(current);
    });
    // Clearing first sends textChanged with an empty string through the handler above, then
    // cleared. The second signal lets a listener tell the button from text deleted by hand.
    connect(clear, &QToolButton::clicked, this, [this] {
        editor_->clear();
        emit cleared();
    });
}

QString DebugTextInput::text() const
{
    return editor_->toPlainText();
}

// Goes through the same change handler as typing, so the limit, the counter and textChanged apply
// here too; cleared is not emitted, even for an empty text.
void DebugTextInput::setText(const QString& text)
{
    editor_->setPlainText(text);
}

} // namespace tolvane
