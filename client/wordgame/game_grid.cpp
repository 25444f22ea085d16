/*
 * Finds the child object under the pointer and uses it both to choose the pointer's shape and to
 * report clicks.
 */
#include "client/wordgame/game_grid.h"

game_grid::game_grid(QWidget* parent) : platform::Control(parent) {}

platform::Control* game_grid::object_at(QPoint units) const {
    const QObjectList& objects = children();
    // Later children lie in front, so the search starts at the last one.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        auto* object = qobject_cast<platform::Control*>(*it);
        if (!object || object->isHidden())
            continue;
        const UnitRect r = object->unit_geometry();
        // The right and bottom edges are excluded, so objects that merely touch do not both match.
        if (units.x() >= r.x && units.x() < r.x + r.width && units.y() >= r.y &&
            units.y() < r.y + r.height)
            return object;
    }
    return nullptr;
}

void game_grid::mouse_move_message(const platform::MouseMessage&) {
    platform::Control* object = object_at({pointerx(), pointery()});
    set_pointer(links_.contains(object) ? QStringLiteral("HyperLink!") : QStringLiteral("Arrow!"));
}

void game_grid::click_message() {
    emit clicked(object_at({pointerx(), pointery()}));
}

#include "moc_game_grid.cpp"
