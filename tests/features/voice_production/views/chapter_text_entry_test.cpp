// Writing a chapter's lines: the quick insert bar's roles and appends, and the text import with
// the file it reads.

#include "features/voice_production/presentation/pages/editor/assign_role_dialog.h"
#include "features/voice_production/presentation/pages/editor/chapter_text_file.h"
#include "features/voice_production/presentation/pages/editor/import_chapter_text_dialog.h"
#include "features/voice_production/presentation/pages/editor/quick_insert_bar.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/file/utils/bounded_file_read.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

// Checks the ways text becomes a chapter's lines, and the choice of a role for them. Files on disk
// and plain lists test the file reader and the role functions directly. The fixture tests drive
// the quick insert bar and the import dialog as a user would, wait for their callbacks, and read
// the requests that a fake agent recorded. The last test needs no agent, because the assign dialog
// hands its role to a callback.
DialogueLine spoken(const char* role, int sequence)
{
    DialogueLine l;
    // The id is made from the sequence, so two lines built with the same number would share an id.
    l.lineId = QStringLiteral("l%1").arg(sequence);
    l.role = QString::fromUtf8(role);
    l.sequence = sequence;
    return l;
}

TEST(ChapterTextFile, ReadsUtf8TextAndRefusesAFileAboveTheBoundUnread)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("第一章.txt"));
    QFile small(text);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("旁白：夜深了。\n");
    small.close();
    EXPECT_EQ(readChapterTextFile(text), QStringLiteral("旁白：夜深了。\n"));

    const QString latin1 = dir.filePath(QStringLiteral("latin1.txt"));
    QFile bad(latin1);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The byte e9 followed by a line break is not valid UTF-8. The reader must refuse such a file
    // and not return it with replaced characters.
    bad.write("caf\xe9\n");
    bad.close();
    EXPECT_THROW(readChapterTextFile(latin1), FormatError);

    // Sparse: a video picked as a chapter, without its disk.
    const QString huge = dir.filePath(QStringLiteral("film.txt"));
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The value is widened before the shift, since 6 << 30 does not fit a 32-bit int. Resizing
    // sets the length without writing the content.
    ASSERT_TRUE(big.resize(qint64(6) << 30));
    big.close();
    // Caught by hand and not with EXPECT_THROW, because the sizes and the message inside the error
    // are checked too.
    try {
        readChapterTextFile(huge);
        ADD_FAILURE() << "a 6 GB file was read";
    } catch (const FileTooLargeError& refused) {
        EXPECT_EQ(refused.bytes(), qint64(6) << 30);
        EXPECT_EQ(refused.maxBytes(), kChapterTextFileBytesLimit);
        // 6 × 1024 MB makes the 6144 in the message, which gives the file's name without its
        // folder.
        EXPECT_EQ(refused.message(), QStringLiteral("film.txt 文件过大（6144 MB），最大支持 32 MB"));
    }
}

TEST(RoleOptions, MatchIgnoringCaseAndOfferANewRole)
{
    const QStringList roles = {QStringLiteral("Narration"), QStringLiteral("林黛玉")};
    // "n" is found in Narration whatever its case, but equals no role, so the offer of a new role
    // follows the match. A text that is a role already, as in the next check, gets no such offer.
    EXPECT_EQ(roleOptions(roles, QStringLiteral("n")), QStringList({QStringLiteral("Narration"), QStringLiteral("新增角色: n")}));
    EXPECT_EQ(roleOptions(roles, QStringLiteral("林黛玉")), QStringList({QStringLiteral("林黛玉")}));
    EXPECT_EQ(roleOptions(roles, QString()), roles);
    // The repeat of 林黛玉 is dropped, and Narration comes first although 林黛玉 speaks first: this list
    // does not follow the order of the lines.
    EXPECT_EQ(existingRoles({spoken("林黛玉", 1), spoken("Narration", 2), spoken("林黛玉", 3)}), roles);
    // A blank role falls back to Narration, and any other is trimmed.
    EXPECT_EQ(importDefaultRole(QStringLiteral("  ")), QStringLiteral("Narration"));
    EXPECT_EQ(importDefaultRole(QStringLiteral(" 旁白 ")), QStringLiteral("旁白"));
    EXPECT_TRUE(importModeHint(QStringLiteral("other")).isEmpty());
}

// Each member is built from those above it and the scope points to the service, so the order of
// declaration must stay.
class ChapterTextEntry : public ::testing::Test {
protected:
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service)}};
};

