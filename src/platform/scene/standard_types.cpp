// The property tables of the platform's element types; scenes/README.md documents them.
#include <algorithm>
#include <numbers>
#include <set>

#include "platform/anim/animation_player.h"
#include "platform/core/timer.h"
#include "platform/draw/animated_sprite.h"
#include "platform/draw/node_2d.h"
#include "platform/draw/sprite.h"
#include "platform/draw/tile_layer.h"
#include "platform/scene/element_types.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/center_container.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/grid_container.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/label.h"
#include "platform/ui/margin_container.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_container.h"
#include "platform/ui/texture_rect.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

// The loader checks an element against its type before any setter runs, so every setter of a
// type (and of its bases) sees an element of its class.
template <class T>
T& as(Element& e) {
    // The cast is unchecked, so a wrong class here is undefined behaviour and not a reported
    // error. A table must therefore cast to its own C++ class, and that class must derive from the
    // class of the type named as its base, because the base's setters run on the same element.
    return static_cast<T&>(e);
}

// Radians in one degree. Descriptions give angles in degrees, so a rotation of 90 reaches
// set_rotation as about 1.5708.
constexpr double kDegrees = std::numbers::pi / 180.0;
// Bounds that keep nonsense out of the renderer: no font is drawn at size 0 or 100000.
constexpr int kMaxFontSize = 1000;
constexpr int kMaxOutline = 100;
// Limits the frame counts of a sprite sheet along either side, the images in a list and the
// indices in a sequence. The list errors spell out 1024 in their text, so text and constant have
// to change together.
constexpr int kMaxFrames = 1024;
constexpr int kMaxCellSize = 4096;

// Turns a sizing word into the flag bits for h_size and v_size. "expand" and "fill_expand" give
// the same bits, and "expand_center" takes kExpand without kFill. "shrink_begin" is 0, a real
// result with no bit set, so callers must test the optional and not the number inside it.
std::optional<int> size_flags(const Json& value, PropReader& r) {
    return r.choice<int>(value, {{"fill", SizeFlags::kFill},
                                 {"expand", SizeFlags::kFill | SizeFlags::kExpand},
                                 {"fill_expand", SizeFlags::kFill | SizeFlags::kExpand},
                                 {"shrink_begin", 0},
                                 {"shrink_center", SizeFlags::kShrinkCenter},
                                 {"shrink_end", SizeFlags::kShrinkEnd},
                                 {"expand_center", SizeFlags::kExpand | SizeFlags::kShrinkCenter}});
}

// Used by the text properties that labels and buttons share. An empty result makes the caller skip
// its setter, so the alignment stays as it was.
std::optional<HAlign> h_align(const Json& value, PropReader& r) {
    return r.choice<HAlign>(value, {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
}

std::optional<VAlign> v_align(const Json& value, PropReader& r) {
    return r.choice<VAlign>(value, {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
}

// Builds the table that node2d, timer, animation_player and control name as their base. Its
// setters show the pattern used below: the reader turns the JSON value into an optional, and the
// element is touched only if that holds a value, so a refused value leaves the property as it was.
// The lambdas capture nothing and are handed the element, so one table serves many elements.
ElementType element_type() {
    ElementType t = ElementTypes::of<Element>("element", "");
    t.props["position"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto p = r.vec2(v)) e.set_position(*p);
    };
    t.props["scale"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.vec2(v, true)) e.set_scale(*s);
    };
    t.props["rotation"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) e.set_rotation(*d * kDegrees);
    };
    t.props["visible"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) e.set_visible(*b);
    };
    t.props["z_index"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.integer(v)) e.set_z_index(*i);
    };
    t.props["tint"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto c = r.color(v)) e.set_tint(*c);
    };
    t.props["opacity"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) e.set_opacity(static_cast<float>(*d));
    };
    return t;
}

ElementType sprite_type() {
    ElementType t = ElementTypes::of<Sprite>("sprite", "node2d");
    t.props["image"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.image(v)) as<Sprite>(e).set_image(*i);
    };
    // The counts come as [hframes, vframes], and the local w holds the second of them: [4, 2] ends
    // in set_frames(4, 2). Both numbers are read before either is tested, so a bad first one does
    // not keep the second from being checked.
    t.props["frames"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array() || v.size() != 2) {
            r.fail("expected [hframes, vframes]");
            return;
        }
        const auto h = r.integer(v[0], 1, kMaxFrames);
        const auto w = r.integer(v[1], 1, kMaxFrames);
        if (h && w) as<Sprite>(e).set_frames(*h, *w);
    };
    t.props["frame"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.integer(v)) as<Sprite>(e).set_frame(*i);
    };
    t.props["centered"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Sprite>(e).set_centered(*b);
    };
    t.props["offset"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto p = r.vec2(v)) as<Sprite>(e).set_offset(*p);
    };
    return t;
}

