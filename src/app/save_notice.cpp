/*
 * Warns that nothing is being saved, with a line on stderr and a red band across the top. The
 * first call builds the panel under the loop's root and puts the label inside it. Later calls
 * return at once, even when their reason differs.
 */
#include "app/save_notice.h"

#include <cstdio>

#include "platform/core/main_loop.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace app {

namespace {
constexpr double kBandHeight = 96.0;
constexpr int kFontSize = 30;
// Above every screen and its windows.
constexpr int kDrawnAbove = 1000;
}  // namespace

void SaveNotice::tell(const std::string& reason) {
    if (told_) return;
    told_ = true;
    // TEXT is a string_view, which promises no closing null byte, so its length is passed along.
    std::fprintf(stderr, "blockquiz: %.*s (%s)\n", static_cast<int>(TEXT.size()), TEXT.data(), reason.c_str());

    auto& band = loop_.root().add_child<platform::Panel>(std::string(ELEMENT_NAME));
    platform::StyleBox look;
    look.fill = {0.55f, 0.1f, 0.05f, 0.92f};
    look.content_margin[0] = look.content_margin[2] = 16.0;
    band.set_style(look);
    // Top and bottom both hang on the parent's upper edge, so the offsets alone make the band 96
    // high.
    band.set_anchors({0.0, 0.0, 1.0, 0.0});
    band.set_offsets({0.0, 0.0, 0.0, kBandHeight});
    band.set_z_index(kDrawnAbove);
    // A notice, not a control: taps go through to the screen below.
    band.set_mouse_filter(platform::MouseFilter::Ignore);

    auto& text = band.add_child<platform::Label>("Text", TEXT);
    platform::TextStyle style = text.text_style();
    style.size = kFontSize;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style.outline_size = 4;
    text.set_text_style(style);
    text.set_autowrap(true);
    text.set_h_align(platform::HAlign::Center);
    text.set_v_align(platform::VAlign::Center);
    text.set_anchors({0.0, 0.0, 1.0, 1.0});
    text.set_offsets({16.0, 0.0, -16.0, 0.0});
    text.set_mouse_filter(platform::MouseFilter::Ignore);
}

}  // namespace app
