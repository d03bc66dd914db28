/*
 * Remembers the last cursor set and passes each change straight to the backend.
 */
#include "platform/window/cursor.h"

#include "platform/backend/backend.h"

namespace platform {

namespace {

SystemCursor shown = SystemCursor::Normal;

}  // namespace

void setCursor(SystemCursor cursor) {
    shown = cursor;
    backend().setCursor(cursor);
}

SystemCursor currentCursor() {
    return shown;
}

}  // namespace platform
