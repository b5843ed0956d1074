#pragma once

// One visual hit: its thumbnail (kept at the asset's aspect ratio, loaded under the panel's
// scope) beside or above its knowledge base, file, page, cosine and matched region. The card is
// named "visual_asset_<knowledge base>_<asset>".

#include "features/knowledge/data/visual/visual_records.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace tolvane {

class ProviderContainer;

QString visualAssetKey(const std::string& knowledgeBaseId, const std::string& assetId);

class VisualPreview : public QWidget {
    Q_OBJECT
public:
    VisualPreview(ProviderContainer& scope, VisualAuthority authority, VisualHit hit, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    ProviderContainer& scope_;
    VisualAuthority authority_;
    VisualHit hit_;
    QImage image_;
    std::optional<QByteArray> decodedFrom_;  // the bytes image_ shows or is being decoded from
    QWidget* retry_ = nullptr;
    QWidget* spinner_ = nullptr;
    bool broken_ = false;
};

class VisualResultCard : public QWidget {
    Q_OBJECT
public:
    VisualResultCard(ProviderContainer& scope, const VisualHit& hit, const VisualAuthority& authority,
        std::optional<QString> knowledgeBaseName, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBoxLayout* layout_;
};

} // namespace tolvane
