/*
 * Gives each state its label, badge icon and accent. Label and icon come from a fixed table, while
 * the accent is picked by a switch because it depends on the theme passed in. Nothing is cached,
 * so a caller that asks again gets the colours of the theme it passes then.
 */
#include "core/widgets/ai_core/ai_core_presentation.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace {

// Keeps the key and its fallback text as plain literals, so the table can be constexpr and t()
// runs only when a presentation is asked for.
struct PresentationRow {
    const char* key;
    const char* fallback;
    AppIcon icon;
};

// Indexed by the state's enum value: a state added or moved in AiCoreState needs its row at the
// same place here.
constexpr std::array<PresentationRow, 9> rows = {{
    {"app.ai_core.state.unavailable", "AI Core 状态暂不可用", AppIcon::cloudOff},
    {"app.ai_core.state.idle", "AI Core 空闲", AppIcon::pauseCircle},
    {"app.ai_core.state.listening", "正在聆听", AppIcon::mic},
    {"app.ai_core.state.thinking", "正在思考", AppIcon::moreHoriz},
    {"app.ai_core.state.executing", "正在执行任务", AppIcon::build},
    {"app.ai_core.state.network", "正在连接云端服务", AppIcon::cloudSync},
    {"app.ai_core.state.local_gpu", "正在使用本机 GPU", AppIcon::memory},
    {"app.ai_core.state.success", "任务已完成", AppIcon::checkCircle},
    {"app.ai_core.state.error", "任务未完成", AppIcon::warning},
}};

QColor accentOf(const ThemeData& theme, AiCoreState state)
{
    const auto& status = statusVisualOf(theme);
    const auto& scheme = theme.colorScheme;
    switch (state) {
    case AiCoreState::unavailable: return status.neutral;
    case AiCoreState::idle: return scheme.primary;
    case AiCoreState::listening: return status.info;
    case AiCoreState::thinking: return scheme.primary;
    case AiCoreState::executing: return scheme.secondary;
    case AiCoreState::network: return scheme.tertiary;
    case AiCoreState::localGpu: return status.warning;
    case AiCoreState::success: return status.success;
    case AiCoreState::error: return status.error;
    }
    // Reached only by a value outside the enum, as each named state returns above.
    return scheme.primary;
}

}  // namespace

AiCorePresentation aiCorePresentationOf(const ThemeData& theme, AiCoreState state)
{
    const auto& row = rows[std::size_t(state)];
    return {t(row.key, row.fallback), row.icon,
            accentOf(theme, state)};
}

}  // namespace tolvane
