#pragma once

#include "platform/core/window_messages.h"

#include <QByteArray>

// The tokens that messages to windows of other programs carry.

namespace platform {

// The token set for `handle`; empty when none was.
QByteArray token_for(WindowHandle handle);

// Whether `given` is the token `expected`, in a time that does not depend on
// where they differ. An empty `expected` takes nothing.
bool same_token(const QByteArray& expected, const QByteArray& given);

} // namespace platform
