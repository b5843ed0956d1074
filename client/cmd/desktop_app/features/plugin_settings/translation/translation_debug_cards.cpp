/*
 * Builds the cards for models, a translation, a language detection and the history. Each function
 * returns a new, parentless widget filled once from its arguments; nothing here updates a card
 * later, so a change of data means building a new one. User actions leave through the callbacks or
 * through a copy to the clipboard. The items share one look: box wraps a layout in a painted,
 * rounded frame, and softBox offers the same for a single widget. Colours are passed as functions
 * of the theme, not as values.
 */
#include "features/plugin_settings/translation/translation_debug_cards.h"

#include "features/plugin_settings/frame/copy_text.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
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

namespace tp = brivanta::client::plugins::translation;

namespace {

// Returns a function instead of a colour, so the success tone is looked up in whichever theme is
// in force when it is applied.
ColorFn success()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// A rounded frame painted behind its layout. The colour functions run at each paint, so a repaint
// after a theme change needs no further state.
class Box : public QWidget {
public:
    Box(ColorFn fill, double opacity, ColorFn border) : fill_(std::move(fill)), opacity_(opacity), border_(std::move(border)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        QColor fill = fill_(theme);
        // The opacity scales the alpha the theme colour already has: a colour at 0.5 with opacity
        // 0.3 is painted at 0.15.
        fill.setAlphaF(fill.alphaF() * opacity_);
        BorderSide side;
        // The border function may be empty; calling an empty one would throw, hence the test. The
        // side then keeps its default value.
        if (border_) {
            side = BorderSide{border_(theme), 1};
        }
        // The rectangle is pulled in by half a pixel on each side, so a line one pixel wide,
        // centred on the edge, lies inside the widget and is not clipped.
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, fill, side);
    }

private:
    ColorFn fill_;
    double opacity_;
    ColorFn border_;
};

// Takes over a layout that is not yet set on a widget; setLayout makes the frame the parent of the
// widgets in it. The key becomes the object name, and an empty key leaves the name unset.
QWidget* box(QLayout* content, const QString& key, ColorFn fill = {}, double opacity = 0.3, ColorFn border = {})
{
    // The opacity counts only for the default fill. A caller's own fill is painted with factor
    // 1.0, whatever is passed for opacity.
    auto* frame = new Box(fill ? fill : [](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; },
        fill ? 1.0 : opacity, border);
    if (!key.isEmpty()) {
        frame->setObjectName(key);
    }
    content->setContentsMargins(10, 8, 10, 8);
    frame->setLayout(content);
    return frame;
}

// A label and value line. The label has a fixed width of 110 pixels, so the values of successive
// rows start at the same place, and a longer label is elided.
QWidget* infoRow(const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 2, 0, 2});
    auto* name = themedElidedLabel(label, 1, sizeLook(12, 400, hintColor()));
    name->setFixedWidth(110);
    layout->addWidget(name);
    layout->addWidget(themedLabel(value, sizeLook(12, 600, onSurface()), key), 1);
    return row;
}

// The filled share of a detection candidate over the divider colour.
class Bar : public QWidget {
public:
    // The share is expected in the range 0 to 1 and is not checked here; the caller clamps it. At
    // 80 pixels wide, a share of 0.25 fills 20 pixels.
    Bar(double share, ColorFn tone) : share_(share), tone_(std::move(tone)) { setFixedSize(80, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor track = themeOf(this).colorScheme.outlineVariant;
        track.setAlphaF(0.3);
        // The track is painted over the full width first and the filled part on top of it. A
        // radius of 2 on a height of 4 gives fully rounded ends.
        paintRoundedBox(painter, QRectF(rect()), 2, track);
        paintRoundedBox(painter, QRectF(0, 0, width() * share_, height()), 2, tone_(themeOf(this)));
    }

private:
    double share_;
    ColorFn tone_;
};

} // namespace

// Puts the widget into a layout of its own, since box works on layouts; the returned frame then
// owns it.
QWidget* softBox(QWidget* content, const QString& key)
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(content);
    return box(layout, key);
}

