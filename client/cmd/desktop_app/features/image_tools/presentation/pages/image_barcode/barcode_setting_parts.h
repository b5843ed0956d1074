#pragma once

// What both barcode pages show of the type table: the type chips and the translated description
// and input hint of a type value.

#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include <QList>
#include <QString>

namespace tolvane {

struct BarcodeType;

// The table entry of a type value, or none for a value not in it.
const BarcodeType* barcodeTypeFor(const QString& value);
QList<SelectOption> barcodeTypeOptions();
// Empty for a value not in the table.
QString barcodeDescription(const QString& value);
// The Code 128 hint for a value not in the table.
QString barcodeHint(const QString& value);

}  // namespace tolvane
