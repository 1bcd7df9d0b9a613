#include "platform/scene/behaviour_registry.h"

namespace platform {

void BehaviourRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool BehaviourRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Element> BehaviourRegistry::create(std::string_view name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace platform
