#pragma once

// The style, error-correction and centre-logo sections both QR pages show: the two colour tiles,
// the level choice, locked at H (dimmed, with a note) while a logo is set since a covered centre
// needs the most redundancy, and the logo box with its size slider, shown only with a logo. The
// page keeps the style and calls `show` whenever it changes.
//
//   style_ = std::make_unique<QrStyleSections>(QrStyleSetup{.keyPrefix = "qrcode", .style = state_.style, ...});
//   new ToolSettingsPanel(title, {content, style_->colours(), style_->level(), style_->logo(), output});

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace tolvane {

class ColorPickerTile;
class QrLogoBox;
class SelectSettingTile;
class SettingsSection;
class SliderSettingTile;

struct QrStyle {
    QColor foregroundColor = QColor(QRgb(0xFF000000));
    QColor backgroundColor = QColor(QRgb(0xFFFFFFFF));
    QString errorCorrectionLevel = QStringLiteral("M");
    std::optional<QString> logoPath;
    double logoSizeRatio = 0.2;
};

struct QrStyleSetup {
    QString keyPrefix;  // the parts' keys: <prefix>_foreground, <prefix>_level, <prefix>_logo_size, ...
    QString logoTitle;
    QString logoSizeLabel;
    QrStyle style;
    // The style last shown with the one value a part changed; a level is not chosen while a logo
    // locks it, and the box's tap without a logo asks `onPickLogo` instead.
    std::function<void(const QrStyle&)> onChanged;
    std::function<void()> onPickLogo;
};

class QrStyleSections {
public:
    explicit QrStyleSections(QrStyleSetup setup);

    SettingsSection* colours() const { return colourSection_; }
    SettingsSection* level() const { return levelSection_; }
    SettingsSection* logo() const { return logoSection_; }
    SelectSettingTile* levelTile() const { return level_; }

    void show(const QrStyle& style);

private:
    void change(const std::function<void(QrStyle&)>& part);

    QrStyleSetup setup_;
    ColorPickerTile* foreground_;
    ColorPickerTile* background_;
    SettingsSection* colourSection_;
    SettingsSection* levelSection_;
    SettingsSection* logoSection_;
    QLabel* levelHint_;
    SelectSettingTile* level_;
    QLabel* levelNote_;
    SliderSettingTile* logoSize_;
    QrLogoBox* logoBox_ = nullptr;
};

}  // namespace tolvane
