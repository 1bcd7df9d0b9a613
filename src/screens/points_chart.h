#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/control.h"

namespace game {

// A small line chart of the points of the games played, oldest at the left: a line through
// one dot per game over a pale grid, the best game's dot larger. Nothing but the grid without
// games.
class PointsChart final : public platform::Control {
public:
    // The most games the chart shows: the latest ones.
    static constexpr std::size_t MAX_GAMES = 30;

    explicit PointsChart(std::string name = {});

    void set_points(std::vector<long long> points);
    const std::vector<long long>& points() const { return points_; }
    // Where the dot of the i-th shown game lies, in local units.
    platform::Vec2 dot_position(std::size_t index) const;

protected:
    void draw_control(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override;

private:
    std::vector<long long> points_;
};

}  // namespace game
