/*
 * Lays out the explanation of an unknown outcome, the operations observed so far and a query
 * button. The view takes its content once from the given state and has no way to update itself, so
 * a changed state needs a new view.
 */
#include "features/translation/presentation/widgets/translation_status_view.h"

#include "features/translation/presentation/widgets/translation_consent_texts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

TranslationStatusView::TranslationStatusView(TranslationEntry entry, const TranslationOperationState& state,
    std::function<void()> onQuery, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(translationControlKey(entry, QStringLiteral("status")));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.status.unknown"),
                                      QStringLiteral("未收到完整翻译结果，可查询原任务；不会自动重试或重复发送正文。")),
        styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return t.colorScheme.tertiary; })));
    // The list stays empty until a status query has succeeded, and the controller publishes it
    // empty again while a new query runs.
    for (const auto& operation : state.observed) {
        // A running operation with 2 request intents and 1 unknown attempt reads "执行中 · 已提交 2 次调用
        // · 费用未确认 1 次".
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.status.observed"),
                                          QStringLiteral("{state} · 已提交 {requests} 次调用 · 费用未确认 {unknown} 次"),
                                          {{QStringLiteral("state"), operationStateText(operation->state())},
                                              {QStringLiteral("requests"), QString::number(operation->usage().request_intents())},
                                              {QStringLiteral("unknown"), QString::number(operation->usage().unknown_attempts())}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    auto* query = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("translation.status.query"), QStringLiteral("查询原任务状态")),
        translationControlKey(entry, QStringLiteral("query")));
    // Blocks a second query during the first. The controller ignores such a call too, so the
    // button only makes this visible.
    query->setEnabled(!state.querying);
    // The callback is moved into the connection and may be empty, in which case a click does
    // nothing.
    connect(query, &QPushButton::clicked, this, [onQuery = std::move(onQuery)] {
        if (onQuery) {
            onQuery();
        }
    });
    column->addWidget(query, 0, Qt::AlignLeft);
}

} // namespace tolvane
