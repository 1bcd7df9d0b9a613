/*
 * Checks when a signal's handlers run and when their connections end. Handlers run inside emit and
 * write into local counters, so a test can read the result as soon as emit returns. Changes made
 * to the handler list during an emit take effect by fixed rules, and a connection tied to an
 * element ends with that element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/signal.h"
#include "support/test_loop.h"

using platform::Element;
using platform::Signal;

namespace {

TEST(Signal, HandlersRunSynchronouslyInConnectionOrder) {
    Signal<int> changed;
    std::vector<std::string> calls;
    changed.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    changed.connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    changed.emit(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Signal, AHandlerDisconnectedDuringAnEmitNoLongerRunsInIt) {
    Signal<> s;
    std::vector<int> calls;
    // The first handler captures this handle by reference, so it sees the connection assigned
    // after both handlers are in place.
    platform::Connection second;
    s.connect([&] {
        calls.push_back(1);
        second.disconnect();
    });
    second = s.connect([&] { calls.push_back(2); });
    s.emit();
    // The first handler disconnects again here, so ending an already ended connection has to be
    // harmless.
    s.emit();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Signal, AHandlerConnectedDuringAnEmitRunsFromTheNextEmit) {
    Signal<> s;
    int late_calls = 0;
    bool connected = false;
    s.connect([&] {
        if (!connected) {
            connected = true;
            s.connect([&] { ++late_calls; });
        }
    });
    s.emit();
    EXPECT_EQ(late_calls, 0);
    s.emit();
    EXPECT_EQ(late_calls, 1);
}

// A listener that frees another listener: the freed one is gone at the end of the frame, and
// its connection goes with it.
TEST(Signal, AHandlerThatFreesAnotherListenerIsSafe) {
    testing_support::TestLoop t;
    Signal<> piece_placed;
    auto& first = t.root().add_child<Element>("First");
    auto& second = t.root().add_child<Element>("Second");
    // The first handler runs once more after the second element is gone, so it needs a reference
    // that can turn null instead of `second` itself.
    platform::ElementRef<> second_ref(&second);
    int second_calls = 0;
    piece_placed.connect(first, [&] {
        if (Element* s = second_ref.get()) s->queue_free();
    });
    piece_placed.connect(second, [&] { ++second_calls; });

    piece_placed.emit();
    EXPECT_EQ(second_calls, 1) << "freeing is deferred, so the second still hears this emit";
    t.step();
    EXPECT_EQ(piece_placed.connection_count(), 1u);
    piece_placed.emit();
    EXPECT_EQ(second_calls, 1);
}

TEST(Signal, AnElementsConnectionsEndWhenItIsDestroyed) {
    Signal<int> s;
    int calls = 0;
    {
        // This element is in no tree, so the end of the scope destroys it at once, without a frame
        // step.
        Element listener("Listener");
        s.connect(listener, [&](int) { ++calls; });
        s.emit(1);
    }
    s.emit(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, AConnectionOutlivingItsSignalDisconnectsHarmlessly) {
    platform::Connection c;
    {
        Signal<> s;
        c = s.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
}

}  // namespace
