#pragma once

// Settings the one-image editors (crop, rotate, resize) build alike: the heading of a group of
// chips, the 10–100 % quality slider and the output choice kept in the page's state. The output
// choice itself is every local tool's, the batch ones' too.
//
//   panel << editorQualitySlider(t("…output_quality", "输出质量"), s.quality, [this](int q) { state_.quality = q; }, "image_crop_quality");
//   panel << editorOutputSetting(*this, state_.outputLocation, state_.outputDirectory, emptyText, "image_crop");

#include "core/widgets/binding/bound_part.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tolvane {

class FilePicker;
class OneFileToolPage;
class SliderSettingTile;

// A small bold title above a row of chips.
QLabel* editorChipsHeading(const QString& text);

// 10 to 100 % in ten steps; `onQuality` gets the value rounded to a whole percent.
SliderSettingTile* editorQualitySlider(const QString& label, int quality, std::function<void(int quality)> onQuality,
                                       const QString& key);

// The "same"/"custom" choice kept in `location`, and the folder its button asks for (over `page`,
// with `picker`) kept in `folder`, both members of `page`'s state: under the chips, for "custom"
// only, the folder row. It shows them again at each change it makes, at each change `follow` tells
// and on sync().
class OutputLocationSetting : public QWidget {
    Q_OBJECT
public:
    // `onLocation` runs after a choice, `onPick` asks for the folder.
    OutputLocationSetting(QString& location, QString& folder, std::function<void()> onLocation, std::function<void()> onPick,
                          const QString& emptyText, const QString& keyPrefix, const Follow& follow = {});
    void sync() { emit changed(); }

signals:
    void changed();
};

// The setting on a page of its own shape, which shows each change itself (the folder its button
// chose, too); a folder the page learns otherwise is shown by sync().
OutputLocationSetting* pageOutputSetting(QWidget* page, std::shared_ptr<FilePicker> picker, QString& location, QString& folder,
                                         const QString& emptyText, const QString& keyPrefix);
// The same on a one-file page, which updates its body after each change: the setting follows it.
OutputLocationSetting* editorOutputSetting(OneFileToolPage& page, QString& location, QString& folder, const QString& emptyText,
                                           const QString& keyPrefix);

}  // namespace tolvane
