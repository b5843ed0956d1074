/*
 * Keeps each rule's message in one place, so the code that throws it and the code that compares it
 * share the same characters. The constants are inline, so including this header in many sources is
 * no double definition.
 */
#pragma once

// The fixed texts of the search rules; tests compare against them.

namespace tolvane::search_text {

inline constexpr const char* kScopeTargetMismatch = "搜索范围与目标不一致";
inline constexpr const char* kServiceUnavailable = "gRPC service unavailable";
inline constexpr const char* kResponseNotSuccessful = "搜索响应未成功";
inline constexpr const char* kMissingExecution = "搜索响应缺少强类型执行信息";
// Covers two cases in search(): an execution scope other than the requested one, and a LAN hit
// from another target.
inline constexpr const char* kScopeOrIdentityConflict = "搜索响应范围或身份冲突";
inline constexpr const char* kIncompleteIdentity = "搜索命中缺少 Space/KB/文件/Chunk 强类型身份";
inline constexpr const char* kMissingSource = "搜索命中缺少强类型来源";
// For a LAN hit without a target, with a source path, or with a target naming another knowledge
// base.
inline constexpr const char* kBadLanHit = "LAN 命中身份或路径非法";

inline constexpr const char* kTargetNotReady = "搜索目标未就绪";
inline constexpr const char* kContextGone = "搜索上下文已失效";
inline constexpr const char* kLanResponseConflict = "LAN 搜索响应身份冲突";
inline constexpr const char* kCursorStuck = "搜索分页游标未前进";
inline constexpr const char* kLanSnapshotDrift = "LAN 分页快照发生漂移";
inline constexpr const char* kIdentityContentConflict = "搜索分页身份内容冲突";

// Thrown by fromLanTarget, so it can come from a search hit as well as from a catalogue entry.
inline constexpr const char* kBadLanReference = "LAN 目录引用非法";
inline constexpr const char* kDuplicateLanEntry = "LAN 目录身份重复";
inline constexpr const char* kLanCatalogUnavailable = "LAN 目录不可用";
inline constexpr const char* kLanIdentityNotReady = "LAN 身份未就绪";
inline constexpr const char* kLanIdentityChanged = "LAN 身份已变化";
inline constexpr const char* kIdentityChanged = "身份已变化";
inline constexpr const char* kLanDetailWithoutReference = "LAN 详情缺少原始引用";
inline constexpr const char* kLanDocumentUnavailable = "LAN 文档不可用";
inline constexpr const char* kLanChunkUnavailable = "LAN 分块不可用";

} // namespace tolvane::search_text