// Each sequence: { "name": text, "frames": [index, …], "speed": frames per second, "loop": bool }.
std::optional<SpriteAnimation> sprite_animation(const Json& v, PropReader& r) {
    // Built once, on the first call. std::less<> lets the set compare strings without first
    // converting them to its own key type.
    static const std::set<std::string, std::less<>> known = {"name", "frames", "speed", "loop"};
    // Both required keys are checked up front because v is const: operator[] on a const JSON
    // object needs the key to exist and does not add it.
    if (!v.is_object() || !v.contains("name") || !v.contains("frames")) {
        r.fail("expected a sequence { \"name\": text, \"frames\": [index, …] }");
        return std::nullopt;
    }
    // An unknown key is refused and not skipped. Otherwise a misspelt "sped" would pass unnoticed
    // and the sequence would play at its default speed.
    for (const auto& [key, value] : v.items()) {
        if (!known.contains(key)) {
            r.fail("unknown key '" + key + "' in a sequence");
            return std::nullopt;
        }
    }
    // speed and loop keep the defaults of SpriteAnimation unless the description gives them. The
    // sequence is returned only at the end, so a failure in one of its parts gives the caller
    // nothing and not a half-filled sequence.
    SpriteAnimation a;
    auto name = r.string(v["name"]);
    if (!name) return std::nullopt;
    a.name = *name;
    // An empty list is refused too, so a sequence that gets through has at least one frame to
    // show.
    if (!v["frames"].is_array() || v["frames"].empty() || v["frames"].size() > kMaxFrames) {
        r.fail("frames: expected a list of 1 to 1024 frame indices");
        return std::nullopt;
    }
    for (const Json& f : v["frames"]) {
        // The highest index is 1024 * 1024 - 1 = 1048575, the last frame of the largest sheet that
        // the sprite's "frames" property accepts, counting from 0.
        auto index = r.integer(f, 0, kMaxFrames * kMaxFrames - 1);
        if (!index) return std::nullopt;
        a.frames.push_back(*index);
    }
    if (v.contains("speed")) {
        auto speed = r.number(v["speed"]);
        if (!speed) return std::nullopt;
        // The test is the negation of the accepted range, so NaN, for which both comparisons are
        // false, is refused as well. 240 itself passes, 0 does not.
        if (!(*speed > 0.0 && *speed <= 240.0)) {
            r.fail("speed: expected frames per second above 0 and at most 240");
            return std::nullopt;
        }
        a.speed = *speed;
    }
    if (v.contains("loop")) {
        auto loop = r.boolean(v["loop"]);
        if (!loop) return std::nullopt;
        a.loop = *loop;
    }
    return a;
}

// The base is "sprite", so the sprite setters also run on these elements through as<Sprite>;
// AnimatedSprite has to stay derived from Sprite for that cast to hold.
ElementType animated_sprite_type() {
    ElementType t = ElementTypes::of<AnimatedSprite>("animated_sprite", "sprite");
    t.props["images"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array() || v.empty() || v.size() > kMaxFrames) {
            r.fail("expected a list of 1 to 1024 images");
            return;
        }
        // The images are gathered first and handed over together. If the third of five is refused,
        // the setter returns before set_frame_images and the sprite keeps the frames it had.
        std::vector<ImageRef> images;
        for (const Json& path : v) {
            auto image = r.image(path);
            if (!image) return;
            images.push_back(*image);
        }
        as<AnimatedSprite>(e).set_frame_images(std::move(images));
    };
    t.props["animations"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array()) {
            r.fail("expected a list of sequences");
            return;
        }
        // Unlike the images, sequences are added as they are read: when the third is refused, the
        // first two are already on the sprite and the rest are not read.
        for (const Json& item : v) {
            auto a = sprite_animation(item, r);
            if (!a) return;
            as<AnimatedSprite>(e).add_animation(std::move(*a));
        }
    };
    t.props["autoplay"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.string(v)) as<AnimatedSprite>(e).set_autoplay(*s);
    };
    return t;
}

