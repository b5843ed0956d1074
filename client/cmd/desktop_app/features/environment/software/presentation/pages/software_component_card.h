#pragma once

// One component of the software page: installed or not with its status badge, version and path,
// the manifest, the repair button when it needs action, and for a missing one the install guide
// of the platform with its copy buttons. The card carries the component's automation key. Its
// parts are made once and set to each new reading of the component (setItem) and to the language
// in force.

#include "features/environment/software/domain/models/software_info.h"
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"
#include "features/environment/presentation/widgets/environment_card.h"

namespace tolvane {

class SoftwareComponentCard : public EnvironmentCard {
    Q_OBJECT
public:
    SoftwareComponentCard(const SoftwareItem& item, const QString& platform, SoftwarePageActions actions,
        QWidget* parent = nullptr);

    void setItem(const SoftwareItem& item, const QString& platform);

signals:
    void itemChanged();

private:
    SoftwareItem item_;
    QString platform_;
};

} // namespace tolvane
