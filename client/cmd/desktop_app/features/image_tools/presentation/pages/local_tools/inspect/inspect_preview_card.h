#pragma once

// The preview card of an inspector's result: the picture fitted on a checkerboard, the file name
// and a replace button. Built once with its page; each image chosen is set on it in place.
//
//   auto* card = new InspectPreviewCard(t("image_tools.info.replace_image", "更换"), pick);
//   card->setPath(path);

#include "core/widgets/cards/inset_outlined_box.h"

#include <QString>

#include <functional>

class QLabel;

namespace tolvane {

class InspectPicture;

class InspectPreviewCard : public InsetOutlinedBox {
public:
    InspectPreviewCard(const QString& replaceLabel, std::function<void()> onReplace, QWidget* parent = nullptr);

    // Shows `path`: its name at once, its picture once read (the checkerboard alone until then,
    // never the picture of an image chosen before).
    void setPath(const QString& path);

private:
    InspectPicture* picture_;
    QLabel* name_;
};

}  // namespace tolvane
