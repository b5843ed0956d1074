/*
 * Turns the routing enumerations and read failures into display text. A switch picks the Chinese
 * default for the value, then labelled() joins a fixed key prefix with the value's name and passes
 * both to tr(). The names returned by routeEnumName() and executionRouteFailureCodeName() are thus
 * part of the translation keys, and renaming one changes the key that is looked up. The switches
 * have no default branch, so an enumerator without a case keeps an empty fallback.
 */
#include "features/run_workspace/routes/presentation/execution_route_labels.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// The prefix has to end with its dot, as nothing is put between the two parts: "a.b." and "c" give
// "a.b.c".
QString labelled(const char* prefix, const char* name, const QString& fallback)
{
    return tr(QLatin1String(prefix) + QLatin1String(name), fallback);
}

}  // namespace

// The two waiting kinds have separate texts: pending waits for a route, explicitDhtPending for a
// node of the explicitly chosen shared compute.
QString executionRouteLabel(RouteReceiptKind kind)
{
    QString fallback;
    switch (kind) {
    case RouteReceiptKind::pending: fallback = QStringLiteral("等待路由"); break;
    case RouteReceiptKind::local: fallback = QStringLiteral("本机执行"); break;
    case RouteReceiptKind::lan: fallback = QStringLiteral("局域网执行"); break;
    case RouteReceiptKind::explicitDhtPending: fallback = QStringLiteral("显式共享算力（等待节点）"); break;
    case RouteReceiptKind::dht: fallback = QStringLiteral("共享算力执行"); break;
    }
    return labelled("llm.execution_routes.route.", routeEnumName(kind), fallback);
}

// Some defaults match those of other enumerations, such as 已取消 for both a state and a reason. The
// prefix of each function keeps their keys apart, so they can be translated differently.
QString executionRouteStateLabel(RouteReceiptState state)
{
    QString fallback;
    switch (state) {
    case RouteReceiptState::resolved: fallback = QStringLiteral("已解析"); break;
    case RouteReceiptState::reserving: fallback = QStringLiteral("正在预留资源"); break;
    case RouteReceiptState::running: fallback = QStringLiteral("执行中"); break;
    case RouteReceiptState::succeeded: fallback = QStringLiteral("已完成"); break;
    case RouteReceiptState::failed: fallback = QStringLiteral("失败"); break;
    case RouteReceiptState::cancelled: fallback = QStringLiteral("已取消"); break;
    case RouteReceiptState::timedOut: fallback = QStringLiteral("已超时"); break;
    case RouteReceiptState::resultUnknown: fallback = QStringLiteral("结果未知"); break;
    }
    return labelled("llm.execution_routes.state.", routeEnumName(state), fallback);
}

// The receipt tile asks for a stage only when the failure reason is not none, so the text for none
// appears there when a reason comes without a stage.
QString executionRouteStageLabel(RouteFailureStage stage)
{
    QString fallback;
    switch (stage) {
    case RouteFailureStage::none: fallback = QStringLiteral("未指定"); break;
    case RouteFailureStage::validation: fallback = QStringLiteral("校验"); break;
    case RouteFailureStage::authority: fallback = QStringLiteral("权限"); break;
    case RouteFailureStage::localResolution: fallback = QStringLiteral("本机解析"); break;
    case RouteFailureStage::lanResolution: fallback = QStringLiteral("局域网解析"); break;
    case RouteFailureStage::dhtResolution: fallback = QStringLiteral("共享算力解析"); break;
    case RouteFailureStage::reservation: fallback = QStringLiteral("资源预留"); break;
    case RouteFailureStage::invocation: fallback = QStringLiteral("调用"); break;
    case RouteFailureStage::receipt: fallback = QStringLiteral("回执"); break;
    case RouteFailureStage::cancellation: fallback = QStringLiteral("取消"); break;
    }
    return labelled("llm.execution_routes.stage.", routeEnumName(stage), fallback);
}

