/*
 * Makes a check box with no parent, so the caller must place it or own it.
 */
#include "core/widgets/input/spoken_check_box.h"

#include <QCheckBox>

namespace tolvane {

QCheckBox* spokenCheckBox(const QString& name, const QString& key)
{
    auto* box = new QCheckBox;
    box->setObjectName(key);
    box->setAccessibleName(name);
    return box;
}

}  // namespace tolvane
