/*
 * Sets up the fake visual service with kept configurations, one fixed search result and previews
 * drawn on demand. The search handler returns two hits whose locators carry asset ids, and the
 * preview handler uses such an id to choose the picture. One model identity is shared by
 * configurations, search replies and hit locators, so the app sees them as belonging to the same
 * model.
 */
#include "testing/fake_search/sample_visual_search.h"

#include "testing/fake_knowledge/sample_knowledge.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace tolvane::test {

namespace {

constexpr const char* kVisualBase = "kb-handbook";

// Built afresh on each call with the same values, so identities from separate replies compare
// equal. Changing a field here changes it in configurations and search replies alike.
kb::VisualSpaceIdentity sampleIdentity()
{
    kb::VisualSpaceIdentity id;
    id.set_key("builtin-clip-demo");
    id.set_model_id("clip-demo");
    id.set_model_revision("1");
    id.set_assets_sha256(std::string(32, 'a'));
    id.set_image_preprocessing_revision("1");
    id.set_image_preprocessing_sha256(std::string(32, 'b'));
    id.set_text_preprocessing_revision("1");
    id.set_text_preprocessing_sha256(std::string(32, 'c'));
    id.set_dimension(512);
    id.set_normalization(kb::VISUAL_NORMALIZATION_L2);
    id.set_metric(kb::VISUAL_METRIC_COSINE);
    return id;
}

kb::VisualSearchHit sampleHit(const char* asset, const char* file, int page, double cosine)
{
    kb::VisualSearchHit hit;
    auto* locator = hit.mutable_locator();
    locator->set_knowledge_base_id(kVisualBase);
    locator->set_file_record_id(std::string("file-") + asset);
    locator->set_asset_id(asset);
    locator->set_source_sha256(std::string("sha-") + asset);
    locator->set_generation("g1");
    locator->set_model_key(sampleIdentity().key());
    hit.set_file_name(file);
    hit.set_page(page);
    hit.set_width(320);
    hit.set_height(200);
    hit.mutable_bounds()->set_x(40);
    // The bounds lie within the 320 by 200 picture and repeat the rectangle of the ellipse in
    // sampleJpeg, so a highlight drawn from them lands on the dark shape. Change both together.
    hit.mutable_bounds()->set_y(30);
    hit.mutable_bounds()->set_width(120);
    hit.mutable_bounds()->set_height(90);
    hit.set_cosine(cosine);
    return hit;
}

std::string sampleJpeg(const std::string& asset)
{
    QImage image(320, 200, QImage::Format_RGB32);
    // Only asset-1 gets the first background; any other id, known or not, gets the second, so a
    // preview request is answered with a picture either way.
    image.fill(asset == "asset-1" ? QColor(0x90, 0xCA, 0xF9) : QColor(0xFF, 0xCC, 0x80));
    QPainter painter(&image);
    painter.setBrush(QColor(0x42, 0x42, 0x42));
    painter.drawEllipse(QRect(40, 30, 120, 90));
    // Painting has to end before the image is saved, so that the painter no longer holds it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes.toStdString();
}

} // namespace

void serveSampleVisualSearch(FakeKnowledgeVisualService& visual)
{
    // Every knowledge base is on until a save switches it off; what is saved is read back.
    serveKeptVisualConfigurations(visual, true, sampleIdentity());
    // The request is ignored, so text and image searches give the same two hits, best cosine
    // first.
    visual.search.answerWith([](const kb::VisualSearchRequest&, kb::VisualSearchResponse* reply) {
        reply->set_success(true);
        *reply->mutable_identity() = sampleIdentity();
        *reply->add_hits() = sampleHit("asset-1", "员工手册2024.pdf", 3, 0.83125);
        *reply->add_hits() = sampleHit("asset-2", "office-map.png", 0, 0.61);
        return grpc::Status::OK;
    });
    visual.getPreview.answerWith([](const kb::VisualPreviewRequest& request, kb::VisualPreviewResponse* reply) {
        reply->set_success(true);
        // The asset id comes back from the locator of a hit, which is how the thumbnail matches
        // the result it was requested for.
        reply->set_jpeg(sampleJpeg(request.locator().asset_id()));
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
