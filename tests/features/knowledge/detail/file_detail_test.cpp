// The file detail and chunk viewer: the digest, the OCR engine row by language and the chunk
// viewer's first page and copy-all text; over the fake node agent a file's detail with its OCR and
// embedding runs, its chunks (a page after another on the cards there), a refused read, a
// profile switch that drops the detail, and each read again set in place on the parts there.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/files/file_detail_texts.h"
#include "features/knowledge/presentation/files/kb_chunk_viewer_dialog.h"
#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"
#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/text/elided_label.h"
#include "tests/wiring/routed_pages/widget_churn.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QPointer>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace tolvane::test {
namespace {

// Checks the texts and page size behind a file's detail as plain functions, then the detail dialog
// and its chunk viewer over scripted replies. A dialog test queues its replies, opens the page,
// taps a file's tile, waits for loading to end and then looks up widgets by object name. The
// replies grow from one base detail, which individual tests extend with the sections they need.
// Two tests also watch the widgets themselves across further reads, so that an update which
// rebuilds the dialog or the viewer fails even when its texts are right.
TEST(FileDetailTextsTest, DigestPageSizeCopyTextAndTheEngineRowByLanguage)
{
    // The first 16 characters are kept and the dots are added whatever the length, so a
    // three-character digest gets them too.
    EXPECT_EQ(shortDigest(QStringLiteral("0123456789abcdef0123")), QStringLiteral("0123456789abcdef..."));
    EXPECT_EQ(shortDigest(QStringLiteral("abc")), QStringLiteral("abc..."));
    // The page asks for one more than the known chunk count and for at least 50: 49 gives 50, 50
    // gives 51 and 120 gives 121. An unknown count falls back to 50.
    EXPECT_EQ(firstChunkPageSize(std::nullopt), 50);
    EXPECT_EQ(firstChunkPageSize(10), 50);
    EXPECT_EQ(firstChunkPageSize(49), 50);
    EXPECT_EQ(firstChunkPageSize(50), 51);
    EXPECT_EQ(firstChunkPageSize(120), 121);
    const std::vector<ChunkItem> chunks{{0, QStringLiteral("甲")}, {1, QStringLiteral("乙")}, {2, QStringLiteral("丙")}};
    // The headings count from 1 although the chunks' indexes start at 0. A blank line parts two
    // chunks, and nothing follows the last one.
    EXPECT_EQ(copyAllChunksText(chunks), QStringLiteral("--- 分块 1 ---\n甲\n\n--- 分块 2 ---\n乙\n\n--- 分块 3 ---\n丙"));

    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The same type 0 hides the row under the Chinese table and shows it under the English one, so
    // the answer depends on the table in force as well as on the type.
    EXPECT_FALSE(showsOcrEngineRow(0));
    EXPECT_TRUE(showsOcrEngineRow(3));
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    EXPECT_TRUE(showsOcrEngineRow(0));
    // Takes away the table this test put in force, so its English texts do not carry over.
    setEffectiveTranslationTable(nullptr);
}

// The base reply holds the edge cases the first dialog test reads: an OCR run still pending with
// no page count and a type left at 0, and an embedding run that failed without a message or a
// duration. Tests that need ordinary runs overwrite those fields.
kb::GetFileProcessingDetailResponse detailOf(const char* id)
{
    kb::GetFileProcessingDetailResponse reply;
    reply.set_success(true);
    auto* file = reply.mutable_file();
    file->set_file_record_id(id);
    file->set_file_name("handbook.pdf");
    file->set_mime_type("application/pdf");
    file->set_file_size(420'000);
    // Replacing four characters with four keeps the length at 64, that of a SHA-256 in hex. Its
    // short form is then "beef" and twelve times "a" before the dots.
    file->set_file_sha256(std::string(64, 'a').replace(0, 4, "beef"));
    file->set_status(kb::FILE_STATUS_COMPLETED);
    auto* ocr = reply.mutable_ocr_detail();
    ocr->set_status(kb::FILE_STATUS_PENDING);
    auto* embedding = reply.mutable_embedding_detail();
    embedding->set_status(kb::FILE_STATUS_FAILED);
    embedding->set_chunks_total(3);
    embedding->set_embed_dimension(512);
    return reply;
}

class FileDetailTest : public KnowledgeDetailTest {
protected:
    // Waits for the file list first, as there is no tile to tap before it is shown. The wait is an
    // EXPECT because a gtest ASSERT returns without a value and cannot stand in a function that
    // returns one; callers assert that the dialog is not null instead.
    KBFileDetailDialog* openFileDetail(KnowledgeBaseDetailWidget* detail, const char* fileId)
    {
        EXPECT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
        detail->fileList()->tileFor(QString::fromLatin1(fileId))->tap();
        return shown<KBFileDetailDialog>(QStringLiteral("kb_file_detail_dialog"));
    }
};

TEST_F(FileDetailTest, ShowsTheFilesDetailAndOpensItsChunks)
{
    // The progress watch gets a single snapshot of zeros and then ends, so no later progress
    // message comes in during the test.
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    sample.admin.getFileProcessingDetail.pushSuccess(detailOf("file-1"));
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    KBFileDetailDialog* dialog = openFileDetail(detail, "file-1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    ASSERT_TRUE(dialog->detail().has_value());
    settle();
    // Opening the dialog reads the detail once; a second request here would mean a needless read.
    ASSERT_EQ(sample.admin.getFileProcessingDetail.requests().size(), 1u);
    EXPECT_EQ(sample.admin.getFileProcessingDetail.requests()[0].file_record_id(), "file-1");
    EXPECT_EQ(find<ElidedLabel>(QStringLiteral("kb_file_detail_sha256"))->text(), QStringLiteral("beefaaaaaaaaaaaa..."));
    // No pages to read: nothing needed, shown completed; a failed run without a message still waits.
    auto* ocr = find<QLabel>(QStringLiteral("kb_file_detail_ocr_status"));
    EXPECT_EQ(ocr->text(), tr(QStringLiteral("kb.file.ocr.completed_no_need")));
    // The label's status property holds the enum's number, apart from the text, so both are
    // checked.
    EXPECT_EQ(ocr->property("status").toInt(), int(FileProcessingStatus::completed));
    // The base detail leaves the OCR type at 0, for which the Chinese dialog has no engine row.
    EXPECT_EQ(find(QStringLiteral("kb_file_detail_ocr_engine")), nullptr);
    auto* embedding = find<QLabel>(QStringLiteral("kb_file_detail_embedding_status"));
    // Text and status differ on purpose here: the words are those of a waiting run with its 3
    // chunks, while the property keeps the failed status of the reply.
    EXPECT_EQ(embedding->text(), tr(QStringLiteral("kb.file.embedding.pending"), std::nullopt, {{QStringLiteral("chunks"), 3}}));
    EXPECT_EQ(embedding->property("status").toInt(), int(FileProcessingStatus::failed));
    // The reply sets no embedding duration, and the row is left out rather than shown with a zero.
    EXPECT_EQ(find(QStringLiteral("kb_file_detail_embedding_duration")), nullptr);
    EXPECT_TRUE(dialog->chunksButton()->isVisible());
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_detail_dialog.png")));

    dialog->chunksButton()->click();
    auto* viewer = shown<KBChunkViewerDialog>(QStringLiteral("kb_chunk_viewer_dialog"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !viewer->loading(); }));
    // No chunk reply is queued in this test, so the three chunks are the sample's own for this
    // file.
    ASSERT_EQ(viewer->chunks().size(), 3u);
    const auto chunkRequests = sample.admin.listFileChunks.requests();
    ASSERT_EQ(chunkRequests.size(), 1u);
    // The detail gives 3 chunks in total, below the minimum page, so 50 are asked for.
    EXPECT_EQ(chunkRequests[0].page_size(), 50);
    EXPECT_EQ(viewer->countLabel()->text(), QStringLiteral("共 3 个分块，已加载 3 个"));
    viewer->copyAllButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), copyAllChunksText(viewer->chunks()));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("--- 分块 1 ---\n第 1 段示例内容。\n\n")));
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_chunk_viewer.png")));
    // The viewer was opened from the dialog, so it is closed first.
    viewer->finishWith(std::nullopt);
    dialog->finishWith(std::nullopt);
}

