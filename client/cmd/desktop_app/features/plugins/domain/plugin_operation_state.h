#pragma once

// What the plug-in manager shows of the last plug-in operation: the blocking overlay with its
// progress, success or error feedback, and whether the error banner offers a retry.
//
//   setState(state().copyWith({.isLoading = false, .message = name + " 安装完成", .progress = 1.0}));
//
// `copyWith` keeps isLoading, pluginId and canRetry when they are not given; error, message,
// progress, stageMessage and failure become exactly what is given, so leaving one out clears it.

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <exception>
#include <optional>

namespace tolvane {

struct PluginOperationFailure {
    brivanta::client::common::ErrorCode code = brivanta::client::common::ERROR_CODE_INTERNAL_ERROR;
    bool retryable = true;

    // A public failure gives its code and retry flag; anything else an internal error, retryable.
    static PluginOperationFailure fromObject(std::exception_ptr error);
    static PluginOperationFailure fromError(const brivanta::client::common::Error& error);
    bool operator==(const PluginOperationFailure&) const = default;
};

struct PluginOperationState {
    bool isLoading = false;
    std::optional<QString> error;
    std::optional<QString> message;
    std::optional<QString> pluginId;
    std::optional<double> progress;
    std::optional<QString> stageMessage;
    bool canRetry = false;
    std::optional<PluginOperationFailure> failure;

    struct Changes {
        std::optional<bool> isLoading;
        std::optional<QString> error;
        std::optional<QString> message;
        std::optional<QString> pluginId;
        std::optional<double> progress;
        std::optional<QString> stageMessage;
        std::optional<bool> canRetry;
        std::optional<PluginOperationFailure> failure;
    };
    PluginOperationState copyWith(Changes changes) const;

    bool operator==(const PluginOperationState&) const = default;
};

// Half of the overlay's percentage rounds away from zero; none shows no percentage.
std::optional<int> overlayPercent(std::optional<double> progress);

} // namespace tolvane
