#pragma once

// A white picture named like a scanned receipt, for the recognition views.

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace tolvane::test {

inline std::shared_ptr<ImageItem> receiptItem()
{
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto item = std::make_shared<ImageItem>();
    item->id = QStringLiteral("demo_0");
    item->name = QStringLiteral("receipt.png");
    item->path = QStringLiteral("/tmp/receipt.png");
    item->bytes = png;
    return item;
}

} // namespace tolvane::test