// The chunks come a page after another: each page adds its chunks' cards below the ones there,
// which stay the same widgets, and nothing of the viewer is built again.
TEST_F(FileDetailTest, EachPageOfChunksAddsItsCardsAndKeepsTheOthers)
{
    // Builds one page of replies: count chunks from index first, with the token for the page after
    // it. The total is 5 on each page, whatever the page holds, and an empty token marks the last
    // one. The three pages queued below bring 2, 2 and 1 chunks.
    const auto page = [](int first, int count, const char* next) {
        kb::ListFileChunksResponse reply;
        reply.set_success(true);
        for (int index = first; index < first + count; ++index) {
            kb::FileChunkInfo* chunk = reply.add_chunks();
            chunk->set_chunk_id("chunk-" + std::to_string(index));
            chunk->set_chunk_index(index);
            chunk->set_chunk_text("Paragraph " + std::to_string(index + 1));
            chunk->set_embedding_status(kb::FILE_STATUS_COMPLETED);
        }
        reply.set_total_count(5);
        reply.set_next_page_token(next);
        return reply;
    };
    sample.admin.listFileChunks.pushSuccess(page(0, 2, "2"));
    sample.admin.listFileChunks.pushSuccess(page(2, 2, "4"));
    sample.admin.listFileChunks.pushSuccess(page(4, 1, ""));
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    sample.admin.getFileProcessingDetail.pushSuccess(detailOf("file-1"));
    KBFileDetailDialog* dialog = openFileDetail(openDetail("kb-handbook"), "file-1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    dialog->chunksButton()->click();
    auto* viewer = shown<KBChunkViewerDialog>(QStringLiteral("kb_chunk_viewer_dialog"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !viewer->loading(); }));
    settle();
    // Cards by chunk index; an entry turns null if its widget is destroyed.
    QHash<int, QPointer<QWidget>> cards;
    // The viewer opens with 2 chunks, so two further loads bring it to 4 and then to 5.
    for (const std::size_t loaded : {4u, 5u}) {
        SCOPED_TRACE(loaded);
        // Notes the cards before the load that could disturb them: those of chunks 0 and 1 in the
        // first round, then 2 and 3 as well. A card already noted is not overwritten, so the
        // second round still compares with the first widgets.
        for (const ChunkItem& chunk : viewer->chunks()) {
            if (!cards.contains(chunk.index))
                cards.insert(chunk.index, viewer->cardFor(chunk.index));
        }
        // Counting starts once the viewer has settled and before the load starts, so that only
        // what the load does to the widgets is measured.
        const WidgetChurn churn(viewer);
        // The load is started without being waited for; the pumping below runs the event loop it
        // needs to finish.
        launchGuarded(viewer->loadMore());
        ASSERT_TRUE(pumpUntil([&] { return viewer->chunks().size() == loaded && !viewer->loadingMore(); }));
        // A card put into a shown column is shown and laid out on a later turn: wait for that,
        // in the chunks' order.
        const auto shownInOrder = [&] {
            // Starting at -1 lets the first card sit at y 0. Each next card must be strictly
            // lower, so cards not laid out yet, which share a position, do not pass.
            int above = -1;
            for (const ChunkItem& chunk : viewer->chunks()) {
                QWidget* card = viewer->cardFor(chunk.index);
                // isVisibleTo asks whether the card is hidden anywhere up to the viewer, so a card
                // scrolled out of sight still counts as shown. The position is mapped to the
                // viewer because a card's own y is relative to its parent.
                if (!card || !card->isVisibleTo(viewer) || card->mapTo(viewer, QPoint()).y() <= above)
                    return false;
                above = card->mapTo(viewer, QPoint()).y();
            }
            return true;
        };
        EXPECT_TRUE(pumpUntil(shownInOrder)) << "every card shown, in the chunks' order";
        settle();
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        for (auto card = cards.cbegin(); card != cards.cend(); ++card) {
            // Checked before the comparison, since a destroyed card and a missing one would both
            // be null and so compare equal.
            ASSERT_FALSE(card->isNull()) << card.key();
            EXPECT_EQ(viewer->cardFor(card.key()), card->data()) << card.key();
        }
        // The total stays 5 from the replies while the loaded number follows the cards, 4 and then
        // 5.
        EXPECT_EQ(viewer->countLabel()->text(), QStringLiteral("共 5 个分块，已加载 %1 个").arg(loaded));
    }
    viewer->finishWith(std::nullopt);
    dialog->finishWith(std::nullopt);
}

