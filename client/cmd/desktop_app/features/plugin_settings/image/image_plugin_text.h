#pragma once

// The texts of the image plugin's pages, whose keys all start with "plugin_manager.image.":
//
//   title->setText(imagePluginText("ocr.title"));
//   hint->setText(imagePluginText("more_results", {{QStringLiteral("count"), 3}}));

#include "core/i18n/tr.h"

namespace tolvane {

// The text of "plugin_manager.image." followed by `name` (the tables hold them all).
QString imagePluginText(const char* name, const TrArgs& args = {});

} // namespace tolvane
