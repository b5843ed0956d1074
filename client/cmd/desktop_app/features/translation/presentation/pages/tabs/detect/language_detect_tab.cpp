/*
 * Builds a page with a text editor on one side and detection results on the other, both backed by
 * languageDetectProvider. Edits and the detect button go to the notifier, and its changes come
 * back through one subscription that calls render(). The editor and buttons are made once and only
 * adjusted, while the result panel is emptied and built again on each render. Nothing outside
 * renderResults() may therefore keep a pointer to a result widget.
 */
#include "features/translation/presentation/pages/tabs/detect/language_detect_tab.h"

#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/state/translation_providers/language_detect_notifier.h"
#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kPadding = 16;
constexpr int kNameWidth = 96;

// A language the app knows reads in the chosen language, whatever the detector called it.
QString shownLanguageName(const DetectedLanguageResult& result)
{
    // The code forms the translation key, so "fr" looks up "translation.language_name.fr", and the
    // detector's own name is handed over as the fallback text.
    return tolvane::tr(QStringLiteral("translation.language_name.") + result.code, result.name);
}

QString percent(double confidence)
{
    return formatPercent(confidence, 1);
}

// A rounded bar filled to `share` (0 to 1) in the primary or secondary colour.
class ConfidenceTrack : public QWidget {
public:
    // Clamping keeps the fill inside the track: a share of 1.2 draws a full bar and a negative one
    // draws none.
    ConfidenceTrack(double share, bool first) : share_(std::clamp(share, 0.0, 1.0)), first_(first)
    {
        setFixedHeight(8);
        setMinimumWidth(60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The scheme is looked up at paint time and not stored, so a repaint after a theme change
        // picks up the new colours.
        const auto& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.surfaceContainerHighest);
        // The radius of 4 is half the fixed height of 8, which makes the ends full half circles.
        // Change the two together.
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setBrush(first_ ? scheme.primary : scheme.secondary);
        // The fill is painted over the full track, from the left edge: a widget 200 pixels wide
        // with a share of 0.25 gets a fill 50 pixels wide.
        painter.drawRoundedRect(QRectF(0, 0, width() * share_, height()), 4, 4);
    }

private:
    double share_;
    bool first_;
};

} // namespace

// Creates the widgets, then the connections, then the subscription. render() uses the clear
// button, the detect button, the error slot and the result layout without null checks, so all of
// them must exist before it first runs.
LanguageDetectTab::LanguageDetectTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_detect_tab"));
    auto* input = new QWidget;
    auto* column = columnLayout(input, {kPadding, kPadding, kPadding, kPadding});
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.input_text"), QStringLiteral("输入文本")),
                          styleLook(&TextTheme::titleSmall, onSurface())),
        1);
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清除")), QStringLiteral("translation_detect_clear"));
    // The member is a plain QWidget, which is enough to show and hide it. The local pointer keeps
    // the button type that the clicked connection below needs.
    clear_ = clear;
    auto* paste = appIconButton(IconButtonVariant::standard, QStringLiteral("content_paste"),
        tolvane::tr(QStringLiteral("translation.paste"), QStringLiteral("粘贴")), QStringLiteral("translation_detect_paste"));
    header->addWidget(clear);
    header->addWidget(paste);
    column->addLayout(header);
    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("translation_detect_input"));
    field_->setPlaceholderText(tolvane::tr(QStringLiteral("translation.detect_hint"),
        QStringLiteral("输入要检测语言的文本，建议至少 20 个字符以提高准确性…")));
    // Restores the text held by the notifier, so a newly built tab continues where the state
    // stands. This happens before textChanged is connected, so the restored text isn't written
    // back as if it were an edit.
    field_->setPlainText(scope_.read(languageDetectProvider).state().inputText);
    applyTranslationInputLook(field_);
    column->addWidget(field_, 1);
    detect_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("translation.detect_language"), QStringLiteral("检测语言")),
        QStringLiteral("translation_detect_button"));
    setButtonIcon(detect_, AppIcon::search);
    column->addWidget(detect_);
    errorSlot_ = new QVBoxLayout;
    column->addLayout(errorSlot_);

    auto* resultPanel = new QWidget;
    results_ = columnLayout(resultPanel, {kPadding, kPadding, kPadding, kPadding}, 8);

    // The layout is kept because resizeEvent() turns it. The stretch factors 4 and 6 share out the
    // space in either direction: of 1000 free pixels, about 400 go to the input and 600 to the
    // results, as far as minimum sizes allow.
    root_ = rowLayout(this, {0, 0, 0, 0});
    root_->addWidget(input, 4);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    root_->addWidget(divider);
    root_->addWidget(resultPanel, 6);

    // This is the one path from the editor to the state. The clear and paste buttons change the
    // field rather than the notifier, so their edits arrive here as well.
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        scope_.read(languageDetectProvider).setInputText(field_->toPlainText());
    });
    connect(clear, &QToolButton::clicked, this, [this] { field_->clear(); });
    connect(paste, &QToolButton::clicked, this, [this] {
        const QString text = QGuiApplication::clipboard()->text();
        // A clipboard without text, for example one that holds only an image, leaves the current
        // input alone. Otherwise the pasted text replaces the whole input instead of going in at
        // the cursor.
        if (!text.isEmpty()) {
            field_->setPlainText(text);
        }
    });
    connect(detect_, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(languageDetectProvider).detect()); });
    watch_ = scope_.listen(languageDetectProvider, this, [this] { render(); });
    // The first pass is called directly, so results, an error or a running detection already in
    // the state show without waiting for a change.
    render();
}

void LanguageDetectTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a width of 900 the panels stand side by side; at 899 the results move below the input.
    // The event's size is the new one, so the switch takes effect within the same resize.
    root_->setDirection(event->size().width() >= 900 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void LanguageDetectTab::render()
{
    const LanguageDetectState& state = scope_.read(languageDetectProvider).state();
    // Visibility follows the editor's own text, but it is refreshed only when render() runs.
    clear_->setVisible(!field_->toPlainText().isEmpty());
    detect_->setEnabled(!state.isDetecting);
    const QString error = state.errorMessage.value_or(QString());
    // The error bar is replaced only when its text changes, so other state changes leave a visible
    // bar in place. A missing message and an empty one count as the same, and both remove the bar.
    if (error != shownError_) {
        shownError_ = error;
        clearLayout(errorSlot_);
        if (!error.isEmpty()) {
            errorSlot_->addWidget(translationErrorBar(error, QStringLiteral("translation_detect_error")));
        }
    }
    renderResults();
}

void LanguageDetectTab::renderResults()
{
    const LanguageDetectState& state = scope_.read(languageDetectProvider).state();
    clearLayout(results_);
    // A running detection comes before any results still in the state, so old candidates make way
    // for the spinner. The stretches above and below centre it vertically.
    if (state.isDetecting) {
        results_->addStretch(1);
        results_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        results_->addStretch(1);
        return;
    }
    if (state.results.isEmpty()) {
        results_->addStretch(1);
        results_->addWidget(glyphLabel(QStringLiteral("language"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
        addAlignedText(results_, themedLabel(tolvane::tr(QStringLiteral("translation.detect_results_placeholder"), QStringLiteral("检测结果将显示在此处")),
                                styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
        addAlignedText(results_, themedLabel(tolvane::tr(QStringLiteral("translation.detect_support_hint"), QStringLiteral("支持 100+ 种语言自动识别")),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
        results_->addStretch(1);
        return;
    }
    // The empty case has returned above, so front() is valid here. The first entry is taken as the
    // most likely language; nothing is sorted here, so the order in the state decides.
    const DetectedLanguageResult& top = state.results.front();
    auto* card = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 16);
    card->setObjectName(QStringLiteral("translation_detect_top"));
    auto* row = rowLayout(card, {16, 14, 16, 14});
    row->addWidget(glyphLabel(QStringLiteral("check_circle"), 28, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.most_likely_language"), QStringLiteral("最可能的语言")),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    names->addWidget(themedLabel(shownLanguageName(top), styleLook(&TextTheme::headlineSmall, onSurface())));
    names->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.language_code"), QStringLiteral("语言代码: {code}"),
                                     {{QStringLiteral("code"), top.code}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(names, 1);
    auto* confidence = new QVBoxLayout;
    confidence->addWidget(themedLabel(percent(top.confidence), styleLook(&TextTheme::headlineSmall, schemeColorOf(&ColorScheme::primary))), 0, Qt::AlignRight);
    confidence->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.confidence"), QStringLiteral("置信度")),
                              styleLook(&TextTheme::labelSmall, onSurfaceVariant())),
        0, Qt::AlignRight);
    auto* go = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("translation.go_translate"), QStringLiteral("去翻译")),
        QStringLiteral("translation_detect_go_translate"));
    setButtonGlyph(go, QStringLiteral("translate"));
    // The code is copied into the handler because the state behind `top` can change before the
    // click.
    connect(go, &QPushButton::clicked, this, [this, code = top.code] { scope_.read(textTranslationProvider).setSourceLanguage(code); });
    confidence->addWidget(go, 0, Qt::AlignRight);
    row->addLayout(confidence);
    results_->addWidget(card);
    results_->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.candidate_languages"), QStringLiteral("所有候选语言（{count} 种）"),
                                        {{QStringLiteral("count"), state.results.size()}}),
        styleLook(&TextTheme::titleSmall, onSurface())));
    // The loop starts at 0, so the top candidate appears again as number 1, and its bar alone uses
    // the primary colour.
    for (int i = 0; i < state.results.size(); ++i) {
        const auto& result = state.results[i];
        auto* bar = new QWidget;
        auto* line = rowLayout(bar, {0, 0, 0, 0});
        line->addWidget(themedLabel(QString::number(i + 1) + QLatin1Char('.'), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* name = themedElidedLabel(shownLanguageName(result), 1, styleLook(&TextTheme::bodyMedium, onSurface()));
        // The fixed width gives the elided label a limit to cut at, so a long language name can't
        // squeeze the bar.
        name->setFixedWidth(kNameWidth);
        line->addWidget(name);
        line->addWidget(new ConfidenceTrack(result.confidence, i == 0), 1);
        line->addWidget(themedLabel(percent(std::clamp(result.confidence, 0.0, 1.0)), styleLook(&TextTheme::labelMedium, onSurface())));
        line->addWidget(themedLabel(result.code, styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
        results_->addWidget(bar);
    }
    // Takes up the spare height, so the rows stay together at the top.
    results_->addStretch(1);
}

} // namespace tolvane
