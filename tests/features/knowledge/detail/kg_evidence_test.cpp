// The knowledge-graph evidence: the source chips, the confidence text and the section's layout
// rules; in the file detail, a confirm press that disables only that item's buttons until the
// node agent answers, and what is sent.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"
#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"
#include "features/knowledge/presentation/files/kg_evidence_section.h"

#include "core/widgets/text/elided_label.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Checks the evidence from its texts up to a full round trip: first the functions that turn a
// source and a confidence into words, then the section built from entities and relations, then the
// file detail dialog talking to a scripted node agent. The section learns through its actions
// which items are being submitted, keyed by kind and id. The dialog test holds the agent's answer
// back to look at the buttons while a verdict is under way.
TEST(KGEvidenceTextsTest, SourceChipsAndConfidence)
{
    // A channel without an engine still gives two chips, the second saying that the analysis
    // method is another one.
    AnalysisEvidenceSource local;
    local.sourceChannel = QStringLiteral("local");
    EXPECT_EQ(analysisSourceChipTexts(local),
        (QStringList{QStringLiteral("本机计算"), tr(QStringLiteral("kb.analysis.method.unknown"), QStringLiteral("其他分析方式"))}));
    AnalysisEvidenceSource shared;
    shared.sourceChannel = QStringLiteral("p2p");
    EXPECT_EQ(analysisSourceChipTexts(shared).value(0), QStringLiteral("Quelta共享网络设备复用"));
    // A source with nothing filled in gives no chips at all, not even the one for an unknown
    // method.
    EXPECT_TRUE(analysisSourceChipTexts(AnalysisEvidenceSource{}).isEmpty());

    AnalysisEvidenceSource full;
    full.sourceChannel = QStringLiteral("lan");
    full.engine = QStringLiteral("disabled");
    // The fingerprint is cut to its first 12 characters in the chip.
    full.analysisAssetFingerprint = QString(40, QLatin1Char('f'));
    // The blanks around the hash must be trimmed, as the expected chip is "配置 cfg-1".
    full.engineConfigHash = QStringLiteral("  cfg-1  ");
    full.producerPeerId = QStringLiteral("peer-1");
    full.producerNodeId = QStringLiteral("node-1");
    full.modelDigest = QStringLiteral("digest");
    const QStringList texts = analysisSourceChipTexts(full);
    EXPECT_TRUE(texts.contains(QStringLiteral("增强分析关闭")));
    EXPECT_TRUE(texts.contains(QStringLiteral("资产 ") + QString(12, QLatin1Char('f'))));
    EXPECT_TRUE(texts.contains(QStringLiteral("配置 cfg-1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("对端 peer-1")));
    // The peer takes precedence over the node: with both set only the peer is named, and once the
    // peer is cleared below, the node takes its place. The model digest is not shown in any chip.
    EXPECT_FALSE(texts.contains(QStringLiteral("节点 node-1")));
    EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("digest")));
    full.producerPeerId.clear();
    EXPECT_TRUE(analysisSourceChipTexts(full).contains(QStringLiteral("节点 node-1")));

    // The share is rounded to a whole percent: 0.876 is 87.6 and becomes 88%. Zero is a real value
    // and is written as 0%, not left out.
    EXPECT_EQ(evidenceConfidenceText(0.876), QStringLiteral("88%"));
    EXPECT_EQ(evidenceConfidenceText(0.0), QStringLiteral("0%"));
}

// The evidence's chunk and the words naming each source value come from the tables, so that a
// Chinese file detail shows no English words around its data.
TEST(KGEvidenceTextsTest, TheChunkAndTheSourceWordsFollowTheLanguageInForce)
{
    struct Case {
        brivanta::common::Language language;
        QStringList chips;
        const char* meta;
    };
    // The entity type Person is data and stays the same in every language; the word for the chunk
    // and the words in the chips change.
    const Case cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, {u"版本 2"_s, u"提示词 p7"_s, u"配置 cfg-1"_s, u"节点 node-1"_s}, "Person · 分块 3 · 87%"},
        {brivanta::common::LANGUAGE_ZH_TW, {u"版本 2"_s, u"提示詞 p7"_s, u"配置 cfg-1"_s, u"節點 node-1"_s}, "Person · 分塊 3 · 87%"},
        {brivanta::common::LANGUAGE_EN_US, {u"ver 2"_s, u"prompt p7"_s, u"config cfg-1"_s, u"node node-1"_s}, "Person · chunk 3 · 87%"},
    };
    AnalysisEvidenceSource source;
    source.sourceChannel = QStringLiteral("local");
    source.engine = QStringLiteral("spacy");
    source.modelVersion = QStringLiteral("2");
    source.promptVersion = QStringLiteral("p7");
    source.engineConfigHash = QStringLiteral("cfg-1");
    source.producerNodeId = QStringLiteral("node-1");
    KGEntityEvidence entity;
    entity.entityId = QStringLiteral("e1");
    entity.normalizedText = QStringLiteral("Ada Lovelace");
    entity.entityType = QStringLiteral("Person");
    entity.chunkIndex = 3;
    entity.confidence = 0.87;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta);
        // The table has to be in force before the chips and the section are made, so both are
        // built anew in each round.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(c.language)));
        // The first two chips name the channel and the engine. Skipping them leaves version,
        // prompt, configuration and node, in that order.
        EXPECT_EQ(analysisSourceChipTexts(source).mid(2), c.chips);
        // The section is created without a parent, so the unique_ptr is its owner.
        std::unique_ptr<QWidget> section(kgEvidenceSection({entity}, {}, {}));
        EXPECT_EQ(section->findChild<ElidedLabel*>(u"kb-file-kg-entity-meta-e1"_s)->text(), QString::fromUtf8(c.meta));
    }
    // The table is in force beyond this test. Left set, it would keep the English of the last case
    // for the tests after it, which expect Chinese defaults.
    setEffectiveTranslationTable(nullptr);
}