// The receipt tile leaves out the failure texts when the reason is none, so it does not reach that
// case.
QString executionRouteReasonLabel(RouteFailureReason reason)
{
    QString fallback;
    switch (reason) {
    case RouteFailureReason::none: fallback = QStringLiteral("无"); break;
    case RouteFailureReason::invalidRequest: fallback = QStringLiteral("请求无效"); break;
    case RouteFailureReason::policyDenied: fallback = QStringLiteral("策略拒绝"); break;
    case RouteFailureReason::authorityChanged: fallback = QStringLiteral("身份或空间已变化"); break;
    case RouteFailureReason::localUnavailable: fallback = QStringLiteral("本机不可用"); break;
    case RouteFailureReason::lanUnavailable: fallback = QStringLiteral("局域网不可用"); break;
    case RouteFailureReason::dhtUnavailable: fallback = QStringLiteral("共享算力不可用"); break;
    case RouteFailureReason::sensitiveRouteForbidden: fallback = QStringLiteral("敏感数据禁止远程路由"); break;
    case RouteFailureReason::timeout: fallback = QStringLiteral("超时"); break;
    case RouteFailureReason::cancelled: fallback = QStringLiteral("已取消"); break;
    case RouteFailureReason::requestConflict: fallback = QStringLiteral("请求冲突"); break;
    case RouteFailureReason::resultUnknown: fallback = QStringLiteral("结果未知"); break;
    case RouteFailureReason::internal: fallback = QStringLiteral("内部错误"); break;
    case RouteFailureReason::resourceExhausted: fallback = QStringLiteral("资源已耗尽"); break;
    case RouteFailureReason::noSlot: fallback = QStringLiteral("没有可用槽位"); break;
    case RouteFailureReason::circuitOpen: fallback = QStringLiteral("节点熔断中"); break;
    }
    return labelled("llm.execution_routes.reason.", routeEnumName(reason), fallback);
}

// notApplicable has a text, though the receipt tile skips the charge for it.
QString executionRouteChargeLabel(RouteDhtChargeDisposition charge)
{
    QString fallback;
    switch (charge) {
    case RouteDhtChargeDisposition::notApplicable: fallback = QStringLiteral("不适用"); break;
    case RouteDhtChargeDisposition::zeroPrice: fallback = QStringLiteral("零价共享算力"); break;
    case RouteDhtChargeDisposition::paid: fallback = QStringLiteral("付费共享算力"); break;
    }
    return labelled("llm.execution_routes.charge.", routeEnumName(charge), fallback);
}

// Unlike the failure and charge texts, this one is shown for every receipt, so none reads as 不适用
// in the tile and does not vanish.
QString executionRouteCleanupLabel(RouteCleanupState cleanup)
{
    QString fallback;
    switch (cleanup) {
    case RouteCleanupState::none: fallback = QStringLiteral("不适用"); break;
    case RouteCleanupState::pending: fallback = QStringLiteral("进行中"); break;
    case RouteCleanupState::completed: fallback = QStringLiteral("已完成"); break;
    case RouteCleanupState::failed: fallback = QStringLiteral("失败"); break;
    }
    return labelled("llm.execution_routes.cleanup.", routeEnumName(cleanup), fallback);
}

QString executionRouteFailureLabel(const std::optional<ExecutionRouteFailure>& failure)
{
    // The code is settled before the switch, so the default text and the key belong to the same
    // value even when no failure is given.
    const ExecutionRouteFailureCode code = failure ? failure->code() : ExecutionRouteFailureCode::internal;
    QString fallback;
    switch (code) {
    // The controller shows this one when it has no connection, without asking the gateway.
    case ExecutionRouteFailureCode::transport: fallback = QStringLiteral("Node Agent 连接不可用"); break;
    // Also the code with which the controller refuses a listing that contradicts the receipts
    // shown.
    case ExecutionRouteFailureCode::protocolViolation: fallback = QStringLiteral("回执完整性校验失败"); break;
    case ExecutionRouteFailureCode::authorityChanged: fallback = QStringLiteral("身份或空间已变化"); break;
    case ExecutionRouteFailureCode::notFound: fallback = QStringLiteral("Run 或回执不存在"); break;
    case ExecutionRouteFailureCode::timeout: fallback = QStringLiteral("读取回执超时"); break;
    case ExecutionRouteFailureCode::unavailable: fallback = QStringLiteral("路由审计暂不可用"); break;
    case ExecutionRouteFailureCode::internal: fallback = QStringLiteral("无法读取权威回执"); break;
    }
    return labelled("llm.execution_routes.read_failure.", executionRouteFailureCodeName(code), fallback);
}

}  // namespace tolvane
