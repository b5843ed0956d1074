#include "features/mcp/presentation/removal_impact/mcp_removal_impact_dialog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* impactRow(const brivanta::facade::llm::SkillMCPRemovalImpact& impact)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("mcp_removal_impact_") + MCPDebugKeys::_slug(QString::fromStdString(impact.skill_id()))
        + QLatin1Char('_') + MCPDebugKeys::_slug(QString::fromStdString(impact.dependency_id())));
    auto* line = rowLayout(row, {0, 4, 0, 4}, 10);
    const bool required = impact.required();
    line->addWidget(glyphLabel(required ? QStringLiteral("error_outline") : QStringLiteral("info_outline"), 20,
                        [required](const ThemeData& theme) {
                            if (required)
                                return theme.colorScheme.error;
                            return tertiaryOrSecondary(theme);
                        }),
        0, Qt::AlignTop);
    auto* texts = columnLayout(0);
    texts->addWidget(themedLabel(QString::fromStdString(impact.skill_title()), styleLook(&TextTheme::bodyMedium, onSurface())));
    texts->addWidget(themedLabel(joinedParts({QString::fromStdString(impact.tool_name()),
                                              required ? t("settings.mcp.removal.required", "必需依赖")
                                                       : t("settings.mcp.removal.optional", "可选依赖")},
                                             QStringLiteral(" · ")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    line->addLayout(texts, 1);
    return row;
}

} // namespace

ResponsiveDialog* openMcpRemovalImpactDialog(QWidget* parent, const MCPServer& server,
    const brivanta::facade::llm::MCPServerRemovalImpactPlan& plan)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    QLabel* question = themedLabel(tolvane::tr(QStringLiteral("settings.mcp.delete_server_confirm"), QStringLiteral("确定要删除 \"{name}\" 吗？"),
                                       {{QStringLiteral("name"), server.name}}),
        styleLook(&TextTheme::bodyMedium, onSurface()));
    question->setWordWrap(true);
    column->addWidget(question);
    if (plan.impacts_size() > 0) {
        column->addWidget(themedLabel(t("settings.mcp.removal.skill_impacts", "删除后以下 Skill 依赖将不可用："),
            styleLook(&TextTheme::titleSmall, onSurface())));
        for (const auto& impact : plan.impacts())
            column->addWidget(impactRow(impact));
    } else {
        column->addWidget(themedLabel(t("settings.mcp.removal.no_skill_impacts", "当前没有 Skill 依赖此服务器。"),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("mcp_removal_no_impacts")));
    }
    column->addStretch(1);

    QPushButton* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("mcp_removal_impact_cancel"));
    QPushButton* confirm = appButton(ButtonVariant::filled, t("settings.mcp.removal.confirm", "确认删除"),
        QStringLiteral("mcp_removal_impact_confirm"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(t("settings.mcp.delete_server", "删除 MCP 服务器"));
    settings.content = content;
    settings.actions = {cancel, confirm};
    settings.scrollable = true;
    settings.barrierDismissible = false;
    // Escape keeps the server, as the cancel button does.
    settings.escapeButton = cancel;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("mcp_removal_impact_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->open();
    return dialog;
}

} // namespace tolvane
