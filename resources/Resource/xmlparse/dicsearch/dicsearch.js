// Shows the result file that the script named after the page's "#"
// (xmlfilepath.js) names in `xmlfilename`: one card
// per `stens` element, one reading per `stensattr`. Every value goes in as
// text or as an attribute value, never as markup.
"use strict";

function readResultFile(path, done) {
  var request = new XMLHttpRequest();
  // The viewer serves its folders' files under the page's own origin, by
  // their absolute paths.
  request.open("GET", encodeURI(path).replace(/#/g, "%23").replace(/\?/g, "%3F"));
  request.responseType = "arraybuffer";
  request.onload = function () {
    var bytes = new Uint8Array(request.response || new ArrayBuffer(0));
    var utf16 = bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe;
    var text = new TextDecoder(utf16 ? "utf-16le" : "utf-8").decode(bytes);
    done(new DOMParser().parseFromString(text, "application/xml"));
  };
  request.onerror = function () { done(null); };
  request.send();
}

function attribute(element, name) {
  return element.hasAttribute(name) ? element.getAttribute(name) : "";
}

// The speech library reads numbered pinyin in lower case, the neutral tone as 5.
function spokenPinyin(pinyin) {
  return pinyin.toLowerCase().split(" ").map(function (syllable) {
    return syllable.replace(/0$/, "5");
  }).join(" ");
}

// Numbered pinyin with tone marks, as the tools bar's pinyin shows it:
// "wo3 men0" -> "wǒ men", "lv4" -> "lǜ". The mark goes on a or e, else on the
// o of "ou", else on the last vowel; a syllable without a tone stays bare.
function markedPinyin(pinyin) {
  var marks = ["", "\u0304", "\u0301", "\u030C", "\u0300"];
  return pinyin.split(" ").map(function (syllable) {
    var numbered = /^(.*?)([0-5])$/.exec(syllable);
    var letters = (numbered ? numbered[1] : syllable)
        .replace(/u:|v/g, "\u00FC").replace(/U:|V/g, "\u00DC");
    var tone = numbered ? Number(numbered[2]) : 0;
    var at = letters.search(/[ae]/i);
    if (at < 0)
      at = letters.search(/ou/i);
    if (at < 0)
      at = Math.max(letters.search(/[iou\u00FC][^iou\u00FC]*$/i), -1);
    if (tone < 1 || tone > 4 || at < 0)
      return letters;
    return (letters.slice(0, at + 1) + marks[tone] + letters.slice(at + 1)).normalize("NFC");
  }).join(" ");
}

function meaningsOf(english) {
  return english.split("/").filter(function (meaning) { return meaning.trim() !== ""; });
}

function fill(node, selector, text) {
  node.querySelector(selector).textContent = text;
}

function senseNode(attr, word) {
  var node = document.getElementById("sense").content.firstElementChild.cloneNode(true);
  var pinyin = attribute(attr, "pinyin");
  fill(node, ".pinyin", markedPinyin(pinyin));
  var speak = node.querySelector(".speak");
  if (pinyin === "")
    speak.remove();
  else
    speak.setAttribute("pinyin", spokenPinyin(pinyin));
  var big5 = attribute(attr, "big5");
  fill(node, ".traditional", big5 !== "" && big5 !== word ? "[" + big5 + "]" : "");
  var list = node.querySelector(".meanings");
  meaningsOf(attribute(attr, "english")).forEach(function (meaning) {
    var item = document.createElement("li");
    item.textContent = meaning;
    list.appendChild(item);
  });
  fill(node, ".memo", attribute(attr, "selfmemo"));
  fill(node, ".example", attribute(attr, "dialystens"));
  return node;
}

function entryNode(stens) {
  var node = document.getElementById("entry").content.firstElementChild.cloneNode(true);
  var chinese = node.querySelector(".chinese");
  chinese.textContent = attribute(stens, "chinese");
  chinese.setAttribute("chinese", attribute(stens, "chinese"));
  fill(node, ".bookmark", attribute(stens, "bookmark"));
  var big5 = attribute(stens, "big5");
  fill(node, ".big5", big5 !== "" && big5 !== attribute(stens, "chinese") ? big5 : "");
  var senses = node.querySelector(".senses");
  Array.prototype.forEach.call(stens.getElementsByTagName("stensattr"), function (attr) {
    senses.appendChild(senseNode(attr, attribute(stens, "chinese")));
  });
  return node;
}

function show(result) {
  var root = result && result.documentElement;
  var entries = document.getElementById("entries");
  if (!root || root.nodeName !== "stensroot") {
    document.getElementById("title").textContent = "词典 Dictionary";
    document.getElementById("summary").textContent = "没有结果。 No result to show.";
    return;
  }
  var words = root.getElementsByTagName("stens");
  var keyword = attribute(root, "keyword");
  document.getElementById("title").textContent =
      keyword !== "" ? "“" + keyword + "”" : "词典 Dictionary";
  document.getElementById("summary").textContent =
      words.length + (words.length === 1 ? " 个词 word" : " 个词 words");
  Array.prototype.forEach.call(words, function (stens) {
    entries.appendChild(entryNode(stens));
  });
  if (words.length === 0) {
    var none = document.createElement("p");
    none.className = "none";
    none.textContent = "没有找到词语。 No words found.";
    entries.appendChild(none);
  }
}

window.addEventListener("DOMContentLoaded", function () {
  var xmlfilename = pageDataString(decodeURIComponent(location.hash.substring(1)), "xmlfilename");
  if (xmlfilename === "") {
    show(null);
    return;
  }
  readResultFile(xmlfilename, show);
});
