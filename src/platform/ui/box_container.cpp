/*
 * Lays out the visible children in a row or a column, using along() and across() so that the same
 * code serves both directions. content_minimum_size() adds up lengths and gaps along the axis and
 * takes the greatest width across it. arrange_children() fixes a size per child, finds where the
 * first one starts and hands the cells to fit_child_in_rect(). The setters store a value and queue
 * a layout.
 */
#include "platform/ui/box_container.h"

#include <algorithm>

namespace platform {

namespace {
double along(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
double across(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }
}  // namespace

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_separation(double gap) {
    separation_ = gap;
    queue_layout();
}

void BoxContainer::set_alignment(BoxAlignment alignment) {
    alignment_ = alignment;
    queue_layout();
}

Vec2 BoxContainer::content_minimum_size() const {
    const auto kids = laid_out_children();
    double length = 0.0, width = 0.0;
    for (const Control* c : kids) {
        const Vec2 m = c->minimum_size();
        length += along(m, vertical_);
        width = std::max(width, across(m, vertical_));
    }
    // The check also keeps an empty box from wrapping the unsigned size() - 1. Three children of
    // 20 with a gap of 4 need 68.
    if (kids.size() > 1) length += separation_ * static_cast<double>(kids.size() - 1);
    return vertical_ ? Vec2{width, length} : Vec2{length, width};
}

void BoxContainer::arrange_children() {
    const auto kids = laid_out_children();
    if (kids.empty()) return;
    const Vec2 box = laid_out_size();
    const double length = along(box, vertical_);
    const double width = across(box, vertical_);

    struct Slot {
        double min = 0.0;
        double size = 0.0;
        bool expand = false;
        bool settled = false;
    };
    std::vector<Slot> slots(kids.size());
    double min_total = separation_ * static_cast<double>(kids.size() - 1);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const int flags = vertical_ ? kids[i]->v_size_flags() : kids[i]->h_size_flags();
        slots[i].min = along(kids[i]->minimum_size(), vertical_);
        slots[i].size = slots[i].min;
        slots[i].expand = (flags & SizeFlags::kExpand) != 0;
        min_total += slots[i].min;
    }

    // Spare room goes to the expanding children by ratio; one whose share would be below its
    // minimum keeps its minimum and leaves the sharing, and the rest share again.
    bool any_expand = false;
    double room = length - separation_ * static_cast<double>(kids.size() - 1);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (slots[i].expand) {
            any_expand = true;
        } else {
            room -= slots[i].min;
        }
    }
    if (any_expand) {
        // Ratios and settled room stay fixed during one pass, so the order of the children does
        // not matter. With 280 to share at equal ratios and minimums of 20, 20 and 200, the first
        // share is 93.3; the third child settles at 200 and the next pass gives the others 40
        // each. A pass is repeated only after a child has settled, so the loop ends.
        bool again = true;
        while (again) {
            again = false;
            double ratio_sum = 0.0, settled_room = 0.0;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (!slots[i].expand) continue;
                if (slots[i].settled) {
                    settled_room += slots[i].min;
                } else {
                    ratio_sum += kids[i]->stretch_ratio();
                }
            }
            const double share_room = room - settled_room;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (!slots[i].expand || slots[i].settled) continue;
                // When the ratios left add up to zero the share is zero, which avoids dividing by
                // zero and leaves those children at their minimum.
                const double share = ratio_sum > 0.0 ? share_room * kids[i]->stretch_ratio() / ratio_sum : 0.0;
                if (share < slots[i].min) {
                    slots[i].settled = true;
                    slots[i].size = slots[i].min;
                    again = true;
                } else {
                    slots[i].size = share;
                }
            }
        }
    }

    // Alignment matters only when nothing expands and room is left. With a length of 100 and 60
    // used, Center starts at 20 and End at 40; children too long for the box start at 0 and run
    // past its end.
    double cursor = 0.0;
    if (!any_expand && min_total < length) {
        if (alignment_ == BoxAlignment::Center) cursor = (length - min_total) / 2.0;
        if (alignment_ == BoxAlignment::End) cursor = length - min_total;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const Rect2 cell = vertical_ ? Rect2{{0.0, cursor}, {width, slots[i].size}}
                                     : Rect2{{cursor, 0.0}, {slots[i].size, width}};
        fit_child_in_rect(*kids[i], cell);
        cursor += slots[i].size + separation_;
    }
}

}  // namespace platform