TEST_F(ChapterTextEntry, TheBarAppendsAfterTheLastLineWithTheGreatestRole)
{
    int inserted = 0;
    int closed = 0;
    QuickInsertBar bar(scope, QStringLiteral("p1"), QStringLiteral("c1"), [&] { ++inserted; }, [&] { ++closed; });
    // A chapter without lines prefills no role. The insert below still goes out as Narration,
    // after sequence 0, which puts it at the start.
    bar.setLines({});
    EXPECT_TRUE(bar.roleField()->text().isEmpty());
    agent.editor.InsertLineReplies.setFallback(UnaryReply<fvp::InsertLineResponse>::success({}));
    bar.lineField()->setText(QStringLiteral("  开场  "));
    bar.submit();
    ASSERT_TRUE(test::pumpUntil([&] { return inserted == 1; }));
    const auto first = agent.editor.InsertLineRequests.all().front();
    EXPECT_EQ(first.after_sequence(), 0);
    EXPECT_EQ(first.role(), "Narration");
    EXPECT_EQ(first.text(), "开场");
    EXPECT_TRUE(bar.lineField()->text().isEmpty());

    // Role and place come from different lines. 林黛玉 sorts after Narration and fills the field,
    // though Narration is the more frequent and the last to speak, while the new line goes after
    // the highest sequence, 9.
    bar.setLines({spoken("Narration", 1), spoken("林黛玉", 7), spoken("Narration", 9)});
    EXPECT_EQ(bar.roleField()->text(), QStringLiteral("林黛玉"));
    bar.lineField()->setText(QStringLiteral("你好"));
    bar.submit();
    ASSERT_TRUE(test::pumpUntil([&] { return inserted == 2; }));
    EXPECT_EQ(agent.editor.InsertLineRequests.all().back().after_sequence(), 9);
    EXPECT_EQ(agent.editor.InsertLineRequests.all().back().role(), "林黛玉");

    bar.lineField()->setText(QStringLiteral("   "));
    bar.submit();   // a blank Enter closes and sends nothing
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(agent.editor.InsertLineRequests.all().size(), 2u);
}

TEST_F(ChapterTextEntry, ARawDraftStillSendsNarrationAndBlanksImportNothing)
{
    QWidget host;
    host.resize(800, 600);
    host.show();
    int imported = 0;
    fvp::ImportChapterTextResponse reply;
    agent.editor.ImportChapterTextReplies.push(UnaryReply<fvp::ImportChapterTextResponse>::success(reply));
    auto* dialog = ImportChapterTextDialog::open(&host, scope, QStringLiteral("p1"), QStringLiteral("c1"), [&] { ++imported; });
    // Blanks and line breaks alone do not count as text, so the import stays disabled.
    dialog->content()->setPlainText(QStringLiteral(" \n  \n"));
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    dialog->content()->setPlainText(QStringLiteral("第一段\n\n第二段 "));
    EXPECT_TRUE(dialog->importButton()->isEnabled());
    dialog->setMode(QStringLiteral("raw_only"));
    // An emptied role field must not send an empty role, not even for a raw draft: the request
    // below carries Narration.
    dialog->findChild<QLineEdit*>(QStringLiteral("voice_import_default_role"))->clear();
    dialog->doImport();
    ASSERT_TRUE(test::pumpUntil([&] { return imported == 1; }));
    const auto request = agent.editor.ImportChapterTextRequests.all().front();
    EXPECT_EQ(request.import_mode(), "raw_only");
    EXPECT_EQ(request.default_role(), "Narration");
    // Only the blank at the end is trimmed; the empty line between the paragraphs is part of the
    // text and stays.
    EXPECT_EQ(request.text(), "第一段\n\n第二段");
}

} // namespace
} // namespace tolvane::voice_production

namespace tolvane::voice_production {
namespace {

TEST(AssignRoleDialog, AChipAndTypedTextExcludeEachOther)
{
    // An optional tells "never called" apart from "called with an empty role".
    std::optional<QString> assigned;
    AssignRoleDialog dialog(nullptr, {QStringLiteral("林"), QStringLiteral("王")}, [&](QString role) { assigned = role; });
    dialog.confirm();   // nothing chosen or typed: stays
    EXPECT_FALSE(assigned);
    dialog.choose(QStringLiteral("林"));
    dialog.newRole()->setText(QStringLiteral("x"));
    // setText() does not emit textEdited, which Qt keeps for a user's typing, so the signal is
    // sent by hand.
    emit dialog.newRole()->textEdited(QStringLiteral("x"));   // typing clears the chip
    EXPECT_FALSE(dialog.chosen());
    dialog.choose(QStringLiteral("王"));   // choosing clears the text
    EXPECT_TRUE(dialog.newRole()->text().isEmpty());
    dialog.choose(QStringLiteral("王"));   // a second tap leaves none
    EXPECT_FALSE(dialog.chosen());
    dialog.newRole()->setText(QStringLiteral("  旁白 "));
    // No chip is chosen any more, so confirming takes the typed text, without the blanks around
    // it.
    dialog.confirm();
    EXPECT_EQ(assigned, QStringLiteral("旁白"));
}

} // namespace
} // namespace tolvane::voice_production