// Gives the entity and the relation the same id on purpose. With just the entity reported as
// submitting, the entity's two buttons are disabled while the relation's confirm button stays
// enabled, which shows that the state is looked up by kind as well as id.
TEST(KGEvidenceSectionTest, HeadingsFallbacksAndPerKindSubmittingState)
{
    // Without any evidence the section is still a widget, but one of size 0 by 0, so it takes no
    // room in a layout.
    std::unique_ptr<QWidget> empty(kgEvidenceSection({}, {}, {}));
    EXPECT_EQ(empty->size(), QSize(0, 0));

    KGEntityEvidence entity;
    entity.entityId = QStringLiteral("e1");
    entity.mentionId = QStringLiteral("m1");
    entity.normalizedText = QStringLiteral("Ada Lovelace");
    entity.entityType = QStringLiteral("Person");
    entity.chunkIndex = 3;
    entity.confidence = 0.87;
    KGRelationEvidence relation;
    relation.relationId = QStringLiteral("e1");
    relation.subjectName = QStringLiteral("Ada");
    relation.objectName = QStringLiteral("Engine");
    // The statement joins subject, normalized predicate and object with arrows.
    relation.predicateNormalized = QStringLiteral("wrote_about");
    KGEvidenceActions actions;
    actions.isSubmitting = [](KGQualityFeedbackTargetKind kind, const QString& id) {
        return kind == KGQualityFeedbackTargetKind::entity && id == QLatin1String("e1");
    };
    // Declared before the section, so it outlives the button whose callback writes to it.
    std::optional<int> opened;
    actions.openChunk = [&](std::optional<int> chunk) { opened = chunk; };
    std::unique_ptr<QWidget> section(kgEvidenceSection({entity}, {relation}, actions));
    EXPECT_EQ(section->findChild<ElidedLabel*>(QStringLiteral("kb-file-kg-entity-name-e1"))->text(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(section->findChild<ElidedLabel*>(QStringLiteral("kb-file-kg-entity-meta-e1"))->text(), QStringLiteral("Person · 分块 3 · 87%"));
    EXPECT_EQ(section->findChild<ElidedLabel*>(QStringLiteral("kb-file-kg-relation-statement-e1"))->text(),
        QStringLiteral("Ada → wrote_about → Engine"));
    EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("kb-file-kg-entities-heading"))->text(), QStringLiteral("实体 (1)"));
    EXPECT_FALSE(section->findChild<QToolButton*>(QStringLiteral("kg-quality-feedback-confirm-entity-e1"))->isEnabled());
    EXPECT_FALSE(section->findChild<QToolButton*>(QStringLiteral("kg-quality-feedback-reject-entity-e1"))->isEnabled());
    EXPECT_TRUE(section->findChild<QToolButton*>(QStringLiteral("kg-quality-feedback-confirm-relation-e1"))->isEnabled());
    // The open button is named after the mention m1, while the name and the meta line are named
    // after the entity e1. The click passes on the entity's chunk index, 3.
    section->findChild<QToolButton*>(QStringLiteral("kb-file-kg-open-chunk-entity-m1"))->click();
    EXPECT_EQ(opened, 3);

    // A kind without items loses its heading entirely instead of showing a count of zero.
    section.reset(kgEvidenceSection({}, {relation}, actions));
    EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("kb-file-kg-entities-heading")), nullptr);
    EXPECT_NE(section->findChild<QLabel*>(QStringLiteral("kb-file-kg-relations-heading")), nullptr);
}

class KGFeedbackTest : public KnowledgeDetailTest {};

