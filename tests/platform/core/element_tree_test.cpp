/*
 * Pins down the rules of the element tree: start order, lookup, reparenting, child order,
 * inherited looks and delayed freeing. The tests build small trees under a test loop's root,
 * because on_start runs only once a subtree is attached to a running tree. The parent owns its
 * children, so the references and pointers kept by the tests are borrowed. Most results can be
 * read at once; freeing needs a step, since it happens at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/element.h"
#include "support/test_loop.h"

using platform::Element;
using platform::Vec2;

namespace {

// Records the order in which elements start.
class Recorder : public Element {
public:
    // The log is borrowed. In these tests it is destroyed before the loop and its elements, which
    // works because only on_start touches it.
    Recorder(std::string name, std::vector<std::string>& log) : Element(std::move(name)), log_(log) {}

protected:
    void on_start() override { log_.push_back(name()); }

private:
    std::vector<std::string>& log_;
};

TEST(ElementTree, ChildrenStartBeforeTheirParentWhenTheSubtreeEntersTheTree) {
    testing_support::TestLoop t;
    std::vector<std::string> started;
    auto screen = std::make_unique<Recorder>("Screen", started);
    auto& panel = screen->add_child<Recorder>("Panel", started);
    panel.add_child<Recorder>("Label", started);
    screen->add_child<Recorder>("Button", started);
    EXPECT_TRUE(started.empty()) << "nothing starts outside a running tree";

    t.root().add_child(std::move(screen));
    // Children start in order, each after its own subtree: Label before Panel, then Button, and
    // Screen last. A parent's on_start can thus count on started children.
    EXPECT_EQ(started, (std::vector<std::string>{"Label", "Panel", "Button", "Screen"}));
}

TEST(ElementTree, AnElementStartsOnlyOnceEvenWhenReparented) {
    testing_support::TestLoop t;
    std::vector<std::string> started;
    auto& a = t.root().add_child<Element>("A");
    auto& b = t.root().add_child<Element>("B");
    auto& r = a.add_child<Recorder>("R", started);
    // R leaves A and enters B within the running tree, yet its on_start must not run a second
    // time.
    r.reparent(b);
    EXPECT_EQ(started, std::vector<std::string>{"R"});
    EXPECT_EQ(r.parent(), &b);
}

TEST(ElementTree, PathsAndLookups) {
    testing_support::TestLoop t;
    auto& main = t.root().add_child<Element>("Main");
    auto& quiz = main.add_child<Element>("QuizContainer");
    auto& label = quiz.add_child<Element>("QuizLabel");
    EXPECT_EQ(label.path(), "/root/Main/QuizContainer/QuizLabel");
    EXPECT_EQ(main.node("QuizContainer/QuizLabel"), &label);
    // Each ".." climbs one parent: from the label to QuizContainer, then to Main. A leading slash
    // starts at the root instead, and a missing step gives null.
    EXPECT_EQ(label.node("../.."), &main);
    EXPECT_EQ(label.node("/root/Main"), &main);
    EXPECT_EQ(main.node("QuizContainer/Missing"), nullptr);
    EXPECT_EQ(main.find_child("QuizLabel"), nullptr) << "find_child looks at direct children only";
    EXPECT_EQ(main.find_descendant("QuizLabel"), &label);
    EXPECT_TRUE(main.is_ancestor_of(label));
    EXPECT_FALSE(label.is_ancestor_of(main));
}

TEST(ElementTree, ReparentingKeepsTheOnScreenPosition) {
    testing_support::TestLoop t;
    auto& left = t.root().add_child<Element>("Left");
    left.set_position({100, 50});
    auto& right = t.root().add_child<Element>("Right");
    right.set_position({300, 400});
    right.set_scale({2, 2});
    auto& piece = left.add_child<Element>("Piece");
    piece.set_position({10, 20});
    const Vec2 before = piece.global_position();

    // The piece is at (100 + 10, 50 + 20) = (110, 70) on screen. Under a parent at (300, 400) with
    // scale 2, its local position becomes ((110 - 300) / 2, (70 - 400) / 2) = (-95, -165).
    piece.reparent(right);
    EXPECT_EQ(piece.parent(), &right);
    EXPECT_NEAR(piece.global_position().x, before.x, 1e-9);
    EXPECT_NEAR(piece.global_position().y, before.y, 1e-9);
    EXPECT_NEAR(piece.scale().x, 0.5, 1e-9) << "the parent's scale is undone too";

    // Without the correction the local x of -95 is kept, so the piece jumps to 100 - 95 = 5 on
    // screen.
    piece.reparent(left, /*keep_global_transform=*/false);
    EXPECT_NEAR(piece.global_position().x, 100 + piece.position().x, 1e-9);
}

TEST(ElementTree, ReparentingIntoItsOwnSubtreeIsRefused) {
    testing_support::TestLoop t;
    auto& a = t.root().add_child<Element>("A");
    auto& b = a.add_child<Element>("B");
    // Carrying this out would make A and B each other's parent and cut both off from the root, so
    // the call leaves the tree as it was.
    a.reparent(b);
    EXPECT_EQ(a.parent(), &t.root());
}

TEST(ElementTree, MoveChildPlacesAChildAtAnIndex) {
    testing_support::TestLoop t;
    auto& p = t.root().add_child<Element>("P");
    auto& a = p.add_child<Element>("A");
    auto& b = p.add_child<Element>("B");
    auto& c = p.add_child<Element>("C");
    p.move_child(c, 0);
    EXPECT_EQ(p.children(), (std::vector<Element*>{&c, &a, &b}));
    // An index past the end means the last place.
    p.move_child(c, 99);
    EXPECT_EQ(p.children(), (std::vector<Element*>{&a, &b, &c}));
    EXPECT_EQ(b.index(), 1u);
}

TEST(ElementTree, VisibilityAndTintAreInherited) {
    testing_support::TestLoop t;
    auto& parent = t.root().add_child<Element>("P");
    auto& child = parent.add_child<Element>("C");
    parent.set_tint({1.0f, 0.5f, 1.0f, 0.5f});
    child.set_opacity(0.5f);
    // Tints multiply down the tree: alpha 0.5 * 0.5 = 0.25, while green stays 0.5 because the
    // child's own is 1.
    EXPECT_FLOAT_EQ(child.effective_tint().a, 0.25f);
    EXPECT_FLOAT_EQ(child.effective_tint().g, 0.5f);
    parent.hide();
    // Hiding the parent leaves the child's own flag alone, so showing the parent again need not
    // restore it.
    EXPECT_TRUE(child.visible());
    EXPECT_FALSE(child.is_visible_in_tree());
}

TEST(ElementTree, FreeingWaitsForTheEndOfTheFrame) {
    testing_support::TestLoop t;
    auto& doomed = t.root().add_child<Element>("Doomed");
    auto& kept_child = doomed.add_child<Element>("Inner");
    // A reference of this kind turns null when its element is freed, so it can be tested
    // afterwards where a plain pointer would dangle.
    platform::ElementRef<> ref(&doomed);
    platform::ElementRef<> inner_ref(&kept_child);
    bool seen_in_deferred = false;
    doomed.queue_free();
    kept_child.queue_free();  // queued twice through its parent: freed once
    t.loop().call_deferred([&] { seen_in_deferred = ref.get() != nullptr; });
    EXPECT_TRUE(ref) << "still there right after queue_free";
    t.step();
    EXPECT_TRUE(seen_in_deferred) << "deferred calls run before the frees";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(inner_ref);
    EXPECT_EQ(t.root().find_child("Doomed"), nullptr);
}

}  // namespace
