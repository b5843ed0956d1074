// The file list's visual index line against the fake node agent: none without a visual
// authority; under one, each tile shows its file's state (a file left out of the reply is
// pending); the line goes with the authority, and a hidden list reads again once shown.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"
#include "features/knowledge/presentation/visual/visual_file_badge.h"

#include <QLabel>

namespace tolvane::test {
namespace {

const VisualAuthority kAuthority{1, "profile-a", 1, "space-a"};

// The line a tile shows; none while it is hidden.
QLabel* badgeOf(KBFileListWidget* list, const char* fileRecordId)
{
    KBFileTile* tile = list->tileFor(QString::fromLatin1(fileRecordId));
    QLabel* badge = tile ? tile->findChild<QLabel*>(QStringLiteral("kb_visual_file_badge")) : nullptr;
    return badge && !badge->isHidden() ? badge : nullptr;
}

QString badgeText(KBFileListWidget* list, const char* fileRecordId)
{
    QLabel* badge = badgeOf(list, fileRecordId);
    return badge ? badge->text() : QString();
}

QString phaseText(VisualFilePhase phase, int count = 0)
{
    return visualFileBadgeText(AsyncValue<VisualFileStatus>::data(VisualFileStatus{"", phase, count}));
}

TEST_F(KnowledgeDetailTest, TilesShowTheirFilesVisualStateOnlyUnderAVisualAuthority)
{
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    kb::VisualConfigurationResponse on;
    on.set_success(true);
    on.mutable_configuration()->set_enabled(true);
    on.mutable_configuration()->set_revision("r1");
    *on.mutable_configuration()->mutable_identity() = builtinVisualModel();
    *on.mutable_builtin_identity() = builtinVisualModel();
    sample.visual.getConfiguration.setFallback(UnaryReply<kb::VisualConfigurationResponse>::success(on));
    kb::ListVisualFileStatesResponse states;
    states.set_success(true);
    auto* ready = states.add_files();
    ready->set_file_record_id("file-1");
    ready->set_state(kb::VISUAL_FILE_STATE_READY);
    ready->set_asset_count(3);
    sample.visual.listFileStates.setFallback(UnaryReply<kb::ListVisualFileStatesResponse>::success(states));

    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    KBFileListWidget* list = detail->fileList();
    EXPECT_EQ(badgeOf(list, "file-1"), nullptr);
    EXPECT_EQ(badgeOf(list, "file-2"), nullptr);
    EXPECT_TRUE(sample.visual.listFileStates.requests().empty()) << "nothing asked without an authority";

    container.read(visualScopeProvider).setState(kAuthority);
    ASSERT_TRUE(pumpUntil([&] { return badgeText(list, "file-1") == phaseText(VisualFilePhase::ready, 3); }));
    EXPECT_EQ(badgeText(list, "file-2"), phaseText(VisualFilePhase::pending));
    EXPECT_EQ(badgeText(list, "file-3"), phaseText(VisualFilePhase::pending));
    const kb::ListVisualFileStatesRequest asked = sample.visual.listFileStates.requests().back();
    EXPECT_EQ(asked.knowledge_base_id(), "kb-handbook");
    EXPECT_EQ(asked.file_record_ids().size(), 3);
    EXPECT_EQ(asked.scope().space_id(), "space-a");
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_tiles_visual_badge.png")));

    // Selecting sets the tiles again; they keep the reading.
    list->tileFor(QStringLiteral("file-2"))->longPress();
    EXPECT_EQ(badgeText(list, "file-1"), phaseText(VisualFilePhase::ready, 3));
    list->exitSelectionMode();

    container.read(visualScopeProvider).setState(std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return badgeOf(list, "file-1") == nullptr; }));
    EXPECT_EQ(badgeOf(list, "file-2"), nullptr);

    // Off screen the list lets go of its reading; back on screen it reads under the authority of then.
    list->hide();
    container.read(visualScopeProvider).setState(VisualAuthority{2, "profile-b", 1, "space-b"});
    QCoreApplication::processEvents();
    EXPECT_EQ(sample.visual.listFileStates.requests().back().scope().space_id(), "space-a");
    list->show();
    ASSERT_TRUE(pumpUntil([&] { return sample.visual.listFileStates.requests().back().scope().space_id() == "space-b"; }));
    // Its answer is in, so no reading is in flight when the list goes.
    ASSERT_TRUE(pumpUntil([&] { return badgeText(list, "file-1") == phaseText(VisualFilePhase::ready, 3); }));
}

} // namespace
} // namespace tolvane::test