// Scripts the replies first and then walks the user's path: open the knowledge base, tap the file,
// confirm the entity, and later reject the relation. Each pumpUntil waits for a state to be
// reached, so the checks do not depend on timing.
TEST_F(KGFeedbackTest, AConfirmDisablesOnlyThatItemUntilTheNodeAgentAnswers)
{
    test::allowShownData({QStringLiteral("员工"), QStringLiteral("所有员工须遵守考勤制度"), QStringLiteral("考勤制度"), QStringLiteral("遵守")});
    // The progress stream gives one snapshot with all counts at zero and then ends.
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    kb::GetFileProcessingDetailResponse reply;
    reply.set_success(true);
    auto* file = reply.mutable_file();
    file->set_file_record_id("file-1");
    file->set_file_name("handbook.pdf");
    file->set_status(kb::FILE_STATUS_COMPLETED);
    auto* entity = reply.add_kg_entities();
    entity->set_entity_id("e1");
    entity->set_mention_id("m1");
    entity->set_surface_text("员工手册");
    entity->set_entity_type("Document");
    entity->set_chunk_index(1);
    entity->set_confidence(0.93);
    entity->mutable_source()->set_source_channel("local");
    entity->mutable_source()->set_engine("spacy");
    auto* relation = reply.add_kg_relations();
    relation->set_relation_id("r1");
    relation->set_subject_name("员工");
    relation->set_predicate("遵守");
    relation->set_object_name("考勤制度");
    relation->set_evidence_text("所有员工须遵守考勤制度。");
    relation->set_chunk_index(2);
    relation->set_confidence(0.71);
    // Queued before the file is tapped, so that the dialog's request finds its reply.
    sample.admin.getFileProcessingDetail.pushSuccess(reply);
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    // The tile can be looked up once the file area shows its list.
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    detail->fileList()->tileFor(QStringLiteral("file-1"))->tap();
    auto* dialog = shown<KBFileDetailDialog>(QStringLiteral("kb_file_detail_dialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->loading(); }));
    settle();
    ASSERT_NE(shown(QStringLiteral("kb-file-kg-evidence-section")), nullptr);

    // The gate holds the reply after the request has been recorded. Without it the answer could
    // arrive before the disabled buttons are checked.
    auto gate = std::make_shared<ReplyGate>();
    kb::SubmitKGQualityFeedbackResponse taken;
    taken.set_success(true);
    sample.admin.submitKGQualityFeedback.push(UnaryReply<kb::SubmitKGQualityFeedbackResponse>::success(taken, gate));
    click("kg-quality-feedback-confirm-entity-e1");
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.submitKGQualityFeedback.requests().size() == 1; }));
    EXPECT_TRUE(dialog->isFeedbackSubmitting(KGQualityFeedbackTargetKind::entity, QStringLiteral("e1")));
    EXPECT_FALSE(shown<QToolButton>(QStringLiteral("kg-quality-feedback-reject-entity-e1"))->isEnabled());
    // The relation's button stays enabled while the entity's verdict is pending.
    EXPECT_TRUE(shown<QToolButton>(QStringLiteral("kg-quality-feedback-reject-relation-r1"))->isEnabled());
    const kb::SubmitKGQualityFeedbackRequest sent = sample.admin.submitKGQualityFeedback.requests()[0];
    EXPECT_EQ(sent.target_id(), "e1");
    // A confirm is sent as score 1.0 with the reason "confirmed"; the reject of a relation further
    // down is sent as -1.0 with "wrong_relation".
    EXPECT_EQ(sent.score(), 1.0);
    EXPECT_EQ(sent.reason(), "confirmed");
    auto* body = shown<QScrollArea>(QStringLiteral("kb_file_detail_body"));
    ASSERT_NE(body, nullptr);
    // The body is scrolled to its end so that the picture shows the evidence, still with the reply
    // held back and the entity's buttons disabled.
    body->ensureWidgetVisible(shown(QStringLiteral("kb-file-kg-evidence-section")), 0, 0);
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_detail_kg_evidence.png")));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return feedbackSays(tr(QStringLiteral("kb.knowledge_graph.feedback_recorded"))); }));
    EXPECT_FALSE(dialog->isFeedbackSubmitting(KGQualityFeedbackTargetKind::entity, QStringLiteral("e1")));
    EXPECT_TRUE(shown<QToolButton>(QStringLiteral("kg-quality-feedback-reject-entity-e1"))->isEnabled());

    // A refused verdict: the public text only, and the item is enabled again.
    kb::SubmitKGQualityFeedbackResponse refused;
    // The call itself succeeds and the refusal is in the reply's body, so this covers a different
    // path from a failed call.
    refused.set_success(false);
    sample.admin.submitKGQualityFeedback.pushSuccess(refused);
    click("kg-quality-feedback-reject-relation-r1");
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.submitKGQualityFeedback.requests().size() == 2; }));
    EXPECT_EQ(sample.admin.submitKGQualityFeedback.requests()[1].reason(), "wrong_relation");
    EXPECT_EQ(sample.admin.submitKGQualityFeedback.requests()[1].score(), -1.0);
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isFeedbackSubmitting(KGQualityFeedbackTargetKind::relation, QStringLiteral("r1")); }));
    // The message is made with an empty error and compared as a prefix, so the check holds
    // whatever text follows it. All feedback events are searched, since the earlier success is
    // among them.
    bool failed = false;
    for (const AppFeedbackEvent& event : feedback)
        failed = failed || event.message.startsWith(tr(QStringLiteral("kb.knowledge_graph.feedback_failed"), std::nullopt, {{QStringLiteral("error"), QString()}}));
    EXPECT_TRUE(failed);
    dialog->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane::test
