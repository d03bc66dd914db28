/*
 * Maps the Back key to minimising the window through the backend.
 */
#include "platform/shell/back_navigation.h"

#include "platform/backend/backend.h"

namespace platform {

void navigateBack() {
    backend().minimise();
}

}  // namespace platform
