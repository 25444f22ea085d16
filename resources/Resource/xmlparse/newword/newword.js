// The new-words book: one card per word of the lesson's newword.xml, each
// with its sound and a button that saves the word into the learner's
// notebook. The word that openinfo.js names in m_wordid is scrolled to and
// marked. Words carry id, chinese and version for the notebook; the save
// button names its word in ptabid.
"use strict";

function wordNode(word, number, folder) {
  var node = cloneTemplate("word");
  var id = "word-" + number;
  var section = node.querySelector(".word");
  section.id = id;
  section.setAttribute("chinese", attributeOf(word, "chinese"));
  section.setAttribute("version", attributeOf(word, "version"));
  fillText(node, ".pattern .chinese", attributeOf(word, "chinese"));
  fillText(node, ".pattern .pinyin", attributeOf(word, "pinyin"));
  fillText(node, ".cixing", attributeOf(word, "cixing"));
  fillText(node, ".meaning .version", attributeOf(word, "version"));
  var save = node.querySelector(".save");
  save.setAttribute("ptabid", id);
  save.id = "save-" + id;
  var listen = node.querySelector(".listen");
  var sound = attributeOf(word, "soundfile").replace(/\\/g, "/");
  if (sound === "") {
    listen.disabled = true;
  } else {
    listen.addEventListener("click", function () {
      new Audio(localAddress(folder + sound)).play().catch(function () {});
    });
  }
  return node;
}

// The id in openinfo.js, which the client writes before every load.
function wordToOpen() {
  return pageDataString(pageAddressPart(3), "m_wordid");
}

// The word the book was opened at: the first whose Chinese text is the id.
function openAtWord(words) {
  var wanted = wordToOpen();
  for (var i = 0; i < words.length; ++i) {
    if (attributeOf(words[i], "chinese") === wanted) {
      var section = document.getElementById("word-" + (i + 1));
      section.parentNode.classList.add("opened");
      GotoPosition(section.id);
      return;
    }
  }
}

window.addEventListener("DOMContentLoaded", function () {
  var folder = pageAddressPart(1);
  var xml = readPageXml(pageAddressPart(0));
  var root = xml && xml.documentElement;
  var words = root && root.nodeName === "syntaxs" ? childrenNamed(root, "syntax") : [];
  document.getElementById("summary").textContent = words.length === 0
      ? "这一课没有生词。 This lesson has no new words."
      : words.length + (words.length === 1 ? " 个生词 word" : " 个生词 words");
  var main = document.getElementById("words");
  words.forEach(function (word, i) { main.appendChild(wordNode(word, i + 1, folder)); });
  openAtWord(words);
});
