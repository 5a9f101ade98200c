#pragma once

class QObject;

namespace kelvara::support {

class SupportChatBloc;

// What the screen that owns the chat asks of it as it connects: the feature flags on every
// change to connected, and the first history page whenever it is connected without one.
// Lasts as long as `context`.
void followUpSupportChat(SupportChatBloc &bloc, QObject *context);

} // namespace kelvara::support
