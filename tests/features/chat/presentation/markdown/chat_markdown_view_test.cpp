// Markdown in a bubble: what each construct becomes in the document, that nothing is fetched or
// interpreted as HTML, and that a streaming answer rewrites one document in place.

#include "features/chat/presentation/markdown/chat_markdown_document.h"
#include "features/chat/presentation/markdown/chat_markdown_view.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Renders Markdown into chat documents and views and inspects the resulting Qt text document: its
// blocks, character formats, lists, tables and HTML. Small helpers find a block or a format by its
// visible text, and a table of cases pairs each construct with its plain text and an optional
// closer check. The later tests turn to the view: rewriting in place while text grows, measuring
// heights, passing on wheel turns and importing long text in the background. Where rewriting or
// background import is involved, the reference is a fresh document given the same text and style
// in one go.
ChatMarkdownStyle assistantStyle()
{
    return buildChatMarkdownStyleSheet(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), false);
}

// Matches a block's whole text, not a part of it, and returns the first hit. Without one the
// returned block is invalid, so its textList() is null.
QTextBlock blockWithText(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

// Gives the format of the first character of the first occurrence only. The offset in the plain
// text serves as a document position, which works for simple paragraphs because a block break
// counts as one character in both. Text that is not found yields a default format.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    const int at = document.toPlainText().indexOf(text);
    if (at < 0)
        return {};
    // QTextCursor accepts only a non-const document; the cursor is used for reading alone.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor. For "it" at offset 0 the cursor goes
    // to 1 and reports the format of the "i"; at 0 it would miss it.
    cursor.setPosition(at + 1);
    return cursor.charFormat();
}

// Searches nested frames as well, since a table may sit inside another frame.
bool anyTable(const QTextFrame* frame)
{
    for (const QTextFrame* child : frame->childFrames()) {
        if (qobject_cast<const QTextTable*>(child) || anyTable(child))
            return true;
    }
    return false;
}

struct MarkdownCase {
    const char* name;
    QString markdown;
    // A null string skips the comparison, as the table cases do; an empty but non-null one would
    // still be compared.
    QString plainText;  // what the reader sees, line by line
    // May be left empty when the plain text says enough.
    std::function<void(const QTextDocument&, const ChatMarkdownStyle&)> check;
};

}  // namespace

