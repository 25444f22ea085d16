#pragma once

// Checks of a layout by what it must keep at any window size (inside the
// window, nothing covering another, an order kept, edges lined up), so that a
// test need not repeat the figures of the code it tests.
#include "platform/testing/test_support.h"
#include "platform/widgets/units.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace layout_testing {

struct Named {
    const char* name;
    UnitRect place;
};

inline int right_of(const UnitRect& r) {
    return r.x + r.width;
}

inline int bottom_of(const UnitRect& r) {
    return r.y + r.height;
}

inline testing::AssertionResult all_inside(const std::vector<Named>& places,
                                           const UnitRect& outer) {
    for (const Named& p : places) {
        if (p.place.width <= 0 || p.place.height <= 0 || p.place.x < outer.x ||
            p.place.y < outer.y || right_of(p.place) > right_of(outer) ||
            bottom_of(p.place) > bottom_of(outer)) {
            return testing::AssertionFailure()
                   << p.name << " " << testing::PrintToString(p.place) << " is not inside";
        }
    }
    return testing::AssertionSuccess();
}

inline bool overlap(const UnitRect& a, const UnitRect& b) {
    return a.x < right_of(b) && b.x < right_of(a) && a.y < bottom_of(b) && b.y < bottom_of(a);
}

inline testing::AssertionResult none_overlap(const std::vector<Named>& places) {
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
            if (overlap(places[i].place, places[j].place))
                return testing::AssertionFailure()
                       << places[i].name << " and " << places[j].name << " overlap";
    return testing::AssertionSuccess();
}

enum class Edge { left, top, right, bottom };

inline int edge_of(const UnitRect& r, Edge edge) {
    switch (edge) {
    case Edge::left:
        return r.x;
    case Edge::top:
        return r.y;
    case Edge::right:
        return right_of(r);
    case Edge::bottom:
        return bottom_of(r);
    }
    return 0;
}

// Each starts at or past where the one before ends, along the line from
// edge `end` to edge `start`, which `way` names.
inline testing::AssertionResult in_order(const std::vector<Named>& places, Edge end, Edge start,
                                         const char* way) {
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        if (edge_of(places[i].place, end) > edge_of(places[i + 1].place, start))
            return testing::AssertionFailure()
                   << places[i].name << " does not end " << way << " " << places[i + 1].name;
    return testing::AssertionSuccess();
}

// Each starts `gap` units after the one before ends, along the same line.
inline testing::AssertionResult apart(const std::vector<Named>& places, int gap, Edge end,
                                      Edge start, const char* way) {
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        if (edge_of(places[i].place, end) + gap != edge_of(places[i + 1].place, start))
            return testing::AssertionFailure() << places[i + 1].name << " does not start " << gap
                                               << " " << way << " " << places[i].name;
    return testing::AssertionSuccess();
}

// Each ends where the next starts or before, left to right.
inline testing::AssertionResult in_a_row(const std::vector<Named>& places) {
    return in_order(places, Edge::right, Edge::left, "before");
}

// Each ends where the next starts or above it, top to bottom.
inline testing::AssertionResult in_a_column(const std::vector<Named>& places) {
    return in_order(places, Edge::bottom, Edge::top, "above");
}

// Each starts `gap` units right of the one before, left to right.
inline testing::AssertionResult in_a_row_apart(const std::vector<Named>& places, int gap) {
    return apart(places, gap, Edge::right, Edge::left, "right of");
}

// Each starts `gap` units below the one before, top to bottom.
inline testing::AssertionResult in_a_column_apart(const std::vector<Named>& places, int gap) {
    return apart(places, gap, Edge::bottom, Edge::top, "below");
}

// All have that edge in one line.
inline testing::AssertionResult aligned(const std::vector<Named>& places, Edge edge) {
    for (std::size_t i = 1; i < places.size(); ++i)
        if (edge_of(places[i].place, edge) != edge_of(places[0].place, edge))
            return testing::AssertionFailure()
                   << places[i].name << " is not lined up with " << places[0].name;
    return testing::AssertionSuccess();
}

