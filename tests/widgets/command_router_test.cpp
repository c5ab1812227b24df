/*
 * Checks CCommandRouter using test targets that claim only the ids in their own table. A query or
 * command goes to the view first and then to the frame; an id claimed by neither is disabled, and
 * a command that is claimed but not carried out falls through to the frame. Actions created by the
 * router take their state from the owning target when a watched menu shows or UpdateAll runs, and
 * triggering an action routes its command.
 */
#include "widgets/command_router.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A target that owns the commands of its table; each may be disabled or checked.
struct CTarget : ICommandTarget {
    struct State {
        bool enabled = true;
        bool checked = false;
    };
    std::map<int, State> owns;
    std::vector<int> ran;
    bool refuse = false; // claims but does not carry out (falls through)

    // Returning false for an id not in owns leaves the decision to the next target; a claimed id
    // takes its enabled and checked state from the table.
    bool OnUpdateCommand(CCmdUI& ui) override {
        auto it = owns.find(ui.id());
        if (it == owns.end())
            return false;
        ui.Enable(it->second.enabled);
        ui.SetCheck(it->second.checked);
        return true;
    }
    bool OnCommand(int id) override {
        if (refuse || !owns.count(id))
            return false;
        ran.push_back(id);
        return true;
    }
};

} // namespace

TEST(CommandRouter, ViewFirstThenFrameAndUnclaimedDisabled) {
    CCommandRouter router;
    CTarget view, frame;
    view.owns[1] = {true, true};
    view.owns[2] = {false, false};
    frame.owns[2] = {true, false}; // hidden behind the view's claim
    frame.owns[3] = {true, false};
    router.SetView(&view);
    router.SetFrame(&frame);

    EXPECT_TRUE(router.Query(1).checked());
    EXPECT_FALSE(router.Query(2).enabled()) << "the view's decision wins";
    EXPECT_TRUE(router.Query(3).enabled());
    EXPECT_FALSE(router.Query(4).enabled()) << "nobody claims it";

    EXPECT_TRUE(router.Execute(1));
    EXPECT_FALSE(router.Execute(2)) << "disabled commands do not run";
    EXPECT_TRUE(router.Execute(3));
    EXPECT_FALSE(router.Execute(4));
    EXPECT_EQ(view.ran, std::vector<int>{1});
    EXPECT_EQ(frame.ran, std::vector<int>{3});

    // No view at all: the frame alone decides.
    router.SetView(nullptr);
    // With the view removed, id 2 is asked of the frame, which enables it.
    EXPECT_TRUE(router.Query(2).enabled());
}

TEST(CommandRouter, ClaimedButNotHandledFallsToFrame) {
    CCommandRouter router;
    CTarget view, frame;
    view.owns[5] = {};
    // The view still claims id 5 on update but refuses to run it, so Execute passes the command on
    // to the frame.
    view.refuse = true;
    frame.owns[5] = {};
    router.SetView(&view);
    router.SetFrame(&frame);
    EXPECT_TRUE(router.Execute(5));
    EXPECT_EQ(frame.ran, std::vector<int>{5});
}

TEST(CommandRouter, ActionsFollowStateWhenMenuShowsAndTriggerRoutes) {
    CCommandRouter router;
    CTarget frame;
    frame.owns[10] = {true, false};
    frame.owns[11] = {false, false};
    router.SetFrame(&frame);
    QAction* a = router.AddAction(10, "A", true);
    QAction* b = router.AddAction(11, "B");
    EXPECT_EQ(router.Action(10), a) << "one action per id";

    QMenu menu;
    menu.addAction(a);
    menu.addAction(b);
    // Watching the menu makes its aboutToShow refresh the actions. The check set on the frame
    // after AddAction therefore shows only once the signal is emitted.
    router.WatchMenu(&menu);
    frame.owns[10].checked = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isEnabled());

    a->trigger();
    b->trigger(); // disabled actions do not fire
    EXPECT_EQ(frame.ran, std::vector<int>{10});
    frame.owns[10].checked = false;
    router.UpdateAll();
    EXPECT_FALSE(a->isChecked()) << "the owner, not the click, decides the mark";
}
