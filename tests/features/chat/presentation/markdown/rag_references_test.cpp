// References under an answer: what each item shows, when a file gets its action, and what a
// citation link in the answer opens.

#include "features/chat/presentation/markdown/citation_markdown_body.h"
#include "features/chat/presentation/markdown/rag_reference_item.h"
#include "features/chat/presentation/markdown/rag_references_widget.h"
#include "features/chat/presentation/markdown/reference_file_action.h"
#include "features/chat/presentation/markdown/reference_item_text.h"
#include "features/chat/presentation/markdown/text_chip.h"
#include "features/chat/state/chat_message.h"

#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/elided_label.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tolvane;
namespace llm = brivanta::facade::llm;

namespace {

// Leaves size_bytes unset. The widget test still expects a file action for such a file, so a
// missing size must not make it unusable.
llm::ReferenceFile localFileWithoutSize(const std::string& name)
{
    llm::ReferenceFile file;
    file.set_file_name(name);
    file.mutable_local()->set_knowledge_base_id("kb");
    file.mutable_local()->set_file_id("f1");
    file.mutable_local()->set_file_sha256(std::string(32, '\x01'));
    return file;
}

// Every chunk starts with citation id c1, document doc and chunk k1. The widget test looks up a
// file action by exactly these ids, and a test that needs another citation id overwrites it
// afterwards.
ReferenceChunk chunk(const QString& title, std::optional<llm::ReferenceFile> file, double score = 0.5,
                     const QString& content = QStringLiteral("passage"))
{
    return ReferenceChunk{QStringLiteral("c1"), QStringLiteral("doc"), QStringLiteral("k1"), title, content, score,
                          QStringLiteral("handbook"), std::move(file)};
}

// Finds a descendant by object name, first as a label, then as a chip. A missing widget and an
// empty text both come back as an empty string, so tests that mean "not there" call findChild
// themselves.
QString textOf(QWidget* parent, const char* key)
{
    if (auto* label = parent->findChild<ElidedLabel*>(QString::fromLatin1(key)))
        return label->text();
    if (auto* chip = parent->findChild<TextChip*>(QString::fromLatin1(key)))
        return chip->text();
    return {};
}

// Restores the registered file action after a test that sets its own.
struct FileActionGuard {
    // Read when the guard is constructed, so the guard has to be declared before the test sets its
    // own factory; otherwise it would save the replacement.
    ReferenceFileActionFactory saved = referenceFileActionFactory();
    // Runs also when a failed ASSERT returns early. Without it, later tests would call a lambda
    // whose captured list no longer exists.
    ~FileActionGuard() { setReferenceFileActionFactory(saved); }
};

}  // namespace

TEST(ReferenceItemText, TitleFileNameAndScore)
{
    EXPECT_EQ(referenceDisplayTitle(chunk(QStringLiteral("Guide"), localFileWithoutSize("guide.pdf"))), QStringLiteral("Guide"));
    EXPECT_EQ(referenceFileNameLine(chunk(QStringLiteral("Guide"), localFileWithoutSize("guide.pdf"))), QStringLiteral("guide.pdf"));
    // No title: the file name is the title, and not repeated.
    EXPECT_EQ(referenceDisplayTitle(chunk(QStringLiteral("  "), localFileWithoutSize("guide.pdf"))), QStringLiteral("guide.pdf"));
    EXPECT_EQ(referenceFileNameLine(chunk(QString(), localFileWithoutSize("guide.pdf"))), QString());
    EXPECT_EQ(referenceDisplayTitle(chunk(QString(), std::nullopt)), QString());

    // The score is shown as a rounded percentage: 0.873 gives 87, and 0.005 is half a percent and
    // goes up to 1. Zero and negative scores have no text at all, not "0%".
    const QList<std::pair<double, std::optional<QString>>> scores = {
        {0.873, QStringLiteral("相关度 87%")}, {1.0, QStringLiteral("相关度 100%")},
        {0.005, QStringLiteral("相关度 1%")}, {0.0, std::nullopt}, {-0.2, std::nullopt},
    };
    for (const auto& [score, text] : scores)
        EXPECT_EQ(referenceScoreText(score), text) << score;
}

