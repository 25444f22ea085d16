// Shows the result file that the script named in the page's address
// (xmlfilepath.js) names in `xmlfilename`: one card per `stens` element, one
// reading per `stensattr`. Every value goes in as text or as an attribute
// value, never as markup.
"use strict";

// The speech library reads numbered pinyin in lower case, the neutral tone as 5.
function spokenPinyin(pinyin) {
  return pinyin.toLowerCase().split(" ").map(function (syllable) {
    return syllable.replace(/0$/, "5");
  }).join(" ");
}

// Numbered pinyin with tone marks, as the tools bar's pinyin shows it:
// "wo3 men0" -> "wǒ men", "lv4" -> "lǜ". The mark goes on a or e, else on the
// o of "ou", else on the last vowel, else on the nasal of a syllabic nasal
// ("ng2" -> "ńg", "m2" -> "ḿ"); a syllable without a tone stays bare.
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
    if (at < 0)
      at = letters.search(/[mn]/i);
    if (tone < 1 || tone > 4 || at < 0)
      return letters;
    return (letters.slice(0, at + 1) + marks[tone] + letters.slice(at + 1)).normalize("NFC");
  }).join(" ");
}

function meaningsOf(english) {
  return english.split("/").filter(function (meaning) { return meaning.trim() !== ""; });
}

// A reading's own written form where it differs from the word's, a variant
// form marked as such.
function formText(attr, word) {
  var big5 = attributeOf(attr, "big5");
  if (big5 === "" || big5 === word)
    return "";
  return "[" + big5 + (attributeOf(attr, "variant") === "1" ? " 异体 variant" : "") + "]";
}

function senseNode(attr, word) {
  var node = cloneTemplate("sense");
  var pinyin = attributeOf(attr, "pinyin");
  fillText(node, ".pinyin", markedPinyin(pinyin));
  var speak = node.querySelector(".speak");
  if (pinyin === "")
    speak.remove();
  else
    speak.setAttribute("pinyin", spokenPinyin(pinyin));
  fillText(node, ".traditional", formText(attr, word));
  var list = node.querySelector(".meanings");
  meaningsOf(attributeOf(attr, "english")).forEach(function (meaning) {
    var item = document.createElement("li");
    item.textContent = meaning;
    list.appendChild(item);
  });
  fillText(node, ".memo", attributeOf(attr, "selfmemo"));
  fillText(node, ".example", attributeOf(attr, "dialystens"));
  return node;
}

function entryNode(stens) {
  var node = cloneTemplate("entry");
  var chinese = node.querySelector(".chinese");
  chinese.textContent = attributeOf(stens, "chinese");
  chinese.setAttribute("chinese", attributeOf(stens, "chinese"));
  fillText(node, ".bookmark", attributeOf(stens, "bookmark"));
  var big5 = attributeOf(stens, "big5");
  fillText(node, ".big5", big5 !== "" && big5 !== attributeOf(stens, "chinese") ? big5 : "");
  // The readings' forms are set beside the head form where there is one.
  var head = big5 !== "" ? big5 : attributeOf(stens, "chinese");
  var senses = node.querySelector(".senses");
  Array.prototype.forEach.call(stens.getElementsByTagName("stensattr"), function (attr) {
    senses.appendChild(senseNode(attr, head));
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
  var keyword = attributeOf(root, "keyword");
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
  show(readPageXml(pageDataString(pageAddressPart(0), "xmlfilename")));
});
