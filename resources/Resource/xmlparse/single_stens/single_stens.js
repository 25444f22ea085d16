// The sentence page shows one sentence at a time: the first once the
// sentences are there, then the one the window goes to.
"use strict";

// Shows sentence `row` (a bare number from 1) as the current one; a row the
// page does not have changes nothing.
function GotoStens(row) {
  var lines = document.querySelectorAll("#sentences .line");
  var index = parseInt(row, 10) - 1;
  if (isNaN(index) || index < 0 || index >= lines.length)
    return;
  lines.forEach(function (line, i) {
    line.classList.toggle("current", i === index);
    if (i !== index)
      StensReset(line.querySelector(".chinese").getAttribute("stensid"));
  });
  document.getElementById("counter").textContent = (index + 1) + " / " + lines.length;
}

document.addEventListener("sentencesshown", function () { GotoStens(1); });