TEST_F(FileDetailTest, ShowsTheQualityIndexHealthAndOcrQualitySections)
{
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    kb::GetFileProcessingDetailResponse reply = detailOf("file-1");
    auto* quality = reply.mutable_file()->mutable_quality_diagnostic();
    // A group of 2 means one more file with the same content, enough for the duplicate badge.
    quality->set_duplicate_group_size(2);
    quality->set_ocr_quality_state(kb::OCR_QUALITY_STATE_LOW_CONFIDENCE);
    quality->set_ocr_low_confidence_page_count(3);
    auto* ocr = reply.mutable_ocr_detail();
    // Unlike the 0 of the base detail, this type has an engine row in Chinese too, which is looked
    // up below.
    ocr->set_ocr_type(3);
    ocr->set_status(kb::FILE_STATUS_COMPLETED);
    ocr->set_pages_total(12);
    ocr->set_pages_done(12);
    ocr->set_progress(1);
    ocr->set_quality_state(kb::OCR_QUALITY_STATE_LOW_CONFIDENCE);
    ocr->set_assessed_page_count(12);
    ocr->set_low_confidence_page_count(3);
    ocr->set_average_confidence(0.812);
    ocr->set_minimum_confidence(0.41);
    ocr->set_confidence_threshold(0.6);
    auto* index = reply.mutable_index_diagnostic();
    index->set_text_index_state(kb::DERIVED_INDEX_SYNC_STATE_READY);
    // The vector index holds 7 of the 10 expected chunks and asks for repair, while the text index
    // is complete at 10 of 10. One index in this state is enough for the repair notice.
    index->set_vector_index_state(kb::DERIVED_INDEX_SYNC_STATE_REPAIR_REQUIRED);
    index->set_expected_chunk_count(10);
    index->set_text_indexed_count(10);
    index->set_vector_indexed_count(7);
    index->set_chunk_source_sha256("beef");
    index->set_chunk_identity_matches(true);
    index->set_actual_embedding_model_name("bge-m3");
    index->set_generation_batch_id("batch-42");
    index->set_failure_code(kb::DERIVED_INDEX_FAILURE_CODE_EMBEDDING_IDENTITY_CHANGED);
    sample.admin.getFileProcessingDetail.pushSuccess(reply);
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    KBFileDetailDialog* dialog = openFileDetail(detail, "file-1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    settle();
    ASSERT_NE(shown(QStringLiteral("kb_file_detail_quality")), nullptr);
    ASSERT_NE(shown(QStringLiteral("kb_quality_badge_duplicate")), nullptr);
    ASSERT_NE(shown(QStringLiteral("kb_file_index_diagnostic")), nullptr);
    ASSERT_NE(shown(QStringLiteral("kb_index_repair_notice")), nullptr);
    ASSERT_NE(shown(QStringLiteral("kb_ocr_quality_summary")), nullptr);
    EXPECT_NE(find(QStringLiteral("kb_file_detail_ocr_engine")), nullptr);
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_detail_sections.png")));
    auto* body = find<QScrollArea>(QStringLiteral("kb_file_detail_body"));
    ASSERT_NE(body, nullptr);
    // Scrolls the index section into the body's view and lets the layout settle, so that the
    // second picture shows it.
    body->ensureWidgetVisible(find(QStringLiteral("kb_file_index_diagnostic")));
    settle();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_detail_index_health.png")));
    dialog->finishWith(std::nullopt);
}

TEST_F(FileDetailTest, ARefusedReadHidesTheChunksAndAProfileSwitchDropsTheDetail)
{
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    sample.admin.getFileProcessingDetail.push(
        UnaryReply<kb::GetFileProcessingDetailResponse>::failure(grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "no")));
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    KBFileDetailDialog* dialog = openFileDetail(detail, "file-2");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    EXPECT_EQ(dialog->failure(), KBReadFailure::permissionDenied);
    EXPECT_FALSE(dialog->chunksButton()->isVisible());
    EXPECT_FALSE(dialog->refreshButton()->isVisible());
    // Called directly because the button is hidden: without a detail the method itself must open
    // nothing, whichever way it is reached.
    dialog->openChunkViewer();
    EXPECT_FALSE(showsNow(QStringLiteral("kb_chunk_viewer_dialog")));
    dialog->finishWith(std::nullopt);

    // A read that was made for another profile is dropped; the dialog says the profile changed.
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds this reply back, so the profile can be switched while the read is still under
    // way.
    sample.admin.getFileProcessingDetail.push(UnaryReply<kb::GetFileProcessingDetailResponse>::success(detailOf("file-1"), gate));
    dialog = openFileDetail(detail, "file-1");
    ASSERT_NE(dialog, nullptr);
    // The refused read was the first request. Waiting for the second makes sure this read left
    // under the old profile before the switch.
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.getFileProcessingDetail.requests().size() == 2; }));
    scope.read(heldProfileProvider).setState(ProfileIdentityScope{QStringLiteral("profile-b"), 1});
    QCoreApplication::processEvents();
    // The dialog reports the switch at once, while the reply is still held.
    EXPECT_EQ(dialog->effectiveFailure(), KBReadFailure::profileChanged);
    gate->open();
    // Waits until the held reply has really come in. Without this the checks below would pass
    // merely because nothing had arrived yet.
    ASSERT_TRUE(pumpUntil([&] { return detailReplies == 2; }));
    EXPECT_FALSE(dialog->detail().has_value());
    // The dropped reply does not end the loading state either, so a wait for loading to end would
    // never return here.
    EXPECT_TRUE(dialog->loading());
    EXPECT_FALSE(dialog->chunksButton()->isVisible());
    ASSERT_NE(shown(QStringLiteral("kb_file_detail_failure")), nullptr);
    dialog->finishWith(std::nullopt);
}

