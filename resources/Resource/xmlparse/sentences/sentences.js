// The sentence pages of the reading exercises: read the page data file named
// after "#" (a `stenslist` of `stens` elements) and show one sentence per
// element; the exercise window then marks the sentence being read or
// recorded through the Stens* functions. Text goes in with textContent and
// attribute setters, never as markup, and every function ignores a sentence
// the page does not have.
"use strict";

var sentences = {};

function readPageData(path, done) {
  var request = new XMLHttpRequest();
  request.open("GET", encodeURI(path).replace(/#/g, "%23").replace(/\?/g, "%3F"));
  request.responseType = "arraybuffer";
  request.onload = function () {
    var bytes = new Uint8Array(request.response || new ArrayBuffer(0));
    var utf16 = bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe;
    var text = new TextDecoder(utf16 ? "utf-16le" : "utf-8").decode(bytes);
    var data = new DOMParser().parseFromString(text, "application/xml");
    done(data.getElementsByTagName("parsererror").length ? null : data);
  };
  request.onerror = function () { done(null); };
  request.send();
}

function attribute(element, name) {
  return element.hasAttribute(name) ? element.getAttribute(name) : "";
}

function sentenceNode(stens) {
  var node = document.getElementById("sentence").content.firstElementChild.cloneNode(true);
  var sid = attribute(stens, "sid");
  var picture = attribute(stens, "sroleimage");
  var image = node.querySelector(".who img");
  if (picture !== "" && image)
    image.setAttribute("src", encodeURI(picture).replace(/#/g, "%23").replace(/\?/g, "%3F"));
  else
    node.classList.add("noimage");
  node.querySelector(".pinyin").textContent = attribute(stens, "spinyin");
  node.querySelector(".english").textContent = attribute(stens, "senglish");
  node.querySelector(".rest").textContent = attribute(stens, "stext");
  node.querySelectorAll(".pinyin, .chinese, .read, .rest, .english, .bubble, .text")
    .forEach(function (element) { element.setAttribute("stensid", sid); });
  sentences[sid] = { node: node, text: attribute(stens, "stext") };
  return node;
}

function show(data) {
  var list = document.getElementById("sentences");
  var all = data ? data.getElementsByTagName("stens") : [];
  for (var i = 0; i < all.length; ++i)
    list.appendChild(sentenceNode(all[i]));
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
  var path = "";
  try {
    path = decodeURIComponent(location.hash.slice(1));
  } catch (error) {
    path = "";
  }
  if (path === "") {
    show(null);
    return;
  }
  readPageData(path, show);
});
