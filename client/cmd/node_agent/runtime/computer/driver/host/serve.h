#pragma once

#include <memory>

#include "brivanta/computer/driver/host.pb.h"
#include "runtime/computer/driver/host/config.h"
#include "runtime/computer/driver/host/stream.h"

namespace computer::host {

inline const Error ErrBootstrapPipes = Error::make("辅助进程引导管道缺失");
inline const Error ErrBootstrapMissing = Error::make("辅助进程引导缺失");
inline const Error ErrBootstrapIdentity = Error::make("辅助进程引导身份无效");
inline const Error ErrBootstrapAuthorization = Error::make("辅助进程引导授权无效");
inline const Error ErrServePipes = Error::make("驱动宿主缺少管道");
inline const Error ErrServeConfig = Error::make("驱动宿主引导配置无效");
inline const Error ErrRequestBinding = Error::make("驱动宿主请求绑定无效");
inline const Error ErrRequestSequence = Error::make("驱动宿主请求序列无效");
inline const Error ErrHandshake = Error::make("驱动宿主握手无效");

// The whole run: one bootstrap, then the request loop. The stream is closed on every path. Must
// run on the thread whose EventLoop the stream waits with.
Error serveBootstrap(const Context& root, ByteStream* stream, std::shared_ptr<driver::Factory> factory,
    const ServeOptions& options = {});
Error validateBootstrap(const brivanta::computer::driver::Bootstrap* bootstrap);

// The request loop. No error means it ended in good order (close, or an answer that ends the
// session).
Error serve(const Context& root, ByteStream* stream, const Config& cfg, const ServeOptions& options = {});

} // namespace computer::host