// In English a file's detail and its chunks read in English around what the node agent stored
// (the chunks' own text).
// The rows of the models and the vectors' dimensions are labelled from the tables, in each
// language: a Chinese dialog showed "Model" and "Dimensions" in English beside its other rows.
TEST_F(FileDetailTest, TheModelAndDimensionRowsAreLabelledInTheLanguageInForce)
{
    struct Case {
        brivanta::common::Language language;
        const char* model;
        const char* dimensions;
    };
    const Case cases[] = {{brivanta::common::LANGUAGE_ZH_CN, "模型", "向量维度"},
                          {brivanta::common::LANGUAGE_ZH_TW, "模型", "向量維度"},
                          {brivanta::common::LANGUAGE_EN_US, "Model", "Dimensions"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dimensions);
        // Put in force before the page is opened, as the page and the dialog take their labels
        // from it.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(c.language)));
        sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
        kb::GetFileProcessingDetailResponse reply = detailOf("file-1");
        // Both runs get a model name, so the model label is expected twice; the dimension belongs
        // to the embedding alone and its label is expected once.
        reply.mutable_ocr_detail()->set_model("ocr-vl-2");
        reply.mutable_embedding_detail()->set_embed_model("bge-m3");
        sample.admin.getFileProcessingDetail.pushSuccess(reply);
        KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
        KBFileDetailDialog* dialog = openFileDetail(detail, "file-1");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
        settle();
        // The rows' texts, those in sight and those the dialog's column holds further down.
        QStringList shown;
        // Reads the text property of each widget below the dialog, so labels and buttons are
        // covered alike without naming their classes. Widgets without such a property give an
        // invalid value, which the type check passes over. Visibility is not asked, as rows
        // further down the column count too.
        for (const QWidget* part : dialog->findChildren<QWidget*>()) {
            if (const QVariant text = part->property("text"); text.typeId() == QMetaType::QString && !text.toString().isEmpty()) {
                shown.append(text.toString());
            }
        }
        EXPECT_EQ(shown.count(QString::fromUtf8(c.model)), 2) << "the OCR's and the embedding's model rows";
        EXPECT_EQ(shown.count(QString::fromUtf8(c.dimensions)), 1);
        // 512 is the dimension set in the base detail; it shows that the row has its value and not
        // just its label.
        EXPECT_TRUE(shown.contains(QStringLiteral("512")));
        if (c.language != brivanta::common::LANGUAGE_EN_US) {
            EXPECT_FALSE(shown.contains(QStringLiteral("Model")));
            EXPECT_FALSE(shown.contains(QStringLiteral("Dimensions")));
        }
        dialog->finishWith(std::nullopt);
        // Lets the closed dialog finish before the next language opens its own.
        settle();
    }
    setEffectiveTranslationTable(nullptr);
}

