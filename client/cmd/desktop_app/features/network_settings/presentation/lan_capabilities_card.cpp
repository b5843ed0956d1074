/*
 * Builds a card with a heading and four capability lines, then shows or hides those lines as the
 * LAN channel's state changes. The constructor makes every line up front and keeps its widget in
 * lines_, then hands the starting flags to setCapabilities, which later callers use too. Labels,
 * line widgets and flags are matched by index alone, so their order has to stay the same in both
 * methods. The card hides itself when no flag is on.
 */
#include "features/network_settings/presentation/lan_capabilities_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kDescriptionOpacity = 0.7;

// Text for one line, needed only while the constructor builds the labels; afterwards just the line
// widgets are kept.
struct Item {
    QString glyph;
    QString label;
    QString description;
};

} // namespace

LanCapabilitiesCard::LanCapabilitiesCard(Capabilities capabilities, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_capabilities_card"));
    // The order is file sharing, compute, knowledge search, asset sync, as in the on array of
    // setCapabilities. The loop below runs to lines_.size(), which is 4, so a shorter table would
    // be read past its end.
    const Item items[] = {
        {QStringLiteral("folder_shared"), tolvane::tr(QStringLiteral("lan.capability.file_sharing"), QStringLiteral("文件共享")),
            tolvane::tr(QStringLiteral("lan.capability.file_sharing_detail"), QStringLiteral("远端目录浏览与文件传输"))},
        {QStringLiteral("memory"), tolvane::tr(QStringLiteral("lan.capability.compute"), QStringLiteral("模型算力")),
            tolvane::tr(QStringLiteral("lan.embedding_llm_inference"), QStringLiteral("Embedding / LLM 推理"))},
        {QStringLiteral("search"), tolvane::tr(QStringLiteral("lan.capability.kb_search"), QStringLiteral("知识检索")),
            tolvane::tr(QStringLiteral("lan.kb_retrieval_desc"), QStringLiteral("远端节点可检索已启用网络共享的知识库"))},
        {QStringLiteral("sync"),
            tolvane::tr(QStringLiteral("lan.capability.analysis_asset_sync"), QStringLiteral("分析资产同步")),
            tolvane::tr(QStringLiteral("lan.capability.analysis_asset_sync_detail"), QStringLiteral("词典、实体、关系与依存规则资产"))},
    };
    auto* outer = columnLayout(this, {16, 8, 16, 8});
    // A card inside the settings card, in the low container surface other nested cards take; the
    // highest one is a grey block on the section's tinted card.
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {12, 10, 12, 10}, 8);
    const ColorFn primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    auto* head = rowLayout(8);
    head->addWidget(glyphLabel(QStringLiteral("hub"), 18, primary));
    head->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("lan.capabilities_on_channel"), QStringLiteral("LAN 通道上的能力")), 1,
                        sizeLook(13, QFont::Bold, onSurface())),
        1);
    column->addLayout(head);
    for (size_t index = 0; index < lines_.size(); ++index) {
        const Item& item = items[index];
        auto* line = new QWidget;
        auto* row = rowLayout(line, {0, 0, 0, 0}, 10);
        row->addWidget(glyphLabel(item.glyph, 18, primary), 0, Qt::AlignTop);
        auto* texts = columnLayout(2);
        texts->addWidget(themedElidedLabel(item.label, 1, sizeLook(13, QFont::DemiBold, onSurface())));
        texts->addWidget(themedElidedLabel(item.description, 2, sizeLook(12, QFont::Normal, onSurfaceVariant(), kDescriptionOpacity)));
        row->addLayout(texts, 1);
        column->addWidget(line);
        // By now the line sits in the card's layout and so has a parent; setCapabilities can call
        // setVisible(true) on it without opening a separate window.
        lines_[index] = line;
    }
    setCapabilities(capabilities);
}

void LanCapabilitiesCard::setCapabilities(Capabilities capabilities)
{
    const bool on[] = {capabilities.fileSharing, capabilities.shareCompute, capabilities.shareKnowledge,
        capabilities.shareAnalysisAssetSync};
    items_ = 0;
    for (size_t index = 0; index < lines_.size(); ++index) {
        lines_[index]->setVisible(on[index]);
        items_ += on[index] ? 1 : 0;
    }
    // Shown only in its place: a widget without a parent would be a window of its own.
    if (items_ == 0) {
        // An explicit hide also holds when the parent is shown later, so an empty card stays out
        // of sight until a call with a flag on.
        hide();
    } else if (parentWidget() != nullptr) {
        show();
    }
}

} // namespace tolvane
