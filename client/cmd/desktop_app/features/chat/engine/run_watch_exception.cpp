/*
 * Turns a caught error into the exception that ends a watch, and into text for the log. fromError
 * reduces the error to a gRPC status, from which the constructor fills the failure record, then
 * attaches the original error as the cause. watchErrorText follows that cause back to the original
 * error.
 */
#include "features/chat/engine/run_watch_exception.h"

#include "core/services/grpc_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/grpc_status_name.h"

namespace tolvane {

namespace {

grpc::Status statusOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RunWatchException&) {
        // Leaves this function for the handler in fromError, so an error that is already wrapped
        // is not wrapped again.
        throw;
    } catch (const GrpcError& grpcError) {
        return grpcError.status;
    } catch (...) {
        return grpc::Status(grpc::StatusCode::UNKNOWN, "");
    }
}

} // namespace

RunWatchException RunWatchException::fromError(std::exception_ptr error)
{
    try {
        RunWatchException made(statusOf(error));
        made.cause_ = error;
        return made;
    } catch (const RunWatchException& already) {
        // Returned by value as the base type: a RunStartUnconfirmed keeps its text and record
        // here, but not its own type.
        return already;
    }
}

QString watchErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GrpcError& grpcError) {
        return QStringLiteral("code=") + grpcStatusName(grpcError.status.error_code());
    } catch (const RunWatchException& watchError) {
        // The null check matters because rethrowing a null exception_ptr is undefined; without a
        // cause the exception's own text is used.
        return watchError.cause() ? watchErrorText(watchError.cause()) : QString::fromUtf8(watchError.what());
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

RunWatchException::RunWatchException(const grpc::Status& status)
    : RunWatchException(status, "Run 监听已停止，执行状态需要重新确认")
{
}

RunWatchException::RunWatchException(const grpc::Status& status, const char* text)
    : std::runtime_error(text)
{
    failure_.set_code(grpcPublicFailureFromError(status).code);
    failure_.set_origin(llm::AGENT_FAILURE_ORIGIN_NETWORK);
    failure_.set_recovery_action(status.error_code() == grpc::StatusCode::UNAUTHENTICATED
            ? llm::AGENT_RECOVERY_ACTION_UPDATE_CREDENTIALS
            : llm::AGENT_RECOVERY_ACTION_CHECK_NETWORK);
    failure_.set_retryable_without_changes(false);
}

RunStartUnconfirmed::RunStartUnconfirmed()
    : RunWatchException(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""),
          "Run 启动结果尚未确认，请恢复原请求状态")
{
}

} // namespace tolvane
