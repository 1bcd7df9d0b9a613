#pragma once

#include <string>

#include "platform/ui/container.h"

namespace platform {

// Where a box puts its children along its axis when none of them expands.
enum class BoxAlignment { Begin, Center, End };

// A row (horizontal) or column (vertical) of children with a gap between them. Children that
// expand share the spare room by their stretch ratios; across the axis each child fills the box
// or sits at its minimum as its size flags say.
class BoxContainer : public Container {
public:
    explicit BoxContainer(bool vertical, std::string name = {});

    bool vertical() const { return vertical_; }
    double separation() const { return separation_; }
    void set_separation(double gap);
    BoxAlignment alignment() const { return alignment_; }
    void set_alignment(BoxAlignment alignment);

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;

private:
    bool vertical_;
    double separation_ = 4.0;
    BoxAlignment alignment_ = BoxAlignment::Begin;
};

}  // namespace platform
