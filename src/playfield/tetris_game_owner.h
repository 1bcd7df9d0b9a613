#pragma once

namespace game {

// What the playfield asks of the screen that owns it: the score multiplier, and being told how
// many rows a clearing pass removed.
class TetrisGameOwner {
public:
    virtual ~TetrisGameOwner() = default;
    // The current score multiplier.
    virtual double get_score_multiplier() = 0;
    // Called after the points of a pass that removed `rows` rows were added.
    virtual void reduce_multiplier_for_rows(int rows) = 0;
};

}  // namespace game