ElementType timer_type() {
    ElementType t = ElementTypes::of<Timer>("timer", "element");
    t.props["wait_time"] = [](Element& e, const Json& v, PropReader& r) {
        auto seconds = r.number(v);
        if (!seconds) return;
        // A day is far beyond any game timer; zero or less would never tick.
        if (!(*seconds > 0.0 && *seconds <= 86400.0)) {
            r.fail("expected seconds above 0 and at most 86400");
            return;
        }
        as<Timer>(e).set_wait_time(*seconds);
    };
    t.props["one_shot"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Timer>(e).set_one_shot(*b);
    };
    t.props["autostart"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Timer>(e).set_autostart(*b);
    };
    return t;
}

ElementType tile_layer_type() {
    ElementType t = ElementTypes::of<TileLayer>("tile_layer", "node2d");
    // The size goes to the tile set that the layer holds, not to the layer itself. Both sides must
    // be whole numbers from 1 to 4096, and nothing is set unless both pass.
    t.props["cell_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array() || v.size() != 2) {
            r.fail("expected [width, height]");
            return;
        }
        const auto w = r.integer(v[0], 1, kMaxCellSize);
        const auto h = r.integer(v[1], 1, kMaxCellSize);
        if (w && h) as<TileLayer>(e).tile_set()->set_cell_size({*w, *h});
    };
    t.props["sources"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array()) {
            r.fail("expected a list of sources");
            return;
        }
        for (const Json& source : v) {
            // With "id" and "image" known to be present, a size of 2 means that there is no other
            // key, so this one test also catches unknown keys.
            if (!source.is_object() || !source.contains("id") || !source.contains("image") || source.size() != 2) {
                r.fail("expected a source { \"id\": number, \"image\": path }");
                return;
            }
            const auto id = r.integer(source["id"]);
            const auto image = r.image(source["image"]);
            if (!id || !image) return;
            // Sources go into the tile set one by one, so those listed before a bad entry stay in
            // place.
            as<TileLayer>(e).tile_set()->set_source(*id, *image);
        }
    };
    t.props["cells"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array()) {
            r.fail("expected a list of cells");
            return;
        }
        for (const Json& cell : v) {
            // The length is tested first, then that the entries are whole numbers. Together they
            // make the indexing and the get<int>() calls below valid; 1.5 or a text in a cell
            // would otherwise reach them.
            const bool ok = cell.is_array() && (cell.size() == 3 || cell.size() == 5) &&
                            std::all_of(cell.begin(), cell.end(), [](const Json& n) { return n.is_number_integer(); });
            if (!ok) {
                r.fail("expected a cell [x, y, source] or [x, y, source, atlas x, atlas y]");
                return;
            }
            // A cell of three numbers uses the tile at atlas position (0, 0). For example [2, 5,
            // 1] sets cell (2, 5) to source 1 at atlas (0, 0), while [2, 5, 1, 3, 0] takes atlas
            // (3, 0) of the same source.
            const Vec2i atlas = cell.size() == 5 ? Vec2i{cell[3].get<int>(), cell[4].get<int>()} : Vec2i{0, 0};
            as<TileLayer>(e).set_cell({cell[0].get<int>(), cell[1].get<int>()}, cell[2].get<int>(), atlas);
        }
    };
    return t;
}

ElementType animation_player_type() {
    ElementType t = ElementTypes::of<AnimationPlayer>("animation_player", "element");
    t.props["autoplay"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.string(v)) as<AnimationPlayer>(e).set_autoplay(*s);
    };
    t.props["frame_rate"] = [](Element& e, const Json& v, PropReader& r) {
        auto rate = r.number(v);
        if (!rate) return;
        // 0 is accepted here, unlike the speed of a sprite sequence, because it stands for a step
        // on every frame. Negative rates and NaN fail the test.
        if (!(*rate >= 0.0 && *rate <= 1000.0)) {
            r.fail("expected steps a second from 0 (every frame) to 1000");
            return;
        }
        as<AnimationPlayer>(e).set_frame_rate(*rate);
    };
    t.props["animations"] = [](Element& e, const Json& v, PropReader& r) {
        // The reader returns the list as a whole or not at all, so no animation is added from a
        // list it refuses. The list is local to this setter, which is why its entries can be moved
        // out.
        if (auto list = r.animations(v)) {
            for (Animation& a : *list) as<AnimationPlayer>(e).add_animation(std::move(a));
        }
    };
    return t;
}