TEST(RAGReferencesWidget, ItemsShowTheirTextsChipsAndFileAction)
{
    FileActionGuard guard;
    QStringList actionsFor;
    // Stands in for the real action and notes each call as name@thread/message, so the test can
    // check which files were asked about, in what order and with which ids.
    setReferenceFileActionFactory([&actionsFor](const llm::ReferenceFile& file, const QString& threadId,
                                                const QString& messageId, QWidget* parent) -> QWidget* {
        actionsFor << QString::fromStdString(file.file_name()) + QLatin1Char('@') + threadId + QLatin1Char('/') + messageId;
        return new QLabel(parent);
    });
    ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t1"), QStringLiteral("m1"));
    // Three kinds of item: title, file and score; a file with neither title nor score; and a title
    // with no file.
    message.ragResult = RAGResultInfo{{chunk(QStringLiteral("Guide"), localFileWithoutSize("guide.pdf"), 0.873),
                                       chunk(QString(), localFileWithoutSize("notes.md"), 0.0),
                                       chunk(QStringLiteral("Loose"), std::nullopt)}};
    QWidget window;
    window.resize(900, 600);
    auto* list = RAGReferencesWidget::fromMessage(message, &window);
    // The window has no layout, so the list gets its size by hand.
    list->resize(800, 500);
    window.show();

    EXPECT_EQ(textOf(list, "rag_references_title"), QStringLiteral("引用来源 (3)"));
    const auto items = list->items();
    // The indexing below relies on this count, so a wrong one ends the test here.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(textOf(items[0], "rag_reference_title"), QStringLiteral("Guide"));
    EXPECT_EQ(textOf(items[0], "rag_reference_file_name"), QStringLiteral("guide.pdf"));
    EXPECT_EQ(textOf(items[0], "rag_reference_score"), QStringLiteral("相关度 87%"));
    EXPECT_EQ(textOf(items[0], "rag_reference_source"), QStringLiteral("handbook"));
    // The name joins thread, message, citation, document and chunk ids with "|". The factory
    // returns an unnamed label, so the name has to be given outside the factory.
    EXPECT_NE(items[0]->findChild<QWidget*>(QStringLiteral("rag_reference_file_action:t1|m1|c1|doc|k1")), nullptr);

    // With an empty title, the file name moves up into the title. The separate file name line and,
    // for the score 0.0, the chip must then not exist at all, which is why the next checks look
    // for the widgets and not for their text.
    EXPECT_EQ(textOf(items[1], "rag_reference_title"), QStringLiteral("notes.md"));
    EXPECT_EQ(items[1]->findChild<ElidedLabel*>(QStringLiteral("rag_reference_file_name")), nullptr);
    EXPECT_EQ(items[1]->findChild<TextChip*>(QStringLiteral("rag_reference_score")), nullptr);

    // Without a usable file: the open icon with its tool tip, unless the item is narrow.
    auto* icon = items[2]->findChild<QWidget*>(QStringLiteral("rag_reference_open_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("打开引用来源"));
    // One call for each item with a file, in list order, and none for the third. A second call for
    // the same item would fail here too.
    EXPECT_EQ(actionsFor, QStringList({QStringLiteral("guide.pdf@t1/m1"), QStringLiteral("notes.md@t1/m1")}));

    // One pixel under the limit is enough to make the item compact. The icon is then checked
    // through the pointer found earlier, so it has to be hidden rather than deleted, and
    // isVisibleTo looks only at the chain up to the item, not at the window's state.
    items[2]->resize(RAGReferenceItem::compactWidth - 1, items[2]->height());
    EXPECT_TRUE(items[2]->isCompact());
    EXPECT_FALSE(icon->isVisibleTo(items[2])) << "the same icon, put away while the item is narrow";

    EXPECT_TRUE(RAGReferencesWidget({}, QStringLiteral("t1"), QStringLiteral("m1")).isHidden());
}

TEST(CitationMarkdownBody, ACitationOpensItsPassageAndOtherLinksDoNothing)
{
    QWidget window;
    window.resize(900, 700);
    // Two chunks under c1 are alike in every field, so they count as one piece of evidence. The
    // two under c2 differ in content, so that id is ambiguous.
    auto* body = new CitationMarkdownBody({chunk(QStringLiteral("Guide"), std::nullopt),
                                           chunk(QStringLiteral("Guide"), std::nullopt),
                                           [] {
                                               auto other = chunk(QStringLiteral("Other"), std::nullopt);
                                               // The helper gives every chunk c1, so the id is
                                               // replaced here to form the second group.
                                               other.citationId = QStringLiteral("c2");
                                               return other;
                                           }(),
                                           [] {
                                               auto clash = chunk(QStringLiteral("Other"), std::nullopt);
                                               clash.citationId = QStringLiteral("c2");
                                               clash.content = QStringLiteral("another passage");
                                               return clash;
                                           }()},
                                          QStringLiteral("t1"), QStringLiteral("m1"), &window);
    body->setMarkdown(QStringLiteral("Per the guide [1](citation:c1), see [site](https://example.com)."));
    window.show();

    // Four ways to open nothing: an ordinary link, a citation without an id, an id no chunk has,
    // and an id shared by differing chunks.
    for (const QString& href : {QStringLiteral("https://example.com"), QStringLiteral("citation:"),
                                QStringLiteral("citation:zz"), QStringLiteral("citation:c2")}) {
        EXPECT_EQ(body->handleLink(href), nullptr) << href.toStdString();
    }
    // Links are passed straight to handleLink, so the test needs no mouse events and no position
    // of the link in the text.
    ResponsiveDialog* dialog = body->handleLink(QStringLiteral("citation:c1"));
    ASSERT_NE(dialog, nullptr);
    auto* shown = dialog->findChild<RAGReferencesWidget*>();
    ASSERT_NE(shown, nullptr);
    // Two chunks match c1, yet the dialog lists one item: the first match stands for both.
    ASSERT_EQ(shown->items().size(), 1);
    EXPECT_EQ(shown->items().first()->chunk().title, QStringLiteral("Guide"));
    // Ends the dialog with no result while its window still exists.
    dialog->finishWith(std::nullopt);
}

// What a bubble of the page shows: the message decides the look, and an answer's citations open
// the passages that message carries.
TEST(MarkdownMessageContent, AMessagesTextTakesTheLookAndCitationsOfItsRole)
{
    QWidget window;
    window.resize(900, 700);
    const ChatMessage question = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("What does the guide say?"));
    // The text is passed separately from the message, so the view can show something other than
    // the message's stored content, as the answers below do with a placeholder.
    auto* user = qobject_cast<ChatMarkdownView*>(messageTextView(question, question.content, &window));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->role(), ChatMarkdownView::Role::user);
    // A user's text must not get the citation body, so a citation typed in a question has no
    // passage to open.
    EXPECT_EQ(qobject_cast<CitationMarkdownBody*>(user), nullptr);

    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t1"), QStringLiteral("m1"));
    // The result has to hold a value before its references can be reached through the arrow.
    answer.ragResult = RAGResultInfo{};
    answer.ragResult->references = {chunk(QStringLiteral("Guide"), std::nullopt)};
    auto* body = qobject_cast<CitationMarkdownBody*>(
        messageTextView(answer, QStringLiteral("Per the guide [1](citation:c1)."), &window));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->role(), ChatMarkdownView::Role::assistant);
    window.show();
    ResponsiveDialog* dialog = body->handleLink(QStringLiteral("citation:c1"));
    ASSERT_NE(dialog, nullptr);
    // Shows that the passages travel from the message through messageTextView into the body, since
    // nothing here hands them to the body directly.
    EXPECT_EQ(dialog->findChild<RAGReferencesWidget*>()->items().first()->chunk().title, QStringLiteral("Guide"));
    dialog->finishWith(std::nullopt);

    // Without references an answer still gets the citation body, whose links then do nothing.
    auto* plain = qobject_cast<CitationMarkdownBody*>(
        messageTextView(ChatMessage::assistantPlaceholder(QStringLiteral("t1")), QStringLiteral("[1](citation:c1)"), &window));
    // Checked before the call below, because qobject_cast gives null for any other kind of view.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->handleLink(QStringLiteral("citation:c1")), nullptr);
}

TEST(MarkdownMessageContent, TheUsersTextAndAnAnswerGetTheirOwnBodies)
{
    QWidget parent;
    // The fields are text, whether it is the user's, references, thread id and message id. The
    // second one picks the body.
    auto* user = makeMarkdownMessageContent({QStringLiteral("my **question**"), true, {}, {}, {}}, &parent);
    EXPECT_EQ(user->role(), ChatMarkdownView::Role::user);
    EXPECT_EQ(qobject_cast<CitationMarkdownBody*>(user), nullptr);
    auto* answer = makeMarkdownMessageContent({QStringLiteral("the answer"), false, {}, QStringLiteral("t"), QStringLiteral("m")}, &parent);
    EXPECT_NE(qobject_cast<CitationMarkdownBody*>(answer), nullptr);
    // The document holds just the given text, so the body must not add a heading, a reference list
    // or other text of its own.
    EXPECT_EQ(answer->document()->toPlainText(), QStringLiteral("the answer"));
}
