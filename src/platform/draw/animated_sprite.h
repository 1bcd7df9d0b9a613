#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/draw/sprite.h"

namespace platform {

// One named sequence of an animated sprite: frame indices shown one after another.
struct SpriteAnimation {
    std::string name;
    std::vector<int> frames;
    // Frames per second.
    double speed = 5.0;
    bool loop = true;
};

// A sprite that flips through frames by itself: named sequences taken from its sheet (or from
// a list of separate images, one per frame). It is not an animation player; it animates only
// its own frame.
class AnimatedSprite final : public Sprite {
public:
    explicit AnimatedSprite(std::string name = {});

    // Frames as separate images instead of cells of one sheet; frame i shows images[i].
    void set_frame_images(std::vector<ImageRef> images);
    std::size_t frame_image_count() const { return frame_images_.size(); }

    // Adds a sequence, or replaces the one of the same name.
    void add_animation(SpriteAnimation animation);
    bool has_animation(std::string_view name) const;
    std::vector<std::string> animation_names() const;
    // The sequence played when the sprite starts; empty for none.
    void set_autoplay(std::string name) { autoplay_ = std::move(name); }
    const std::string& autoplay() const { return autoplay_; }

    // Plays `name` from its first frame; a sequence already playing goes on undisturbed.
    // False (and nothing changes) for an unknown name.
    bool play(std::string_view name);
    // Stops on the frame shown.
    void stop();
    bool is_playing() const { return playing_; }
    // The sequence playing or last played; empty before any.
    const std::string& current_animation() const { return current_; }
    // The position within the current sequence.
    std::size_t sequence_index() const { return index_; }

    // Emitted once when a sequence that does not loop has shown its last frame for its time.
    Signal<> animation_finished;

protected:
    void on_start() override;
    void on_frame(double delta) override;
    double next_frame_in() const override;

private:
    const SpriteAnimation* find(std::string_view name) const;
    void show_sequence_frame();

    std::vector<ImageRef> frame_images_;
    std::vector<SpriteAnimation> animations_;
    std::string autoplay_;
    std::string current_;
    std::size_t index_ = 0;
    double elapsed_ = 0.0;
    bool playing_ = false;
};

}  // namespace platform
