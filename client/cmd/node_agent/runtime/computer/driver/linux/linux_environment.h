#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "runtime/computer/driver/driver.h"
#include "runtime/computer/driver/linux/native_session.h"

// The environment that sees and drives one application of the Linux desktop (X11 + AT-SPI).
namespace computer::linux_desktop {

inline constexpr const char* LinuxDriverName = "linux";
inline constexpr const char* LinuxTargetPrefix = "application:";

inline const Error ErrElementBudget = Error::make("语义元素预算无效");
inline const Error ErrImageBudget = Error::make("图像预算无效");
inline const Error ErrCaptureOutput = Error::make("截图输出无效");

// An application identity: the executable's file name, 2 to 127 characters of ASCII letters,
// digits, dots and hyphens, starting with a letter or digit.
bool validIdentity(const std::string& identity);

class LinuxEnvironment : public driver::Environment {
public:
    LinuxEnvironment(std::unique_ptr<NativeSession> session, bool image, bool input);
    ~LinuxEnvironment() override;

    driver::Capabilities capabilities() const override;
    Error close(const Context& ctx) override;
    driver::ExecuteResult execute(const Context& ctx, const action::Action& action) override;
    Result<action::Observation> observe(const Context& ctx, const driver::ObserveRequest& request) override;
    Error releaseInput(const Context& ctx) override;

private:
    Result<action::Image> capture(const Context& ctx, int64_t maxBytes);
    driver::ExecuteResult pointer(const Context& ctx, const action::Action& action, const action::Pointer& p);

    const bool input_;
    const bool image_;
    std::mutex mu_;
    std::unique_ptr<NativeSession> session_; // null after close
    std::string observation_;
    uint64_t revision_ = 0;
};

// Opens targets "application:<executable name>" under the driver name "linux".
class LinuxFactory : public driver::Factory {
public:
    Result<std::shared_ptr<driver::Environment>> open(const Context& ctx, const driver::OpenRequest& request) override;
};

} // namespace computer::linux_desktop
