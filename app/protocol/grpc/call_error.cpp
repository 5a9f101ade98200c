#include "protocol/grpc/call_error.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

CallError CallError::mapped(Failure failure, int code)
{
    CallError error;
    error.kind = Kind::Mapped;
    error.text = kelvaraText(failure);
    error.failure = std::move(failure);
    error.grpcCode = code;
    return error;
}

CallError CallError::passedOn(QString text, int code)
{
    CallError error;
    error.kind = Kind::PassedOn;
    error.text = std::move(text);
    error.grpcCode = code;
    return error;
}

CallError CallError::sessionEnded()
{
    CallError error;
    error.kind = Kind::SessionEnded;
    error.text = u"SessionEndedException"_s;
    return error;
}

QString describe(const CallError &error)
{
    return error.text;
}

} // namespace kelvara::protocol