TEST(ChatMarkdownDocument, RendersEachConstructInTheBubblesLook)
{
    const QList<MarkdownCase> cases = {
        {"heading", QStringLiteral("# Title\n\nbody"), QStringLiteral("Title\nbody"),
         [](const QTextDocument& d, const ChatMarkdownStyle& s) {
             EXPECT_EQ(blockWithText(d, QStringLiteral("Title")).blockFormat().headingLevel(), 1);
             EXPECT_EQ(formatOf(d, QStringLiteral("Title")).font().pixelSize(), s.headings[0].pixelSize());
             EXPECT_EQ(formatOf(d, QStringLiteral("body")).font().pixelSize(), s.body.pixelSize());
         }},
        {"soft line break", QStringLiteral("one\ntwo"), QStringLiteral("one two"), {}},
        {"emphasis", QStringLiteral("*it* and **bold**"), QStringLiteral("it and bold"),
         [](const QTextDocument& d, const ChatMarkdownStyle&) {
             EXPECT_TRUE(formatOf(d, QStringLiteral("it")).fontItalic());
             EXPECT_GE(formatOf(d, QStringLiteral("bold")).fontWeight(), QFont::Bold);
         }},
        {"lists", QStringLiteral("- a\n- b\n\n1. x\n2. y"), QStringLiteral("a\nb\nx\ny"),
         [](const QTextDocument& d, const ChatMarkdownStyle&) {
             // Guards the next line, which dereferences a list; a failed ASSERT here leaves only
             // this lambda.
             ASSERT_NE(blockWithText(d, QStringLiteral("b")).textList(), nullptr);
             EXPECT_EQ(blockWithText(d, QStringLiteral("y")).textList()->format().style(), QTextListFormat::ListDecimal);
         }},
        {"inline code", QStringLiteral("run `ls -l` now"), QStringLiteral("run ls -l now"),
         [](const QTextDocument& d, const ChatMarkdownStyle& s) {
             const QTextCharFormat code = formatOf(d, QStringLiteral("ls -l"));
             EXPECT_EQ(code.fontFamilies().toStringList().value(0), QStringLiteral("Menlo"));
             EXPECT_EQ(code.background().color(), s.codeBackground);
         }},
        {"code block", QStringLiteral("```cpp\nint x = 1;\n```"), QStringLiteral("int x = 1;"),
         [](const QTextDocument& d, const ChatMarkdownStyle& s) {
             const QTextBlock block = blockWithText(d, QStringLiteral("int x = 1;"));
             EXPECT_EQ(block.blockFormat().background().color(), s.codeBackground);
             EXPECT_TRUE(formatOf(d, QStringLiteral("int x")).fontFixedPitch());
         }},
        {"link", QStringLiteral("see [docs](https://example.com/a)"), QStringLiteral("see docs"),
         [](const QTextDocument& d, const ChatMarkdownStyle& s) {
             const QTextCharFormat link = formatOf(d, QStringLiteral("docs"));
             EXPECT_EQ(link.anchorHref(), QStringLiteral("https://example.com/a"));
             EXPECT_EQ(link.foreground().color(), s.link);
             EXPECT_TRUE(link.fontUnderline());
         }},
        {"block quote", QStringLiteral("> quoted"), QStringLiteral("quoted"),
         [](const QTextDocument& d, const ChatMarkdownStyle& s) {
             EXPECT_EQ(formatOf(d, QStringLiteral("quoted")).foreground().color(), s.quoteText);
             EXPECT_TRUE(formatOf(d, QStringLiteral("quoted")).fontItalic());
         }},
        {"table", QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"), QString(),
         [](const QTextDocument& d, const ChatMarkdownStyle&) { EXPECT_TRUE(anyTable(d.rootFrame())); }},
        {"table after a quote", QStringLiteral("> note\n\n| a | b |\n|---|---|\n| 1 | 2 |"), QString(),
         [](const QTextDocument& d, const ChatMarkdownStyle&) {
             // Taking the first child frame also checks that the quote before the table made no
             // frame of its own.
             const auto* table = qobject_cast<const QTextTable*>(d.rootFrame()->childFrames().value(0));
             ASSERT_NE(table, nullptr);
             // The head row is one line: no empty paragraph before the first cell's text.
             EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("a"));
         }},
        {"raw HTML stays text", QStringLiteral("<b>bold?</b> <script>alert(1)</script>"),
         QStringLiteral("<b>bold?</b> <script>alert(1)</script>"),
         [](const QTextDocument& d, const ChatMarkdownStyle&) {
             // The tag appears as text, so the word inside it must not have become bold either.
             EXPECT_LT(formatOf(d, QStringLiteral("bold?")).fontWeight(), QFont::Bold);
         }},
        {"HTML block stays text", QStringLiteral("<div>\n<img src=\"https://example.com/t.png\">\n</div>"),
         QStringLiteral("<div> <img src=\"https://example.com/t.png\"> </div>"), {}},
        {"image shows its text", QStringLiteral("![a chart](https://example.com/chart.png) here"),
         QStringLiteral("a chart here"),
         [](const QTextDocument& d, const ChatMarkdownStyle&) {
             EXPECT_FALSE(formatOf(d, QStringLiteral("a chart")).isImageFormat());
         }},
    };
    const ChatMarkdownStyle style = assistantStyle();
    for (const MarkdownCase& item : cases) {
        SCOPED_TRACE(item.name);
        // A new document per case keeps formats and blocks of one construct from leaking into the
        // next.
        ChatMarkdownDocument document;
        document.setChatMarkdown(item.markdown, style);
        if (!item.plainText.isNull()) {
            EXPECT_EQ(document.toPlainText(), item.plainText);
        }
        if (item.check)
            item.check(document, style);
    }
}

