// What the syntax and exercise pages share: the lesson data named after the
// "#" of the page's address ("data file|lesson folder|0 or 1", and where the
// window writes one, "|" and its page data script), read as XML, and small
// helpers that put values in as text, never as markup.
"use strict";

function pageAddressParts() {
  var parts = decodeURIComponent(location.hash.substring(1)).split("|");
  return {data: parts[0] || "", folder: parts[1] || "", traditional: parts[2] === "1",
          script: parts[3] || ""};
}

// The address of a local file the page may read: a path of the lesson
// folder may hold "#", "?", "%", blanks and Chinese.
function localAddress(path) {
  return encodeURI(path).replace(/#/g, "%23").replace(/\?/g, "%3F");
}

// Read at once, so that the page is whole when it reports it has loaded:
// the client reads the patterns from the page then.
function readLessonData(path) {
  if (path === "") return null;
  var request = new XMLHttpRequest();
  try {
    request.open("GET", localAddress(path), false);
    request.send();
  } catch (e) {
    return null;
  }
  return request.status === 200
      ? new DOMParser().parseFromString(request.responseText, "application/xml") : null;
}

// The one string of a page data script the client writes ("var <name> =
// <string>;"), read afresh as text rather than run as a script, which the
// browser may keep from an earlier load; empty when the file is missing or
// holds anything else.
function pageDataString(path, name) {
  if (path === "") return "";
  var request = new XMLHttpRequest();
  try {
    request.open("GET", localAddress(path) + "?" + Date.now(), false);
    request.send();
  } catch (e) {
    return "";
  }
  var text = request.status === 200 ? request.responseText : "";
  var found = new RegExp("^var " + name + " ?= ?(\"(?:[^\"\\\\]|\\\\.)*\");?\\s*$").exec(text);
  try {
    return found ? JSON.parse(found[1]) : "";
  } catch (e) {
    return "";
  }
}

function attributeOf(element, name) {
  return element && element.hasAttribute(name) ? element.getAttribute(name) : "";
}

function childrenNamed(element, name) {
  return Array.prototype.filter.call(element ? element.children : [], function (child) {
    return child.nodeName === name;
  });
}

function fillText(node, selector, text) {
  node.querySelector(selector).textContent = text;
}

function cloneTemplate(id) {
  return document.getElementById(id).content.firstElementChild.cloneNode(true);
}

// Shows the data's root element when it is named `rootName`, else a note.
function showLessonData(rootName, show) {
  window.addEventListener("DOMContentLoaded", function () {
    var xml = readLessonData(pageAddressParts().data);
    var root = xml && xml.documentElement;
    if (!root || root.nodeName !== rootName) {
      document.getElementById("summary").textContent =
          "这一课没有内容。 This lesson has nothing to show here.";
      return;
    }
    show(root);
  });
}
