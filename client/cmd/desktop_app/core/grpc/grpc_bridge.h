#pragma once

// The gRPC bridge in one include. Everything a facade client needs:
//
//   auto channel = std::make_shared<GrpcChannel>(createTlsChannel(config));    // tls_channel.h
//   co_await unaryCall<Request, Response>(channel, "/pkg.Service/Method", request, options, this);
//   openServerStream / openClientStream / openBidiStream                      // stream_call.h
//   channel->terminate(status);                                                // grpc_channel.h
//
// Calls address methods by their full path, so one generic stub serves every service and the
// path is known to interceptors. Completions arrive on the UI thread; gRPC's own retries are off.

#include "core/grpc/call_options.h"
#include "core/grpc/call_result.h"
#include "core/grpc/grpc_channel.h"
#include "core/grpc/stream_call.h"
#include "core/grpc/tls_channel.h"
#include "core/grpc/unary_call.h"
