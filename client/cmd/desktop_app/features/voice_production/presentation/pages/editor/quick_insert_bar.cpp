/*
 * Runs the bar for adding lines to a chapter one after another. The owner passes in the chapter's
 * lines through setLines; they supply the role suggestions, the prefilled role and the sequence to
 * insert after. Enter goes to submit, which calls the service in a coroutine and then tells the
 * owner through `onInserted_`. An empty line or Esc calls `onClose_`, which must therefore be set;
 * the bar does not hide itself.
 */
#include "features/voice_production/presentation/pages/editor/quick_insert_bar.h"

#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/themed_text_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace tolvane::voice_production {

QuickInsertBar::QuickInsertBar(ProviderContainer& scope, QString projectId, QString chapterId, std::function<void()> onInserted,
    std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , chapterId_(std::move(chapterId))
    , onInserted_(std::move(onInserted))
    , onClose_(std::move(onClose))
{
    setObjectName(QStringLiteral("voice_quick_insert_bar"));
    auto* row = rowLayout(this, {0, 4, 0, 4});
    auto* role = new ThemedTextField(tolvane::tr(QStringLiteral("novel.role"), QStringLiteral("角色")), QStringLiteral("voice_quick_insert_role"));
    role->setMinimumWidth(112);
    role->setMaximumWidth(160);
    role_ = role->lineEdit();
    // The roles are read from `lines_` at each edit, so suggestions follow the latest setLines
    // without attaching again.
    attachRoleAutocomplete(scope_, projectId_, role_, [this] { return existingRoles(lines_); }, kNewRolePrefix,
        [](const QString& name) { return kNewRolePrefix + name; });
    row->addWidget(role);
    auto* line = new ThemedTextField(tolvane::tr(QStringLiteral("novel.line_input_hint"), QStringLiteral("输入台词… (Enter 提交，Esc 关闭)")),
        QStringLiteral("voice_quick_insert_line"));
    line_ = line->lineEdit();
    // Esc is caught here because the key press goes to the line field, not to the bar.
    line_->installEventFilter(this);
    connect(line_, &QLineEdit::returnPressed, this, &QuickInsertBar::submit);
    row->addWidget(line, 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("voice_quick_insert_close"));
    connect(close, &QToolButton::clicked, this, [this] { onClose_(); });
    row->addWidget(close);
}

void QuickInsertBar::open()
{
    role_->clear();
    line_->clear();
    // Waits for the event loop, so the focus is set after the event that opened the bar has been
    // handled. With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, line_, [field = line_] { field->setFocus(Qt::OtherFocusReason); });
}

void QuickInsertBar::setLines(std::vector<DialogueLine> lines)
{
    lines_ = std::move(lines);
    const QStringList roles = existingRoles(lines_);
    if (role_->text().isEmpty() && !roles.isEmpty()) {
        // existingRoles returns a sorted list, so this is the last name in sort order, not the
        // role of the chapter's last line. setText does not emit textEdited, so no suggestions are
        // rebuilt.
        role_->setText(roles.last());
    }
}

bool QuickInsertBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onClose_();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Text of spaces alone counts as empty and closes the bar; an empty role falls back to Narration.
// If the last line has sequence 12, the new one is inserted after 12, and in an empty chapter
// after 0.
void QuickInsertBar::submit()
{
    const QString text = line_->text().trimmed();
    if (text.isEmpty()) {
        onClose_();
        return;
    }
    const QString typed = role_->text().trimmed();
    const QString role = typed.isEmpty() ? kNarrationRole : typed;
    // Always after the chapter's last line, whatever the editor's filter shows.
    const int after = lines_.empty() ? 0 : lines_.back().sequence;
    // The bar can be destroyed while the insert is awaited. The coroutine therefore works from
    // copies and checks `self` before it touches the bar.
    QPointer<QuickInsertBar> self(this);
    launchGuarded([self, scope = &scope_, after, chapterId = chapterId_, projectId = projectId_, role, text]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->insertLine(after, chapterId, projectId, role, text);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.insert_failed"), QStringLiteral("插入失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            // Leaves the typed line in its field after a failure, so Enter can send it again.
            co_return;
        }
        if (!self) {
            co_return;
        }
        // Clears the line but not the role, so consecutive lines of one speaker need no retyping.
        self->line_->clear();
        if (self->onInserted_) {
            self->onInserted_();
        }
        QTimer::singleShot(0, self->line_, [field = self->line_] { field->setFocus(Qt::OtherFocusReason); });
    });
}

} // namespace tolvane::voice_production
