#include "platform/backend/backend.h"

#include "platform/backend/headless_backend.h"

namespace platform {

namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> instance;
    return instance;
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
