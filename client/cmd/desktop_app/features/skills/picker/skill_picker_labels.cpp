/*
 * Turns skill categories, dependency inspections and dependency reasons into a glyph, a tone and
 * translated wording. The functions keep no state. Category and badge labels carry a key with its
 * default and are translated when SkillLabel::text() is called, while the reason text is
 * translated at once. The badge takes the caller's verdict on selectability and reads the
 * inspection only to refine it.
 */
#include "features/skills/picker/skill_picker_labels.h"

#include "features/llm/data/skills/skill_dependency_reading.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The lookup runs on every call and nothing is cached in the label.
QString SkillLabel::text() const
{
    return tr(key, fallback);
}

std::optional<SkillLabel> skillCategoryLabel(llm::SkillCategory category)
{
    switch (category) {
    case llm::SKILL_CATEGORY_ROLE:
        return SkillLabel{QStringLiteral("person"), QStringLiteral("skill.picker.category.role"), QStringLiteral("角色设定")};
    case llm::SKILL_CATEGORY_DOMAIN:
        return SkillLabel{QStringLiteral("school"), QStringLiteral("skill.picker.category.domain"), QStringLiteral("领域知识")};
    case llm::SKILL_CATEGORY_WORKFLOW:
        return SkillLabel{QStringLiteral("route"), QStringLiteral("skill.picker.category.workflow"), QStringLiteral("流程指引")};
    case llm::SKILL_CATEGORY_CODING:
        return SkillLabel{QStringLiteral("code"), QStringLiteral("skill.picker.category.coding"), QStringLiteral("编码规范")};
    // Also takes enum numbers without a case above, so a new category yields no label until it
    // gets one. Callers must test the result before reading it.
    default:
        return std::nullopt;
    }
}

// The inspection is borrowed for the call and may be null; null wins over selectable, so (nullptr,
// true) still gives the muted "checking" badge.
SkillDependencyBadgeLook skillDependencyBadgeLook(const llm::SkillDependencyInspection* inspection, bool selectable)
{
    if (!inspection) {
        return {{QStringLiteral("hourglass_empty"), QStringLiteral("skill.dependency.checking"), QStringLiteral("检查中")},
            SkillBadgeTone::muted};
    }
    if (!selectable) {
        // One status that waits for input is enough, wherever it stands in the list: a missing
        // tool followed by a missing secret value in that state shows "needs configuration", not
        // "missing".
        for (const llm::SkillDependencyStatus& status : inspection->statuses()) {
            if (SkillDependencyReading::state(status) == llm::SKILL_DEPENDENCY_STATE_USER_INPUT_REQUIRED) {
                return {{QStringLiteral("block"), QStringLiteral("skill.dependency.input_required"), QStringLiteral("需要配置")},
                    SkillBadgeTone::error};
            }
        }
        // Also reached when the statuses are empty, since the caller's verdict alone makes the
        // badge an error.
        return {{QStringLiteral("block"), QStringLiteral("skill.dependency.missing"), QStringLiteral("依赖缺失")},
            SkillBadgeTone::error};
    }
    // Tested after selectability so that a blocked skill which also needs approval shows the
    // block.
    if (inspection->requires_approval()) {
        return {{QStringLiteral("shield"), QStringLiteral("skill.dependency.approval"), QStringLiteral("需要审批")},
            SkillBadgeTone::tertiary};
    }
    return {{QStringLiteral("check_circle"), QStringLiteral("skill.dependency.ready"), QStringLiteral("依赖就绪")},
        SkillBadgeTone::success};
}

QString skillDependencyReasonText(const llm::SkillDependencyStatus& status)
{
    switch (SkillDependencyReading::reason(status)) {
    case llm::SKILL_DEPENDENCY_REASON_NONE:
        return tr(QStringLiteral("skill.dependency.reason.ready"), QStringLiteral("依赖已满足"));
    case llm::SKILL_DEPENDENCY_REASON_TOOL_UNAVAILABLE:
        return tr(QStringLiteral("skill.dependency.reason.tool"), QStringLiteral("所需工具不可用"));
    case llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE:
        return tr(QStringLiteral("skill.dependency.reason.mcp_server"), QStringLiteral("所需 MCP 服务尚未安装或已停用"));
    case llm::SKILL_DEPENDENCY_REASON_MCP_TOOL_UNAVAILABLE:
        return tr(QStringLiteral("skill.dependency.reason.mcp_tool"), QStringLiteral("所需 MCP 工具不可用"));
    case llm::SKILL_DEPENDENCY_REASON_RUNTIME_UNAVAILABLE:
        return tr(QStringLiteral("skill.dependency.reason.runtime"), QStringLiteral("所需运行时不可用"));
    case llm::SKILL_DEPENDENCY_REASON_RESOURCE_MISSING:
        return tr(QStringLiteral("skill.dependency.reason.resource"), QStringLiteral("所需资源缺失"));
    case llm::SKILL_DEPENDENCY_REASON_RESOURCE_DIGEST_MISMATCH:
        return tr(QStringLiteral("skill.dependency.reason.digest"), QStringLiteral("资源内容与声明不一致"));
    case llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED:
        return tr(QStringLiteral("skill.dependency.reason.secret"), QStringLiteral("需要通过安全输入配置 Secret"));
    // A reason number without a case above reads as an invalid declaration, so a new reason needs
    // its own case to be told apart.
    default:
        return tr(QStringLiteral("skill.dependency.reason.invalid"), QStringLiteral("依赖声明无效"));
    }
}

} // namespace tolvane
