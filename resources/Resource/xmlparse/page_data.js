// What every page template shares: the only reader of the files a page
// shows, and small helpers that put values in as text, never as markup. The
// page's address carries its parts after the "#", each percent-encoded and
// joined by "|" (the exercise pages: data file, lesson folder, 0 or 1, and
// where the window writes one, its page data script).
"use strict";

// Part `index` of the page's address, the empty text when it has none. The
// address encodes the whole once more, so it is decoded before the split.
function pageAddressPart(index) {
  try {
    var parts = decodeURIComponent(location.hash.substring(1)).split("|");
    return index < parts.length ? decodeURIComponent(parts[index]) : "";
  } catch (e) {
    return "";
  }
}

// The address of a local file the page may read: a path of the lesson
// folder may hold "#", "?", "%", blanks and Chinese.
function localAddress(path) {
  return encodeURI(path).replace(/#/g, "%23").replace(/\?/g, "%3F");
}

// The text of a local file (UTF-8, or UTF-16 behind its byte-order mark),
// null when it is missing. Read at once, so that the page is whole when it
// reports it has loaded (the client reads and marks the page then), and
// afresh, since the client rewrites its files between loads.
function readPageFile(path) {
  if (path === "") return null;
  var request = new XMLHttpRequest();
  try {
    request.open("GET", localAddress(path) + "?" + Date.now(), false);
    request.send();
  } catch (e) {
    return null;
  }
  return request.status === 200 ? request.responseText : null;
}

// The file read as XML; null when it is missing or not well formed.
function readPageXml(path) {
  var text = readPageFile(path);
  var xml = text === null ? null : new DOMParser().parseFromString(text, "application/xml");
  return xml && xml.getElementsByTagName("parsererror").length === 0 ? xml : null;
}

// The one string of a page data script the client writes ("var <name> =
// <string>;"), read as text rather than run as a script; empty when the
// file is missing or holds anything else.
function pageDataString(path, name) {
  var text = readPageFile(path) || "";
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
    var xml = readPageXml(pageAddressPart(0));
    var root = xml && xml.documentElement;
    if (!root || root.nodeName !== rootName) {
      document.getElementById("summary").textContent =
          "这一课没有内容。 This lesson has nothing to show here.";
      return;
    }
    show(root);
  });
}
