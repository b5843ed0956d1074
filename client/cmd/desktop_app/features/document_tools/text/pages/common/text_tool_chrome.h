#pragma once

// The parts every text tool page shares: the page's frame under the text tools' app bar, its
// cards and headings, the monospace face of the editors, the files it offers to open and the
// strict UTF-8 read of a chosen file on a worker.
//
//   auto* frame = fillTextToolPage(this, QStringLiteral("text_diff_page"), tr("document_tools.text_diff", "Text Diff"), onBack);
//   frame->appBar()->addAction(compareButton);

#include "core/widgets/tool_page/tool_page_app_bar.h"
#include "features/document_tools/text/services/text_tool_bounds.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace tolvane {

class ToolPageFrame;

// The text tools' app bar: back and the title with no badge, the actions at the right end. Its
// title is a plain label the page may set later (the markdown editor's file).
ToolPageAppBarStyle textToolAppBarStyle();
// The prefix of the text tool pages' keys: text_tool_back, text_tool_title, ...
QString textToolKeys();

// Names `page` `key`, lays it on the theme's surface and fills it with a tool page frame under the
// text tools' app bar. An empty title leaves the bar's title for the page to set.
ToolPageFrame* fillTextToolPage(QWidget* page, const QString& key, const QString& title, std::function<void()> onBack);

// A card of a text tool's page: `content` on the low container colour inside a rounded outline,
// the card named `key`.
QWidget* textToolCard(QWidget* content, const QString& key, const QMargins& padding);
// A section's heading: its glyph in the primary colour before its title.
QWidget* textToolHeading(const QString& glyph, const QString& title, const QMargins& padding = {});

// The plain-text, markup, data and source files the text tools offer to open, in lower case.
const QStringList& textToolSourceExtensions();

// DejaVu Sans Mono at a point size.
QFont textToolMonoFont(double pointSize);
// A multi-line plain-text field in the monospace face, themed (outlined, or borderless on the
// surface). The line height is left to the face's own spacing. `name`, the title of the pane it
// fills, is what a screen reader calls it: the hint goes once there is text. Shift+Return types
// the same line feed as Return.
QPlainTextEdit* textToolEditor(const QString& key, const QString& name, const QString& hint, double pointSize, bool bordered);

// The editor's text exactly as typed or loaded: what a save writes and a comparison reads.
// QPlainTextEdit::toPlainText() would turn no-break spaces into spaces and line separators
// (U+2028) into line feeds.
QString textToolEditorText(const QPlainTextEdit* editor);

// The last component of a path.
QString textToolFileName(const QString& path);

// The text tools open files into an editor whole; beyond this size they are refused, by the size
// before anything is read. Each byte of UTF-8 decodes to at most one UTF-16 code unit, so a file
// within it is a text the tools take.
constexpr qint64 kMaxTextToolFileBytes = kMaxTextToolCharacters;

// The whole file as UTF-8 text, read on a worker. Throws FileSystemError when it cannot be read,
// FormatError when it is not valid UTF-8 or larger than kMaxTextToolFileBytes.
QCoro::Task<QString> readTextToolFile(QString path);
// What the user is told of a failed read: the reader's own refusals (too large, not UTF-8) as they
// are, anything else as its public message.
QString textToolReadFailure(const std::exception& error);

}  // namespace tolvane
