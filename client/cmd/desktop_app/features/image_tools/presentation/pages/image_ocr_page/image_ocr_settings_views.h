#pragma once

// The settings rows of the image OCR page that follow its state.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"

#include <QList>
#include <QString>

#include <utility>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace tolvane {

class ElidedLabel;
class ImageOcrPictureView;
class OutputLocationRow;
class SelectSettingTile;
class SwitchSettingTile;

// The parts of the picture and the result that follow the page's state.
struct ImageOCRPage::WorkViews {
    ElidedLabel* name = nullptr;
    ImageOcrPictureView* image = nullptr;
    QToolButton* copy = nullptr;
    QToolButton* exporting = nullptr;
    QWidget* empty = nullptr;   // before a result
    QWidget* result = nullptr;  // its figures and text
    QLabel* chars = nullptr;
    QLabel* lines = nullptr;
    QLabel* confidence = nullptr;
    QLabel* confidenceGlyph = nullptr;
    QLabel* elapsed = nullptr;
    QLabel* text = nullptr;
};

struct ImageOCRPage::SettingsViews {
    SelectSettingTile* engine = nullptr;
    QList<std::pair<QString, QPushButton*>> languages;
    SwitchSettingTile* orientation = nullptr;
    SwitchSettingTile* layout = nullptr;
    SwitchSettingTile* table = nullptr;
    SelectSettingTile* format = nullptr;
    SelectSettingTile* location = nullptr;
    OutputLocationRow* folder = nullptr;
    WorkViews work;
};

}  // namespace tolvane
