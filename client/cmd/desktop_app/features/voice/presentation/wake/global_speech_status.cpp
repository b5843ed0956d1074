/*
 * Draws a one-row strip that tells the user which speech phase is running and offers the buttons
 * that fit it. present() is the way in: it stores the actions, swaps icon, text and buttons, and
 * shows or hides the row, while the click handlers and Escape consult the stored actions and
 * answer with signals. Keyboard focus is the delicate part: a focusChanged handler remembers where
 * it came from, and present() parks, restores or returns it around a change of buttons, so the
 * order of its steps matters.
 */
#include "features/voice/presentation/wake/global_speech_status.h"

#include "core/i18n/tr.h"
#include "core/router/kept_focus.h"
#include "core/i18n/translated_texts.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_host.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

// Hidden shares the error icon only to complete the switch; present() returns before it asks for
// an icon in that phase.
AppIcon phaseIcon(GlobalSpeechPhase phase)
{
    switch (phase) {
    case GlobalSpeechPhase::listening:
        return AppIcon::mic;
    case GlobalSpeechPhase::transcribing:
        return AppIcon::graphicEq;
    case GlobalSpeechPhase::executing:
        return AppIcon::smartToy;
    case GlobalSpeechPhase::speaking:
        return AppIcon::subtitles;
    case GlobalSpeechPhase::restoring:
        return AppIcon::refresh;
    case GlobalSpeechPhase::stopped:
        return AppIcon::stopCircle;
    case GlobalSpeechPhase::error:
    case GlobalSpeechPhase::hidden:
        break;
    }
    return AppIcon::error;
}

QString dismissLabel()
{
    return tolvane::tr(QStringLiteral("llm.voice.action.dismiss"), QStringLiteral("关闭此提示"));
}

} // namespace

GlobalSpeechStatus::GlobalSpeechStatus(QWidget* parent)
    : QWidget(parent)
    , icon_(new IconLabel(AppIcon::mic, 22, [](const ThemeData& t) { return t.colorScheme.primary; }))
    , message_(new QLabel)
    , main_(appButton(ButtonVariant::filled, QString(), QStringLiteral("global_voice_action")))
    , secondary_(appButton(ButtonVariant::text, QString(), QStringLiteral("global_voice_secondary_action")))
    , close_(appIconButton(IconButtonVariant::standard, QStringLiteral("close"), dismissLabel(),
          QStringLiteral("global_voice_dismiss")))
{
    setObjectName(QStringLiteral("global_voice_status"));
    setAttribute(Qt::WA_StyledBackground, false);
    message_->setObjectName(QStringLiteral("global_voice_message"));
    message_->setWordWrap(true);
    // A message can carry the reason of a failure, so characters such as < are shown literally and
    // not read as markup.
    message_->setTextFormat(Qt::PlainText);
    auto* row = rowLayout(this, {16, 8, 12, 8}, 12);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(message_, 1);
    row->addWidget(secondary_, 0, Qt::AlignVCenter);
    row->addWidget(main_, 0, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    // The handler looks at actions_ at click time, so one connection serves whatever action the
    // latest present() stored.
    connect(main_, &QPushButton::clicked, this, [this] {
        if (actions_.main) {
            emit actionTriggered(*actions_.main);
        }
    });
    connect(secondary_, &QPushButton::clicked, this, [this] {
        if (actions_.secondary) {
            emit actionTriggered(*actions_.secondary);
        }
    });
    connect(close_, &QToolButton::clicked, this, [this] {
        if (actions_.dismissible) {
            emit dismissed();
        }
    });
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Only a move from outside the strip into it is recorded. Going from main_ to close_
        // leaves the remembered control alone, as both are inside.
        connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            const auto inside = [this](const QWidget* w) { return w && (w == this || isAncestorOf(w)); };
            if (inside(now) && !inside(old)) {
                focusCameFrom_ = old;
            }
        });
    }
    hide();
}

bool GlobalSpeechStatus::holdsFocus() const
{
    const QWidget* focused = KeptFocus::inWindowOf(this);
    return focused && (focused == this || isAncestorOf(focused));
}

QWidget* GlobalSpeechStatus::firstOffered() const
{
    // The order is the preference. When no button can take the focus the result is null, and
    // present() then leaves the focus parked on the strip.
    for (QWidget* button : {static_cast<QWidget*>(main_), static_cast<QWidget*>(secondary_), static_cast<QWidget*>(close_)}) {
        if (isTabStopNow(button)) {
            return button;
        }
    }
    return nullptr;
}

void GlobalSpeechStatus::giveFocusBack()
{
    // The pointer turns null once the control is destroyed; the other tests reject one that moved
    // to another window, is hidden or is disabled. In those cases the focus is not moved here.
    if (focusCameFrom_ && focusCameFrom_->window() == window() && focusCameFrom_->isVisible()
        && focusCameFrom_->isEnabled()) {
        focusCameFrom_->setFocus(Qt::OtherFocusReason);
    }
}

void GlobalSpeechStatus::present(GlobalSpeechPhase phase, const QString& message, const GlobalSpeechCardActions& actions)
{
    actions_ = actions;
    // Both values are taken before any button is hidden or refocused, because the steps below
    // change the answer.
    const bool held = holdsFocus();
    const QPointer<QWidget> hadFocus = held ? KeptFocus::inWindowOf(this) : nullptr;
    if (phase == GlobalSpeechPhase::hidden) {
        // The focus has to leave before hide(), since Qt passes the focus of a widget being hidden
        // to the next one in the chain.
        if (held) {
            giveFocusBack();
        }
        hide();
        return;
    }
    if (held) {
        // Parked before the buttons change: hiding the focused one would hand the focus to the
        // next control of the window.
        setFocus(Qt::OtherFocusReason);
    }
    icon_->setIcon(phaseIcon(phase));
    // A text kept since before a switch of language is shown in the language in force.
    const QString shown = TranslatedTexts::reworded(message);
    // present() also runs when only the buttons change; an unchanged text then raises no event, so
    // assistive tools are not told the same message again.
    if (message_->text() != shown) {
        message_->setText(shown);
        message_->setAccessibleName(shown);
        QAccessibleEvent changed(message_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    main_->setVisible(actions.main.has_value());
    if (actions.main) {
        setButtonLabel(main_, globalSpeechActionLabel(*actions.main));
    }
    secondary_->setVisible(actions.secondary.has_value());
    setButtonLabel(secondary_, tolvane::tr(QStringLiteral("llm.voice.action.stop_session"), QStringLiteral("关闭语音会话")));
    close_->setVisible(actions.dismissible);
    show();
    if (held) {
        // Focus returns to the same button if it is still offered. If it was on main_ and the new
        // phase offers only close_, firstOffered() skips the two hidden buttons and close_ gets
        // it.
        QWidget* back = hadFocus && hadFocus != this && isTabStopNow(hadFocus) ? hadFocus.data() : firstOffered();
        if (back) {
            back->setFocus(Qt::OtherFocusReason);
        }
    }
}

void GlobalSpeechStatus::keyPressEvent(QKeyEvent* event)
{
    // Qt hands a key the focused button ignores up to its parent, so Escape pressed on a button
    // arrives here too.
    if (event->key() == Qt::Key_Escape && actions_.dismissible) {
        event->accept();
        emit dismissed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlobalSpeechStatus::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = ThemeHost::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surfaceContainerHigh);
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.colorScheme.outlineVariant);
}

} // namespace tolvane
