#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/io/file_replace.h"

namespace platform::sdl {

namespace {
// Part of the display's usable height the window takes, leaving room for decorations.
constexpr double kDisplayShare = 0.92;
constexpr Vec2i kSmallest{270, 480};
constexpr Vec2i kNoDisplay{450, 800};

// A 9:16 window that fits on the display.
Vec2i fitting_window_size() {
    SDL_Rect usable{0, 0, kNoDisplay.x, kNoDisplay.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kNoDisplay.x, kNoDisplay.y};
    int height = static_cast<int>(usable.h * kDisplayShare);
    int width = height * 9 / 16;
    if (width > usable.w) {
        width = usable.w;
        height = width * 16 / 9;
    }
    return {std::max(width, kSmallest.x), std::max(height, kSmallest.y)};
}

// What the environment asks for: BLOCKQUIZ_RENDERER=software or =accelerated forces one.
enum class RendererWish { Automatic, Software, Accelerated };

RendererWish renderer_wish() {
    const char* wish = SDL_getenv("BLOCKQUIZ_RENDERER");
    if (!wish) return RendererWish::Automatic;
    if (SDL_strcasecmp(wish, "software") == 0) return RendererWish::Software;
    if (SDL_strcasecmp(wish, "accelerated") == 0) return RendererWish::Accelerated;
    return RendererWish::Automatic;
}

// True when an OpenGL renderer draws on the processor (Mesa's llvmpipe, softpipe, swrast): on
// a machine without a GPU it costs several cores where SDL's own software renderer costs a
// fraction of one.
bool draws_in_software_gl(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    const auto* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(name, software)) return true;
    }
    return false;
#endif
}

SDL_Renderer* create_renderer(SDL_Window* window, const WindowOptions& options) {
    const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    // The software renderer otherwise presents its frame through an OpenGL texture, which on a
    // machine without a GPU costs more than the drawing. Set before any renderer, since SDL's
    // own choice (SDL_RENDER_DRIVER) may be the software one too; the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const RendererWish wish = renderer_wish();
    if (options.software || wish == RendererWish::Software) {
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync)) {
        if (wish == RendererWish::Accelerated || !draws_in_software_gl(accelerated)) return accelerated;
        SDL_DestroyRenderer(accelerated);
        SDL_Log("OpenGL draws on the processor here; using the software renderer");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("Video start failed: %s", SDL_GetError());
        return;
    }
    const Vec2i size = options.size.x > 0 && options.size.y > 0 ? options.size : fitting_window_size();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
    if (!window_) {
        SDL_Log("Window failed: %s", SDL_GetError());
        return;
    }
    if (options.icon.width > 0 && options.icon.height > 0) {
        Image icon = options.icon;
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                      icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    SDL_SetWindowMinimumSize(window_, kSmallest.x, kSmallest.y);
    renderer_ = create_renderer(window_, options);
    if (!renderer_) {
        SDL_Log("Renderer failed: %s", SDL_GetError());
        return;
    }
    renderer_life_ = std::make_shared<const int>(0);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlWindow::~SdlWindow() {
    // Textures still held elsewhere see the renderer gone and leave their freeing to SDL.
    renderer_life_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2i SdlWindow::output_size() const {
    Vec2i size{1, 1};
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

Vec2 SdlWindow::pixels_per_point() const {
    int points_w = 0, points_h = 0;
    if (window_) SDL_GetWindowSize(window_, &points_w, &points_h);
    const Vec2i pixels = output_size();
    if (points_w <= 0 || points_h <= 0) return {1.0, 1.0};
    return {static_cast<double>(pixels.x) / points_w, static_cast<double>(pixels.y) / points_h};
}

void SdlWindow::toggle_fullscreen() {
    if (!window_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

Image SdlWindow::capture() const {
    Image image;
    if (!renderer_) return image;
    const Vec2i size = output_size();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    image.rgba = std::move(pixels);
    return image;
}

namespace {

// Collects what the PNG encoder writes, so the file is written in one checked step.
struct PngSink {
    std::string bytes;
    const std::function<bool()>* stop = nullptr;
    std::size_t next_check = 0;
};

constexpr std::size_t kStopCheckBytes = 1u << 20;

size_t append_to_sink(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<PngSink*>(context->hidden.unknown.data1);
    if (sink->stop && *sink->stop && sink->bytes.size() >= sink->next_check) {
        if ((*sink->stop)()) return 0;  // a short write ends the encoding
        sink->next_check = sink->bytes.size() + kStopCheckBytes;
    }
    sink->bytes.append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 sink_size(SDL_RWops* context) {
    return static_cast<Sint64>(static_cast<PngSink*>(context->hidden.unknown.data1)->bytes.size());
}

Sint64 sink_seek(SDL_RWops* context, Sint64 offset, int whence) {
    // The encoder only asks where it is; it never moves back.
    return offset == 0 && whence != RW_SEEK_SET ? sink_size(context) : -1;
}

int sink_close(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

bool SdlWindow::save_screenshot(const std::filesystem::path& file, std::string* error,
                                const std::function<bool()>& stop) const {
    const auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    Image image = capture();
    if (image.width == 0) return fail(std::string("the picture cannot be read back: ") + SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(std::string("the picture cannot be prepared: ") + SDL_GetError());
    PngSink sink;
    sink.stop = &stop;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) {
        SDL_FreeSurface(surface);
        return fail("out of memory");
    }
    out->type = SDL_RWOPS_UNKNOWN;
    out->size = sink_size;
    out->seek = sink_seek;
    out->read = nullptr;
    out->write = append_to_sink;
    out->close = sink_close;
    out->hidden.unknown.data1 = &sink;
    const bool encoded = IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (stop && stop()) return fail("stopped before the picture was written");
    if (!encoded) return fail(std::string("the picture cannot be encoded as PNG: ") + SDL_GetError());
    // Written whole or not at all: a full disk, a pipe or a device in the way is an error.
    if (const auto failed = replace_file(file, sink.bytes)) {
        if (error) *error = *failed;
        return false;
    }
    return true;
}

std::filesystem::path user_data_path() {
    char* pref = SDL_GetPrefPath("", "blockquiz");
    // No shared stand-in: a folder under the common temporary folder could be planted by
    // another user of the machine. The caller decides what to use instead.
    if (!pref) return {};
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
}

std::filesystem::path executable_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace platform::sdl
