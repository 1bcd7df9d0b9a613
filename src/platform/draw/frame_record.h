#pragma once

#include <optional>
#include <vector>

#include "platform/draw/call_record.h"

namespace platform {

// A frame's drawing, kept as the list of canvas calls that make it. Two records compare equal
// exactly when replaying them draws the same picture, so a backend records every frame, draws
// only one that differs from the frame on screen, and can replay it on the real canvas without
// walking the tree again. Text is measured by the canvas the record stands in for.
class FrameRecord final : public CallRecord {
public:
    explicit FrameRecord(TextMetrics& metrics) : metrics_(&metrics) {}

    TextMetrics& text_metrics() override { return *metrics_; }

    // Where this frame differs from `shown`, in design units: boxes around the calls that
    // changed, as drawn before and as drawn now, those that overlap or nearly touch merged, at
    // most `most` of them (none when nothing changed). Nullopt when the frames differ in their
    // calls' order or kinds, or in a clip: then all of it changed.
    std::optional<std::vector<Rect2>> changed_areas(const FrameRecord& shown, std::size_t most = 8);

private:
    // The design-area box a call may paint, with room for edges and outlines.
    Rect2 bounds(const DrawCall& call);

    TextMetrics* metrics_;
};

}  // namespace platform
