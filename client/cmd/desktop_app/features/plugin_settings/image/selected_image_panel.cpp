/*
 * Fills a layout with cards for the selected image, chosen by the state's index and the item's
 * status. The picture is requested from the cache, which may not have it yet, so the caller has to
 * run this again once the decode is announced. Nothing is removed from the layout here: it must be
 * emptied before each call, or the cards pile up.
 */
#include "features/plugin_settings/image/selected_image_panel.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/image_plugin_text.h"
#include "features/plugin_settings/image/ocr_result_cards.h"
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"

#include "core/picture/shown_picture.h"
#include "core/i18n/tr.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/feature_views/status_views.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tolvane {

ColorFn statusColour(ImageItemStatus status)
{
    // The status is captured by value and the colour looked up per call, so one function serves
    // whichever theme it is handed. Pending leaves the switch and ends at neutral.
    return [status](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        switch (status) {
        case ImageItemStatus::processing:
            return s.info;
        case ImageItemStatus::completed:
            return s.success;
        case ImageItemStatus::error:
            return s.error;
        case ImageItemStatus::pending:
            break;
        }
        return s.neutral;
    };
}

void showSelectedImage(QVBoxLayout* into, const BatchRecognitionState& state, OcrThumbnailCache& pictures,
                       OcrFoldedCards* foldedCards)
{
    // Covers both no selection and an index beyond the list; the access below relies on it.
    if (state.selectedIndex < 0 || state.selectedIndex >= state.images.size()) {
        auto* hint = new SettingsCard(QStringLiteral("ocr_debug_select_hint"));
        hint->addHeader(QStringLiteral("touch_app"), imagePluginText("select_image_for_detail"));
        into->addWidget(hint);
        return;
    }
    const ImageItem& item = *state.images[state.selectedIndex];
    auto* preview = new SettingsCard(QStringLiteral("ocr_debug_preview"));
    QBoxLayout* header = preview->addHeader(QStringLiteral("image"), item.name);
    header->addWidget(new StatusBadge(item.status));
    auto* image = new QLabel;
    // The height is fixed whether or not there is a picture, so the cards below do not jump when
    // it arrives. While it is loading, or if it is broken, the label stays empty.
    image->setFixedHeight(200);
    image->setAlignment(Qt::AlignCenter);
    const OcrThumbnailCache::Entry picture = pictures.entry(item);
    if (picture.state == OcrThumbnailCache::State::ready) {
        // The picture is fitted in device pixels: at a ratio of 2 the box is 960 × 400. Setting
        // the ratio on the pixmap brings it back to at most 480 × 200 in layout units; without
        // that it would be drawn twice as large.
        const QSize box = QSize(480, 200) * image->devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(fitPicture(picture.image, box, PictureFit::fit));
        pixmap.setDevicePixelRatio(image->devicePixelRatioF());
        image->setPixmap(pixmap);
    }
    preview->column()->addWidget(image);
    preview->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.file_size_value"), std::nullopt,
                                                 {{QStringLiteral("size"), formatFileSize(item.bytes.size())}}),
        sizeLook(12, 400, hintColor())));
    preview->column()->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.path_value"), std::nullopt,
                                                       {{QStringLiteral("path"), item.path}}),
        1, sizeLook(12, 400, hintColor())));
    if (item.processingTimeMs) {
        preview->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.duration_value"), std::nullopt,
                                                     {{QStringLiteral("duration"), formatProcessingTime(*item.processingTimeMs)}}),
            sizeLook(12, 400, hintColor()), QStringLiteral("ocr_debug_duration")));
    }
    into->addWidget(preview);
    // Status and value are both tested: the optional is dereferenced below, and an item in another
    // state shows no error text even if it holds one.
    if (item.status == ImageItemStatus::error && item.error) {
        auto* box = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).errorSurface; }, 8, nullptr,
            [](const ThemeData& t) { return statusVisualOf(t).errorBorder; });
        auto* column = new QVBoxLayout(box);
        auto* text = themedLabel(*item.error, sizeLook(12, 400, [](const ThemeData& t) { return statusVisualOf(t).errorText; }),
            QStringLiteral("ocr_debug_item_error"));
        text->setWordWrap(true);
        column->addWidget(text);
        into->addWidget(box);
    }
    if (item.status == ImageItemStatus::completed && item.result) {
        addOcrResultCards(into, *item.result, foldedCards);
    }
    if (item.status == ImageItemStatus::processing) {
        auto* busy = new QProgressBar;
        // An empty range makes the bar show activity without a share, as one image has no measured
        // progress here.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedHeight(4);
        into->addWidget(busy);
    }
}

} // namespace tolvane