TEST_F(FileDetailTest, InEnglishTheDetailAndTheChunksShowNoChinese)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    kb::GetFileProcessingDetailResponse reply = detailOf("file-1");
    // With 4 of 4 pages the run shows as a real completed one; the base detail's missing page
    // count would give the text for a file that needs no OCR.
    reply.mutable_ocr_detail()->set_status(kb::FILE_STATUS_COMPLETED);
    reply.mutable_ocr_detail()->set_pages_total(4);
    reply.mutable_ocr_detail()->set_pages_done(4);
    // The two durations, 800 ms here and 2500 ms below, lie on either side of a second, so both
    // rows are there to be read for Chinese.
    reply.mutable_ocr_detail()->set_duration_ms(800);
    reply.mutable_embedding_detail()->set_duration_ms(2500);
    reply.mutable_embedding_detail()->set_status(kb::FILE_STATUS_PROCESSING);
    reply.mutable_embedding_detail()->set_chunks_done(1);
    sample.admin.getFileProcessingDetail.pushSuccess(reply);
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    KBFileDetailDialog* dialog = openFileDetail(detail, "file-1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    settle();
    // The texts are joined and compared with an empty string, so a failure prints the Chinese
    // texts that were found.
    EXPECT_EQ(chineseTextsShown(dialog).join(QStringLiteral(" | ")).toStdString(), "") << "detail";
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_detail_dialog_en.png")));

    dialog->chunksButton()->click();
    auto* viewer = shown<KBChunkViewerDialog>(QStringLiteral("kb_chunk_viewer_dialog"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !viewer->loading(); }));
    settle();
    QStringList chinese = chineseTextsShown(viewer);
    // The sample's chunks are Chinese themselves and end in this phrase. They are stored content,
    // not labels, so they are taken out; Chinese with another ending still fails the test.
    chinese.removeIf([](const QString& text) { return text.endsWith(QStringLiteral("段示例内容。")); });
    EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "") << "chunks";
    viewer->finishWith(std::nullopt);
    dialog->finishWith(std::nullopt);
}

