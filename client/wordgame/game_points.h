#pragma once

#include <QString>
#include <compare>

// Points of the word game, kept exactly. A question is worth 5 points and a
// wrong pick costs 5 / n of them for n candidates (1 to 5); counted in
// sixtieths of a point every such share is whole, so sums stay exact and a
// worth brought down to nothing compares equal to 0.
class game_points {
  public:
    static constexpr long long sixtieths_per_point = 60;

    constexpr game_points() = default;
    static constexpr game_points whole(long long points) {
        return game_points(points * sixtieths_per_point);
    }

    // One `parts`-th of these points, for `parts` from 1 to 5.
    constexpr game_points divided_by(int parts) const { return game_points(sixtieths_ / parts); }
    constexpr game_points operator+(game_points other) const {
        return game_points(sixtieths_ + other.sixtieths_);
    }
    constexpr game_points operator-(game_points other) const {
        return game_points(sixtieths_ - other.sixtieths_);
    }
    constexpr auto operator<=>(const game_points&) const = default;

    constexpr long long sixtieths() const { return sixtieths_; }
    // Whole points, the fraction cut off toward zero.
    constexpr long long truncated() const { return sixtieths_ / sixtieths_per_point; }
    // The points with two decimals, as the score line shows them ("4.00", "1.67").
    QString text() const;

  private:
    constexpr explicit game_points(long long sixtieths) : sixtieths_(sixtieths) {}
    long long sixtieths_ = 0;
};
