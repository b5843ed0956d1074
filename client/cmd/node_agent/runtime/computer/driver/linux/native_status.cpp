/*
 * Turns a status of the desktop layer into the error its callers see: three statuses have a driver
 * error of their own, while Failed, Canceled and any other value share ErrNativeCall.
 */
#include "runtime/computer/driver/linux/native_status.h"

#include "runtime/computer/driver/errors.h"

namespace computer::linux_desktop {

const Error ErrNativeCall = Error::make("macOS 辅助功能调用失败");

Error nativeError(NativeStatus status)
{
    switch (status) {
    case NativeStatus::Ok:
        return {};
    case NativeStatus::Permission:
        return driver::ErrPermission;
    case NativeStatus::Gone:
        return driver::ErrTargetGone;
    case NativeStatus::Unsupported:
        return driver::ErrUnsupported;
    default:
        return ErrNativeCall;
    }
}

} // namespace computer::linux_desktop
