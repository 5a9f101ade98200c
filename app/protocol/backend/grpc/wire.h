#pragma once

#include "kelvara/v1/auth_service.grpc.pb.h"
#include "kelvara/v1/chat_service.grpc.pb.h"
#include "kelvara/v1/poll_service.grpc.pb.h"
#include "kelvara/v1/room_manager_service.grpc.pb.h"
#include "kelvara/v1/room_service.grpc.pb.h"
#include "kelvara/v1/user_room_history_service.grpc.pb.h"

#include <google/protobuf/empty.pb.h>

// The generated kelvara.v1 types, for the protocol module's own files only: no
// header outside app/protocol includes this.
namespace kelvara::protocol::wire {
using namespace ::kelvara::v1;
using Empty = ::google::protobuf::Empty;
} // namespace kelvara::protocol::wire
