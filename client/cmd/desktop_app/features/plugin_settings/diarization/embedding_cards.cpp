/*
 * Builds the two cards that show extracted voiceprints, and the small bar chart inside the first.
 * The result card copies the response's vector into one shared object, which both the chart and
 * the copy button then hold. The comparison card asks embeddingPairs for its rows and shows each
 * one in a tinted box, whose colours, icon and wording all follow the same match verdict. Both
 * cards are built once from their arguments and never refresh themselves; clicks are reported
 * through the callbacks passed in.
 */
#include "features/plugin_settings/diarization/embedding_cards.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr.h"
#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/i18n/tr_literal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace dz = brivanta::client::plugins::diarization;

EmbeddingBarPreview::EmbeddingBarPreview(std::shared_ptr<const std::vector<double>> vector, QWidget* parent)
    : QWidget(parent), vector_(std::move(vector))
{
    setObjectName(QStringLiteral("embedding_bar_preview"));
    setFixedHeight(60);
}

// Compares the pointers, not the numbers: a new object with equal values still repaints, while
// changing values inside the current object does not.
void EmbeddingBarPreview::setVector(std::shared_ptr<const std::vector<double>> vector)
{
    if (vector != vector_) {
        vector_ = std::move(vector);
        update();
    }
}

// Samples the vector by stride and scales each sample against the largest sampled magnitude. With
// 512 values the stride is 3, giving 171 samples; at width 342 each slot is 2 wide and its bar
// 1.6.
std::vector<QRectF> EmbeddingBarPreview::barsAt(double width) const
{
    std::vector<QRectF> bars;
    // This early return also keeps the loop below finite, since previewStride gives 0 for an empty
    // vector and the index would never advance.
    if (!vector_ || vector_->empty()) {
        return bars;
    }
    const std::vector<double>& values = *vector_;
    const int step = previewStride(values.size());
    std::vector<double> samples;
    for (std::size_t i = 0; i < values.size(); i += static_cast<std::size_t>(step)) {
        samples.push_back(values[i]);
    }
    // The peak is taken over the samples, not the whole vector, so the tallest bar drawn always
    // reaches full height even if a skipped value is larger. NaN is left out of the peak.
    double peak = 0;
    for (double v : samples) {
        if (!std::isnan(v)) {
            peak = std::max(peak, std::abs(v));
        }
    }
    // When every sample is zero or NaN, dividing by 1 gives flat bars instead of 0/0.
    if (peak == 0) {
        peak = 1;
    }
    // Half of the fixed height of 60 set in the constructor; paintEvent draws its centre line at
    // the same 30, so the three numbers must change together.
    const double mid = 30.0;
    const double slot = width / static_cast<double>(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // NaN becomes a bar of zero height rather than being dropped, which keeps bar k matched to
        // sample k.
        const double v = std::isnan(samples[k]) ? 0 : samples[k];
        const double extent = std::abs(v) / peak * mid;
        const double left = static_cast<double>(k) * slot;
        // Positive bars rise from the middle and negative ones hang below it. For a value at half
        // the peak the extent is 15: a positive bar spans 15 to 30, a negative one 30 to 45. The
        // remaining fifth of the slot is the gap.
        bars.emplace_back(left, v >= 0 ? mid - extent : mid, 0.8 * slot, extent);
    }
    return bars;
}

void EmbeddingBarPreview::paintEvent(QPaintEvent*)
{
    if (!vector_ || vector_->empty()) {
        return;
    }
    QPainter painter(this);
    const QColor base = themeOf(this).colorScheme.primary;
    const auto bars = barsAt(width());
    for (std::size_t k = 0; k < bars.size(); ++k) {
        QColor fill = base;
        // Bars carry no sign, so it is read back from the vector: bar k stands for element k times
        // the stride, the same stride barsAt used. Negative values are fainter. NaN fails the
        // comparison too, but its bar has no height.
        fill.setAlphaF((*vector_)[k * static_cast<std::size_t>(previewStride(vector_->size()))] >= 0 ? 0.6 : 0.3);
        painter.fillRect(bars[k], fill);
    }
    // Drawn last so that the centre line lies over the bars.
    QColor line = base;
    line.setAlphaF(0.2);
    painter.setPen(QPen(line, 0.5));
    painter.drawLine(QPointF(0, 30), QPointF(width(), 30));
}

namespace {

QWidget* figureRow(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 1, 0, 1});
    auto* name = themedLabel(label, sizeLook(12, 400, hintColor()));
    // A fixed label width makes the values of successive rows start at the same x; the value takes
    // the rest of the row.
    name->setFixedWidth(90);
    layout->addWidget(name);
    layout->addWidget(themedLabel(value, sizeLook(12, 600, onSurface())), 1);
    return row;
}

class VerdictBox : public QWidget {
public:
    explicit VerdictBox(bool match) : match_(match) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up on each paint rather than stored, so a repaint after a theme change picks up
        // the new colours.
        const StatusVisualTheme& status = statusVisual(this);
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8,
            match_ ? status.successSurface : status.warningSurface,
            BorderSide{match_ ? status.successBorder : status.warningBorder, 1});
    }

private:
    bool match_;
};

} // namespace

