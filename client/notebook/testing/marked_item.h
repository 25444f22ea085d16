#pragma once

// A page script whose answer is the id of the element that the syntax and
// notebook pages mark as the one scrolled to, found by the mark's
// background; the empty text while none is marked.
inline constexpr char marked_item_script[] =
    "Array.prototype.filter.call(document.querySelectorAll('[id]'), function (e) {"
    "  return getComputedStyle(e).backgroundColor === 'rgb(255, 244, 214)';"
    "}).map(function (e) { return e.id; }).join()";
