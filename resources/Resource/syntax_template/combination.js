// The page functions and the look shared by the syntax page, the new-words
// book and the pages of the learner's notebook. The client calls
// StensShowState to show or hide a layer ('PY' pinyin, 'ZW' Chinese, 'WW'
// translation; 1 shows, 0 hides) and GotoPosition to scroll to a pattern or
// an example by its id. Both are safe to call with anything.
"use strict";

var syntaxLayers = {PY: "hide-pinyin", ZW: "hide-chinese", WW: "hide-version"};

function StensShowState(layer, state) {
  var name = syntaxLayers[layer];
  if (name) document.body.classList.toggle(name, Number(state) !== 1);
}

// The item scrolled to is marked by a rule of its own rather than in its
// markup, so that an item saved into the notebook carries no mark.
var chosenRule = document.createElement("style");

function GotoPosition(id) {
  var element = document.getElementById(String(id));
  if (!element) return;
  element.scrollIntoView({block: "center"});
  chosenRule.textContent = "#" + CSS.escape(element.id) +
      " { background: #fff4d6; box-shadow: 0 0 0 2px #f0b441; }";
  if (!chosenRule.parentNode) document.head.appendChild(chosenRule);
}

(function () {
  var style = document.createElement("style");
  style.textContent = [
    "body { margin: 0; padding: 18px 26px 30px; background: #eef3fa; color: #203040;",
    "  font: 15px/1.5 'DejaVu Sans', Tahoma, 'WenQuanYi Micro Hei', sans-serif; }",
    ".syntax { background: #fff; border: 1px solid #c9d8ec; border-radius: 10px;",
    "  box-shadow: 0 1px 3px rgba(40, 80, 130, .12); padding: 12px 18px 10px; margin: 0 0 14px; }",
    ".syntax .pattern { font-size: 24px; color: #1c3f6e; margin: 0; }",
    ".syntax .pattern .pinyin { font-size: 15px; color: #b8471f; margin-left: 12px; }",
    ".syntax .meaning { color: #2c5f9e; font-weight: bold; }",
    ".syntax .explain { color: #4a5b6d; margin: 4px 0 8px; }",
    ".syntax .cixing { display: inline-block; font-size: 12px; font-weight: normal; color: #fff;",
    "  background: #7a93b3; border-radius: 8px; padding: 0 8px; margin-right: 4px; }",
    ".examples { margin: 0; padding-left: 26px; }",
    ".example { padding: 5px 6px; border-top: 1px dashed #dbe5f2; border-radius: 6px; }",
    ".example:first-child { border-top: none; }",
    ".example .chinese { font-size: 19px; }",
    ".example .pinyin { font-size: 13px; color: #b8471f; }",
    ".example .version { font-size: 13px; color: #5a6b7d; font-style: italic; }",
    "body.hide-pinyin .pinyin, body.hide-chinese .chinese, body.hide-version .version",
    "  { visibility: hidden; }"
  ].join("\n");
  document.head.appendChild(style);
})();
