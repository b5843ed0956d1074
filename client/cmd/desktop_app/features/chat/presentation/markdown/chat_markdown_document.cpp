#include "features/chat/presentation/markdown/chat_markdown_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QThread>

#include <vector>

namespace tolvane {

namespace {

// Block quotes: the importer's 40-pixel indent leaves too wide a gutter in a bubble.
constexpr double kQuoteIndent = 14;
constexpr double kTableCellPadding = 4;

struct FormatRange {
    int start = 0;
    int length = 0;
    QTextCharFormat format;
};

bool inTable(const QTextBlock& block)
{
    return QTextCursor(block).currentTable() != nullptr;
}

bool isCodeBlock(const QTextBlockFormat& format)
{
    return format.hasProperty(QTextFormat::BlockCodeLanguage) || format.hasProperty(QTextFormat::BlockCodeFence);
}

void setFont(QTextCharFormat& format, const QFont& font)
{
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontPointSize);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
}

// The character look of one fragment, from what the importer marked on it.
QTextCharFormat fragmentFormat(QTextCharFormat format, const QTextBlockFormat& block, const ChatMarkdownStyle& style)
{
    const int heading = block.headingLevel();
    const bool italic = format.fontItalic();
    const bool bold = format.fontWeight() >= QFont::Bold;
    const bool strike = format.fontStrikeOut();
    if (isCodeBlock(block)) {
        setFont(format, style.code);
    } else if (format.fontFixedPitch()) {
        setFont(format, style.code);
        format.setBackground(style.codeBackground);
    } else if (heading >= 1 && heading <= int(style.headings.size())) {
        setFont(format, style.headings[heading - 1]);
        format.setFontItalic(italic);
    } else if (block.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
        setFont(format, bold ? style.strong : style.body);
        format.setFontItalic(true);
    }
    // Body text keeps the document's default font (the body style) with the importer's weight and
    // slant: most fragments need no format of their own.
    if (strike)
        format.setFontStrikeOut(true);
    if (block.intProperty(QTextFormat::BlockQuoteLevel) > 0)
        format.setForeground(style.quoteText);
    if (format.isAnchor()) {
        format.setForeground(style.link);
        format.setFontUnderline(true);
    }
    return format;
}

QTextBlockFormat blockFormat(QTextBlockFormat format, bool inTable, const ChatMarkdownStyle& style)
{
    if (isCodeBlock(format)) {
        format.setBackground(style.codeBackground);
        return format;
    }
    if (format.headingLevel() == 0 && !inTable)
        format.setLineHeight(ChatMarkdownStyle::lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    const int quoteLevel = format.intProperty(QTextFormat::BlockQuoteLevel);
    if (quoteLevel > 0) {
        format.setLeftMargin(kQuoteIndent * quoteLevel);
        format.setRightMargin(0);
    }
    return format;
}

void replaceImagesByText(QTextDocument& document)
{
    QList<FormatRange> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.append({fragment.position(), fragment.length(), fragment.charFormat()});
        }
    }
    // From the end, so that earlier positions stay valid.
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->start);
        cursor.setPosition(it->start + it->length, QTextCursor::KeepAnchor);
        QTextCharFormat plain;
        cursor.insertText(it->format.stringProperty(QTextFormat::ImageAltText), plain);
    }
}

// The importer leaves an empty paragraph at the head of the first cell of a table that follows a
// block quote, which makes the head row two lines tall.
void dropLeadingEmptyBlocks(QTextTable* table)
{
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextBlock first = cell.firstCursorPosition().block();
            const QTextBlock second = first.next();
            if (!first.text().isEmpty() || !second.isValid() || second.position() > cell.lastPosition())
                continue;
            const QTextBlockFormat kept = second.blockFormat();
            const QTextCharFormat keptChars = second.charFormat();
            QTextCursor cursor(first);
            cursor.deleteChar();
            cursor.setBlockFormat(kept);
            cursor.setBlockCharFormat(keptChars);
        }
    }
}

void styleTable(QTextTable* table, const ChatMarkdownStyle& style)
{
    dropLeadingEmptyBlocks(table);
    QTextTableFormat format = table->format();
    format.setBorder(ChatMarkdownStyle::tableBorderWidth);
    format.setBorderBrush(style.rule);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(kTableCellPadding);
    table->setFormat(format);
    for (int row = 0; row < std::min(format.headerRowCount(), table->rows()); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
            cursor.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(style.strong.weight());
            cursor.mergeCharFormat(bold);
        }
    }
}