ElementType control_type() {
    ElementType t = ElementTypes::of<Control>("control", "element");
    // A text is taken as the name of a preset, anything else as four sides. An unknown name fails
    // at once and does not go on to the sides reader, so the error names the preset that was asked
    // for.
    t.props["anchors"] = [](Element& e, const Json& v, PropReader& r) {
        if (v.is_string()) {
            if (auto preset = Control::anchor_preset(v.get<std::string>())) {
                as<Control>(e).set_anchors(*preset);
                return;
            }
            r.fail("unknown anchor preset '" + v.get<std::string>() + "'");
            return;
        }
        if (auto s = r.sides(v)) as<Control>(e).set_anchors(*s);
    };
    t.props["offsets"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.sides(v)) as<Control>(e).set_offsets(*s);
    };
    // Position and size are offsets from the anchors: they keep the other edges' distances.
    t.props["position"] = [](Element& e, const Json& v, PropReader& r) {
        // The element table has a "position" too, but this one moves the offsets and does not call
        // set_position.
        auto p = r.vec2(v);
        if (!p) return;
        Control& c = as<Control>(e);
        // Width and height are taken before the offsets change. With left 10, top 20, right 110
        // and bottom 70 they are 100 and 50, so a position of [30, 40] sets the offsets to 30, 40,
        // 130 and 90.
        const double w = c.offset(Side::Right) - c.offset(Side::Left);
        const double h = c.offset(Side::Bottom) - c.offset(Side::Top);
        c.set_offsets({p->x, p->y, p->x + w, p->y + h});
    };
    t.props["size"] = [](Element& e, const Json& v, PropReader& r) {
        auto s = r.vec2(v);
        if (!s) return;
        Control& c = as<Control>(e);
        // Left and top stay where they are: with left 30 and top 40, a size of [200, 60] puts
        // right at 230 and bottom at 100. Since position keeps the distances set here, position
        // and size give the same result in either order, but a later "offsets" replaces both.
        c.set_offset(Side::Right, c.offset(Side::Left) + s->x);
        c.set_offset(Side::Bottom, c.offset(Side::Top) + s->y);
    };
    t.props["pivot"] = [](Element& e, const Json& v, PropReader& r) {
        // Comparing a JSON value with a text is simply false when the value is a list, so a pair
        // of numbers falls through to the vec2 reader. So does a text other than "center", which
        // leaves the error to that reader.
        if (v == "center") {
            as<Control>(e).set_pivot_centered(true);
        } else if (auto p = r.vec2(v)) {
            as<Control>(e).set_pivot_offset(*p);
        }
    };
    t.props["min_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.vec2(v)) as<Control>(e).set_custom_minimum_size(*s);
    };
    // h_size and v_size take the same words, and the axis is settled by which setter receives the
    // flags.
    t.props["h_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto f = size_flags(v, r)) as<Control>(e).set_h_size_flags(*f);
    };
    t.props["v_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto f = size_flags(v, r)) as<Control>(e).set_v_size_flags(*f);
    };
    t.props["stretch_ratio"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<Control>(e).set_stretch_ratio(*d);
    };
    t.props["mouse_filter"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto f = r.choice<MouseFilter>(
                v, {{"stop", MouseFilter::Stop}, {"pass", MouseFilter::Pass}, {"ignore", MouseFilter::Ignore}})) {
            as<Control>(e).set_mouse_filter(*f);
        }
    };
    t.props["focus_mode"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto f = r.choice<FocusMode>(
                v, {{"none", FocusMode::None}, {"click", FocusMode::Click}, {"all", FocusMode::All}})) {
            as<Control>(e).set_focus_mode(*f);
        }
    };
    return t;
}

// The text properties shared by labels and buttons.
template <class T>
void add_text_props(ElementType& t) {
    // The casts go straight to T, so Label and Button need setters with these names but no common
    // base class for text. A new setter used here must exist in both, or the template does not
    // compile for one of them.
    t.props["text"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.string(v)) as<T>(e).set_text(*s);
    };
    t.props["font"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.font(v)) as<T>(e).set_font(*s);
    };
    t.props["font_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.integer(v, 1, kMaxFontSize)) as<T>(e).set_font_size(*i);
    };
    t.props["font_color"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto c = r.color(v)) as<T>(e).set_font_color(*c);
    };
    t.props["outline_color"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto c = r.color(v)) as<T>(e).set_outline_color(*c);
    };
    // Starts at 0 where the font size starts at 1, because an outline may have no width but a font
    // may not have size 0.
    t.props["outline_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.integer(v, 0, kMaxOutline)) as<T>(e).set_outline_size(*i);
    };
    t.props["autowrap"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<T>(e).set_autowrap(*b);
    };
    t.props["h_align"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto a = h_align(v, r)) as<T>(e).set_h_align(*a);
    };
}

