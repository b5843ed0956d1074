/*
 * Draws a visual search hit as a card with a thumbnail and a column of details. The preview widget
 * listens to a provider keyed by the hit's locator and authority, and each change runs render(),
 * which picks spinner, retry button or picture. Image bytes are decoded on a worker, and the
 * result is accepted only if the same bytes are still wanted. The card itself holds no loading
 * state; it lays out the parts and switches direction with its width.
 */
#include "features/search/presentation/visual/visual_result_card.h"

#include "features/search/state/visual/visual_search_providers.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/picture/bounded_picture_reader.h"
#include "core/state/subscription.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {


constexpr int kCompactWidth = 600;
// Caps what the decoder may allocate, since a small compressed file can declare huge dimensions.
constexpr int kImageAllocationMb = 64;

} // namespace

QString visualAssetKey(const std::string& knowledgeBaseId, const std::string& assetId)
{
    return QStringLiteral("visual_asset_") + QString::fromStdString(knowledgeBaseId) + QLatin1Char('_')
        + QString::fromStdString(assetId);
}

// The scope is kept by reference and has to outlive the widget; authority and hit are the widget's
// own copies, so the caller's may go away.
VisualPreview::VisualPreview(ProviderContainer& scope, VisualAuthority authority, VisualHit hit, QWidget* parent)
    : QWidget(parent), scope_(scope), authority_(std::move(authority)), hit_(std::move(hit))
{
    setObjectName(QStringLiteral("visual_preview"));
    auto* layout = new QVBoxLayout(this);
    auto* retry = appButton(ButtonVariant::text, t("vision.preview.retry", "重新加载缩略图"), QStringLiteral("visual_preview_retry"));
    setButtonIcon(retry, AppIcon::refresh);
    connect(retry, &QPushButton::clicked, this, [this] {
        // Invalidating drops the provider's failed result; render() then reads the provider again
        // and updates the spinner and button at once.
        scope_.invalidate(visualPreviewProvider({hit_.locator, authority_}));
        render();
    });
    retry_ = retry;
    spinner_ = new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
    layout->addWidget(retry_, 0, Qt::AlignCenter);
    layout->addWidget(spinner_, 0, Qt::AlignCenter);
    auto* watching = new Subscription(scope_.listen(visualPreviewProvider({hit_.locator, authority_}), this, [this] { render(); }));
    // Ends the subscription with the widget. The lambda captures only the pointer, because the
    // members of VisualPreview are already gone when destroyed is emitted.
    connect(this, &QObject::destroyed, [watching] { delete watching; });
    // The provider may already hold a value, so the initial state is shown without waiting for a
    // change.
    render();
}

// Scales the asset's height to the given width: an 800 × 600 asset at width 300 gets 225. Unknown
// or invalid dimensions give a square, which also avoids dividing by zero.
int VisualPreview::heightForWidth(int width) const
{
    if (hit_.width <= 0 || hit_.height <= 0)
        return width;
    return static_cast<int>(width * static_cast<double>(hit_.height) / hit_.width);
}

void VisualPreview::render()
{
    // The preview shows only while the current visual scope equals the authority the hit was found
    // under; otherwise it hides and leaves the preview provider unread.
    const bool sameScope = scope_.read(visualScopeProvider).state() == std::optional(authority_);
    setVisible(sameScope);
    if (!sameScope)
        return;
    const AsyncValue<QByteArray>& preview = scope_.read(visualPreviewProvider({hit_.locator, authority_})).state();
    spinner_->setVisible(preview.isLoading());
    retry_->setVisible(preview.hasError());
    if (preview.isLoading() || preview.hasError() || !preview.hasValue()) {
        // Forgetting the bytes makes a decode still under way fail its comparison on return, and
        // lets the same bytes be decoded afresh after a reload.
        decodedFrom_.reset();
        image_ = QImage();
        broken_ = false;
        update();
        return;
    }
    const QByteArray bytes = preview.value();
    // Repeated notifications with equal bytes stop here. That includes bytes that failed to
    // decode, so the broken glyph stays until the provider leaves its value state.
    if (decodedFrom_ == bytes) {
        return;  // the same picture, decoded or on its way
    }
    // Set before the worker starts, because the completion below compares against it to recognise
    // its own picture.
    decodedFrom_ = bytes;
    image_ = QImage();
    broken_ = false;
    update();
    // Decoded off the UI thread: the bytes are the node agent's, whatever size they declare.
    launchGuarded(this, runOnWorker([bytes] { return readPictureBytes(bytes, {.allocationLimitMb = kImageAllocationMb}); }),
                  [this, bytes](QImage image) {
                      if (decodedFrom_ != bytes) {
                          return;  // another picture came meanwhile
                      }
                      // A null image means the bytes couldn't be decoded; paintEvent then draws
                      // the broken-image glyph.
                      broken_ = image.isNull();
                      image_ = std::move(image);
                      update();
                  });
}

void VisualPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ColorScheme& colors = themeOf(this).colorScheme;
    // The background comes first and doubles as the placeholder while there is no picture to draw.
    paintRoundedBox(painter, rect(), 8, colors.surfaceContainerHigh);
    if (broken_) {
        const QPixmap glyph = glyphPixmap(QStringLiteral("broken_image"), 32, colors.onSurfaceVariant, devicePixelRatioF());
        // Centring needs logical pixels: at a device pixel ratio of 2, a 32-pixel glyph has 64
        // physical pixels per side, and using those would shift it.
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
        return;
    }
    if (image_.isNull())
        return;
    // Fits the whole picture without cropping: 400 × 300 in a 200 × 200 widget becomes 200 × 150,
    // with 25 pixels free above and below.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
}

VisualResultCard::VisualResultCard(ProviderContainer& scope, const VisualHit& hit, const VisualAuthority& authority,
    std::optional<QString> knowledgeBaseName, QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::LeftToRight))
{
    setObjectName(visualAssetKey(hit.locator.knowledgeBaseId, hit.locator.assetId));
    setLayout(layout_);
    layout_->setContentsMargins(12, 12, 12, 12);
    layout_->setSpacing(12);
    // Stretch 1 here against 2 for the details gives the thumbnail about a third of the width when
    // the two stand side by side.
    layout_->addWidget(new VisualPreview(scope, authority, hit), 1);
    auto* details = new QWidget;
    auto* column = columnLayout(details, {0, 0, 0, 0}, 4);
    // Without a name the knowledge base's id is shown, so the line isn't left blank.
    const QString base = knowledgeBaseName.value_or(QString::fromStdString(hit.locator.knowledgeBaseId));
    column->addWidget(themedLabel(t("vision.result.knowledge_base", "知识库：{name}", {{QStringLiteral("name"), base}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(QString::fromStdString(hit.fileName), styleLook(&TextTheme::titleMedium, onSurface())));
    // Page 0 stands for a hit that isn't a PDF page and is labelled as an image.
    column->addWidget(themedLabel(hit.page != 0
            ? t("vision.result.page", "PDF 第 {page} 页", {{QStringLiteral("page"), hit.page}})
            : t("vision.result.image", "图片"),
        styleLook(&TextTheme::bodyMedium, onSurface())));
    QLabel* cosine = themedLabel(t("vision.result.cosine", "余弦相似度 {score}",
                                     {{QStringLiteral("score"), formatFixed(hit.cosine, 4)}}),
        styleLook(&TextTheme::bodyMedium, onSurface()));
    cosine->setObjectName(QStringLiteral("visual_result_cosine"));
    column->addWidget(cosine);
    column->addWidget(themedLabel(t("vision.result.bounds", "区域 ({x}, {y}) · {width} × {height}",
                                      {{QStringLiteral("x"), hit.bounds.x}, {QStringLiteral("y"), hit.bounds.y},
                                          {QStringLiteral("width"), hit.bounds.width}, {QStringLiteral("height"), hit.bounds.height}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Takes up the spare height, so the labels stay together at the top beside a tall thumbnail.
    column->addStretch();
    layout_->addWidget(details, 2);
}

void VisualResultCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Below 600 pixels the thumbnail goes above the details: 599 stacks them, 600 puts them side
    // by side.
    layout_->setDirection(width() < kCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void VisualResultCard::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), 12, colors.surfaceContainerLow, {colors.outlineVariant, 1});
}

} // namespace tolvane
