#pragma once

// The signed-in profile's storage usage and data folders, for the settings screens:
//
//   const AsyncValue<ProfileStorageUsage>& usage = scope.read(profileStorageUsageProvider).state();
//   scope.invalidate(profileStorageConfigProvider);     // after a completed restore
//
// Signed out, or while storage is not ready, the usage is empty and the configuration none,
// without a call. Both follow the sign-in state and the storage readiness (rebuilt when either
// changes, and after a data root was initialised) and fail with the readiness error when the
// storage status could not be read.

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/storage_setup/data/services/profile_storage_grpc_service.h"

#include <memory>
#include <optional>

namespace tolvane {

// Over StorageSetupGrpcService::instance(); tests override it.
extern const Provider<std::shared_ptr<ProfileStorageGrpcService>> profileStorageServiceProvider;

class ProfileStorageUsageNotifier : public AsyncValueNotifier<ProfileStorageUsage> {
    Q_OBJECT
public:
    using AsyncValueNotifier::AsyncValueNotifier;
};

class ProfileStorageConfigNotifier : public AsyncValueNotifier<std::optional<ProfileStorageConfig>> {
    Q_OBJECT
public:
    using AsyncValueNotifier::AsyncValueNotifier;
};

extern const NotifierProvider<ProfileStorageUsageNotifier> profileStorageUsageProvider;
extern const NotifierProvider<ProfileStorageConfigNotifier> profileStorageConfigProvider;

}  // namespace tolvane
