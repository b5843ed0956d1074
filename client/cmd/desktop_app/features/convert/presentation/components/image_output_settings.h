#pragma once

// The settings both image convert pages draw, in this order: the target format chips, the quality
// slider (10 to 100, for lossy formats), the lossless switch and the page's hint. A page that is
// driven by automation names the three controls by its keys; without a key a control keeps its
// own name.
//
//   ImageOutputSettings settings = imageOutputSettings({.formats = policy.imageOutputFormats(), ...});
//   formatSelector_ = settings.formats;
//   return new ToolSettingsPanel(title, settings.sections);

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tolvane {

class FormatSelector;

struct ImageOutputSettingsParams {
    QStringList formats;
    QString format;
    int quality = 85;
    bool lossless = false;
    QString hint;
    std::function<void(const QString&)> onFormatChanged;
    std::function<void(int)> onQualityChanged;
    std::function<void(bool)> onLosslessChanged;
    QString formatKey;
    QString qualityKey;
    QString losslessKey;
};

struct ImageOutputSettings {
    FormatSelector* formats = nullptr;
    QList<QWidget*> sections;
};

ImageOutputSettings imageOutputSettings(const ImageOutputSettingsParams& params);

}  // namespace tolvane
