/*
 * Fills a fake classifier with a fixed set of demo answers. Each reply message is built completely
 * and then set as the fallback of its method. The replies are constant, so submitting, removing or
 * voting does not change what the listings show afterwards.
 */
#include "testing/fake_classifier/sample_classifier.h"

namespace tolvane::test {

namespace {

// The repeated field owns the added node. Labels all get level 1, so the sample has no nested
// categories.
void addLabel(google::protobuf::RepeatedPtrField<fake_fc::LabelNode>* labels, const char* code, const char* name)
{
    auto* label = labels->Add();
    label->set_code(code);
    label->set_name(name);
    label->set_level(1);
}

// Shared by both categories and the review item, so they all name the same embedding model.
void setModel(fake_fc::EmbeddingModelRef* model)
{
    model->set_provider_id("local-e5");
    model->set_model_id("intfloat/multilingual-e5-base");
    model->set_display_name("本地 E5 - multilingual-e5-base");
    model->set_dimension(768);
}

} // namespace

void useSampleClassifier(FakeClassifierService& classifier)
{
    fake_fc::ListMyCategoriesResponse mine;
    auto* finance = mine.add_categories();
    addLabel(finance->mutable_labels(), "5b1f0c1e-8d1a-4c59-9a1e-6f1d2f3a0001", "财经");
    addLabel(finance->mutable_labels(), "5b1f0c1e-8d1a-4c59-9a1e-6f1d2f3a0002", "股市");
    finance->add_sample_texts("沪深两市今日小幅高开，成交额较昨日放大。");
    finance->add_sample_texts("央行宣布下调存款准备金率。");
    setModel(finance->mutable_embedding_model());
    // Only this category is marked shared; the sports one keeps the default false, which gives the
    // demo one of each.
    finance->set_shared(true);
    auto* sport = mine.add_categories();
    addLabel(sport->mutable_labels(), "5b1f0c1e-8d1a-4c59-9a1e-6f1d2f3a0003", "体育");
    sport->add_sample_texts("主队在加时赛中绝杀对手。");
    setModel(sport->mutable_embedding_model());
    classifier.ListMyCategoriesReplies.setFallback(UnaryReply<fake_fc::ListMyCategoriesResponse>::success(mine));

    fake_fc::ReviewItemInfo review;
    review.set_review_id("review-demo-1");
    review.set_submitter_name("林晓");
    addLabel(review.mutable_labels(), "5b1f0c1e-8d1a-4c59-9a1e-6f1d2f3a0010", "人工智能");
    review.add_sample_texts("大模型在代码生成任务上的表现持续提升。");
    review.add_sample_texts("研究团队发布了新的多模态数据集。");
    setModel(review.mutable_embedding_model());
    review.mutable_created_at()->set_seconds(1709622540); // 2024-03-05 07:09 UTC
    // The review must be complete by this point, because the list and the single lookup each take
    // a copy of it. A field set later would be missing from both.
    fake_fc::ListReviewItemsResponse reviews;
    *reviews.add_items() = review;
    classifier.ListReviewItemsReplies.setFallback(UnaryReply<fake_fc::ListReviewItemsResponse>::success(reviews));
    // The same item comes back whatever id the request names.
    fake_fc::GetReviewItemResponse single;
    *single.mutable_item() = review;
    classifier.GetReviewItemReplies.setFallback(UnaryReply<fake_fc::GetReviewItemResponse>::success(single));

    fake_fc::SubmitCategoryResponse submitted;
    submitted.set_success(true);
    classifier.SubmitCategoryReplies.setFallback(UnaryReply<fake_fc::SubmitCategoryResponse>::success(submitted));
    fake_fc::RemoveCategoryResponse removed;
    removed.set_success(true);
    // A fixed count: it stays 1 even for a category that does not exist, and both sample
    // categories remain listed.
    removed.set_removed_count(1);
    classifier.RemoveCategoryReplies.setFallback(UnaryReply<fake_fc::RemoveCategoryResponse>::success(removed));
    fake_fc::VoteReviewResponse voted;
    voted.set_accepted(true);
    classifier.VoteReviewReplies.setFallback(UnaryReply<fake_fc::VoteReviewResponse>::success(voted));
}

} // namespace tolvane::test
