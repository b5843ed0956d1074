/*
 * Sets up the shared LAN text prompt for two questions, the service port and the device name, and
 * converts the port answer to a number. The port's validator and its final conversion both go
 * through lanPortFromText, so what the field accepts and what the caller receives follow one rule.
 * An empty optional means the dialog was cancelled, while port 0 is a real answer.
 */
#include "features/network_settings/presentation/network_settings_dialogs.h"

#include "features/lan_share/presentation/common/lan_text_prompt.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {
constexpr int kMaxPort = 65535;
}

// " 8080 " gives 8080 and a blank text gives 0, while "80a", "-1" and "70000" give none.
std::optional<int> lanPortFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int port = trimmed.toInt(&ok);
    // A number too large for an int also clears ok, so it is refused here like other bad text.
    if (!ok || port < 0 || port > kMaxPort)
        return std::nullopt;
    return port;
}

QCoro::Task<std::optional<int>> showLanPortDialog(QWidget* parent, int currentPort)
{
    LanTextPromptOptions prompt;
    prompt.title = tr(QStringLiteral("settings.network.set_port"), QStringLiteral("设置局域网服务端口"));
    prompt.notice = tr(QStringLiteral("settings.network.set_port.warning"),
        QStringLiteral("建议设置固定端口以避免 macOS 防火墙每次弹窗。\n修改端口后需要重新开启 LAN 通道才能生效。"));
    prompt.label = tr(QStringLiteral("settings.network.set_port.label"), QStringLiteral("端口号"));
    prompt.hint = tr(QStringLiteral("settings.network.set_port.hint"), QStringLiteral("留空或输入 0 表示自动分配"));
    prompt.helper = tr(QStringLiteral("settings.network.set_port.helper"), QStringLiteral("推荐范围: 10000 - 65535"));
    // Port 0 opens with a blank field, which reads back as 0, so confirming without typing keeps
    // automatic assignment.
    prompt.initial = currentPort >= 1 ? QString::number(currentPort) : QString();
    prompt.glyph = QStringLiteral("router");
    prompt.numeric = true;
    prompt.fieldKey = QStringLiteral("lan_port_field");
    // Going back to automatic is offered only when a fixed port is set.
    if (currentPort > 0)
        prompt.clearLabel = tr(QStringLiteral("settings.network.set_port.restore_auto"), QStringLiteral("恢复自动"));
    // The prompt expects an error text or none, the reverse of lanPortFromText: a parsed port
    // means no error.
    prompt.validate = [](const QString& text) -> std::optional<QString> {
        if (lanPortFromText(text))
            return std::nullopt;
        return tr(QStringLiteral("settings.network.set_port.invalid"), QStringLiteral("端口号范围: 0 - 65535"));
    };
    auto awaiting1 = askLanText(parent, std::move(prompt));
    const std::optional<QString> answer = co_await std::move(awaiting1);
    if (!answer)
        co_return std::nullopt;
    // None is reserved for a cancelled dialog, so an answer that does not parse would come out as
    // 0, automatic.
    co_return lanPortFromText(*answer).value_or(0);
}

QCoro::Task<std::optional<QString>> showDisplayNameDialog(QWidget* parent, QString currentName)
{
    LanTextPromptOptions prompt;
    prompt.title = tr(QStringLiteral("settings.network.set_name"), QStringLiteral("设置本机名称"));
    prompt.lines = {tr(QStringLiteral("settings.network.set_name.desc"),
        QStringLiteral("此名称将显示在局域网内其他设备的节点列表中。"))};
    prompt.label = tr(QStringLiteral("settings.network.set_name.label"), QStringLiteral("名称"));
    prompt.hint = tr(QStringLiteral("settings.network.set_name.hint"), QStringLiteral("例如：我的 MacBook"));
    prompt.initial = currentName;
    prompt.glyph = QStringLiteral("badge");
    // Unlike the port, where blank has a meaning, a name must contain text.
    prompt.requireText = true;
    prompt.fieldKey = QStringLiteral("lan_display_name_field");
    auto awaiting2 = askLanText(parent, std::move(prompt));
    co_return co_await std::move(awaiting2);
}

} // namespace tolvane