// Block formats of two documents differ in the list objects they point at; the lists themselves
// are compared apart.
QTextBlockFormat withoutObject(QTextBlockFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

bool sameBlock(const QTextBlock& a, const QTextBlock& b)
{
    if (a.text() != b.text() || withoutObject(a.blockFormat()) != withoutObject(b.blockFormat())
        || a.charFormat() != b.charFormat())
        return false;
    const QTextList* listA = a.textList();
    const QTextList* listB = b.textList();
    if ((listA == nullptr) != (listB == nullptr))
        return false;
    if (listA && (listA->format().style() != listB->format().style() || listA->format().indent() != listB->format().indent()
                  || listA->itemNumber(a) != listB->itemNumber(b)))
        return false;
    return a.textFormats() == b.textFormats();
}

// A rewrite may start at a block only where a plain paragraph break precedes it and it splits no
// list or table: a list cut in two would restart its numbering, a table cannot be cut at all.
bool canSplitAt(const QTextDocument& document, const std::vector<QTextBlock>& blocks, int index)
{
    if (index <= 0)
        return true;
    if (inTable(blocks[index - 1]))
        return false;
    if (index < int(blocks.size())) {
        const QTextBlock& block = blocks[index];
        if (block.textList() || inTable(block) || document.characterAt(block.position() - 1) != QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

std::vector<QTextBlock> blocksOf(const QTextDocument& document)
{
    std::vector<QTextBlock> blocks;
    blocks.reserve(document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.push_back(block);
    return blocks;
}

void styleFrames(QTextFrame* frame, const ChatMarkdownStyle& style)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            styleTable(table, style);
        styleFrames(child, style);
    }
}

}  // namespace

ChatMarkdownDocument::ChatMarkdownDocument(QObject* parent) : QTextDocument(parent)
{
    setDocumentMargin(0);
    setUndoRedoEnabled(false);
}

std::shared_ptr<ChatMarkdownDocument> renderChatMarkdown(const QString& markdown, const ChatMarkdownStyle& style)
{
    // Released on the thread the document belongs to, wherever the last holder lets go.
    std::shared_ptr<ChatMarkdownDocument> next(new ChatMarkdownDocument, [](ChatMarkdownDocument* document) {
        if (QThread::currentThread() == document->thread())
            delete document;
        else
            document->deleteLater();
    });
    next->setDefaultFont(style.body);
    next->setMarkdown(markdown, ChatMarkdownDocument::features);
    styleChatMarkdown(*next, style);
    return next;
}

void ChatMarkdownDocument::setChatMarkdown(const QString& markdown, const ChatMarkdownStyle& style)
{
    // Importing into a document that is laid out re-lays it out at every step of the import:
    // import and style apart, then move over what changed.
    adoptRendered(*renderChatMarkdown(markdown, style));
}

void ChatMarkdownDocument::adoptRendered(const QTextDocument& next)
{
    // A new default font re-lays out everything: only on a real change (a theme change).
    if (defaultFont() != next.defaultFont())
        setDefaultFont(next.defaultFont());
    const std::vector<QTextBlock> mine = blocksOf(*this);
    const std::vector<QTextBlock> theirs = blocksOf(next);
    int split = 0;
    while (split < int(mine.size()) && split < int(theirs.size()) && sameBlock(mine[split], theirs[split]))
        ++split;
    // An empty document still has one (empty) block: it matches only an empty text.
    if (split == int(mine.size()) && split == int(theirs.size())) {
        lastRewrittenBlock_ = split;
        return;
    }
    while (split > 0 && !(canSplitAt(*this, mine, split) && canSplitAt(next, theirs, split)))
        --split;
    lastRewrittenBlock_ = split;

    QTextCursor source(const_cast<QTextDocument*>(&next));
    QTextCursor target(this);
    target.beginEditBlock();
    if (split == 0) {
        source.select(QTextCursor::Document);
        target.select(QTextCursor::Document);
    } else {
        // From the paragraph break before the first changed block: the break carries that block's
        // format, so the rewritten blocks keep theirs.
        const int end = characterCount() - 1;
        target.setPosition(split < int(mine.size()) ? mine[split].position() - 1 : end);
        target.setPosition(end, QTextCursor::KeepAnchor);
        source.setPosition(split < int(theirs.size()) ? theirs[split].position() - 1 : next.characterCount() - 1);
        source.setPosition(next.characterCount() - 1, QTextCursor::KeepAnchor);
    }
    target.removeSelectedText();
    if (source.hasSelection())
        target.insertFragment(QTextDocumentFragment(source));
    target.endEditBlock();
}

QVariant ChatMarkdownDocument::loadResource(int /*type*/, const QUrl& /*name*/)
{
    return {};
}

void styleChatMarkdown(QTextDocument& document, const ChatMarkdownStyle& style)
{
    replaceImagesByText(document);
    styleFrames(document.rootFrame(), style);
    QList<FormatRange> fragments;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = blockFormat(block.blockFormat(), inTable(block), style);
        cursor.setPosition(block.position());
        if (format != block.blockFormat())
            cursor.setBlockFormat(format);
        const QTextCharFormat blockChars = fragmentFormat(block.charFormat(), format, style);
        if (blockChars != block.charFormat())
            cursor.setBlockCharFormat(blockChars);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat styled = fragmentFormat(fragment.charFormat(), format, style);
            if (styled != fragment.charFormat())
                fragments.append({fragment.position(), fragment.length(), std::move(styled)});
        }
    }
    for (const FormatRange& range : fragments) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.format);
    }
    cursor.endEditBlock();
}

}  // namespace tolvane