TEST(ChatMarkdownDocument, NeverLoadsAResource)
{
    // Whatever the layout asks for while drawing, no image or file named in the text reaches it.
    ChatMarkdownView view;
    view.resize(400, 300);
    // Three ways to name a resource: a remote image, a local file and an image tag in raw HTML.
    view.setMarkdown(QStringLiteral("![x](https://tracker.example/p.png)\n\n![y](file:///etc/passwd)\n\n"
                                    "<img src=\"https://tracker.example/q.png\">"));
    // Grabbing draws the widget without showing it, which forces the layout and painting that
    // could ask for an image.
    view.grab();
    auto* document = view.markdownDocument();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << it.fragment().text().toStdString();
    }
    // Asks the document directly, so a resource would be noticed even if no image format in the
    // text referred to it.
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://tracker.example/p.png"))).isNull());
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isNull());
}

TEST(ChatMarkdownView, StreamingRewritesOneDocumentAndKeepsTheSelection)
{
    ChatMarkdownView view;
    view.resize(480, 200);
    view.show();
    auto* document = view.markdownDocument();
    QSignalSpy contents(document, &QTextDocument::contentsChange);

    QString answer = QStringLiteral("The answer begins");
    view.setMarkdown(answer);
    QTextCursor selection(document);
    selection.setPosition(4);
    // Positions 4 to 10 cover "answer" in "The answer begins". The text grows behind them, so the
    // selection must survive every rewrite.
    selection.setPosition(10, QTextCursor::KeepAnchor);
    view.setTextCursor(selection);

    const int heightBefore = view.heightForWidth(480);
    // The second delta opens a bold span that the third closes. Text already rendered therefore
    // changes its format, which plain appending could not achieve.
    for (const QString& delta : {QStringLiteral(" and grows,"), QStringLiteral(" **bit"), QStringLiteral(" by bit**"),
                                 QStringLiteral("\n\n- with a list\n- of items")}) {
        answer += delta;
        view.setMarkdown(answer);
        EXPECT_EQ(view.markdownDocument(), document);
        EXPECT_EQ(view.document(), document);
        EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("answer"));
    }
    EXPECT_EQ(document->toPlainText(), QStringLiteral("The answer begins and grows, bit by bit\nwith a list\nof items"));
    EXPECT_GT(view.heightForWidth(480), heightBefore);

    // The same text again (a publication that changed another field) touches nothing.
    contents.clear();
    // contentsChange would fire on any edit, even one that put back identical text, so an empty
    // spy means the document was left alone.
    view.setMarkdown(answer);
    EXPECT_TRUE(contents.isEmpty());

    // A bubble streams through the `markdown` property: it takes the same path, in the same document.
    answer += QStringLiteral(" More.");
    view.setProperty("markdown", answer);
    EXPECT_EQ(view.markdown(), answer);
    EXPECT_EQ(view.document(), document);
    EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("answer"));
}

TEST(ChatMarkdownView, OnlyAnAnswerReportsTappedLinks)
{
    for (const auto role : {ChatMarkdownView::Role::assistant, ChatMarkdownView::Role::user}) {
        ChatMarkdownView view(role);
        QSignalSpy taps(&view, &ChatMarkdownView::linkTapped);
        // The signal is emitted by hand, so the test covers the role's handling of it and not the
        // mouse hit on a link.
        emit view.anchorClicked(QUrl(QStringLiteral("citation:c1")));
        if (role == ChatMarkdownView::Role::assistant) {
            ASSERT_EQ(taps.size(), 1);
            EXPECT_EQ(taps.first().first().toString(), QStringLiteral("citation:c1"));
        } else {
            EXPECT_TRUE(taps.isEmpty());
        }
    }
}

