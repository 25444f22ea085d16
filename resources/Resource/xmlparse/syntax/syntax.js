// The syntax page: one card per pattern of the lesson's syntax.xml, with its
// explanation and examples, and a button that saves the pattern into the
// learner's notebook. Patterns and examples carry qotype, chinese, version
// and id for the client's tree; the save button names its pattern in ptabid.
"use strict";

// Page ids of our own, apart from the lesson's.
function pageId(id, fallback) {
  return "syntax-" + (id !== "" ? id : fallback);
}

function exampleNode(example, id) {
  var node = cloneTemplate("example");
  node.id = id;
  node.setAttribute("chinese", attributeOf(example, "chinese"));
  node.setAttribute("version", attributeOf(example, "version"));
  fillText(node, ".pinyin", attributeOf(example, "pinyin"));
  fillText(node, ".chinese", attributeOf(example, "chinese"));
  fillText(node, ".version", attributeOf(example, "version"));
  return node;
}

function pointNode(point, number) {
  var node = cloneTemplate("point");
  var id = pageId(attributeOf(point, "id"), "p" + number);
  var section = node.querySelector(".syntax");
  section.id = id;
  section.setAttribute("chinese", attributeOf(point, "chinese"));
  section.setAttribute("version", attributeOf(point, "version"));
  var save = node.querySelector(".save");
  save.setAttribute("ptabid", id);
  save.id = "save-" + id;
  fillText(node, ".pattern .chinese", attributeOf(point, "chinese"));
  fillText(node, ".pattern .pinyin", attributeOf(point, "pinyin"));
  fillText(node, ".meaning", attributeOf(point, "version"));
  var explain = childrenNamed(point, "explain")[0];
  fillText(node, ".explain", explain ? explain.textContent : "");
  var list = node.querySelector(".examples");
  childrenNamed(point, "example").forEach(function (example, i) {
    list.appendChild(exampleNode(example, pageId(attributeOf(example, "id"), "p" + number + "e" + (i + 1))));
  });
  return node;
}

showLessonData("syntax", function (root) {
  var title = attributeOf(root, "title");
  if (title !== "") document.getElementById("title").textContent = "语法 Sentence patterns · " + title;
  var points = childrenNamed(root, "point");
  document.getElementById("summary").textContent =
      points.length + (points.length === 1 ? " 个句型 pattern" : " 个句型 patterns");
  var main = document.getElementById("points");
  points.forEach(function (point, i) { main.appendChild(pointNode(point, i + 1)); });
});
