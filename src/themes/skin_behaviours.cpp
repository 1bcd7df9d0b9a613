#include "themes/skin_behaviours.h"

#include "themes/premium_maerchen.h"
#include "themes/premium_unterwasser.h"

#include "platform/scene/element_declarations.h"

namespace game {

void register_skin_behaviours(platform::BehaviourRegistry& registry) {
    // A theme's own skin may leave the book out, or give a still picture of that name; the
    // behaviour then has nothing to animate.
    registry.add<PremiumMaerchen>("premium_maerchen",
                                  {platform::Declared<platform::Element>(PremiumMaerchen::BOOK, platform::Presence::Optional)});
    // Its animation player is found by kind, whatever its name.
    registry.add<PremiumUnterwasser>("premium_unterwasser");
}

}  // namespace game
