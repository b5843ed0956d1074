#pragma once

// The automation keys of a tool page's parts. A page gives one prefix, and each part names its
// widgets `<prefix>_<part>` with a fixed suffix of its own: the app bar `_app_bar`, `_back`,
// `_title`, `_subtitle`; the run's overlay `_run_overlay`, `_run_wait_card`, `_run_wait_cancel`;
// the blocks body `_description`, `_side_panel`; the result card `_result`, `_result_message`,
// `_result_detail`, `_result_close`; the progress block `_progress`, `_progress_percent`,
// `_progress_cancel`. A page that gives none keeps the shared `tool_page_…` keys. Styles say how a
// part looks and never what it is called.
//
//   frame_ = ToolPageFrame::fill(this, {.title = ..., .keys = "crop"});   // crop_back, crop_title, ...
//   auto* card = new ToolResultCard(style, *run_, "crop");                // crop_result_message, ...

#include <QString>
#include <QStringView>

namespace tolvane {

// The prefix of the pages that give none.
inline QString toolPageKeys()
{
    return QStringLiteral("tool_page");
}

inline QString toolPartKey(const QString& keys, QStringView part)
{
    return QString(keys).append(QLatin1Char('_')).append(part);
}

}  // namespace tolvane
