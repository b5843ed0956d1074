#pragma once

// A text action with a glyph at the right end of a tool frame's app bar ("重新选择", "清空"), after
// the actions there.
//
//   reselect_ = addAppBarAction(*frame_, t("tool_page.single_file.reselect", "重新选择"), QStringLiteral("refresh"),
//                               actionKey(QStringLiteral("reselect")), [this] { clearFile(); });

#include <QString>

#include <functional>

class QPushButton;

namespace tolvane {

class ToolPageFrame;

QPushButton* addAppBarAction(ToolPageFrame& frame, const QString& label, const QString& glyph, const QString& key,
                             std::function<void()> onClick);

}  // namespace tolvane