ElementType label_type() {
    ElementType t = ElementTypes::of<Label>("label", "control");
    // Fills in the shared text properties first. An entry assigned afterwards under the same key
    // would replace the shared one, so type-specific keys such as v_align need names of their own.
    add_text_props<Label>(t);
    t.props["v_align"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto a = v_align(v, r)) as<Label>(e).set_v_align(*a);
    };
    return t;
}

ElementType button_type() {
    ElementType t = ElementTypes::of<Button>("button", "control");
    add_text_props<Button>(t);
    // Pairs the ending of a property name with the look it sets. A new row adds both a style and a
    // font colour property, with no other change in this function.
    const std::pair<const char*, Button::Look> looks[] = {{"normal", Button::Look::Normal},
                                                          {"hover", Button::Look::Hover},
                                                          {"pressed", Button::Look::Pressed},
                                                          {"disabled", Button::Look::Disabled}};
    for (const auto& named_look : looks) {
        const char* name = named_look.first;
        const Button::Look look = named_look.second;
        // For "hover" this makes the key "style_hover", and the entry below makes
        // "font_color_hover". look is captured by value because the setters outlive this function,
        // and with it the loop variable and the array.
        t.props[std::string("style_") + name] = [look](Element& e, const Json& v, PropReader& r) {
            if (auto b = r.style_box(v)) as<Button>(e).set_style(look, *b);
        };
        t.props[std::string("font_color_") + name] = [look](Element& e, const Json& v, PropReader& r) {
            if (auto c = r.color(v)) as<Button>(e).set_font_color_for(look, *c);
        };
    }
    // Focus stands outside the loop because it is no Button::Look here: it has its own setter and
    // no font colour to go with it.
    t.props["style_focus"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<Button>(e).set_focus_style(*b);
    };
    t.props["icon"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.image(v)) as<Button>(e).set_icon(*i);
    };
    t.props["disabled"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Button>(e).set_disabled(*b);
    };
    t.props["toggle_mode"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Button>(e).set_toggle_mode(*b);
    };
    t.props["pressed"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Button>(e).set_pressed_no_signal(*b);
    };
    return t;
}

// With "button" as its base, an option button also takes the text, style and state properties of a
// button; this table adds the list and its popup.
ElementType option_button_type() {
    ElementType t = ElementTypes::of<OptionButton>("option_button", "button");
    t.props["items"] = [](Element& e, const Json& v, PropReader& r) {
        if (!v.is_array()) {
            r.fail("expected a list of texts");
            return;
        }
        OptionButton& o = as<OptionButton>(e);
        // The new list replaces the old one and is not appended to it. The clearing comes after
        // the array test, so a value of the wrong kind leaves the present items alone. An item
        // that the reader refuses is left out and the following ones are still added.
        o.clear();
        for (const Json& item : v) {
            if (auto s = r.string(item)) o.add_item(*s);
        }
    };
    t.props["selected"] = [](Element& e, const Json& v, PropReader& r) {
        // The index is handed to select() against the items present at that moment, and "items"
        // clears the list, so a description should give "items" before "selected".
        if (auto i = r.integer(v)) as<OptionButton>(e).select(*i);
    };
    t.props["popup_font_size"] = [](Element& e, const Json& v, PropReader& r) {
        auto i = r.integer(v, 1, kMaxFontSize);
        if (!i) return;
        // The popup's text style is set as a whole, so this copies the current one, changes the
        // size and writes it back. popup_font_color does the same with the colour, and the two can
        // therefore come in either order without undoing each other.
        TextStyle s = as<OptionButton>(e).popup_text_style();
        s.size = *i;
        as<OptionButton>(e).set_popup_text_style(s);
    };
    t.props["popup_font_color"] = [](Element& e, const Json& v, PropReader& r) {
        auto c = r.color(v);
        if (!c) return;
        TextStyle s = as<OptionButton>(e).popup_text_style();
        s.color = *c;
        as<OptionButton>(e).set_popup_text_style(s);
    };
    t.props["popup_item_separation"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<OptionButton>(e).set_popup_item_separation(*d);
    };
    t.props["popup_min_width"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<OptionButton>(e).set_popup_min_width(*d);
    };
    t.props["popup_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<OptionButton>(e).set_popup_style(*b);
    };
    return t;
}

