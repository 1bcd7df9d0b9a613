#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/canvas_item.h"
#include "platform/ui/input_event.h"

namespace platform {

class InputRouter;

// Which pointer events a control takes: Stop takes them and hides what lies beneath, Pass
// takes them and lets them go on to what lies beneath, Ignore never sees them.
enum class MouseFilter { Stop, Pass, Ignore };

// Whether a control takes the keyboard focus: never, when clicked, or also by Tab.
enum class FocusMode { None, Click, All };

// How a container sizes a child along one axis.
struct SizeFlags {
    static constexpr int kFill = 1;          // take the whole cell
    static constexpr int kExpand = 2;        // share the container's spare room
    static constexpr int kShrinkCenter = 4;  // without fill: centred in the cell
    static constexpr int kShrinkEnd = 8;     // without fill: at the cell's end
};

// The four sides, in the order of anchors and offsets.
enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// A rectangular UI element. Its rectangle follows anchors (fractions of the parent control's
// rectangle, or of the visible window for a control without one) plus edge offsets in units;
// a container parent places it instead. Layout runs lazily before drawing, before input and
// whenever a rectangle is read, so changes made anywhere in a frame show in that frame.
class Control : public CanvasItem {
public:
    explicit Control(std::string name = {});
    ~Control() override;

    // --- rectangle (local units; the position is the element's position)
    Vec2 size() const;
    void set_size(Vec2 size);
    // The element's position, with the layout brought up to date first.
    Vec2 position() const;
    void set_position(Vec2 position) override;
    Rect2 rect() const { return {position(), size()}; }
    // The rectangle in design-area units, ignoring rotation.
    Rect2 global_rect() const;
    // Sets the position and size at once (offsets follow).
    void set_rect(const Rect2& rect);

    // --- pivot: the local point that scale and rotation turn around (default the top-left)
    Vec2 pivot_offset() const;
    void set_pivot_offset(Vec2 pivot);
    // Keeps the pivot in the middle of the rectangle, whatever its size.
    void set_pivot_centered(bool on) { pivot_centered_ = on; }
    Transform2D local_transform() const override;

    // --- anchors and offsets
    double anchor(Side side) const { return anchors_[static_cast<int>(side)]; }
    double offset(Side side) const { return offsets_[static_cast<int>(side)]; }
    void set_anchor(Side side, double value);
    void set_offset(Side side, double value);
    void set_anchors(const std::array<double, 4>& anchors);
    void set_offsets(const std::array<double, 4>& offsets);
    // Anchors of a named preset ("full_rect", "center", "top_wide", …); nullopt for an unknown name.
    static std::optional<std::array<double, 4>> anchor_preset(std::string_view name);

    // --- minimum size
    Vec2 custom_minimum_size() const { return custom_minimum_size_; }
    void set_custom_minimum_size(Vec2 size);
    // The larger of the custom minimum and what the content needs.
    Vec2 minimum_size() const;

    // --- container hints
    int h_size_flags() const { return h_size_flags_; }
    int v_size_flags() const { return v_size_flags_; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    double stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(double ratio);

    // --- input
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    FocusMode focus_mode() const { return focus_mode_; }
    // Setting None also drops the focus when this control has it.
    void set_focus_mode(FocusMode mode);
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // False while the control cannot take the focus for now (a disabled button).
    virtual bool accepts_focus() const { return true; }
    // True when a point in local units lies on this control.
    virtual bool has_point(Vec2 local) const;

    // Hidden controls give their place in a container back.
    void set_visible(bool visible) override;

    // --- layout
    // Marks the layout of the tree this control belongs to as out of date.
    void queue_layout();
    // Brings the layout of the whole control tree around this control up to date now.
    void update_layout() const;

    // --- called by the input router
    // A pointer event in local units; returns true when the control took it.
    virtual bool on_pointer(const PointerEvent& /*event*/, Vec2 /*local*/) { return false; }
    // The router took the pointer away (a scroll drag began over a pressed button).
    virtual void on_pointer_cancel() {}
    // A key while this control has the focus; returns true when taken.
    virtual bool on_key(const KeyEvent& /*event*/) { return false; }
    // Typed text while this control or one below it has the focus; returns true when taken.
    virtual bool on_text(std::string_view /*typed*/) { return false; }
    // A key that the focused control inside this one left (or that came with no focus): screens
    // and windows take their shortcuts here. Returns true when taken.
    virtual bool on_unhandled_key(const KeyEvent& /*event*/) { return false; }
    virtual void on_hover_changed(bool /*hovered*/) {}
    virtual void on_focus_changed(bool /*focused*/) {}
    // While shown, takes all pointer input away from what is drawn beneath it.
    virtual bool is_modal() const { return false; }
    // A press outside a modal control; the router swallows the press either way.
    virtual void on_press_outside() {}
    // A drag that began on a descendant; returns true to take the pointer over (scrolling).
    virtual bool wants_drag(const PointerEvent& /*event*/, Vec2 /*press_origin*/) { return false; }

    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override;

protected:
    // What the content needs, without the custom minimum.
    virtual Vec2 content_minimum_size() const { return {}; }
    // Places the children after this control's rectangle is known. The default applies each
    // child control's anchors and offsets; containers place their children themselves.
    virtual void arrange_children();
    // Called when layout gave this control a new size.
    virtual void on_resized() {}
    // Draws the control itself (after the layout is up to date).
    virtual void draw_control(Canvas& /*canvas*/, const Transform2D& /*transform*/, Color /*tint*/) {}

    // The size as last laid out, without bringing the layout up to date (for use inside layout).
    Vec2 laid_out_size() const { return size_; }
    // Places `child` from its anchors and offsets inside a parent of size `parent_size`.
    static void apply_anchors(Control& child, Vec2 parent_size);
    // Sets position and size as layout results, keeping offsets consistent with the anchors.
    void place(const Rect2& rect);
    // The router of this control's loop, or nullptr outside a tree or without one.
    InputRouter* router() const;

    void on_enter_tree() override;
    void on_exit_tree() override;
    void settle_placement() const override { update_layout(); }
    void on_reparented(bool kept_place) override;

private:
    friend class Container;
    void layout_subtree();
    void lay_out_descendants(Element& element, bool parent_is_control);
    Vec2 parent_size() const;
    void set_size_internal(Vec2 size);

    std::array<double, 4> anchors_{0.0, 0.0, 0.0, 0.0};
    std::array<double, 4> offsets_{0.0, 0.0, 0.0, 0.0};
    Vec2 size_;
    // The position as layout or set_position last left it, to notice other moves.
    Vec2 known_position_;
    // Set by a reparent that kept the place on screen: the next layout derives the offsets from
    // the current rectangle inside the new parent, so neither place nor size changes.
    bool keep_rect_ = false;
    Vec2 custom_minimum_size_;
    int h_size_flags_ = SizeFlags::kFill;
    int v_size_flags_ = SizeFlags::kFill;
    double stretch_ratio_ = 1.0;
    Vec2 pivot_;
    bool pivot_centered_ = false;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    // This control or something below it needs layout.
    mutable bool layout_dirty_ = true;
    mutable bool laying_out_ = false;
    bool layout_requested_ = false;
    Connection viewport_connection_;
};

}  // namespace platform
