// The exercise page: the questions of the lesson's exercise.xml (choice,
// fill-in, ordering), answered in the page. AnswerFinished, which the client
// calls when the learner says they are done, marks each question, shows the
// right answers and the score; the learner may go on and ask again.
"use strict";

var questions = [];

function choiceWork(question, work, number) {
  var right = [];
  childrenNamed(question, "option").forEach(function (option, i) {
    var label = document.createElement("label");
    var box = document.createElement("input");
    box.type = "radio";
    box.name = "q" + number;
    box.value = String(i);
    label.appendChild(box);
    label.appendChild(document.createTextNode(" " + attributeOf(option, "text")));
    work.appendChild(label);
    if (attributeOf(option, "right") === "1") right.push(attributeOf(option, "text"));
  });
  return {
    answer: right.join(" / "),
    given: function () {
      var chosen = work.querySelector("input:checked");
      return chosen ? chosen.parentNode.textContent.trim() : "";
    },
    right: function () { return right.indexOf(this.given()) >= 0; }
  };
}

function fillWork(question, work) {
  var field = document.createElement("input");
  field.type = "text";
  field.size = 8;
  work.appendChild(field);
  var answers = childrenNamed(question, "answer").map(function (a) { return attributeOf(a, "text"); });
  return {
    answer: answers.join(" / "),
    right: function () { return answers.indexOf(field.value.trim()) >= 0; }
  };
}

// The pieces start in an order other than the right one; a click moves a
// piece between the pool and the answer line.
function orderWork(question, work) {
  var pieces = childrenNamed(question, "piece").map(function (p) { return attributeOf(p, "text"); });
  var line = document.createElement("div");
  line.className = "line";
  var pool = document.createElement("div");
  pool.className = "pool";
  work.appendChild(line);
  work.appendChild(pool);
  var shown = pieces.length > 1 ? pieces.slice(1).concat(pieces.slice(0, 1)).reverse() : pieces;
  shown.forEach(function (text) {
    var piece = document.createElement("button");
    piece.type = "button";
    piece.textContent = text;
    piece.addEventListener("click", function () {
      (piece.parentNode === pool ? line : pool).appendChild(piece);
    });
    pool.appendChild(piece);
  });
  return {
    answer: pieces.join(" "),
    right: function () {
      var given = Array.prototype.map.call(line.children, function (b) { return b.textContent; });
      return given.join("\u0001") === pieces.join("\u0001");
    }
  };
}

function questionNode(question, number) {
  var node = cloneTemplate("question");
  var ask = childrenNamed(question, "ask")[0];
  fillText(node, ".number", number + ".");
  var score = Math.max(0, parseInt(attributeOf(question, "score"), 10) || 0);
  fillText(node, ".points", score + " 分 points");
  fillText(node, ".ask .chinese", attributeOf(ask, "chinese"));
  fillText(node, ".ask .pinyin", attributeOf(ask, "pinyin"));
  fillText(node, ".ask .version", attributeOf(ask, "version"));
  var work = node.querySelector(".work");
  var type = attributeOf(question, "type");
  var made = type === "choice" ? choiceWork(question, work, number)
           : type === "fill" ? fillWork(question, work)
           : type === "order" ? orderWork(question, work) : null;
  if (!made) return null;
  made.node = node;
  made.score = score;
  questions.push(made);
  return node;
}

function AnswerFinished() {
  var won = 0, total = 0, right = 0;
  questions.forEach(function (q) {
    var ok = q.right();
    total += q.score;
    if (ok) {
      won += q.score;
      ++right;
    }
    q.node.classList.toggle("right", ok);
    q.node.classList.toggle("wrong", !ok);
    q.node.querySelector(".verdict").textContent =
        ok ? "✓ 正确 Right" : "✗ 答案 Answer: " + q.answer;
  });
  var score = document.getElementById("score");
  score.hidden = false;
  score.textContent = "得分 Score: " + won + " / " + total + "  (" + right + " / " +
      questions.length + " 题 questions right)";
  window.scrollTo(0, 0);
}

showLessonData("exercise", function (root) {
  var title = attributeOf(root, "title");
  if (title !== "") document.getElementById("title").textContent = "练习 Exercises · " + title;
  var main = document.getElementById("questions");
  childrenNamed(root, "question").forEach(function (question) {
    var node = questionNode(question, questions.length + 1);
    if (node) main.appendChild(node);
  });
  document.getElementById("summary").textContent =
      questions.length + " 道题 questions. 做完后点“答题完毕”。 Press Confirm when you are done.";
});