// Filled in by hand and without a create function: range is the shared base of h_slider and
// progress_bar, which bring their own classes. is_instance uses dynamic_cast, so it accepts
// objects of classes derived from Range.
ElementType range_type() {
    ElementType t;
    t.name = "range";
    t.base = "control";
    t.is_instance = [](const Element& e) { return dynamic_cast<const Range*>(&e) != nullptr; };
    // Each setter clamps the value to the range as it stands, so descriptions give the range
    // before the value (the README says so).
    t.props["min"] = [](Element& e, const Json& v, PropReader& r) {
        // A minimum above the present maximum pulls the maximum up with it, so the range is not
        // inverted on the way. From 0..100, a min of 150 gives 150..150, and a max of 300 then
        // gives 150..300.
        if (auto d = r.number(v)) as<Range>(e).set_range(*d, std::max(*d, as<Range>(e).max_value()));
    };
    t.props["max"] = [](Element& e, const Json& v, PropReader& r) {
        // The mirror of "min": a maximum below the present minimum pulls the minimum down. From
        // 10..20, a max of 5 gives 5..5. If a description has min above max, the one applied last
        // wins.
        if (auto d = r.number(v)) as<Range>(e).set_range(std::min(*d, as<Range>(e).min_value()), *d);
    };
    t.props["step"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<Range>(e).set_step(*d);
    };
    t.props["value"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<Range>(e).set_value_no_signal(*d);
    };
    return t;
}

ElementType slider_type() {
    ElementType t = ElementTypes::of<HSlider>("h_slider", "range");
    t.props["track_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<HSlider>(e).set_track_style(*b);
    };
    t.props["fill_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<HSlider>(e).set_fill_style(*b);
    };
    t.props["grabber_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<HSlider>(e).set_grabber_style(*b);
    };
    t.props["grabber_size"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.vec2(v)) as<HSlider>(e).set_grabber_size(*s);
    };
    t.props["track_height"] = [](Element& e, const Json& v, PropReader& r) {
        auto d = r.number(v);
        if (!d) return;
        // Both ends are accepted: 1 and 1000 pass, 0.5 is refused and the track keeps its height.
        if (*d < 1.0 || *d > 1000.0) {
            r.fail("expected a number from 1 to 1000");
            return;
        }
        as<HSlider>(e).set_track_height(*d);
    };
    return t;
}

ElementType progress_bar_type() {
    ElementType t = ElementTypes::of<ProgressBar>("progress_bar", "range");
    t.props["background_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<ProgressBar>(e).set_background_style(*b);
    };
    // The slider has a "fill_style" too, but the two cannot move into the range table: each casts
    // to its own class, and the setter is called on that class.
    t.props["fill_style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<ProgressBar>(e).set_fill_style(*b);
    };
    return t;
}

ElementType panel_type() {
    ElementType t = ElementTypes::of<Panel>("panel", "control");
    t.props["style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<Panel>(e).set_style(*b);
    };
    return t;
}

ElementType color_rect_type() {
    ElementType t = ElementTypes::of<ColorRect>("color_rect", "control");
    t.props["color"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto c = r.color(v)) as<ColorRect>(e).set_color(*c);
    };
    return t;
}

ElementType image_type() {
    // Descriptions call this type "image" although the class is TextureRect. The property "image"
    // below is a separate name, the key inside such an element.
    ElementType t = ElementTypes::of<TextureRect>("image", "control");
    t.props["image"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.image(v)) as<TextureRect>(e).set_image(*i);
    };
    t.props["stretch"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto m = r.choice<StretchMode>(v, {{"scale", StretchMode::Scale},
                                               {"tile", StretchMode::Tile},
                                               {"keep", StretchMode::Keep},
                                               {"keep_centered", StretchMode::KeepCentered},
                                               {"keep_aspect", StretchMode::KeepAspect},
                                               {"keep_aspect_centered", StretchMode::KeepAspectCentered},
                                               {"keep_aspect_covered", StretchMode::KeepAspectCovered}})) {
            as<TextureRect>(e).set_stretch_mode(*m);
        }
    };
    t.props["expand"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<TextureRect>(e).set_expand(*b);
    };
    return t;
}

