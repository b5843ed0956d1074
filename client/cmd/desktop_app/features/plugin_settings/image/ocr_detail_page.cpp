#include "features/plugin_settings/image/ocr_detail_page.h"

#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/image_utils.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/cards/tinted_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kAppBarHeight = 56;
constexpr int kAppBarPadding = 8;
// How close to the end of the list the next page of rows is made.
constexpr int kBuildAhead = 240;

} // namespace

OcrDetailPage::OcrDetailPage(const QString& key, const QString& title, std::optional<QString> copyText, QWidget* parent)
    : QWidget(parent), title_(title)
{
    setObjectName(key);
    setAttribute(Qt::WA_DeleteOnClose);
    fillWithThemeSurface(this);
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("ocr_detail_app_bar"));
    bar->setFixedHeight(kAppBarHeight);
    auto* row = rowLayout(bar, {kAppBarPadding, 0, kAppBarPadding, 0});
    back_ = pageBackButton(QStringLiteral("ocr_detail_back"), [this] { close(); }, this);
    row->addWidget(back_);
    row->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("ocr_detail_title")),
        1, Qt::AlignVCenter);
    if (copyText) {
        copy_ = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            tolvane::tr(QStringLiteral("common.copy")), QStringLiteral("ocr_detail_copy"));
        connect(copy_, &QToolButton::clicked, this,
            [this, text = *copyText] { launchGuarded(ImageUtils::copyToClipboard(this, text)); });
        row->addWidget(copy_);
    }
    column_->addWidget(bar);
}

void OcrDetailPage::setBody(QWidget* body)
{
    column_->addWidget(body, 1);
}

bool OcrDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void openOcrDetailPage(QWidget* from, OcrDetailPage* page)
{
    QWidget* window = from ? from->window() : nullptr;
    if (window) {
        page->setParent(window);
        window->installEventFilter(page);
        page->setGeometry(window->rect());
    }
    page->show();
    page->raise();
}

LazyRowList::LazyRowList(int count, std::function<QWidget*(int)> makeRow, const QString& key, QWidget* parent)
    : QScrollArea(parent), count_(count), makeRow_(std::move(makeRow))
{
    setObjectName(key);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillWithThemeSurface(content);
    rows_ = columnLayout(content, {16, 16, 16, 16}, 8);
    rows_->addStretch(1);
    setWidget(content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRowList::buildMoreIfNeeded);
    // A page of rows that does not fill the view asks for the next one once laid out.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &LazyRowList::buildMoreIfNeeded);
    buildMoreIfNeeded();
}

void LazyRowList::buildMoreIfNeeded()
{
    if (built_ >= count_) {
        return;
    }
    const QScrollBar* bar = verticalScrollBar();
    if (built_ > 0 && bar->maximum() - bar->value() > kBuildAhead) {
        return;
    }
    const int end = std::min(count_, built_ + kRowsPerPage);
    for (; built_ < end; ++built_) {
        // Before the closing stretch.
        rows_->insertWidget(rows_->count() - 1, makeRow_(built_));
    }
}

ColorFn confidenceColour(double confidence)
{
    return [confidence](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        if (std::isnan(confidence)) {
            return s.error;
        }
        if (confidence >= 0.9) {
            return s.success;
        }
        return confidence >= 0.7 ? s.warning : s.error;
    };
}

QWidget* ocrChip(const QString& label, TextLookFn text, ColorFn fill, const QString& key)
{
    auto* chip = new TintedBox(std::move(fill), 4);
    auto* row = rowLayout(chip, {6, 2, 6, 2});
    row->addWidget(themedLabel(label, std::move(text), key), 0, Qt::AlignCenter);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget* ocrIndexBadge(int index)
{
    auto* badge = ocrChip(QString::number(index), sizeLook(12, 700, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }),
        [](const ThemeData& t) { return t.colorScheme.primaryContainer; });
    badge->setFixedSize(32, 32);
    return badge;
}

QWidget* ocrConfidenceChip(double confidence, const QString& key)
{
    const ColorFn colour = confidenceColour(confidence);
    return ocrChip(formatConfidencePercent(confidence), sizeLook(11, 600, colour),
        [colour](const ThemeData& t) { return withAlpha(colour(t), 0.1); }, key);
}

QWidget* ocrInlineChip(const QString& key)
{
    return ocrChip(tolvane::tr(QStringLiteral("plugin_manager.image.inline")),
        sizeLook(10, 500, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }),
        [](const ThemeData& t) { return t.colorScheme.primaryContainer; }, key);
}

TextLookFn ocrMonospaceLook(TextLookFn look)
{
    return [look = std::move(look)](const ThemeData& t) {
        TextLook shown = look(t);
        shown.font.setFamily(QStringLiteral("monospace"));
        shown.font.setStyleHint(QFont::Monospace);
        return shown;
    };
}

QWidget* ocrTintedBlock(QWidget* content)
{
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, 8);
    auto* column = columnLayout(box, {12, 12, 12, 12});
    column->addWidget(content);
    return box;
}

QLabel* ocrSelectableText(const QString& text, TextLookFn look, const QString& key)
{
    auto* label = themedLabel(text, std::move(look), key);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

OcrResult copySourceOf(const OcrResultRecord& result)
{
    OcrResult source;
    source.fullText = result.fullText;
    for (const OcrLineRecord& line : result.lines) {
        source.lines.append({line.text});
    }
    for (const OcrParagraphRecord& paragraph : result.paragraphs) {
        source.paragraphs.append({paragraph.text});
    }
    for (const OcrTableRecord& table : result.tables) {
        source.tables.append({table.index, table.rowCount, table.colCount});
    }
    for (const OcrFormulaRecord& formula : result.formulas) {
        source.formulas.append({formula.latex});
    }
    return source;
}

} // namespace tolvane
