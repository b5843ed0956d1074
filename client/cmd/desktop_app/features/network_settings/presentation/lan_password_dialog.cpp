/*
 * Fills in the options of the shared LAN text prompt for a password and passes its answer on
 * unchanged; an existing password changes only the title.
 */
#include "features/network_settings/presentation/lan_password_dialog.h"

#include "features/lan_share/presentation/common/lan_text_prompt.h"

#include "features/lan_share/presentation/common/lan_text.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> LanPasswordDialog::show(QWidget* parent, LanPasswordDialogOptions options)
{
    LanTextPromptOptions prompt;
    prompt.title = options.hasExistingPassword ? lanTr("lan.change_password", QStringLiteral("修改 LAN 密码"))
                                               : lanTr("lan.set_password", QStringLiteral("设置 LAN 密码"));
    prompt.lines = {lanTr("lan.password_dialog_hint", QStringLiteral("同一网络中的节点需要此密码才能连接本机"))};
    prompt.label = lanTr("lan.password", QStringLiteral("LAN 密码"));
    prompt.glyph = QStringLiteral("lock");
    prompt.password = true;
    // Spaces at either end may belong to a password, so the prompt is told to leave the text as
    // typed. An empty answer is left for the caller to judge.
    prompt.trim = false;
    prompt.fieldKey = QStringLiteral("lan_password_field");
    co_return co_await askLanText(parent, std::move(prompt));
}

} // namespace tolvane
