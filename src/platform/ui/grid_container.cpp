/*
 * Lays children out in lines sized to their largest child. measure() finds the smallest line sizes
 * and which lines expand; the minimum size and the placement both start from it, so the two agree.
 * Setters only store values and queue a layout, and the work is done when the layout next runs.
 */
#include "platform/ui/grid_container.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {
// One gap fewer than lines: 3 lines with a gap of 4 need 8, while a single line or none needs 0.
double gaps(std::size_t count, double gap) { return count > 1 ? gap * static_cast<double>(count - 1) : 0.0; }

// Spreads spare room equally over the flagged lines.
void share(std::vector<double>& sizes, const std::vector<bool>& flagged, double spare) {
    const auto count = static_cast<double>(std::count(flagged.begin(), flagged.end(), true));
    // With no flagged line there is nothing to divide by, and a box below the minimum gives
    // negative spare room; the sizes then stay at their minimum.
    if (count == 0 || spare <= 0.0) return;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (flagged[i]) sizes[i] += spare / count;
    }
}
}  // namespace

GridContainer::GridContainer(std::string name) : Container(std::move(name)) {}

void GridContainer::set_columns(int columns) {
    // measure() divides by this count, so it must stay at least 1.
    columns_ = std::max(1, columns);
    queue_layout();
}

void GridContainer::set_separation(double h, double v) {
    h_separation_ = h;
    v_separation_ = v;
    queue_layout();
}

GridContainer::Lines GridContainer::measure() const {
    const auto kids = laid_out_children();
    const auto cols = static_cast<std::size_t>(columns_);
    // Columns without a child get no width and no gap: 2 children in 4 columns use 2.
    const std::size_t used_cols = std::min(cols, kids.size());
    // Rounds up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows.
    const std::size_t rows = (kids.size() + cols - 1) / cols;
    Lines lines{std::vector<double>(used_cols, 0.0), std::vector<double>(rows, 0.0),
                std::vector<bool>(used_cols, false), std::vector<bool>(rows, false)};
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t col = i % cols, row = i / cols;
        const Vec2 m = kids[i]->minimum_size();
        lines.widths[col] = std::max(lines.widths[col], m.x);
        lines.heights[row] = std::max(lines.heights[row], m.y);
        if (kids[i]->h_size_flags() & SizeFlags::kExpand) lines.expand_columns[col] = true;
        if (kids[i]->v_size_flags() & SizeFlags::kExpand) lines.expand_rows[row] = true;
    }
    return lines;
}

Vec2 GridContainer::content_minimum_size() const {
    const Lines lines = measure();
    const double w = std::accumulate(lines.widths.begin(), lines.widths.end(), 0.0) +
                     gaps(lines.widths.size(), h_separation_);
    const double h = std::accumulate(lines.heights.begin(), lines.heights.end(), 0.0) +
                     gaps(lines.heights.size(), v_separation_);
    return {w, h};
}

void GridContainer::arrange_children() {
    Lines lines = measure();
    const Vec2 min = content_minimum_size();
    const Vec2 box = laid_out_size();
    share(lines.widths, lines.expand_columns, box.x - min.x);
    share(lines.heights, lines.expand_rows, box.y - min.y);
    const auto kids = laid_out_children();
    const auto cols = static_cast<std::size_t>(columns_);
    double y = 0.0;
    for (std::size_t row = 0; row < lines.heights.size(); ++row) {
        double x = 0.0;
        for (std::size_t col = 0; col < lines.widths.size(); ++col) {
            const std::size_t i = row * cols + col;
            // The last row may be short: with 5 children in 2 columns, index 5 has no child.
            if (i >= kids.size()) break;
            fit_child_in_rect(*kids[i], {{x, y}, {lines.widths[col], lines.heights[row]}});
            x += lines.widths[col] + h_separation_;
        }
        y += lines.heights[row] + v_separation_;
    }
}

}  // namespace platform
