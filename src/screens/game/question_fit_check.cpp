/*
 * Measures question texts on a hidden copy of the game screen that is built once and kept. open()
 * instantiates the description, hangs it in the loop's tree, lays it out for one window size and
 * stores the resulting room. font_size_for() and fits() then put each text into the same label and
 * shrink it to that room. A query therefore overwrites the label's last text and font size, and
 * the room stays that of the window given to open().
 */
#include "screens/game/question_fit_check.h"

#include <memory>

#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"
#include "screens/game/main_screen.h"

namespace game {

std::unique_ptr<QuestionFitCheck> QuestionFitCheck::open(platform::MainLoop& loop, platform::Vec2 window) {
    const auto* tree = loop.backend<platform::ResourceTree>();
    if (!tree) return nullptr;
    // The screen's classes are left out: only where the description puts the label matters.
    const platform::BehaviourRegistry no_behaviours;
    platform::SceneLoader loader(*tree, no_behaviours, nullptr, &loop.log());
    loader.set_allow_unknown_behaviours(true);
    platform::SceneResult built = loader.instantiate(MainScreen::DESCRIPTION, platform::SceneLoader::Faults::Return);
    auto* screen = dynamic_cast<platform::Control*>(built.root.get());
    if (!screen) return nullptr;
    auto* label = dynamic_cast<platform::Label*>(screen->find_descendant("QuizLabel"));
    auto* area = dynamic_cast<platform::Control*>(screen->find_descendant("QuizArea"));
    if (!label || !area) return nullptr;

    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<QuestionFitCheck> check(new QuestionFitCheck());
    // `screen` points at the object that built.root owns. The root lets go of it so that the tree
    // can become its only owner; with two owners it would be freed twice.
    built.root.release();
    // In the loop's tree, so the label measures with the loop's fonts; never drawn.
    loop.root().add_child(std::unique_ptr<platform::Element>(screen));
    screen->set_visible(false);
    check->screen_ = screen;
    check->label_ = label;
    // The same parts the game screen hands its layout, found by the names it finds them by.
    const auto control = [screen](const char* name) { return dynamic_cast<platform::Control*>(screen->find_descendant(name)); };
    GameLayout::Elements elements;
    elements.playfield = screen->find_descendant("TetrisGame");
    elements.quiz_area = area;
    elements.quiz_label = label;
    // A missing button is skipped, so the list holds no null entries but may be shorter than
    // three.
    for (const char* name : {"ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3"}) {
        if (platform::Control* button = control(name)) elements.answer_buttons.push_back(button);
    }
    elements.speaker_button = control("SpeakerButton");
    elements.next_piece_rect = control("NextPieceRect");
    elements.score_label = control("ScoreLabel");
    elements.frame_overlay = control("FrameOverlay");
    elements.multiplier_label = control("MultiplierLabel");
    elements.debug_label = control("DebugLabel");
    elements.feedback_figure = control("FrauIdle");
    check->layout_.start(*screen, elements, nullptr);
    check->layout_.update(window);
    check->room_ = check->layout_.question_room();
    // Attached once, before any fitting, because attach() takes the label's present size as the
    // largest; after a fit that could be an already shrunken size.
    check->fit_.attach(label);
    return check;
}

// Takes the screen back out of the loop's tree; otherwise the hidden copy would stay there after
// the check is gone.
QuestionFitCheck::~QuestionFitCheck() {
    platform::Control* screen = screen_.get();
    if (screen && screen->parent()) screen->parent()->take_child(*screen);
}

// Returns 0 when the label is gone or the room has no width or height. Other results include the
// layout's text scale: at scale 1.5 the smallest is 28 * 1.5 = 42.
int QuestionFitCheck::font_size_for(std::string_view shown_text) {
    platform::Label* label = label_.get();
    if (!label || room_.x <= 0.0 || room_.y <= 0.0) return 0;
    label->set_text(shown_text);
    return fit_.fit(room_, layout_.text_scale());
}

bool QuestionFitCheck::fits(std::string_view shown_text) {
    // A positive size does not prove a fit, since fit() also returns the floor for a text that is
    // still too tall. The label is therefore measured again at the size it was left with. This
    // return also covers a missing label before it is dereferenced.
    if (font_size_for(shown_text) <= 0) return false;
    return QuestionTextFit::fits(*label_.get(), room_);
}

std::string QuestionFitCheck::font() const {
    const platform::Label* label = label_.get();
    return label ? label->text_style().font : std::string();
}

}  // namespace game
