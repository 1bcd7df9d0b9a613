/*
 * Joins the Tab order while the pointer passes straight through it.
 */
#include "platform/ui/focus_holder.h"

namespace platform {

FocusHolder::FocusHolder(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::All);
    set_mouse_filter(MouseFilter::Ignore);
}

}  // namespace platform
