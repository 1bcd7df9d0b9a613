#include "platform/draw/recording_canvas.h"

namespace platform {

std::vector<DrawCall> RecordingCanvas::calls_of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls()) {
        if (call.kind == kind) out.push_back(call);
    }
    return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> out;
    for (const DrawCall& call : calls()) {
        if (call.kind == DrawCall::Kind::Text) out.push_back(call.text);
    }
    return out;
}

}  // namespace platform
