#include "themes/skin_behaviours.h"

#include "themes/premium_maerchen.h"
#include "themes/premium_unterwasser.h"

namespace game {

void register_skin_behaviours(platform::BehaviourRegistry& registry) {
    registry.add<PremiumMaerchen>("premium_maerchen", PremiumMaerchen::declared_elements());
    // Its animation player is found by kind, whatever its name.
    registry.add<PremiumUnterwasser>("premium_unterwasser");
}

}  // namespace game
