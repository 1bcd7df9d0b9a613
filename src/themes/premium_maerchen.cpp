/*
 * Looks up the skin's book and animation player once at the start, sets the book playing and lets
 * a repeating timer restart the other animation. Both are tested for null before use, so a skin
 * that lacks one simply shows less movement.
 */
#include "themes/premium_maerchen.h"

#include "platform/anim/animation_player.h"
#include "platform/core/timer.h"
#include "platform/draw/animated_sprite.h"

namespace game {

namespace {

// Looks at direct children only, in their order; a player nested deeper is not found.
platform::AnimationPlayer* first_player(const platform::Element& root) {
    for (platform::Element* child : root.children()) {
        if (auto* player = dynamic_cast<platform::AnimationPlayer*>(child)) return player;
    }
    return nullptr;
}

// The book is a direct child of the skin's root.
const platform::Declared<platform::Element> BOOK_ELEMENT{"./Fliegendes Buch", platform::Presence::Optional};

}  // namespace

platform::ElementDeclarations PremiumMaerchen::declared_elements() { return {BOOK_ELEMENT}; }

PremiumMaerchen::PremiumMaerchen(std::string name) : Node2D(std::move(name)) {}

void PremiumMaerchen::on_start() {
    anim_buch_ = dynamic_cast<platform::AnimatedSprite*>(BOOK_ELEMENT.in(*this));
    anim_eich_ = first_player(*this);
    if (platform::AnimatedSprite* book = anim_buch_.get()) book->play(ANIMATION);

    auto& timer = add_child<platform::Timer>(TIMER, PERIOD);
    timer.set_one_shot(false);
    timer.timeout.connect(*this, [this] { _play_eichhoernchen(); });
    timer.start();
    timer_ = &timer;

    // The timer first fires after a whole PERIOD, so this call makes the run at second 0; the
    // timer adds those at 60, 120 and so on.
    _play_eichhoernchen();
}

void PremiumMaerchen::_play_eichhoernchen() {
    platform::AnimationPlayer* player = anim_eich_.get();
    if (!player) return;
    player->stop();
    player->play(ANIMATION);
}

}  // namespace game