ElementType window_type() {
    ElementType t = ElementTypes::of<Window>("window", "control");
    t.props["title"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.string(v)) as<Window>(e).set_title(*s);
    };
    t.props["exclusive"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Window>(e).set_exclusive(*b);
    };
    t.props["always_on_top"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<Window>(e).set_always_on_top(*b);
    };
    t.props["style"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.style_box(v)) as<Window>(e).set_style(*b);
    };
    return t;
}

// Makes two element types from one class. The direction is a template parameter, so the lambdas
// below can use it without capturing anything.
template <bool Vertical>
ElementType box_type(std::string name) {
    ElementType t;
    t.name = std::move(name);
    t.base = "control";
    t.create = [] { return std::make_unique<BoxContainer>(Vertical); };
    // The class alone does not tell the two types apart, so the direction is compared as well: a
    // horizontal BoxContainer is no instance of "vbox". The property setters need no such test,
    // since they work on BoxContainer in both directions.
    t.is_instance = [](const Element& e) {
        const auto* box = dynamic_cast<const BoxContainer*>(&e);
        return box && box->vertical() == Vertical;
    };
    t.props["separation"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) as<BoxContainer>(e).set_separation(*d);
    };
    t.props["alignment"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto a = r.choice<BoxAlignment>(
                v, {{"begin", BoxAlignment::Begin}, {"center", BoxAlignment::Center}, {"end", BoxAlignment::End}})) {
            as<BoxContainer>(e).set_alignment(*a);
        }
    };
    return t;
}

ElementType grid_type() {
    ElementType t = ElementTypes::of<GridContainer>("grid", "control");
    t.props["columns"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto i = r.integer(v)) as<GridContainer>(e).set_columns(*i);
    };
    t.props["h_separation"] = [](Element& e, const Json& v, PropReader& r) {
        auto& g = as<GridContainer>(e);
        // set_separation takes both distances, so the current vertical one is passed back
        // unchanged. From 4 and 4, an h_separation of 10 gives 10 and 4, and a v_separation of 6
        // then gives 10 and 6, in either order.
        if (auto d = r.number(v)) g.set_separation(*d, g.v_separation());
    };
    t.props["v_separation"] = [](Element& e, const Json& v, PropReader& r) {
        auto& g = as<GridContainer>(e);
        if (auto d = r.number(v)) g.set_separation(g.h_separation(), *d);
    };
    return t;
}

ElementType margin_type() {
    ElementType t = ElementTypes::of<MarginContainer>("margin", "control");
    t.props["margins"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto s = r.sides(v)) as<MarginContainer>(e).set_margins(*s);
    };
    return t;
}

ElementType scroll_type() {
    ElementType t = ElementTypes::of<ScrollContainer>("scroll", "control");
    t.props["horizontal"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<ScrollContainer>(e).set_horizontal_enabled(*b);
    };
    t.props["vertical"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto b = r.boolean(v)) as<ScrollContainer>(e).set_vertical_enabled(*b);
    };
    return t;
}

}  // namespace

// Builds a fresh table with the platform's types and returns it by value. A type becomes part of
// it only through an add() here, and a base is added before the types that name it: element, then
// control, then range, then h_slider. Keep to that order when adding a type. node2d, focus_holder
// and center add no properties of their own, so they are built in place.
ElementTypes ElementTypes::standard() {
    ElementTypes types;
    types.add(element_type());
    types.add(ElementTypes::of<Node2D>("node2d", "element"));
    types.add(sprite_type());
    types.add(animated_sprite_type());
    types.add(tile_layer_type());
    types.add(timer_type());
    types.add(animation_player_type());
    types.add(control_type());
    types.add(ElementTypes::of<FocusHolder>("focus_holder", "control"));
    types.add(label_type());
    types.add(button_type());
    types.add(option_button_type());
    types.add(range_type());
    types.add(slider_type());
    types.add(progress_bar_type());
    types.add(panel_type());
    types.add(color_rect_type());
    types.add(image_type());
    types.add(window_type());
    // The template argument and the name have to agree: true is vertical and belongs to "vbox".
    types.add(box_type<true>("vbox"));
    types.add(box_type<false>("hbox"));
    types.add(grid_type());
    types.add(margin_type());
    types.add(ElementTypes::of<CenterContainer>("center", "control"));
    types.add(scroll_type());
    return types;
}

}  // namespace platform