// Three states: while loading, a progress indicator replaces the refresh button and models already
// known stay listed; with no models and no load running, a hint is shown; otherwise there is one
// row for each model. onRefresh must hold a function, because a click calls it untested.
QWidget* modelsInfoCard(const std::vector<tp::TranslationModelInfo>& models, bool loading, std::function<void()> onRefresh)
{
    auto* card = new SettingsCard(QStringLiteral("translation_models_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("model_training"), t("plugin_settings.translation.available_models", "可用翻译模型"));
    if (loading) {
        header->addWidget(new CircularProgress(16, 2, QColor()));
    } else {
        auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
            QStringLiteral("translation_models_refresh"));
        QObject::connect(refresh, &QToolButton::clicked, refresh, [onRefresh = std::move(onRefresh)] { onRefresh(); });
        header->addWidget(refresh);
    }
    // An empty list during a load passes this test and the loop below adds nothing, so the card
    // shows just its header. That avoids announcing "no models" before the answer is there.
    if (models.empty() && !loading) {
        card->column()->addWidget(themedLabel(t("plugin_settings.no_models", "暂无可用模型（插件可能未连接或未安装模型）"),
            sizeLook(12, 400, hintColor()), QStringLiteral("translation_models_empty")));
        return card;
    }
    for (const auto& model : models) {
        auto* row = rowLayout(10);
        row->addWidget(glyphLabel(QStringLiteral("translate"), 18, hintColor()), 0, Qt::AlignTop);
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(QString::fromStdString(model.definition().display_name()), sizeLook(13, 600, onSurface())));
        texts->addWidget(themedElidedLabel(QString::fromStdString(model.definition().description()), 2,
            sizeLook(11, 400, hintColor())));
        row->addLayout(texts, 1);
        auto* side = columnLayout(2);
        auto* size = themedLabel(QString::fromStdString(model.definition().parameter_size_label()),
            sizeLook(10, 700, schemeColorOf(&ColorScheme::primary)));
        size->setAlignment(Qt::AlignRight);
        side->addWidget(size);
        auto* count = themedLabel(tolvane::tr(QStringLiteral("plugin_settings.translation.language_count"), QStringLiteral("{count} 语言"),
                                   {{QStringLiteral("count"), model.supported_language_count()}}),
            sizeLook(10, 400, hintColor()));
        count->setAlignment(Qt::AlignRight);
        side->addWidget(count);
        // The detection mark is added only for models that support it; for the others the right
        // column ends with the language count.
        if (model.supports_auto_detect()) {
            auto* detect = themedLabel(QStringLiteral("Auto detect"), sizeLook(9, 400, success()));
            detect->setAlignment(Qt::AlignRight);
            side->addWidget(detect);
        }
        row->addLayout(side);
        card->column()->addWidget(box(row, QStringLiteral("translation_model_item")));
    }
    return card;
}

// The card keeps no reference to the response, since its texts are copied. It does keep the
// address of scope for the copy button, so the container must outlive the card.
QWidget* translateResultCard(ProviderContainer& scope, const tp::TranslateResponse& response)
{
    auto* card = new SettingsCard(QStringLiteral("translation_result_card"));
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("check_circle"), 20, success()));
    header->addWidget(themedLabel(t("plugin_settings.translation.result", "翻译结果"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    const QString translated = QString::fromStdString(response.translated_text());
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), t("plugin_settings.translation.copy", "复制译文"),
        QStringLiteral("translation_result_copy"));
    ProviderContainer* where = &scope;
    // The button is also the context object, so the connection ends with it. The lambda owns its
    // copy of the text and can run long after the response is gone.
    QObject::connect(copy, &QToolButton::clicked, copy,
        [where, translated] { copyTextWithNotice(*where, translated, tolvane::tr(QStringLiteral("common.copied_to_clipboard"), QStringLiteral("已复制到剪贴板"))); });
    header->addWidget(copy);
    card->column()->addLayout(header);
    card->addDivider();
    auto* text = themedLabel(translated, sizeLook(14, 400, onSurface()), QStringLiteral("translation_result_text"));
    text->setWordWrap(true);
    // The text can be selected with the mouse, so a part of it can be copied too; the button
    // copies the whole.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->column()->addWidget(softBox(text));
    // The row appears only if the response names a detected language; an empty field would
    // otherwise give a label without a value.
    if (!response.detected_source_language().empty()) {
        card->column()->addWidget(infoRow(t("plugin_settings.translation.detected_source", "检测到的源语言"),
            QString::fromStdString(response.detected_source_language()), QStringLiteral("translation_result_detected")));
    }
    card->column()->addWidget(infoRow(t("plugin_settings.processing_time", "处理时间"),
        QString::number(response.processing_time_ms()) + QStringLiteral(" ms"), QStringLiteral("translation_result_time")));
    return card;
}

