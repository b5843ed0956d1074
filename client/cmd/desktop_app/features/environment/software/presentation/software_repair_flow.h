#pragma once

// The install or repair of components, started from the software page: plan, stop at steps the
// user must do by hand, check the registries the plan needs (offering mirrors and to save them),
// confirm, then the install dialog with its live log. Every wait is followed by a check that the
// calling view is still shown; a gone view ends the flow silently.
//
//   launchGuarded(runSoftwareRepair(this, {"nodejs"}, [holder] { holder->refresh(); }, service));

#include "features/environment/software/data/services/software_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>

class QWidget;

namespace tolvane {

struct RegistryReadiness {
    bool ready = false;
    QList<env::SoftwareRegistryEndpoint> endpoints;
};

// Automation keys of the flow's dialogs, for the confirm buttons of each question.
inline constexpr const char* kRepairMirrorConfirmKey = "environment_software_mirror_confirm";
inline constexpr const char* kRepairSaveConfirmKey = "environment_software_mirror_save";
inline constexpr const char* kRepairSaveCancelKey = "environment_software_mirror_once";
inline constexpr const char* kRepairPlanConfirmKey = "environment_software_plan_confirm";

// Returns once the flow stopped or the install dialog was closed.
QCoro::Task<void> runSoftwareRepair(QWidget* context, QStringList componentIds, std::function<void()> onCompleted,
    const SoftwareGrpcService& service);

QCoro::Task<RegistryReadiness> ensureRegistryReady(QWidget* context, const SoftwareGrpcService& service,
    QList<env::SoftwareRegistryType> types);

} // namespace tolvane
