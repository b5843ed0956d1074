#pragma once

// A navigation row for one feature of the registry: its name and description (translated, the
// registry's texts as fallback) between the given icons. A feature the registry does not hold
// shows nothing and takes no space.
//
//   new FeatureListTile(FeatureId::voiceAssistant, "record_voice_over", "chevron_right", open,
//                       QStringLiteral("settings-speech-routing-entry"));

#include "core/features/feature_registry.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class SettingsTile;

class FeatureListTile : public QWidget {
    Q_OBJECT
public:
    FeatureListTile(FeatureId feature, const QString& leadingGlyph, const QString& trailingGlyph,
                    std::function<void()> onTap, const QString& key = {}, QWidget* parent = nullptr);

    // Null when the feature is not registered.
    SettingsTile* tile() const { return tile_; }

private:
    SettingsTile* tile_ = nullptr;
};

} // namespace tolvane