// A file with every section: quality issues, index health, an OCR run with its quality, an
// embedding run with its model, evidence, an error and labels.
kb::GetFileProcessingDetailResponse everySectionOf(const char* id)
{
    // Name, digest, the 3 chunks and the 512 dimensions stay from the base detail. Its pending OCR
    // and failed embedding are replaced by runs under way, so that later reads can move them on.
    kb::GetFileProcessingDetailResponse reply = detailOf(id);
    auto* file = reply.mutable_file();
    file->set_file_path("/docs/handbook.pdf");
    file->set_error_message("the parser stopped at page 3");
    file->add_labels("policy");
    file->mutable_quality_diagnostic()->set_duplicate_group_size(2);
    auto* ocr = reply.mutable_ocr_detail();
    ocr->set_ocr_type(3);
    ocr->set_status(kb::FILE_STATUS_PROCESSING);
    ocr->set_pages_total(12);
    ocr->set_pages_done(4);
    // Kept in line with the pages: 4 of 12 is a third.
    ocr->set_progress(0.33);
    ocr->set_provider("local");
    ocr->set_model("ocr-vl-2");
    ocr->set_duration_ms(800);
    ocr->set_quality_state(kb::OCR_QUALITY_STATE_PASSED);
    ocr->set_assessed_page_count(4);
    ocr->set_average_confidence(0.9);
    auto* embedding = reply.mutable_embedding_detail();
    embedding->set_status(kb::FILE_STATUS_PROCESSING);
    embedding->set_chunks_done(1);
    embedding->set_embed_provider("local");
    embedding->set_embed_model("bge-m3");
    embedding->set_duration_ms(2500);
    auto* index = reply.mutable_index_diagnostic();
    index->set_text_index_state(kb::DERIVED_INDEX_SYNC_STATE_READY);
    index->set_vector_index_state(kb::DERIVED_INDEX_SYNC_STATE_READY);
    index->set_expected_chunk_count(3);
    auto* entity = reply.add_kg_entities();
    entity->set_entity_id("e1");
    entity->set_surface_text("Handbook");
    entity->set_entity_type("Document");
    entity->set_chunk_index(1);
    entity->set_confidence(0.93);
    return reply;
}

