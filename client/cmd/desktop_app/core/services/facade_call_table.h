#pragma once

// A facade service's calls that send the caller's request as it is, with one deadline, and hand
// the reply back unread, as a table with one row a call: CALL(method, Rpc, Request, Response).
// `method` is the service's C++ method, `Rpc` the facade method it sends. The header declares the
// rows inside the class; the source defines them with its path builder and the deadline
// (std::nullopt for BaseGrpcService's 30 s). A failed call throws its public failure (callUnary).
//
//   #define TOLVANE_MEETING_LIVE_CALLS(CALL) CALL(controlLiveSession, ControlMeetingLiveSession,
//       mt::ControlMeetingLiveSessionRequest, mt::MeetingLiveSessionResponse)
//   class MeetingGrpcService : public BaseGrpcService { TOLVANE_MEETING_LIVE_CALLS(TOLVANE_FACADE_DECLARE_CALL) };
//   // in the source, where liveMethod("X") is the path of the facade method X:
//   #define TOLVANE_DEFINE_LIVE_CALL(...) TOLVANE_FACADE_DEFINE_CALL(MeetingGrpcService, liveMethod, std::nullopt, __VA_ARGS__)
//   TOLVANE_MEETING_LIVE_CALLS(TOLVANE_DEFINE_LIVE_CALL)

#include <QCoro/QCoroTask>

#define TOLVANE_FACADE_DECLARE_CALL(name, Rpc, Request, Response) QCoro::Task<Response> name(Request request) const;

// The task of the call itself is handed back: the method adds no step of its own.
#define TOLVANE_FACADE_DEFINE_CALL(Service, path, timeout, name, Rpc, Request, Response)                       \
    QCoro::Task<Response> Service::name(Request request) const                                                \
    {                                                                                                          \
        return callUnary<Request, Response>(path(#Rpc), std::move(request), createCallOptions(timeout));      \
    }
