#pragma once

#include <string>
#include <vector>

#include "platform/draw/call_record.h"
#include "platform/draw/fixed_text_metrics.h"

namespace platform {

// A canvas that draws nothing and keeps every call, for tests of what elements draw; text is
// measured by fixed metrics.
class RecordingCanvas final : public CallRecord {
public:
    TextMetrics& text_metrics() override { return metrics_; }

    // The calls of one kind, in order.
    std::vector<DrawCall> calls_of(DrawCall::Kind kind) const;
    // The lines of text drawn, in order.
    std::vector<std::string> texts() const;

private:
    FixedTextMetrics metrics_;
};

}  // namespace platform