// Each read again (as it was, with the runs moved on, failed under the detail shown, retried)
// sets the detail's parts in place: nothing of the dialog is destroyed, and each shows the read.
TEST_F(FileDetailTest, EachReadAgainSetsTheDetailInPlace)
{
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    sample.admin.getFileProcessingDetail.pushSuccess(everySectionOf("file-1"));
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    KBFileDetailDialog* dialog = openFileDetail(detail, "file-1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    settle();
    for (const char* key : {"kb_file_detail_quality", "kb_file_index_diagnostic", "kb_ocr_quality_summary", "kb_file_detail_ocr_engine",
             "kb-file-kg-evidence-section", "kb_file_detail_error_text", "kb_file_detail_labels"}) {
        EXPECT_NE(shown(QString::fromLatin1(key)), nullptr) << key;
    }
    // Looks the label up anew at each call, so it reads what the dialog holds at that moment.
    const auto textOf = [&](const char* key) { return find<QLabel>(QString::fromLatin1(key))->text(); };
    const auto noticeShown = [&] { return showsNow(QStringLiteral("kb_file_detail_failure")); };

    // The same file later on: OCR at 8 of 12 pages, and the embedding done with 3 of 3 chunks.
    kb::GetFileProcessingDetailResponse movedOn = everySectionOf("file-1");
    movedOn.mutable_ocr_detail()->set_pages_done(8);
    movedOn.mutable_ocr_detail()->set_progress(0.66);
    movedOn.mutable_embedding_detail()->set_status(kb::FILE_STATUS_COMPLETED);
    movedOn.mutable_embedding_detail()->set_chunks_done(3);
    // The steps run in this order and build on each other. The failed read expects the texts of
    // the read before it, and the retry presses a button on the notice which that failure brought
    // up. The expected texts are made here, before the first step, while the reads run only when
    // the loop calls them.
    const struct {
        const char* what;
        std::function<void()> read;
        QString ocrStatus;
        QString embeddingStatus;
        bool notice;
    } steps[] = {
        {"read again as it was",
            [&] {
                sample.admin.getFileProcessingDetail.pushSuccess(everySectionOf("file-1"));
                dialog->refreshButton()->click();
            },
            tr(QStringLiteral("kb.file.ocr.processing"), std::nullopt, {{QStringLiteral("done"), 4}, {QStringLiteral("total"), 12}}),
            tr(QStringLiteral("kb.file.embedding.processing"), std::nullopt, {{QStringLiteral("done"), 1}, {QStringLiteral("total"), 3}}),
            false},
        {"read again with the runs moved on",
            [&] {
                sample.admin.getFileProcessingDetail.pushSuccess(movedOn);
                dialog->refreshButton()->click();
            },
            tr(QStringLiteral("kb.file.ocr.processing"), std::nullopt, {{QStringLiteral("done"), 8}, {QStringLiteral("total"), 12}}),
            tr(QStringLiteral("kb.file.embedding.completed"), std::nullopt, {{QStringLiteral("chunks"), 3}}), false},
        {"a read that fails keeps the detail under its notice",
            [&] {
                // No new detail comes with this reply, so 8 of 12 pages and the 3 chunks must stay
                // from the step before.
                sample.admin.getFileProcessingDetail.push(
                    UnaryReply<kb::GetFileProcessingDetailResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
                dialog->refreshButton()->click();
            },
            tr(QStringLiteral("kb.file.ocr.processing"), std::nullopt, {{QStringLiteral("done"), 8}, {QStringLiteral("total"), 12}}),
            tr(QStringLiteral("kb.file.embedding.completed"), std::nullopt, {{QStringLiteral("chunks"), 3}}), true},
        {"its retry",
            [&] {
                // The retry succeeds with the first detail again, so the texts go back to 4 of 12
                // and 1 of 3, and the notice must go.
                sample.admin.getFileProcessingDetail.pushSuccess(everySectionOf("file-1"));
                shown<KBReadFailureNotice>(QStringLiteral("kb_file_detail_failure"))->retryButton()->click();
            },
            tr(QStringLiteral("kb.file.ocr.processing"), std::nullopt, {{QStringLiteral("done"), 4}, {QStringLiteral("total"), 12}}),
            tr(QStringLiteral("kb.file.embedding.processing"), std::nullopt, {{QStringLiteral("done"), 1}, {QStringLiteral("total"), 3}}),
            false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Requests add up over the steps, so each step waits for one more than before. Loading
        // alone would not do, as it may still be false just after the click.
        const std::size_t readsBefore = sample.admin.getFileProcessingDetail.requests().size();
        // Made anew for each step, so a widget lost is reported under the step that lost it.
        const WidgetChurn churn(dialog);
        step.read();
        ASSERT_TRUE(pumpUntil([&] {
            return sample.admin.getFileProcessingDetail.requests().size() == readsBefore + 1 && !dialog->loading();
        }));
        settle();
        // Widgets may be added, such as the notice of a failed read, but none may be destroyed.
        // The next check catches those made and removed again within the step.
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        EXPECT_EQ(textOf("kb_file_detail_ocr_status"), step.ocrStatus);
        EXPECT_EQ(textOf("kb_file_detail_embedding_status"), step.embeddingStatus);
        EXPECT_EQ(noticeShown(), step.notice);
        // Evidence and error text are the same in each successful reply, so they must hold through
        // all four steps, the failed read included.
        EXPECT_TRUE(showsNow(QStringLiteral("kb-file-kg-evidence-section")));
        EXPECT_EQ(textOf("kb_file_detail_error_text"), QStringLiteral("the parser stopped at page 3"));
    }
    dialog->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane::test
