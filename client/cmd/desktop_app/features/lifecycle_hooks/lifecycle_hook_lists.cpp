#include "features/lifecycle_hooks/lifecycle_hook_lists.h"

#include "features/lifecycle_hooks/lifecycle_hook_card.h"
#include "features/lifecycle_hooks/lifecycle_hook_labels.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kCardSpacing = 8;

QWidget* centredText(const QString& words, const QString& key)
{
    auto* label = themedLabel(words, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* column(QVBoxLayout*& layout)
{
    auto* box = new QWidget;
    layout = new QVBoxLayout(box);
    // Room for the scroll bar, so it never covers the cards' right edge.
    layout->setContentsMargins(0, 0, 14, 0);
    layout->setSpacing(kCardSpacing);
    return box;
}

QWidget* chip(const QString& words)
{
    auto* label = themedLabel(words, styleLook(&TextTheme::labelMedium, [](const ThemeData& theme) {
        return theme.colorScheme.primary;
    }));
    label->setContentsMargins(8, 2, 8, 2);
    return label;
}

} // namespace

QWidget* buildHookConfigList(const std::vector<llm::LifecycleHookConfig>& configs)
{
    if (configs.empty())
        return centredText(t("settings.lifecycle_hooks.empty", "尚未配置 Lifecycle Hook"),
            QStringLiteral("lifecycle_hook_configs_empty"));
    QVBoxLayout* layout = nullptr;
    QWidget* list = column(layout);
    for (const llm::LifecycleHookConfig& config : configs) {
        QStringList events;
        for (int kind : config.event_kinds())
            events << LifecycleHookLabels::eventLabel(kind);
        auto* card = new LifecycleHookCard(config.enabled() ? QStringLiteral("bolt") : QStringLiteral("pause_circle_outline"),
            QString::fromStdString(config.hook_id()),
            joinedParts({QString::fromStdString(config.handler_id()), joinedParts(events, QStringLiteral(" / "))},
                        QStringLiteral(" · ")),
            chip(config.enabled() ? t("common.enabled", "已启用") : t("common.disabled", "已停用")));
        card->setObjectName(MCPDebugKeys::lifecycleHookConfig(QString::fromStdString(config.hook_id())));
        layout->addWidget(card);
    }
    layout->addStretch(1);
    return list;
}

QWidget* buildHookAuditList(const std::vector<llm::LifecycleHookAuditRecord>& audits, bool hasMore)
{
    if (audits.empty())
        return centredText(t("settings.lifecycle_hooks.no_audits", "暂无 Hook 执行审计"),
            QStringLiteral("lifecycle_hook_audits_empty"));
    QVBoxLayout* layout = nullptr;
    QWidget* list = column(layout);
    for (const llm::LifecycleHookAuditRecord& record : audits) {
        const llm::LifecycleHookExecutionResult& result = record.result();
        auto* card = new LifecycleHookCard(LifecycleHookLabels::statusIcon(result.status()),
            joinedParts({QString::fromStdString(record.config().hook_id()), LifecycleHookLabels::statusLabel(result.status())},
                        QStringLiteral(" · ")),
            joinedParts({LifecycleHookLabels::eventLabel(result.event_kind()),
                         QString::number(result.duration_ms()) + QStringLiteral(" ms")},
                        QStringLiteral(" · ")));
        card->setObjectName(MCPDebugKeys::lifecycleHookAudit(QString::fromStdString(result.invocation_id())));
        layout->addWidget(card);
    }
    if (hasMore)
        layout->addWidget(centredText(t("settings.lifecycle_hooks.more_audits", "还有更早的审计记录"),
            QStringLiteral("lifecycle_hook_more_audits")));
    layout->addStretch(1);
    return list;
}

} // namespace tolvane
