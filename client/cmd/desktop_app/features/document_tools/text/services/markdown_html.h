#pragma once

// Markdown as CommonMark with GitHub's extensions (tables, strikethrough, autolinks, task lists),
// rendered to HTML by cmark-gfm for the editor's preview. Raw HTML and javascript: links are left
// out, as cmark-gfm does by default; a task item's box becomes ☑ or ☐, which the preview's
// rich-text view can show.
//
//   browser->setHtml(markdownToHtml(u"- [x] done\n- see [docs](https://example.org)"));

#include <QString>

namespace tolvane {

QString markdownToHtml(const QString& markdown);

}  // namespace tolvane
