/*
 * Lets a player enter a name with on-screen keys or a physical keyboard. Both ways end in type and
 * delete_last, which change text_ and capitals_ and then redraw the typed line and the key
 * captions from them. open resets that state before showing the window. The result leaves through
 * the submitted or cancelled signal: cancel hides the window itself, while submit leaves it open,
 * so a listener can answer with show_message.
 */
#include "screens/name_entry.h"

#include <array>

#include "platform/draw/utf8.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "screens/kid_widgets.h"

namespace game {

using platform::Button;

namespace {

// The German keyboard's letter rows, in small letters.
const std::array<std::vector<std::string_view>, 3> LETTER_ROWS = {{
    {"q", "w", "e", "r", "t", "z", "u", "i", "o", "p", "ü"},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ö", "ä"},
    {"y", "x", "c", "v", "b", "n", "m", "ß"},
}};

constexpr platform::Vec2 KEY_SIZE{82.0, 112.0};
constexpr int KEY_FONT = 52;
constexpr double KEY_GAP = 8.0;

// Umlauts are compared as whole strings because each takes two bytes in UTF-8, where the one-byte
// arithmetic for a to z would not work. Anything else comes back unchanged.
std::string capital(std::string_view letter) {
    if (letter == "ä") return "Ä";
    if (letter == "ö") return "Ö";
    if (letter == "ü") return "Ü";
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') return std::string(1, static_cast<char>(letter[0] - 'a' + 'A'));
    return std::string(letter);  // ß has no capital a name would use
}

}  // namespace

platform::ElementDeclarations NameEntry::declared_elements() {
    using platform::Declared;
    return {Declared<platform::Label>(TYPED_PATH), Declared<platform::Label>(MESSAGE_PATH),
            Declared<platform::BoxContainer>(KEYS_PATH), Declared<Button>(CANCEL_PATH)};
}

NameEntry::NameEntry(std::string name) : Window(std::move(name)) {}

void NameEntry::on_start() {
    if (auto* cancel_button = node_as<Button>(CANCEL_PATH)) cancel_button->pressed.connect(*this, [this] { cancel(); });
    // The keys must exist before the first display update, which writes their captions and colours
    // the shift key.
    _build_keys();
    _update_display();
}

void NameEntry::_build_keys() {
    auto* keys = node_as<platform::BoxContainer>(KEYS_PATH);
    if (!keys) return;
    const auto row_box = [&](int index) -> platform::BoxContainer& {
        auto& row = keys->add_child<platform::BoxContainer>(false, "Row" + std::to_string(index));
        row.set_separation(KEY_GAP);
        row.set_alignment(platform::BoxAlignment::Center);
        return row;
    };
    const auto no_focus = [](Button& b) {
        // The keys never take the focus, so typed text and Backspace always reach this window.
        b.set_focus_mode(platform::FocusMode::None);
        return &b;
    };
    for (std::size_t r = 0; r < LETTER_ROWS.size(); ++r) {
        auto& row = row_box(static_cast<int>(r));
        if (r == 2) {
            // Shift and delete are one and a half keys wide. With eight letters and nine gaps the
            // third row is 974 wide, close to the 982 of the eleven-key rows.
            shift_key_ = no_focus(KidWidgets::add_button(row, "KeyShift", "\xE2\x87\x91", KidWidgets::rgb(0x8ecae6),
                                                         {KEY_SIZE.x * 1.5, KEY_SIZE.y}, KEY_FONT, KidWidgets::INK));
            shift_key_->pressed.connect(*this, [this] { toggle_capitals(); });
        }
        for (std::string_view letter : LETTER_ROWS[r]) {
            Button* key = no_focus(KidWidgets::add_button(row, "Key_" + std::string(letter), capital(letter),
                                                          KidWidgets::rgb(0xffffff), KEY_SIZE, KEY_FONT, KidWidgets::INK));
            letter_keys_.push_back({key, std::string(letter)});
            // Types the caption the key shows at that moment, so capitals need no extra handling
            // here. The small letter kept in letter_keys_ is what the captions are made from.
            key->pressed.connect(*this, [this, key] { type(key->text()); });
        }
        if (r == 2) {
            Button* del = no_focus(KidWidgets::add_button(row, "KeyDelete", "\xE2\x86\x90", KidWidgets::rgb(0xff9f1c),
                                                          {KEY_SIZE.x * 1.5, KEY_SIZE.y}, KEY_FONT));
            del->pressed.connect(*this, [this] { delete_last(); });
        }
    }
    auto& last = row_box(3);
    // As wide as five keys with the four gaps between them: 5 * 82 + 4 * 8 = 442. The OK key spans
    // four in the same way, 352.
    Button* space = no_focus(KidWidgets::add_button(last, "KeySpace", "", KidWidgets::rgb(0xffffff),
                                                    {KEY_SIZE.x * 5 + KEY_GAP * 4, KEY_SIZE.y}, KEY_FONT));
    space->pressed.connect(*this, [this] { type(" "); });
    Button* ok = no_focus(KidWidgets::add_button(last, "KeyOk", "\xE2\x9C\x93 OK", KidWidgets::rgb(0x43c64f),
                                                 {KEY_SIZE.x * 4 + KEY_GAP * 3, KEY_SIZE.y}, KEY_FONT));
    ok->pressed.connect(*this, [this] { submit(); });
}

Button* NameEntry::key_for(std::string_view letter) const {
    for (const LetterKey& k : letter_keys_) {
        if (k.lower == letter) return k.button;
    }
    return nullptr;
}

void NameEntry::open() {
    text_.clear();
    capitals_ = true;
    show_message({});
    _update_display();
    popup_centered();
}

// Takes one character or a longer text and walks it by code points, so an umlaut is never split.
// The limit counts characters, not bytes, and whatever lies beyond it is dropped.
void NameEntry::type(std::string_view characters) {
    for (std::size_t at = 0; at < characters.size();) {
        const std::size_t length = platform::utf8::point_length(characters, at);
        const std::string_view one = characters.substr(at, length);
        at += length;
        // Skips control characters. The cast matters: with a signed char the bytes of an umlaut
        // would be negative and count as below 0x20. at has already moved on, so skipping cannot
        // loop forever.
        if (static_cast<unsigned char>(one[0]) < 0x20 || one == "\x7f") continue;
        if (platform::utf8::count(text_) >= MAX_CHARACTERS) break;
        text_ += one;
        // After a letter the keys go back to small ones; a space starts a new word.
        capitals_ = one == " ";
    }
    show_message({});
    _update_display();
}

void NameEntry::delete_last() {
    if (text_.empty()) return;
    // Steps back over UTF-8 continuation bytes to the start of the last character. "Jü" is 4A C3
    // BC: from index 2 it moves to 1, and erasing from there leaves "J".
    std::size_t last = text_.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text_[last]) & 0xC0u) == 0x80u) --last;
    text_.erase(last);
    // The same rule as while typing: capitals at the start and after a space, so deleting the "A"
    // of "Jo A" brings them back.
    capitals_ = text_.empty() || text_.back() == ' ';
    _update_display();
}