TEST(ChatMarkdownView, RewritingOnlyWhatChangedGivesTheSameDocumentAsAFreshRender)
{
    // The text mixes constructs whose meaning depends on later lines: a fence or a table is
    // incomplete for many prefixes, and the === line turns the paragraph above it into a heading.
    // Cutting it at arbitrary points makes the partial rewrite go back over blocks it had already
    // written.
    const QString answer = QStringLiteral(
        "## Steps\n\nFirst run `deps`, then **configure** [1](citation:c1).\nSoft break here.\n\n"
        "1. install\n2. configure\n   - nested a\n   - nested b\n3. build\n\n"
        "```bash\ncmake -S . -B build\ncmake --build build\n```\n\n> a quote\n> on two lines\n\n"
        "| target | what |\n|---|---|\n| App | library |\n| tolvane | host |\n\nAfter the table.\n\n---\n\nSetext\n===\n\nThe end.");
    const ChatMarkdownStyle light = assistantStyle();
    const ChatMarkdownStyle dark =
        buildChatMarkdownStyleSheet(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), false);
    ChatMarkdownDocument streamed;
    int partialRewrites = 0;
    // Prefixes grow by three characters: 1, 4, 7 and so on. The last step can fall short of the
    // full length, which is why the whole answer is rendered once more after the loop.
    for (int length = 1; length <= answer.size(); length += 3) {
        const QString text = answer.left(length);
        // The style flips every 30 characters: length 28 gives 0 and light, 31 gives 1 and dark,
        // 61 gives 2 and light again. Blocks kept from an earlier step must not retain the old
        // colours.
        const ChatMarkdownStyle& style = (length / 30) % 2 ? dark : light;  // a theme change now and then
        streamed.setChatMarkdown(text, style);
        ChatMarkdownDocument fresh;
        fresh.setChatMarkdown(text, style);
        // The HTML carries formatting as well as text, so a stale format fails here. ASSERT stops
        // at the first prefix that differs, which is the one to investigate.
        ASSERT_EQ(streamed.toHtml(), fresh.toHtml()) << "after " << length << " characters";
        // Adds 1 when the rewrite began after block 0, meaning that earlier blocks were kept.
        partialRewrites += streamed.lastRewrittenBlock() > 0;
    }
    streamed.setChatMarkdown(answer, light);
    ChatMarkdownDocument fresh;
    fresh.setChatMarkdown(answer, light);
    EXPECT_EQ(streamed.toHtml(), fresh.toHtml());
    // Most deltas touch only the last blocks.
    EXPECT_GT(partialRewrites, answer.size() / 3 / 2);
}

TEST(ChatMarkdownView, TakesItsContentsHeightAndLeavesTheWheelToTheList)
{
    // A bubble's text in the conversation's scrolling list: the text never scrolls inside itself,
    // and a wheel turn over it, with or without Ctrl, is left for the list (no zooming either).
    QScrollArea list;
    list.resize(500, 300);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* view = new ChatMarkdownView;
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Paragraph %1 of a long answer.\n\n").arg(i);
    view->setMarkdown(text);
    column->addWidget(view);
    list.setWidget(content);
    list.setWidgetResizable(true);
    list.show();
    // The layouts have to run before any height is read.
    QApplication::processEvents();

    EXPECT_GE(view->height(), int(view->document()->size().height()));
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    // Proves the text really is taller than the list, without which the view's missing scroll
    // range would mean nothing.
    ASSERT_GT(list.verticalScrollBar()->maximum(), 0);

    // A layout measuring a narrower width gets a taller text, and the shown text stays laid out
    // at the view's own width.
    const double shownWidth = view->document()->textWidth();
    // Two measurements at different widths; the next line checks that neither left the shown
    // document laid out at the measured width.
    EXPECT_GT(view->heightForWidth(view->width() / 3), view->heightForWidth(view->width()));
    EXPECT_EQ(view->document()->textWidth(), shownWidth);

    const QFont before = view->font();
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const QPointF at(50, 50);
        // An angle of 120 is one notch of an ordinary wheel. The event goes to the viewport, where
        // a scroll area receives its wheel input.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        EXPECT_FALSE(wheel.isAccepted()) << modifiers;
    }
    // QTextEdit zooms by changing its font, so an equal font shows that Ctrl with the wheel did
    // not zoom.
    EXPECT_EQ(view->font(), before);
}