// One row for each candidate, in the order of the response. isConfidentDetection decides the row's
// whole look: glyph, tone, and the frame's fill and border.
QWidget* detectResultCard(const tp::DetectLanguageResponse& response)
{
    auto* card = new SettingsCard(QStringLiteral("translation_detect_card"));
    card->addHeader(QStringLiteral("language"), t("plugin_settings.translation.detection", "语言检测结果"));
    card->addDivider();
    if (response.detected_languages().empty()) {
        card->column()->addWidget(themedLabel(t("plugin_settings.translation.none_detected", "未检测到语言"), sizeLook(13, 400, hintColor()),
            QStringLiteral("translation_detect_empty")));
        return card;
    }
    for (const auto& candidate : response.detected_languages()) {
        const double confidence = candidate.confidence();
        const bool confident = isConfidentDetection(confidence);
        // The same tone colours the glyph, the percentage and the bar, so the three cannot
        // disagree.
        const ColorFn tone = confident ? success() : hintColor();
        auto* row = rowLayout(10);
        row->addWidget(glyphLabel(confident ? QStringLiteral("check") : QStringLiteral("help_outline"), 18, tone));
        auto* texts = columnLayout(2);
        const QString code = QString::fromStdString(candidate.language_code());
        const QString name = QString::fromStdString(candidate.name());
        texts->addWidget(themedLabel(code, sizeLook(13, 600, onSurface())));
        // The name is shown only if it adds something: a candidate whose name is missing or equals
        // its code gets a single line.
        if (!name.isEmpty() && name != code) {
            texts->addWidget(themedLabel(name, sizeLook(11, 400, hintColor())));
        }
        row->addLayout(texts, 1);
        auto* side = new QVBoxLayout;
        auto* percent = themedLabel(confidencePercent(confidence), sizeLook(12, 700, tone), QStringLiteral("translation_detect_percent"));
        percent->setAlignment(Qt::AlignRight);
        side->addWidget(percent);
        // NaN is tested first because std::clamp compares, and comparisons with NaN are false, so
        // it would come back as NaN and reach the bar's width. Other values are limited: 1.2
        // becomes 1.0, -0.1 becomes 0.0, and 0.5 fills 40 of the 80 pixels.
        const double share = std::isnan(confidence) ? 0.0 : std::clamp(confidence, 0.0, 1.0);
        side->addWidget(new Bar(share, tone));
        row->addLayout(side);
        // A confident candidate gets the success surface and a border; the others fall back to
        // box's default fill without a border.
        card->column()->addWidget(confident
                ? box(row, QStringLiteral("translation_detect_item"),
                      [](const ThemeData& t) { return statusVisualOf(t).successSurface; }, 1.0,
                      [](const ThemeData& t) { return statusVisualOf(t).successBorder; })
                : box(row, QStringLiteral("translation_detect_item")));
    }
    return card;
}

// Lists the entries that historyWindow picks, while the number in the header counts the whole
// history, so it can exceed the rows shown. As in the result card, scope must outlive the card,
// and onClear must hold a function.
QWidget* translationHistoryCard(ProviderContainer& scope, const std::vector<TranslationHistoryEntry>& history,
    std::function<void()> onClear)
{
    auto* card = new SettingsCard(QStringLiteral("translation_history_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("history"), t("plugin_settings.translation.history", "翻译历史"));
    // Inserted at index 2 instead of appended, so the total's place is fixed by position; the
    // clear button is appended after it at the end of the header.
    header->insertWidget(2, themedLabel(QString::number(history.size()), sizeLook(11, 700, schemeColorOf(&ColorScheme::primary)),
                                QStringLiteral("translation_history_total")));
    auto* clear = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清除")), QStringLiteral("translation_history_clear"));
    setButtonGlyph(clear, QStringLiteral("clear_all"));
    QObject::connect(clear, &QPushButton::clicked, clear, [onClear = std::move(onClear)] { onClear(); });
    header->addWidget(clear);
    ProviderContainer* where = &scope;
    for (const TranslationHistoryEntry& entry : historyWindow(history)) {
        auto* column = columnLayout(2);
        auto* top = new QHBoxLayout;
        top->addWidget(themedLabel(historyLanguagePair(entry), sizeLook(10, 600, schemeColorOf(&ColorScheme::primary)),
                           QStringLiteral("translation_history_pair")),
            1);
        top->addWidget(themedLabel(QString::number(entry.processingTimeMs) + QStringLiteral("ms  ") + historyTime(entry.timestamp),
            sizeLook(10, 400, hintColor())));
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), QString(),
            QStringLiteral("translation_history_copy"));
        // The click comes after the loop has ended, so the lambda needs its own copy of the text
        // instead of a reference to the entry.
        const QString translated = entry.translatedText;
        QObject::connect(copy, &QToolButton::clicked, copy, [where, translated] {
            copyTextWithNotice(*where, translated, tolvane::tr(QStringLiteral("plugin_manager.translation.copied"), QStringLiteral("已复制译文")));
        });
        top->addWidget(copy);
        column->addLayout(top);
        column->addWidget(themedElidedLabel(entry.sourceText, 1, sizeLook(11, 400, hintColor())));
        column->addWidget(themedElidedLabel(entry.translatedText, 2, sizeLook(12, 500, onSurface())));
        card->column()->addWidget(box(column, QStringLiteral("translation_history_item")));
    }
    // historyOverflowHint is given the full size, not the number of rows drawn. An empty string
    // from it means there is nothing to say, and no label is added.
    const QString hint = historyOverflowHint(history.size());
    if (!hint.isEmpty()) {
        card->column()->addWidget(themedLabel(hint, sizeLook(11, 400, hintColor()), QStringLiteral("translation_history_hint")));
    }
    return card;
}

} // namespace tolvane