void NameEntry::toggle_capitals() {
    capitals_ = !capitals_;
    _update_display();
}

void NameEntry::submit() {
    // Emits a copy, so a listener that calls open() and clears text_ does not change the name
    // being passed. The name is not checked here and may be empty.
    const std::string name = text_;
    submitted.emit(name);
}

void NameEntry::cancel() {
    // Hidden before the signal, so listeners already find the window closed.
    hide();
    cancelled.emit();
}

void NameEntry::show_message(std::string_view message) {
    if (auto* label = node_as<platform::Label>(MESSAGE_PATH)) {
        label->set_text(message);
        label->set_visible(!message.empty());
    }
}

void NameEntry::_update_display() {
    if (auto* typed = node_as<platform::Label>(TYPED_PATH)) {
        // The cursor shows only while another character fits, so its absence tells that the name
        // is full.
        const bool full = platform::utf8::count(text_) >= MAX_CHARACTERS;
        typed->set_text(full ? text_ : text_ + std::string(CURSOR));
    }
    for (const LetterKey& k : letter_keys_) k.button->set_text(capitals_ ? capital(k.lower) : k.lower);
    if (shift_key_) {
        KidWidgets::style_button(*shift_key_, capitals_ ? KidWidgets::rgb(0x219ebc) : KidWidgets::rgb(0x8ecae6),
                                 capitals_ ? KidWidgets::WHITE : KidWidgets::INK, KEY_FONT);
    }
}

// Handles only the editing keys; letters arrive through on_text. A hidden window returns false,
// leaving the key to others.
bool NameEntry::on_key(const platform::KeyEvent& event) {
    if (!event.pressed || !visible()) return false;
    switch (event.key) {
        case platform::Key::Backspace: delete_last(); return true;
        case platform::Key::Enter: submit(); return true;
        case platform::Key::Escape: cancel(); return true;
        default: return false;
    }
}

bool NameEntry::on_text(std::string_view typed) {
    if (!visible()) return false;
    // The physical keyboard brings its own capitals; the on-screen keys follow as after a tap.
    type(typed);
    return true;
}

}  // namespace game
