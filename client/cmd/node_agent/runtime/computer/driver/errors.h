#pragma once

#include "runtime/computer/support/error.h"

// The error values every environment shares; the layers above compare them by identity.
namespace computer::driver {

inline const Error ErrPermission = Error::make("Computer Use 缺少系统权限");
inline const Error ErrUnsupported = Error::make("当前目标不支持此操作");
inline const Error ErrStale = Error::make("目标或观察已过期，请重新观察");
inline const Error ErrTargetGone = Error::make("操作目标已关闭");
inline const Error ErrIsolation = Error::make("当前环境不能满足隔离要求");

} // namespace computer::driver
