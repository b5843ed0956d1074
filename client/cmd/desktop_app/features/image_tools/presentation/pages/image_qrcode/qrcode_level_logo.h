#pragma once

// The error-correction and centre-logo sections both QR pages show: the level choice, locked at H
// (dimmed, with a note) while a logo is set since a covered centre needs the most redundancy, and
// the logo box with its size slider, shown only with a logo. The page keeps the values and calls
// `show` whenever they change.
//
//   levelLogo_ = std::make_unique<QrLevelLogoSections>(QrLevelLogoSetup{.keyPrefix = "qrcode", ...});
//   new ToolSettingsPanel(title, {style, levelLogo_->level(), levelLogo_->logo(), output});

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tolvane {

class SelectSettingTile;
class SettingsSection;
class SliderSettingTile;

struct QrLevelLogoSetup {
    QString keyPrefix;  // the parts' keys: <prefix>_level, <prefix>_level_hint, <prefix>_logo_size, ...
    QString levelTitle;
    QString logoTitle;
    QString logoSizeLabel;
    QString addLogoLabel;
    QString level;
    double logoSizeRatio = 0.2;
    std::function<void(const QString& level)> onLevel;  // not called while a logo locks the level
    std::function<void(double ratio)> onLogoSize;
    std::function<void()> onPickLogo;
    std::function<void()> onClearLogo;
};

class QrLevelLogoSections {
public:
    explicit QrLevelLogoSections(QrLevelLogoSetup setup);

    SettingsSection* level() const { return levelSection_; }
    SettingsSection* logo() const { return logoSection_; }
    SelectSettingTile* levelTile() const { return level_; }

    void show(const QString& level, const std::optional<QString>& logoPath, double logoSizeRatio);

private:
    QrLevelLogoSetup setup_;
    bool locked_ = false;
    SettingsSection* levelSection_;
    SettingsSection* logoSection_;
    QLabel* levelHint_;
    SelectSettingTile* level_;
    QLabel* levelNote_;
    QVBoxLayout* logoColumn_;
    SliderSettingTile* logoSize_;
    QWidget* logoBox_ = nullptr;
    std::optional<QString> logoBoxPath_;
};

}  // namespace tolvane
