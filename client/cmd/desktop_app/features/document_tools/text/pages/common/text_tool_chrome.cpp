/*
 * Builds the widgets that text pages have in common and reads a chosen file into a string. The
 * card, heading and editor come back without a parent, so the caller's layout has to take them
 * over; where colours are put into a style sheet, a theme watcher builds the sheet from the
 * current scheme. textToolEditor and textToolEditorText work as a pair: one keeps Shift+Return
 * from putting U+2028 into the document, the other reads the document without altering such
 * characters. readTextToolFile throws from its worker, and textToolReadFailure turns the caught
 * error into the user's wording.
 */
#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "core/async/run_on_worker.h"
#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringDecoder>

namespace tolvane {

namespace {
constexpr int kBarPadding = 8;
// The bar's last action ends where the text panes below it end, not against the window's edge.
constexpr int kBarEndPadding = 12;
constexpr int kBarSpacing = 8;
// Shift+Return in a plain-text editor types a line separator (U+2028), drawn as a new line but
// kept inside the line: a save wrote it, and a comparison, a line count or a sort met one line
// where the user saw two. Here it is the line feed Return types.
class LineFeedOnShiftReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false passes the event on to the editor untouched; only a Return or Enter
        // press with Shift held is taken over.
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !(key->modifiers() & Qt::ShiftModifier)) {
            return false;
        }
        // Only Shift is removed, so Ctrl+Shift+Return arrives as Ctrl+Return. The copy meets this
        // same filter again, but without Shift it falls through to the editor, so the resend
        // cannot loop.
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier, key->text(),
                        key->isAutoRepeat(), ushort(key->count()));
        // sendEvent delivers before it returns, which is why the event can live on the stack.
        // Returning true afterwards swallows the original press; otherwise the editor would handle
        // both.
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

QString textToolFileTooLargeMessage()
{
    // The bound is shown in whole mebibytes by integer division: 5242880 bytes would read as 5,
    // and a remainder would be cut off.
    return tolvane::tr(QStringLiteral("document_tools.file_too_large"), QStringLiteral("文件过大：最多可打开 {size} MB 的文本文件"),
                       {{QStringLiteral("size"), QString::number(kMaxTextToolFileBytes / (1024 * 1024))}});
}

}  // namespace

ToolPageAppBarStyle textToolAppBarStyle()
{
    return {.padding = {kBarPadding, kBarPadding, kBarEndPadding, kBarPadding},
            .spacing = kBarSpacing,
            .badgeGlyph = 0,
            .titleLook = styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600),
            .titleLines = 0,
            .actionsGap = 0,
            .actionSpacing = 4};
}

QString textToolKeys()
{
    return QStringLiteral("text_tool");
}

ToolPageFrame* fillTextToolPage(QWidget* page, const QString& key, const QString& title, std::function<void()> onBack)
{
    page->setObjectName(key);
    fillWithThemeSurface(page);
    return ToolPageFrame::fill(page, {.title = title, .onBack = std::move(onBack), .appBar = textToolAppBarStyle(), .keys = textToolKeys()});
}

QWidget* textToolCard(QWidget* content, const QString& key, const QMargins& padding)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    // Lets a bare QWidget paint the background and border that its style sheet gives it.
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto* column = columnLayout(box, padding);
    column->addWidget(content);
    // The selector names the card by `key`, so the border does not spread to the widgets inside
    // it. It matches only while the object name set above stays the same.
    watchTheme(box, [box, key] {
        const ColorScheme& scheme = themeOf(box).colorScheme;
        box->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                               .arg(key, scheme.surfaceContainerLow.name(), scheme.outlineVariant.name()));
    });
    return box;
}