// How a control's place follows the window's growth: by as much in each
// figure marked true, not at all in the others.
struct Follows {
    bool x = false, y = false, width = false, height = false;
};

// One control of a layout's places.
template <typename Places> struct Member {
    const char* name;
    UnitRect Places::*place;
    Follows follows = {};
};

template <typename Places>
std::vector<Named> named(const Places& places, const std::vector<Member<Places>>& members) {
    std::vector<Named> result;
    for (const Member<Places>& m : members)
        result.push_back({m.name, places.*m.place});
    return result;
}

template <typename Places>
testing::AssertionResult follows_growth(const Member<Places>& m, const Places& before,
                                        const Places& after, int grown_width, int grown_height) {
    const UnitRect was = before.*m.place;
    const UnitRect expected{was.x + (m.follows.x ? grown_width : 0),
                            was.y + (m.follows.y ? grown_height : 0),
                            was.width + (m.follows.width ? grown_width : 0),
                            was.height + (m.follows.height ? grown_height : 0)};
    if (after.*m.place == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << m.name << " is at " << testing::PrintToString(after.*m.place) << ", not at "
           << testing::PrintToString(expected);
}

// The figures of its size that the control does not stretch in are those it
// was designed with.
template <typename Places>
testing::AssertionResult keeps_designed_size(const Member<Places>& m, const Places& designed,
                                             const Places& laid_out) {
    const UnitRect was = designed.*m.place;
    const UnitRect is = laid_out.*m.place;
    if ((m.follows.width || is.width == was.width) && (m.follows.height || is.height == was.height))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << m.name << " is " << is.width << " by " << is.height
                                       << ", designed " << was.width << " by " << was.height;
}

// The base of a test of the layout function `lay_out`, which places the
// controls for a window of a width and a height, over the window sizes
// `sizes`; `designed` holds the places the window was designed with and
// `frame` the control that fills the window.
template <typename Places> class LayoutTest : public testing::Test {
  protected:
    using Control = Member<Places>;
    using LayOut = std::function<Places(int width, int height)>;

    LayoutTest(LayOut lay_out, Places designed, std::vector<std::pair<int, int>> sizes,
               UnitRect Places::*frame = &Places::uo_face)
        : lay_out_(std::move(lay_out)), designed_(designed), sizes_(std::move(sizes)),
          frame_(frame) {}

    static std::vector<Named> named(const Places& places, const std::vector<Control>& controls) {
        return layout_testing::named(places, controls);
    }

    // Calls `check` with the places at each size, the frame filling the
    // window and each of `controls` inside it, at its designed size where it
    // does not stretch.
    template <typename Check>
    void at_every_size(const std::vector<Control>& controls, Check check) const {
        for (const auto& [width, height] : sizes_) {
            SCOPED_TRACE(testing::Message() << width << " by " << height);
            const Places p = lay_out_(width, height);
            EXPECT_EQ(p.*frame_, (UnitRect{0, 0, width, height}));
            EXPECT_TRUE(all_inside(named(p, controls), p.*frame_));
            for (const Control& control : controls)
                EXPECT_TRUE(keeps_designed_size(control, designed_, p));
            check(p);
        }
    }

    // From each size, a window 700 units wider and 500 higher moves and
    // stretches each control as it says.
    void expect_growth_followed(const std::vector<Control>& controls) const {
        for (const auto& [width, height] : sizes_) {
            SCOPED_TRACE(testing::Message() << width << " by " << height);
            const Places before = lay_out_(width, height);
            const Places after = lay_out_(width + 700, height + 500);
            for (const Control& control : controls)
                EXPECT_TRUE(follows_growth(control, before, after, 700, 500));
        }
    }

  private:
    LayOut lay_out_;
    Places designed_;
    std::vector<std::pair<int, int>> sizes_;
    UnitRect Places::*frame_;
};

} // namespace layout_testing
