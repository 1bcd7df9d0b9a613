#pragma once

#include <memory>

#include "platform/draw/text_style.h"
#include "platform/sdl/font_library.h"

namespace platform::sdl {

// Text measured with SDL_ttf at the design size. Without the font it estimates half the font
// size per code point, so layout still works while the missing font is reported.
class SdlTextMetrics final : public TextMetrics {
public:
    explicit SdlTextMetrics(std::shared_ptr<FontLibrary> fonts);

    double line_width(const TextStyle& style, std::string_view line) override;
    double line_height(const TextStyle& style) override;

private:
    std::shared_ptr<FontLibrary> fonts_;
    std::string scratch_;
};

}  // namespace platform::sdl
