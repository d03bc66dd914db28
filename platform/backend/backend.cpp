#include "platform/backend/backend.h"

#include "platform/backend/headless_backend.h"

namespace platform {

namespace {

// Never destroyed by exit(): a display library that ends the process from
// inside (the X connection is lost) must not be called again while it does.
// The program lets go of its backend itself on a normal exit.
std::unique_ptr<Backend>& current() {
    static auto* instance = new std::unique_ptr<Backend>();
    return *instance;
}

}  // namespace

Backend& backend() {
    auto& instance = current();
    if (!instance) {
        instance = std::make_unique<HeadlessBackend>();
        instance->install();
    }
    return *instance;
}

void installBackend(std::unique_ptr<Backend> backend) {
    auto& instance = current();
    instance.reset();
    instance = std::move(backend);
    if (instance) {
        instance->install();
    }
}

}  // namespace platform
