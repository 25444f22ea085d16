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

  // What a click on it selects as a whole rather than placing a caret.
  var controls = ['IMG', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON', 'OBJECT', 'EMBED', 'VIDEO',
                  'AUDIO', 'CANVAS'];

  function elementOf(node) {
    if (!node) return null;
    return node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
  }

  function describe(element) {
    var attributes = {};
    if (!element) return {tag: '', attributes: attributes};
    for (var i = 0; i < element.attributes.length; ++i)
      attributes[element.attributes[i].name] = element.attributes[i].value;
    return {tag: element.tagName.toLowerCase(), attributes: attributes};
  }

  function outwards(element) {
    var list = [];
    for (; element; element = element.parentElement) list.push(describe(element));
    return list;
  }

  function link(event, target) {
    var anchor = event.button === 0 && target && target.closest('a[href], area[href]');
    return anchor ? String(anchor.href) : '';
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
    var made = {
      kind: kind,
      address: String(location.href),
      frame: window === window.top ? '' : String(window.name),
      selection: type,
      text: type === 'Text' ? selection.toString() : '',
      pointer: outwards(target),
      start: describe(start),
      common: describe(common),
      active: describe(document.activeElement),
      link: kind === 'click' ? link(event, target) : ''
    };
    try {
      window.top.__pageClickReport(made);
    } catch (e) {
      // A frame that cannot reach the top page reports nothing.
    }
  }

  document.addEventListener('click', function (event) {
    if (event.button === 0) report('click', event);
  }, true);
  document.addEventListener('contextmenu', function (event) { report('right', event); }, true);
})();
