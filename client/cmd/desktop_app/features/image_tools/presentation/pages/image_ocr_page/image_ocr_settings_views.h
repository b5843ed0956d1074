#pragma once

// The settings rows of the image OCR page that follow its state.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"

#include <QList>
#include <QString>

#include <utility>

class QPushButton;

namespace tolvane {

class OutputLocationRow;
class SelectSettingTile;
class SwitchSettingTile;

struct ImageOCRPage::SettingsViews {
    SelectSettingTile* engine = nullptr;
    QList<std::pair<QString, QPushButton*>> languages;
    SwitchSettingTile* orientation = nullptr;
    SwitchSettingTile* layout = nullptr;
    SwitchSettingTile* table = nullptr;
    SelectSettingTile* format = nullptr;
    SelectSettingTile* location = nullptr;
    OutputLocationRow* folder = nullptr;
};

}  // namespace tolvane