TEST(ChatMarkdownView, ALineMeasuredAtItsOwnWidthStaysOneLineWhateverWasAskedBefore)
{
    // A new user turn is measured before it is shown, at its natural width, while its text is
    // still laid out at the default width: it must come out one line, as it is then drawn.
    auto* conversation = new QWidget;
    test::ThemedPlacement placed(conversation, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    QApplication::processEvents();
    auto* view = new ChatMarkdownView(ChatMarkdownView::Role::user, conversation);
    view->setMarkdown(QStringLiteral("And the plan?"));
    // Both reference values are taken before the view is resized, so the small geometry below
    // cannot influence them.
    const int natural = view->sizeHint().width();
    const int oneLine = view->sizeHint().height();
    // The bubble's layout gives the hidden view a first, too small geometry.
    view->resize(natural / 2, 4);
    // The natural width returns between the wider ones, so a height or layout remembered from the
    // previous question would be caught.
    for (const int width : {natural, natural + 1, natural, natural + 40, natural, natural + 200, natural})
        EXPECT_EQ(view->heightForWidth(width), oneLine) << width;
    // Half the width must wrap, which shows that the measurement follows the width and does not
    // simply return one line.
    EXPECT_GT(view->heightForWidth(natural / 2), oneLine);
}

TEST(ChatMarkdownView, ALongAnswerIsImportedOnAWorkerAndTheNewestTextWins)
{
    ChatMarkdownView view;
    view.resize(600, 400);
    QString answer;
    // Whole paragraphs are added until the length reaches the threshold, so the text ends at or
    // slightly beyond it.
    while (answer.size() < ChatMarkdownView::backgroundImportLength)
        answer += QStringLiteral("A paragraph of a long answer with **bold** and `code`.\n\n");
    // Nothing shown yet: the first text is shown at once.
    view.setMarkdown(answer);
    EXPECT_FALSE(view.isImporting());
    const QString shown = view.document()->toPlainText();

    // Attached after the first text was shown, so it counts only the renders caused by the deltas.
    QSignalSpy rendered(&view, &ChatMarkdownView::rendered);
    QStringList deltas{QStringLiteral("- one"), QStringLiteral("\n- two"), QStringLiteral("\n- three")};
    // Control does not return to the event loop between these calls, so no import can report back
    // here. The first delta starts one; the other two only change which text is to be shown next.
    for (const QString& delta : deltas) {
        answer += delta;
        view.setMarkdown(answer);
    }
    // The call returned before the import: the view still shows the earlier text.
    EXPECT_TRUE(view.isImporting());
    EXPECT_EQ(view.document()->toPlainText(), shown);

    // One signal may not be the end, since a newer text can still be waiting, hence the loop.
    // wait() returns false on a timeout, and the ASSERT then ends the test instead of looping
    // forever.
    while (view.isImporting())
        ASSERT_TRUE(rendered.wait());
    ChatMarkdownDocument fresh;
    // Uses the view's own style, so any difference in the HTML comes from the import and not from
    // the theme.
    fresh.setChatMarkdown(answer, view.markdownStyle());
    EXPECT_EQ(view.document()->toHtml(), fresh.toHtml());
    // One import for the first delta, one for the two that came while it ran.
    EXPECT_EQ(rendered.size(), 2);
}