QWidget* embeddingResultCard(ProviderContainer& scope, const dz::ExtractEmbeddingResponse& response,
    std::function<void()> onCopied)
{
    // The copy lets the preview and the click handler outlive the response, which is only a
    // reference here.
    auto vector = std::make_shared<std::vector<double>>(response.embedding().begin(), response.embedding().end());
    auto* card = new SettingsCard(QStringLiteral("embedding_result_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("check_circle"), t("plugin_settings.diarization.result", "提取结果"));
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), t("plugin_settings.diarization.copy_vector", "复制 embedding 向量"),
        QStringLiteral("embedding_copy"));
    auto clipboard = scope.read(textClipboardProvider);
    // The button is the connection's context, so the handler goes away with it. It captures the
    // clipboard and the vector, not the scope or the card.
    QObject::connect(copy, &QToolButton::clicked, copy, [clipboard, vector, onCopied = std::move(onCopied)] {
        const QString text = embeddingCopyText(*vector);
        launchGuarded([clipboard, text, onCopied]() -> QCoro::Task<void> {
            co_await clipboard->writeText(text);
            // Reached only once the awaited write has finished, so the caller is not told of a
            // copy that is still under way.
            onCopied();
        });
    });
    header->addWidget(copy);
    card->addDivider();
    card->column()->addWidget(figureRow(QStringLiteral("Model"), QString::fromStdString(response.model_name())));
    card->column()->addWidget(figureRow(QStringLiteral("Dimensions"), QString::number(response.dimension())));
    card->column()->addWidget(figureRow(t("plugin_settings.diarization.duration", "耗时"), QString::number(response.processing_time_ms()) + QStringLiteral(" ms")));
    // Counted from the vector itself, whereas the Dimensions row repeats what the response
    // reports, so a difference between the two would show.
    card->column()->addWidget(figureRow(t("plugin_settings.diarization.vector_length", "向量长度"), QString::number(vector->size())));
    card->column()->addWidget(themedLabel(t("plugin_settings.diarization.vector_preview", "Embedding 向量预览"), sizeLook(12, 400, hintColor())));
    card->column()->addWidget(new EmbeddingBarPreview(vector));
    auto* values = themedLabel(leadingValuesText(*vector), sizeLook(11, 400, hintColor()), QStringLiteral("embedding_top_values"));
    QFont mono = values->font();
    mono.setFamily(QStringLiteral("monospace"));
    // The style hint lets Qt choose another fixed-width font where no family called monospace
    // exists.
    mono.setStyleHint(QFont::Monospace);
    values->setFont(mono);
    values->setWordWrap(true);
    card->column()->addWidget(values);
    return card;
}

// Reads the entries only while building; the labels end up in widget texts, so the vector need not
// outlive the call.
QWidget* embeddingComparisonCard(const std::vector<EmbeddingEntry>& entries, std::function<void()> onClear)
{
    auto* card = new SettingsCard(QStringLiteral("embedding_comparison_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("compare_arrows"), t("plugin_settings.diarization.compare", "声纹对比"));
    auto* clear = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清除")), QStringLiteral("embedding_clear"));
    setButtonGlyph(clear, QStringLiteral("clear_all"));
    QObject::connect(clear, &QPushButton::clicked, clear, [onClear = std::move(onClear)] { onClear(); });
    header->addWidget(clear);
    card->column()->addWidget(themedLabel(t("plugin_settings.diarization.compare_hint", "对比不同音频的声纹相似度（余弦相似度，越接近 1.0 表示越相似）"),
        sizeLook(12, 400, hintColor())));
    const auto pairs = embeddingPairs(entries);
    // Zero or one entry gives no pairs. The header with its clear button is already in place, so a
    // single voiceprint can still be cleared.
    if (pairs.empty()) {
        card->column()->addWidget(themedLabel(t("plugin_settings.diarization.compare_needs_two", "至少需要 2 个 embedding 才能进行对比"), sizeLook(12, 400, hintColor())));
        return card;
    }
    for (const EmbeddingPair& pair : pairs) {
        // The verdict uses the unrounded value: 0.75004 is a match although its text reads 0.7500,
        // and exactly 0.75 is not. NaN gets the different-speaker look.
        const bool match = isSameSpeaker(pair.similarity);
        auto* box = new VerdictBox(match);
        box->setObjectName(QStringLiteral("embedding_pair"));
        auto* row = rowLayout(box, {12, 8, 12, 8}, 10);
        // Captures the verdict by value because the colour is worked out later from whichever
        // theme is passed in. Icon and similarity line share it.
        const ColorFn tone = [match](const ThemeData& t) { return match ? statusVisualOf(t).success : statusVisualOf(t).warning; };
        row->addWidget(glyphLabel(match ? QStringLiteral("person") : QStringLiteral("group"), 20, tone));
        auto* texts = columnLayout(2);
        texts->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("plugin_settings.diarization.pair_title"),
                                               QStringLiteral("「{first}」↔「{second}」"),
                                               {{QStringLiteral("first"), entries[static_cast<std::size_t>(pair.first)].label},
                                                {QStringLiteral("second"), entries[static_cast<std::size_t>(pair.second)].label}}),
            1, sizeLook(13, 600, onSurface()), QStringLiteral("embedding_pair_title")));
        texts->addWidget(themedLabel(match ? tolvane::tr(QStringLiteral("plugin_settings.diarization.similar_same"), QStringLiteral("相似度: {value} (可能同一人)"),
                          {{QStringLiteral("value"), similarityText(pair.similarity)}})
                    : tolvane::tr(QStringLiteral("plugin_settings.diarization.similar_different"),
                          QStringLiteral("相似度: {value} (可能不同人)"), {{QStringLiteral("value"), similarityText(pair.similarity)}}),
            sizeLook(12, 500, tone), QStringLiteral("embedding_pair_similarity")));
        row->addLayout(texts, 1);
        card->column()->addWidget(box);
    }
    return card;
}

} // namespace tolvane
