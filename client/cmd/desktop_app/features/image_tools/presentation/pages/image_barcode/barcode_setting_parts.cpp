/*
 * Looks type values up in the encoder's type table and words its rows for the pages, so chips,
 * descriptions and hints come from one list.
 */
#include "features/image_tools/presentation/pages/image_barcode/barcode_setting_parts.h"

#include "features/image_tools/services/code/image_barcode_service.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

const BarcodeType* barcodeTypeFor(const QString& value)
{
    for (const BarcodeType& type : ImageBarcodeService::types()) {
        if (value == QLatin1String(type.value)) {
            // Points into the service's table; the caller borrows the row and must not delete it.
            return &type;
        }
    }
    return nullptr;
}

QList<SelectOption> barcodeTypeOptions()
{
    QList<SelectOption> options;
    for (const BarcodeType& type : ImageBarcodeService::types()) {
        options.append({QString::fromLatin1(type.label), QString::fromLatin1(type.value), {}});
    }
    return options;
}

QString barcodeDescription(const QString& value)
{
    const BarcodeType* type = barcodeTypeFor(value);
    return type ? t(type->descriptionKey, type->description) : QString();
}

QString barcodeHint(const QString& value)
{
    const BarcodeType* type = barcodeTypeFor(value);
    if (!type) {
        // The first row stands in, so the input field has a placeholder even for an unknown value.
        type = &ImageBarcodeService::types().first();
    }
    return t(type->hintKey, type->hint);
}

}  // namespace tolvane
