// The page click bridge. It runs in every frame of a page, in a world of its
// own that the page's scripts cannot reach, and reports the learner's left
// clicks and right-button presses to the host. Only events
// the learner made count: a page script's click() or dispatchEvent is not
// trusted and reports nothing. The top page holds the channel; a frame
// reports through it, and reports made before the channel is connected wait
// for it.
(function () {
  'use strict';
  if (window.__pageClickReport) return;

  var waiting = [];
  var send = null;
  window.__pageClickReport = function (report) {
    if (send) send(report);
    else waiting.push(report);
  };
  if (window === window.top && typeof qt !== 'undefined')
    new QWebChannel(qt.webChannelTransport, function (channel) {
      send = function (report) { channel.objects.pageclicks.report(report); };
      waiting.splice(0).forEach(send);
    });

  // What a report carries at most, so that a page cannot make the host take
  // in more than a click needs (the host keeps 500 characters of a selected
  // text; the attributes it reads are short): the start of the text, the
  // element under the pointer and its nearest ancestors, an element's first
  // attributes that are short enough while the report's characters last.
  // An attribute, address, link or name too long is left out rather than
  // cut, so that no value is passed on changed.
  var most = {text: 4096, field: 4096, elements: 32, attributes: 32, name: 64, value: 1024,
              characters: 65536};

  function bounded(text) {
    text = String(text);
    return text.length <= most.field ? text : '';
  }

  // What a click on it selects as a whole rather than placing a caret.
  var controls = ['IMG', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON', 'OBJECT', 'EMBED', 'VIDEO',
                  'AUDIO', 'CANVAS'];

  function elementOf(node) {
    if (!node) return null;
    return node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
  }

  // `budget.characters` is what is left of the report's characters.
  function describe(element, budget) {
    var attributes = {};
    if (!element) return {tag: '', attributes: attributes};
    var count = Math.min(element.attributes.length, most.attributes);
    for (var i = 0; i < count; ++i) {
      var name = element.attributes[i].name;
      var value = element.attributes[i].value;
      if (name.length > most.name || value.length > most.value ||
          name.length + value.length > budget.characters)
        continue;
      budget.characters -= name.length + value.length;
      attributes[name] = value;
    }
    return {tag: bounded(element.tagName.toLowerCase()), attributes: attributes};
  }

  function outwards(element, budget) {
    var list = [];
    for (; element && list.length < most.elements; element = element.parentElement)
      list.push(describe(element, budget));
    return list;
  }

  function link(event, target) {
    var anchor = event.button === 0 && target && target.closest('a[href], area[href]');
    return anchor ? bounded(anchor.href) : '';
  }

  function report(kind, event) {
    if (!event.isTrusted) return;
    var target = elementOf(event.target);
    var selection = window.getSelection();
    var range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    var type = selection && selection.type === 'Range' ? 'Text'
             : target && controls.indexOf(target.tagName) >= 0 ? 'Control' : 'None';
    var start = type === 'Control' ? target : range ? elementOf(range.startContainer) : target;
    var common = type === 'Control' ? target
               : range ? elementOf(range.commonAncestorContainer) : target;
    var budget = {characters: most.characters};
    var made = {
      kind: kind,
      address: bounded(location.href),
      frame: window === window.top ? '' : bounded(window.name),
      selection: type,
      text: type === 'Text' ? selection.toString().substring(0, most.text) : '',
      pointer: outwards(target, budget),
      start: describe(start, budget),
      common: describe(common, budget),
      active: describe(document.activeElement, budget),
      link: kind === 'click' ? link(event, target) : ''
    };
    try {
      window.top.__pageClickReport(made);
    } catch (e) {
      // A frame that cannot reach the top page reports nothing.
    }
  }

  // A click the keyboard made (Enter on a link a page focused) has no count
  // of presses: only the pointer's clicks are the learner's choice of what
  // they point at.
  document.addEventListener('click', function (event) {
    if (event.button === 0 && event.detail > 0) report('click', event);
  }, true);
  document.addEventListener('contextmenu', function (event) { report('right', event); }, true);
})();
