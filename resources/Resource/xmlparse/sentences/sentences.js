// The sentence pages of the reading exercises: read the page data file named
// in the page's address (a `stenslist` of `stens` elements) and show one
// sentence per element; the exercise window then marks the sentence being
// read or recorded through the Stens* functions. Text goes in with
// textContent and attribute setters, never as markup, and every function
// ignores a sentence the page does not have.
"use strict";

var sentences = {};

function element(tag, className, parent) {
  var node = document.createElement(tag);
  if (className !== "")
    node.className = className;
  parent.appendChild(node);
  return node;
}

// One sentence's row. `options.rolePictures`: the row has a place for its
// role's picture, left of the text.
function sentenceNode(stens, options) {
  var sid = attributeOf(stens, "sid");
  var picture = attributeOf(stens, "sroleimage");
  var node = document.createElement("div");
  node.className = "line";
  if (options.rolePictures) {
    var image = element("img", "", element("div", "who", node));
    image.setAttribute("alt", "");
    if (picture !== "")
      image.setAttribute("src", localAddress(picture));
  }
  if (!options.rolePictures || picture === "")
    node.classList.add("noimage");
  var text = element("div", "text", element("div", "bubble", node));
  element("div", "pinyin", text).textContent = attributeOf(stens, "spinyin");
  var chinese = element("div", "chinese", text);
  element("span", "read", chinese);
  element("span", "rest", chinese).textContent = attributeOf(stens, "stext");
  element("div", "english", text).textContent = attributeOf(stens, "senglish");
  node.querySelectorAll(".pinyin, .chinese, .read, .rest, .english, .bubble, .text")
    .forEach(function (part) { part.setAttribute("stensid", sid); });
  sentences[sid] = { node: node, text: attributeOf(stens, "stext") };
  return node;
}

// What differs between the templates is said on their list element:
// `data-role-pictures` gives each row its role's picture.
function show(data) {
  var list = document.getElementById("sentences");
  var options = { rolePictures: list.hasAttribute("data-role-pictures") };
  var all = data ? data.getElementsByTagName("stens") : [];
  for (var i = 0; i < all.length; ++i)
    list.appendChild(sentenceNode(all[i], options));
  if (all.length === 0) {
    var empty = document.createElement("p");
    empty.className = "empty";
    empty.textContent = "没有句子 No sentences";
    list.appendChild(empty);
  }
  document.dispatchEvent(new Event("sentencesshown"));
}

function sentenceOf(sid) {
  return Object.prototype.hasOwnProperty.call(sentences, String(sid)) ? sentences[String(sid)]
                                                                     : null;
}

function markRead(sentence, count) {
  var split = Math.max(0, Math.min(count, sentence.text.length));
  sentence.node.querySelector(".read").textContent = sentence.text.slice(0, split);
  sentence.node.querySelector(".rest").textContent = sentence.text.slice(split);
}

// The page scrolls in the next frame, so that the call that marks the
// sentence returns at once and the mark shows with the scroll.
function scrollIntoSight(node) {
  window.requestAnimationFrame(function () {
    var box = node.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight)
      node.scrollIntoView({ block: "center" });
  });
}

// The sentence starts being read: its reading mark starts at its beginning.
function StensAction(sid) {
  var sentence = sentenceOf(sid);
  if (!sentence)
    return;
  sentence.node.classList.remove("recording");
  sentence.node.classList.add("reading");
  markRead(sentence, 0);
  scrollIntoSight(sentence.node);
}

// The first `position` characters of the sentence have been read.
function StensPosition(sid, position) {
  var sentence = sentenceOf(sid);
  var count = parseInt(position, 10);
  if (!sentence || isNaN(count))
    return;
  sentence.node.classList.add("reading");
  markRead(sentence, count);
}

// The learner records the sentence.
function StensActionRec(sid) {
  var sentence = sentenceOf(sid);
  if (!sentence)
    return;
  sentence.node.classList.remove("reading");
  sentence.node.classList.add("recording");
  markRead(sentence, 0);
  scrollIntoSight(sentence.node);
}

// The sentence returns to its plain look.
function StensReset(sid) {
  var sentence = sentenceOf(sid);
  if (!sentence)
    return;
  sentence.node.classList.remove("reading", "recording");
  markRead(sentence, 0);
}

// Shows (1) or hides (0) the pinyin ("PY"), Chinese text ("ZW") or
// translation ("WW") of every sentence.
function StensShowState(kind, shown) {
  var names = { PY: "hidepinyin", ZW: "hidechinese", WW: "hideenglish" };
  var name = Object.prototype.hasOwnProperty.call(names, String(kind)) ? names[String(kind)] : "";
  if (name !== "")
    document.body.classList.toggle(name, String(shown) !== "1");
}

document.addEventListener("DOMContentLoaded", function () {
  show(readPageXml(pageAddressPart(0)));
});