QWidget* textToolHeading(const QString& glyph, const QString& title, const QMargins& padding)
{
    auto* host = new QWidget;
    auto* row = rowLayout(host, padding);
    row->addWidget(glyphLabel(glyph, 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    return host;
}

const QStringList& textToolSourceExtensions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList extensions = {
        QStringLiteral("txt"), QStringLiteral("md"),   QStringLiteral("json"), QStringLiteral("xml"),
        QStringLiteral("html"), QStringLiteral("css"), QStringLiteral("js"),   QStringLiteral("dart"),
        QStringLiteral("py"),  QStringLiteral("go"),   QStringLiteral("java"), QStringLiteral("c"),
        QStringLiteral("cpp"), QStringLiteral("h"),    QStringLiteral("yaml"), QStringLiteral("yml")};
    return extensions;
}

QFont textToolMonoFont(double pointSize)
{
    QFont font;
    // Families are tried in order, glyph by glyph: Chinese text comes from the second one. The
    // style hint asks for another monospace face when neither is installed.
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    return font;
}

QPlainTextEdit* textToolEditor(const QString& key, const QString& name, const QString& hint, double pointSize, bool bordered)
{
    auto* editor = new QPlainTextEdit;
    editor->setObjectName(key);
    editor->setAccessibleName(name);
    editor->setPlaceholderText(hint);
    editor->setFont(textToolMonoFont(pointSize));
    // Tab types a tab character instead of moving the focus to the next widget.
    editor->setTabChangesFocus(false);
    // The editor is the filter's parent and deletes it along with itself.
    editor->installEventFilter(new LineFeedOnShiftReturn(editor));
    if (bordered) {
        applyInputLook(editor);
    } else {
        editor->setFrameShape(QFrame::NoFrame);
        watchTheme(editor, [editor] {
            const ColorScheme& scheme = themeOf(editor).colorScheme;
            editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: none; }")
                                      .arg(scheme.surface.name(), scheme.onSurface.name()));
        });
    }
    return editor;
}

QString textToolEditorText(const QPlainTextEdit* editor)
{
    // The raw text joins paragraphs with U+2029. Only that character is replaced, so the lines "a"
    // and "b" come back as "a\nb" while a U+2028 or a no-break space in the text stays as it is.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString textToolFileName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the whole string is returned; "/tmp/a.txt" has its
    // last slash at 4 and gives "a.txt" from index 5. A path that ends in a slash gives an empty
    // name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QCoro::Task<QString> readTextToolFile(QString path)
{
    // The translation tables belong to the UI thread: the message is made here.
    return runOnWorker([path, tooLarge = textToolFileTooLargeMessage()] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw fileAccessError(file, path, FileAccess::read);
        }
        // Read one byte past the bound, so a file that grows while it is read is still refused.
        if (file.size() > kMaxTextToolFileBytes) {
            throw FormatError(tooLarge);
        }
        const QByteArray bytes = file.read(kMaxTextToolFileBytes + 1);
        // A file of exactly the bound passes; one byte more fills the extra byte asked for and is
        // refused.
        if (bytes.size() > kMaxTextToolFileBytes) {
            throw FormatError(tooLarge);
        }
        // A read that fails midway still returns the bytes it got, so the error is checked before
        // they are decoded and taken for the whole file.
        if (file.error() != QFileDevice::NoError) {
            throw fileAccessError(file, path, FileAccess::read);
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoder works only when its result is converted to a QString. Holding it in `auto`
        // would make hasError() answer before a byte had been decoded.
        QString text = decoder.decode(bytes);
        if (decoder.hasError()) {
            throw shownError<FormatError>("document_tools.file_not_utf8", "文件不是有效的 UTF-8 文本");
        }
        return text;
    });
}

QString textToolReadFailure(const std::exception& error)
{
    // A FormatError already carries wording meant for the user, so its message is shown directly;
    // other exceptions go through publicErrorMessage.
    if (const auto* refusal = dynamic_cast<const FormatError*>(&error)) {
        return refusal->message();
    }
    return publicErrorMessage(error);
}

}  // namespace tolvane
